// A cold start of the real game, headless, on the built demo pak, to the title screen with its
// loading finished: the application made and started (the window, the device, the mixer, the
// intro pictures and the counts of the catalogue, the fonts and the scripts), the loading
// thread's whole work (catalogue, fonts, constants, scripts, game data, profiles, texts) while
// the logo runs, the intro clicked through and the title offering to play. Fresh settings and
// data folders each time. Goal: under 0.5 s on one core
// (taskset -c 2 build/bench/flow/bench_cold_start).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/flow/DemoGame.h"
#include "flow/DistributorScreen.h"
#include "flow/LogoScreen.h"
#include "flow/MyGameApp.h"
#include "flow/MyTitleScreen.h"
#include "shell/HeadlessGame.h"
#include "tests/support/TempDir.h"

namespace {

template <class T>
T* Find(const MyGameApp& app) {
    for (Widget* dialog : app.mDialogList)
        if (auto* found = dynamic_cast<T*>(dialog)) return found;
    return nullptr;
}

void BM_ColdStartToTitle(benchmark::State& state) {
    int loadingSteps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<TempDir>();
        ScopedEnv config("XDG_CONFIG_HOME", *dir / "config");
        ScopedEnv data("XDG_DATA_HOME", *dir / "data");
        state.ResumeTiming();

        MyGameApp* started = nullptr;
        std::unique_ptr<HeadlessGame> game = StartDemoGame(started);
        if (!game) {
            state.SkipWithError("the game did not start");
            break;
        }
        MyGameApp& app = *started;
        app.mLoadingDone.wait(false);
        // The player clicks through the intro.
        if (LogoScreen* logo = Find<LogoScreen>(app)) logo->Finish();
        while (DistributorScreen* splash = Find<DistributorScreen>(app)) splash->Finish();
        game->Tick(1);
        MyTitleScreen* title = Find<MyTitleScreen>(app);
        if (!title || !title->GetPlayButton() || !game->DrawFrame()) {
            state.SkipWithError("the title does not offer to play");
            break;
        }
        loadingSteps = app.GetLoadingCount();

        state.PauseTiming();
        game->Finish();
        game.reset();
        dir.reset();
        state.ResumeTiming();
    }
    state.counters["loading_steps"] = loadingSteps;
}
BENCHMARK(BM_ColdStartToTitle)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
