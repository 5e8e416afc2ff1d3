#pragma once
// A high-resolution stopwatch and the CPU tick rate used by the profiler. Ticks come from the
// platform clock's counter, so tests with a fake clock measure fake time.
#include <cstdint>

class PerfTimer {
public:
    void Start();
    void Stop();
    double GetDuration();  // milliseconds

private:
    void Update();
    uint64_t mStart = 0;
    double mDuration = 0.0;
    bool mRunning = false;
};

extern PerfTimer gPerfTimer;

uint64_t GetCpuTicks();
uint64_t GetCpuTicksPerSecond();  // never below 1
