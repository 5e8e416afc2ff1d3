#pragma once
// Millisecond wall time (unsigned 32-bit, wrapping like the game expects) and sleeping.
// The game reads time through the current clock so tests can drive it.
#include <atomic>
#include <cstdint>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual uint32_t NowMs() = 0;
    virtual void SleepMs(uint32_t ms) = 0;
    // High-resolution counter and its frequency (per second).
    virtual uint64_t PerfCounter() = 0;
    virtual uint64_t PerfFrequency() = 0;
};

class SystemClock final : public Clock {
public:
    uint32_t NowMs() override;
    void SleepMs(uint32_t ms) override;
    uint64_t PerfCounter() override;
    uint64_t PerfFrequency() override { return 1000000000ull; }
};

// Advances only when told; sleeping advances it by the time slept.
class FakeClock final : public Clock {
public:
    explicit FakeClock(uint32_t startMs = 0) : mMicros(uint64_t(startMs) * 1000) {}
    uint32_t NowMs() override { return uint32_t(mMicros.load() / 1000); }
    void SleepMs(uint32_t ms) override { Advance(ms); }
    uint64_t PerfCounter() override { return mMicros.load(); }
    uint64_t PerfFrequency() override { return 1000000ull; }
    void Advance(uint32_t ms) { mMicros += uint64_t(ms) * 1000; }
    void AdvanceMicros(uint64_t us) { mMicros += us; }

private:
    std::atomic<uint64_t> mMicros;
};

// The process-wide clock; the system clock unless a test installs another.
Clock& GetClock();
// Installs a clock (nullptr restores the system clock). The caller keeps it alive.
void SetClock(Clock* clock);

inline uint32_t TimeGetTime() { return GetClock().NowMs(); }
inline void SleepMs(uint32_t ms) { GetClock().SleepMs(ms); }

}  // namespace platform
