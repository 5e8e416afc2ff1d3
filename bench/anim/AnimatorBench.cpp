// One tick of 1,000 scripted widgets, each running a small looping script: a counter, a
// comparison, a condition and a pause (goal: under 2 ms per tick).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "anim/AnimationStats.h"
#include "anim/AnimationWidget.h"
#include "data/Parser.h"
#include "tests/support/TempDir.h"
#include "widgets/PlainWidgetAppHost.h"
#include "widgets/WidgetManager.h"

namespace {

// Ticks a thousand widgets that all run the same looping "counter" script, which is loaded once
// into the script table from a temporary folder. Each benchmark iteration is one UpdateFrame
// followed by one SubFrameUpdate.
constexpr int kWidgets = 1000;

const char* const kScript = R"(<animations><animation name="counter">
  <define n="0"/>
  <loop>
    <add name="n" value="1"/>
    <greater-than name="wrap" value1="n" value2="50"/>
    <if cond="wrap"><define n="0"/></if>
    <pause time="1"/>
  </loop>
</animation></animations>)";

void LoadScript() {
    // The flag and the folder are static, so repeated runs of the benchmark load the script only
    // once.
    static bool loaded = false;
    if (loaded) return;
    static TempDir folder;
    folder.Write("animations.xml", kScript);
    AnimationStats(false, {}, folder.path() + "/");
    loaded = true;
}

void BM_TickOf1000ScriptedWidgets(benchmark::State& state) {
    LoadScript();
    PlainWidgetAppHost host(1024, 768);
    SetWidgetAppHost(&host);
    WidgetManager manager;
    manager.SetCoordinateMapping(Rect{0, 0, 1024, 768}, Rect{0, 0, 1024, 768});
    // x is i % 1024 and y is i / 1024, so with 1000 widgets they sit at x 0..999 on row 0.
    for (int i = 0; i < kWidgets; ++i)
        manager.AddChild(new AnimationWidget(u"counter", i % 1024, i / 1024, false));
    for (auto _ : state) {
        manager.UpdateFrame();
        manager.SubFrameUpdate(1.0f);
    }
    state.counters["widgets"] = kWidgets;
    // Children are removed before DeletePending frees what the host holds, and the host is unset
    // before it goes out of scope.
    manager.RemoveAllChildren(false, false);
    host.DeletePending();
    SetWidgetAppHost(nullptr);
}
BENCHMARK(BM_TickOf1000ScriptedWidgets)->Unit(benchmark::kMillisecond);

}  // namespace
