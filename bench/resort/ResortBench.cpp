// One tick of a busy level (goal: under 50 microseconds): a board of 12 stations (the spawn
// line, ten service stations of two spots and the register) with 30 customers, 12 at the line
// and 18 seated, their hearts running down, poses and hearts animated by small scripts, and a
// service started every 50 ticks. Each run plays 1000 ticks on a freshly built board; the
// counter "per_tick" is the time of one tick.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/resort/BusyLevel.h"
#include "bench/resort/LevelTicks.h"

namespace {

using resort_bench::BusyLevel;

constexpr int kTicks = 1000;

void BM_BusyLevelTick(benchmark::State& state) {
    resort_bench::TimeLevelTicks(
        state, kTicks, [] { return std::make_unique<BusyLevel>(); }, [](BusyLevel& level, int) { level.Tick(); });
}
BENCHMARK(BM_BusyLevelTick)->Unit(benchmark::kMillisecond);

}  // namespace
