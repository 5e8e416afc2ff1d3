// One tick of a busy level of the switch-driven stations (goal: under 50 microseconds): the ski
// lift with its switch and end, a boat with its switch, the submarine with its switch, a blackout
// switch and a group switch over five service stations, 30 customers (bench/resort/RideLevel.h).
// Each run plays 1000 ticks on a freshly built board; "per_tick" is the time of one tick.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/resort/RideLevel.h"
#include "bench/resort/LevelTicks.h"

namespace {

constexpr int kRideTicks = 1000;

void BM_RideLevelTick(benchmark::State& state) {
    using resort_bench::RideLevel;
    resort_bench::TimeLevelTicks(
        state, kRideTicks, [] { return std::make_unique<RideLevel>(); }, [](RideLevel& level, int) { level.Tick(); });
}
BENCHMARK(BM_RideLevelTick)->Unit(benchmark::kMillisecond);

}  // namespace
