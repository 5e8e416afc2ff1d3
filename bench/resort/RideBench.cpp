// One tick of a busy level of the switch-driven stations (goal: under 50 microseconds): the ski
// lift with its switch and end, a boat with its switch, the submarine with its switch, a blackout
// switch and a group switch over five service stations, 30 customers (bench/resort/RideLevel.h).
// Each run plays 1000 ticks on a freshly built board; "per_tick" is the time of one tick.
#include <benchmark/benchmark.h>

#include "bench/resort/RideLevel.h"

namespace {

constexpr int kTicks = 1000;

void BM_RideLevelTick(benchmark::State& state) {
    int customers = 0, cash = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            resort_bench::RideLevel level;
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
BENCHMARK(BM_RideLevelTick)->Unit(benchmark::kMillisecond);

}  // namespace
