#pragma once
// What a failing run must say however it dies: the seed, the tick, the screen and the last
// inputs. The lines are kept in fixed buffers so that a fatal signal, a sanitizer's death
// callback or the hang watchdog can write them out with write() alone.
#include <atomic>
#include <cstdint>
#include <string>

class InputLog {
public:
    static constexpr int kKept = 40;
    static constexpr int kLineSize = 200;

    void SetSeed(uint32_t seed) { mSeed = seed; }
    // The tick about to run and the screen in front.
    void SetPlace(int64_t tick, const std::string& screen);
    // One input, as it was given ("tick N: ..." is put in front).
    void Add(const std::string& line);
    // The seed, the tick, the screen and the last inputs, oldest first, to the file descriptor;
    // why comes first. Async-signal-safe.
    void Print(int fd, const char* why) const;
    // Print to standard error, unless a death printer has printed already.
    void PrintFailure(const char* why);

    // The log printed when the process dies of a fatal signal, a sanitizer report or a hang (no
    // tick for hangSeconds of wall time; NoteTick counts the ticks). One log per process.
    void InstallDeathPrinters(int hangSeconds);
    void NoteTick() { mTicksDone.fetch_add(1, std::memory_order_relaxed); }
    // Ends the watchdog (before a normal exit).
    static void StopWatchdog();

private:
    uint32_t mSeed = 0;
    int64_t mTick = 0;
    char mScreen[kLineSize] = {};
    char mLines[kKept][kLineSize] = {};
    int mNext = 0;
    int mCount = 0;
    std::atomic<int64_t> mTicksDone{0};
};
