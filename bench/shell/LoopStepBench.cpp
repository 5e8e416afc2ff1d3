// One step of the application's loop with an empty widget tree, through the headless driver:
// a tick, then the draw of a cleared 1024 x 768 frame and its present to the in-memory
// window. Goal: under 1 ms.
#include <benchmark/benchmark.h>

#include "render/D3DInterface.h"
#include "shell/HeadlessGame.h"
#include "shell/NuvraAppBase.h"
#include "tests/support/TempDir.h"
#include "widgets/WidgetManager.h"

namespace {

class EmptyApp : public NuvraAppBase {
public:
    EmptyApp() {
        mCompanyName = "Bench";
        mProductName = "LoopStep";
        mWidth = 1024;
        mHeight = 768;
        mStartLoadingThread = false;
    }
};

void BM_LoopStepEmptyTree(benchmark::State& state) {
    TempDir dir;
    ScopedEnv config("XDG_CONFIG_HOME", dir / "config");
    ScopedEnv data("XDG_DATA_HOME", dir / "data");
    HeadlessGame game;
    EmptyApp& app = game.Create<EmptyApp>();
    if (!game.Start()) {
        state.SkipWithError("the application did not start");
        return;
    }
    const int framesBefore = game.FramesPresented();
    for (auto _ : state) {
        app.RunUpdate();
        app.mWidgetManager->SetDirty();  // the whole frame is cleared and drawn
        if (!app.DrawStep()) {
            state.SkipWithError("no frame was presented");
            break;
        }
    }
    state.counters["frames"] = game.FramesPresented() - framesBefore;
    game.Finish();
}
BENCHMARK(BM_LoopStepEmptyTree)->Unit(benchmark::kMicrosecond);

}  // namespace
