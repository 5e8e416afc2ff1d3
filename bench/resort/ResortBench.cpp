// One tick of a busy level (goal: under 50 microseconds): a board of 12 stations (the spawn
// line, ten service stations of two spots and the register) with 30 customers, 12 at the line
// and 18 seated, their hearts running down, poses and hearts animated by small scripts, and a
// service started every 50 ticks. Each run plays 1000 ticks on a freshly built board; the
// counter "per_tick" is the time of one tick.
#include <benchmark/benchmark.h>

#include "bench/resort/BusyLevel.h"

namespace {

using resort_bench::BusyLevel;

constexpr int kTicks = 1000;

void BM_BusyLevelTick(benchmark::State& state) {
    int customers = 0, cash = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            BusyLevel level;
            state.ResumeTiming();
            for (int i = 0; i < kTicks; ++i) level.Tick();
            state.PauseTiming();
            customers = level.CustomerCount();
            cash = level.Cash();
        }
        state.ResumeTiming();
    }
    state.counters["per_tick"] =
        benchmark::Counter(double(kTicks), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["customers_at_end"] = double(customers);
    state.counters["cash_at_end"] = double(cash);
}
BENCHMARK(BM_BusyLevelTick)->Unit(benchmark::kMillisecond);

}  // namespace
