#include "platform/Clock.h"

#include <chrono>
#include <thread>

namespace platform {
namespace {
SystemClock gSystemClock;
// Atomic so a clock installed on one thread is seen by threads reading time.
std::atomic<Clock*> gClock{&gSystemClock};
}  // namespace

uint32_t SystemClock::NowMs() {
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    // Truncated to 32 bits, so the value wraps after 2^32 ms, about 49.7 days.
    return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void SystemClock::SleepMs(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

uint64_t SystemClock::PerfCounter() {
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    // Nanoseconds, matching the frequency of 1000000000 the system clock reports.
    return uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

Clock& GetClock() { return *gClock.load(); }
void SetClock(Clock* clock) { gClock.store(clock ? clock : &gSystemClock); }

}  // namespace platform
