// A dialog over a screen, run headless on the demo pak: the game's application layer starts
// without its intro screens, the demo's
// main screen ("demo_main_screen") is shown, a confirmation dialog ("leave") opens over it and
// cross-fades in; the frame halfway through the fade is written as a PNG (--out FILE). Then the
// dialog's "close" button is clicked with injected mouse input, and the run checks that the
// dialog faded back out and left. Exit code 0 when all of that happened.
//
// --pak DIR names the folder holding main.pak (default: the build's demo folder). Settings and
// saves go to a temporary folder that is removed afterwards.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/demo_app/DemoAppBase.h"
#include "TemporaryHome.h"
#include "WritePicture.h"
#include "anim/ConfirmMainMenu.h"
#include "anim/InterpreterMenu.h"
#include "data/Constants.h"
#include "data/Localization.h"
#include "shell/HeadlessGame.h"
#include "widgets/WidgetManager.h"
#include "tools/common/BuildPaths.h"

namespace {


// The demo tools' application: no intro and no title screen, only the screens below.
class ScreensApp : public DemoAppBase {
public:
    ScreensApp() : DemoAppBase(u"Palmoria", {}) {}
};

int Fail(const char* what) {
    std::fprintf(stderr, "screens_demo: %s\n", what);
    return 1;
}

// Clicks the middle of the widget and lets a few ticks run.
bool ClickOn(HeadlessGame& game, const Widget& widget) {
    float x = widget.mWidth / 2.0f, y = widget.mHeight / 2.0f;
    widget.ToScreenCoords(x, y);
    game.MouseMove(int(x), int(y));
    if (!game.Tick(2)) return false;
    game.Click(int(x), int(y));
    return game.Tick(2);
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    std::string pakDir = kDemoDir;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--out") == 0) out = FromStartFolder(argv[i + 1]);
        else if (std::strcmp(argv[i], "--pak") == 0) pakDir = argv[i + 1];
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: screens_demo --out FILE.png [--pak DIR]\n");
        return 2;
    }
    TemporaryHome home("screens");
    if (!home.Ok()) return Fail("no temporary folder");

    HeadlessGame game;
    auto& app = game.Create<ScreensApp>();
    app.mAppDir = pakDir;
    if (!game.Start()) return Fail("the demo application did not start");
    app.mLoadingDone.wait(false);
    if (!game.Tick(2)) return Fail("the run ended while loading");

    // The texts, which the game proper reads with its own data.
    Localization().LoadFile("localization.xml");

    auto* screen = new InterpreterMenu(u"demo_main_screen");
    screen->AddToWidgetManager();
    if (!game.Tick(10)) return Fail("the run ended");

    auto* dialog = new ConfirmMainMenu(screen, u"leave");
    const int dialogId = dialog->GetId();
    dialog->AddToWidgetManager();
    const float speed = float(gConstantReals.Get(u"dialog_fade_speed"));
    if (!(speed > 0)) return Fail("no \"dialog_fade_speed\" in constants.xml");
    const int fadeTicks = int(1.0f / speed + 0.5f);
    if (!game.Tick(fadeTicks / 2)) return Fail("the run ended");
    if (dialog->GetFadeState() != DialogMenu::kFadingIn) return Fail("the dialog is not fading in");
    // Its title and text arrive localized: shown as they are, not looked up a second time.
    for (const char16_t* name : {u"heading", u"message"}) {
        const Widget* shown = dialog->FindNamedWidget(name);
        if (!shown || shown->mWidth <= 0) return Fail("the dialog shows no title or no text");
    }
    if (!game.DrawFrame() || !WritePicture(game, out)) return Fail("the frame could not be drawn or written");

    if (!game.Tick(fadeTicks)) return Fail("the run ended");
    if (dialog->GetFadeState() != DialogMenu::kShown) return Fail("the dialog did not finish fading in");
    const ButtonRecord* close = dialog->FindButton(u"close");
    if (!close || !close->mWidget) return Fail("the dialog has no \"close\" button");
    if (!ClickOn(game, *close->mWidget)) return Fail("the run ended");
    if (dialog->GetFadeState() != DialogMenu::kFadingOut) return Fail("the click did not close the dialog");
    if (!game.Tick(fadeTicks + 2)) return Fail("the run ended");
    if (app.GetDialog(dialogId)) return Fail("the dialog did not leave");
    if (app.GetActiveMenu() != screen) return Fail("the screen is not active again");
    std::printf("screens_demo: the dialog faded in over the screen (%s), closed on a click and left\n", out.c_str());
    return game.Finish();
}
