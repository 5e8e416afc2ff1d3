// A script that builds a large screen in one run: n plain widgets side by side, then the screen
// taken down. Finding a child never walks its siblings, so the time grows with n, not n squared.
#include <benchmark/benchmark.h>

#include "anim/AnimationStats.h"
#include "anim/AnimationWidget.h"
#include "anim/ScriptCommands.h"
#include "tests/support/TempDir.h"
#include "widgets/PlainWidgetAppHost.h"
#include "widgets/WidgetManager.h"

namespace {

void LoadManyWidgetsScript() {
    static bool loaded = false;
    if (loaded) return;
    RegisterScriptCommands();
    static TempDir folder;
    folder.Write("animations.xml", R"(<animations><animation name="many">
  <loop count="n"><add-rect width="1" height="1"/></loop>
  <persist/>
</animation></animations>)");
    AnimationStats(false, {}, folder.path() + "/");
    loaded = true;
}

void BM_ScriptBuildsAndLosesWidgets(benchmark::State& state) {
    LoadManyWidgetsScript();
    PlainWidgetAppHost host(1024, 768);
    SetWidgetAppHost(&host);
    WidgetManager manager;
    manager.SetCoordinateMapping(Rect{0, 0, 1024, 768}, Rect{0, 0, 1024, 768});
    manager.MouseMove(512, 384);
    for (auto _ : state) {
        auto* screen = new AnimationWidget(u"many", 0, 0, false);
        screen->SetVariableInt(u"n", int(state.range(0)));
        manager.AddChild(screen);
        manager.RemoveAllChildren(false, false);
        host.DeletePending();
    }
    state.SetComplexityN(state.range(0));
    SetWidgetAppHost(nullptr);
}
BENCHMARK(BM_ScriptBuildsAndLosesWidgets)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
