/*
 * A stopwatch over the platform counter: Start records ticks, and Update turns the elapsed ticks
 * into milliseconds, so 3000 ticks at 1,000,000 per second give 3.0.
 */
#include "core/PerfTimer.h"

#include "platform/Clock.h"

PerfTimer gPerfTimer;

void PerfTimer::Start() {
    mRunning = true;
    mStart = platform::GetClock().PerfCounter();
}

void PerfTimer::Stop() {
    if (!mRunning) return;
    Update();
    mRunning = false;
}

// While the timer runs the value is refreshed; after Stop it keeps the last measured duration.
double PerfTimer::GetDuration() {
    if (mRunning) Update();
    return mDuration;
}

void PerfTimer::Update() {
    auto& clock = platform::GetClock();
    mDuration = double(clock.PerfCounter() - mStart) * 1000.0 / double(clock.PerfFrequency());
}

uint64_t GetCpuTicks() { return platform::GetClock().PerfCounter(); }

uint64_t GetCpuTicksPerSecond() {
    uint64_t f = platform::GetClock().PerfFrequency();
    return f < 1 ? 1 : f;
}
