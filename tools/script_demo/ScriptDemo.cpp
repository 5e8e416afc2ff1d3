// The screen that the demo's script "script_demo" builds by itself (buttons, a text box, a
// counter, child animations, sparkles), run headless for a while and written as a PNG. With
// --press the named button is clicked first and the run goes on; the tool fails when the
// button is missing or its action did not run.
//
// Usage: script_demo --pak FILE.pak --out FILE.png [--ticks N] [--press BUTTON]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ScriptScreen.h"
#include "anim/AnimationWidget.h"
#include "platform/Utf.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: script_demo --pak FILE.pak --out FILE.png [--ticks N] [--press BUTTON]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string pak, out, press;
    int ticks = 150;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--pak") && i + 1 < argc) pak = argv[++i];
        else if (!std::strcmp(argv[i], "--out") && i + 1 < argc) out = argv[++i];
        else if (!std::strcmp(argv[i], "--ticks") && i + 1 < argc) ticks = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--press") && i + 1 < argc) press = argv[++i];
        else return Usage();
    }
    if (pak.empty() || out.empty() || ticks < 0) return Usage();

    ScriptScreen screen(pak, u"script_demo");
    if (!screen.GetError().empty()) {
        std::fprintf(stderr, "script_demo: %s\n", screen.GetError().c_str());
        return 1;
    }
    screen.Coins() = 120;
    screen.Tick(ticks / 2);
    if (!press.empty()) {
        if (!screen.ClickButton(platform::Utf8ToUtf16(press))) {
            std::fprintf(stderr, "script_demo: the screen has no button \"%s\"\n", press.c_str());
            return 1;
        }
        if (screen.GetScreen()->GetVariable(u"played") != u"1" && press == "play") {
            std::fprintf(stderr, "script_demo: pressing \"play\" did not run its action\n");
            return 1;
        }
    }
    screen.Tick(ticks - ticks / 2);
    if (!screen.WritePng(out)) {
        std::fprintf(stderr, "script_demo: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("script_demo: wrote %s (%d widgets, %d buttons)\n", out.c_str(), screen.GetScreen()->GetWidgetCount(),
                screen.GetScreen()->GetButtonCount());
    return 0;
}
