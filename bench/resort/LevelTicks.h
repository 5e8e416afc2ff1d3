#pragma once
// The timing loop the level benchmarks share: each run makes a fresh level (not timed), plays
// `ticks` ticks of it through `step(level, tick)`, and the counters report the time of one tick
// ("per_tick") and the level's customers and cash at the end.
#include <benchmark/benchmark.h>

namespace resort_bench {

template <class MakeLevel, class Step>
void TimeLevelTicks(benchmark::State& state, int ticks, MakeLevel makeLevel, Step step) {
    int customers = 0, cash = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto level = makeLevel();
            state.ResumeTiming();
            for (int i = 0; i < ticks; ++i) step(*level, i);
            state.PauseTiming();
            customers = level->CustomerCount();
            cash = level->Cash();
        }
        state.ResumeTiming();
    }
    state.counters["per_tick"] =
        benchmark::Counter(double(ticks), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["customers_at_end"] = double(customers);
    state.counters["cash_at_end"] = double(cash);
}

}  // namespace resort_bench
