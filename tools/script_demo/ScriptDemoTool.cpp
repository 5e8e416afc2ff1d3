/*
 * Parses the script_demo command line and builds a ScriptScreen from the pak. It runs half the
 * ticks, optionally clicks the named button, then runs the rest of the ticks and writes the frame
 * as a PNG. Exit code 2 means a malformed command line, 1 any failure along the way, and 0 that
 * the PNG was written.
 */
#include "ScriptDemoTool.h"

#include <cstdlib>

#include "ScriptScreen.h"
#include "anim/AnimationWidget.h"
#include "platform/Utf.h"

namespace {

// Prints the usage to err; 2 is the exit code kept for a malformed command line.
int Usage(std::ostream& err) {
    err << "usage: script_demo --pak FILE.pak --out FILE.png [--ticks N] [--press BUTTON]\n";
    return 2;
}

}  // namespace

int RunScriptDemo(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string pak, png, press;
    int ticks = 150;
    for (size_t i = 0; i < args.size(); ++i) {
        // Every option takes a value: an option that is last on the line, or any unknown word,
        // falls to the usage.
        const bool value = i + 1 < args.size();
        if (args[i] == "--pak" && value) pak = args[++i];
        else if (args[i] == "--out" && value) png = args[++i];
        else if (args[i] == "--ticks" && value) ticks = std::atoi(args[++i].c_str());
        else if (args[i] == "--press" && value) press = args[++i];
        else return Usage(err);
    }
    // Both the pak and the PNG path are required; a negative tick count is refused.
    if (pak.empty() || png.empty() || ticks < 0) return Usage(err);

    ScriptScreen screen(pak, u"script_demo");
    if (!screen.GetError().empty()) {
        err << "script_demo: " << screen.GetError() << "\n";
        return 1;
    }
    // Set before the first tick, so the script's live "coins" value reads 120 from its first
    // update.
    screen.Coins() = 120;
    // The press falls between two halves of the run: with 150 ticks, 75 run before and 75 after;
    // an odd count puts the extra tick after, since the second half is ticks - ticks / 2.
    screen.Tick(ticks / 2);
    if (!press.empty()) {
        if (!screen.ClickButton(platform::Utf8ToUtf16(press))) {
            err << "script_demo: the screen has no button \"" << press << "\"\n";
            return 1;
        }
        // Only "play" has a checked effect: its action must have set the screen's variable
        // "played" to "1" by the time ClickButton returns.
        if (press == "play") {
            const AnimationWidget* shown = screen.GetScreen();
            if (!shown) {
                err << "script_demo: pressing \"play\" removed the screen\n";
                return 1;
            }
            if (shown->GetVariable(u"played") != u"1") {
                err << "script_demo: pressing \"play\" did not run its action\n";
                return 1;
            }
        }
    }
    screen.Tick(ticks - ticks / 2);
    if (!screen.WritePng(png)) {
        err << "script_demo: cannot write " << png << "\n";
        return 1;
    }
    out << "script_demo: wrote " << png;
    // The screen may be gone by now, since its script can remove it.
    if (const AnimationWidget* shown = screen.GetScreen())
        out << " (" << shown->GetWidgetCount() << " widgets, " << shown->GetButtonCount() << " buttons)\n";
    else
        out << " (the script removed its screen)\n";
    return 0;
}
