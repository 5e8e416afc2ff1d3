// One frame of the demo's heaviest level in the real game, headless on the built demo pak: the
// headless player (tests/app) plays from the first start to that level (the one of game.xml with
// the most spawn entries, the later one on a tie), then each frame is one tick and one whole
// frame drawn through the software device while the player keeps playing between the frames
// (its moves are not timed): the time per iteration is one frame. Goal: under 4 ms on one core
// (taskset -c 2 build/bench/flow/bench_played_level).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/flow/DemoGame.h"
#include "gamedata/ResortDescription.h"
#include "resort/board/PlayResort.h"
#include "tests/app/HeadlessPlayer.h"
#include "tests/support/TempDir.h"

namespace {

struct Heaviest {
    WString resort;
    int level = -1;
    size_t spawns = 0;
};

Heaviest FindHeaviestLevel() {
    Heaviest heaviest;
    for (const WString& name : gResortOrder) {
        const ResortDescription* resort = FindResortDescription(name);
        if (!resort) continue;
        for (size_t i = 0; i < resort->mLevels.size(); ++i)
            if (resort->mLevels[i].mSpawns.size() >= heaviest.spawns) heaviest = {name, int(i), resort->mLevels[i].mSpawns.size()};
    }
    return heaviest;
}

void BM_HeaviestLevelFrame(benchmark::State& state) {
    TempDir dir;
    ScopedEnv config("XDG_CONFIG_HOME", dir / "config");
    ScopedEnv data("XDG_DATA_HOME", dir / "data");
    MyGameApp* started = nullptr;
    std::unique_ptr<HeadlessGame> game = StartDemoGame(started);
    if (!game) {
        state.SkipWithError("the game did not start");
        return;
    }
    MyGameApp& app = *started;
    app.mLoadingDone.wait(false);
    const Heaviest heaviest = FindHeaviestLevel();
    HeadlessPlayer player(*game, app, u"Bench");
    // Into the heaviest level, a third of its length played.
    auto inLevel = [&] {
        const PlayResort* board = gCurrentPlayResort;
        return board && board->mResortName == heaviest.resort && board->mLevelIndex == heaviest.level &&
               board->GetLevel() && board->mTickCount > board->GetLevel()->mLength / 3;
    };
    if (heaviest.level < 0 || !player.PlayUntil(inLevel, 2000000)) {
        state.SkipWithError(("the player did not reach the heaviest level:\n" + player.Trace()).c_str());
        return;
    }
    int customers = 0;
    for (auto _ : state) {
        state.PauseTiming();
        int moves = 0;
        player.PlayUntil([&] { return moves++ == 1; }, 100);
        state.ResumeTiming();
        game->Tick(1);
        game->DrawFrame();
        if (gCurrentPlayResort) customers = std::max(customers, int(gCurrentPlayResort->GetCustomers().size()));
    }
    state.SetLabel(std::string(heaviest.resort.begin(), heaviest.resort.end()) + " " + std::to_string(heaviest.level + 1));
    state.counters["most_customers"] = customers;
    game->Finish();
}
BENCHMARK(BM_HeaviestLevelFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
