// Route tables at level start on a 200-point walk grid (goal: under 20 ms), the same grid read
// and computed, a route query, and the tables at the largest grid a file may hold.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "gamedata/DataLog.h"
#include "resort/walk/WalkGrid.h"

namespace {

// A lattice of columns x rows points, every way open except on every third row, whose points
// only lead up and down, so that routes have to find the open rows.
std::string MakeGrid(int columns, int rows) {
    std::string text = "generated walk grid\n";
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const char* ways = r % 3 == 1 && c % 4 != 0 ? "|" : "+";
            text += std::string(ways) + "\t" + std::to_string(40 + 24 * c) + "\t" + std::to_string(60 + 20 * r) + "\n";
        }
    }
    return text;
}

void BM_ResetRoutes200(benchmark::State& state) {
    WalkGrid grid;
    grid.ReadText(MakeGrid(20, 10), "grid.txt");
    for (auto _ : state) {
        grid.Reset();
        benchmark::DoNotOptimize(grid.GetRouteCost(0, 199));
    }
    state.counters["points"] = double(grid.GetPoints().size());
}
BENCHMARK(BM_ResetRoutes200)->Unit(benchmark::kMillisecond);

void BM_ReadAndReset200(benchmark::State& state) {
    const std::string text = MakeGrid(20, 10);
    for (auto _ : state) {
        WalkGrid grid;
        grid.ReadText(text, "grid.txt");
        grid.Reset();
        benchmark::DoNotOptimize(grid.GetRouteCost(0, 199));
    }
}
BENCHMARK(BM_ReadAndReset200)->Unit(benchmark::kMillisecond);

void BM_PlanRoute200(benchmark::State& state) {
    WalkGrid grid;
    grid.ReadText(MakeGrid(20, 10), "grid.txt");
    grid.Reset();
    std::vector<WalkLeg> legs;
    for (auto _ : state) {
        // From a corner, between two points, to the far corner.
        grid.PlanRoute(40, 70, true, 40 + 24 * 19, 60 + 20 * 9, legs);
        benchmark::DoNotOptimize(legs.data());
    }
}
BENCHMARK(BM_PlanRoute200);

void BM_ResetRoutesAtTheLimit(benchmark::State& state) {
    WalkGrid grid;
    grid.ReadText(MakeGrid(32, int(WalkGrid::kMaxPoints) / 32), "grid.txt");
    for (auto _ : state) {
        grid.Reset();
        benchmark::DoNotOptimize(grid.GetRouteCost(0, 1));
    }
    state.counters["points"] = double(grid.GetPoints().size());
}
BENCHMARK(BM_ResetRoutesAtTheLimit)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
