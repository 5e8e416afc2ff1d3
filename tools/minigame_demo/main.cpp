// A demo minigame of the island resort, run headless for a number of frames and written as a
// PNG, played to a win or a loss by injected mouse input, or shown in a window to be played
// with the mouse.
//
// Usage: minigame_demo [--game catch|match|slots] [--out FILE.png] [--frames N] [--seed N]
//                      [--play win|lose] [--tutorial] [--pak DIR] [--window]
//   --frames N    headless: ticks to run before the picture (default 300)
//   --play        headless: plays until the minigame ends (at most two minutes of game time),
//                 writes the end screen to --out and fails unless the result is the one asked for
//   --tutorial    the kind's tutorial shows first (by default it counts as seen)
//   --window      a window to play in with the mouse; each end starts the minigame again
//   --pak DIR     the folder holding main.pak (default: the build's demo folder)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "AutoPlayer.h"
#include "MinigameDemoApp.h"
#include "TemporaryHome.h"
#include "WritePicture.h"
#include "core/MersenneTwister.h"
#include "flow/minigames/MinigameMenu.h"
#include "shell/HeadlessGame.h"
#include "tools/common/BuildPaths.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: minigame_demo [--game catch|match|slots] [--out FILE.png] [--frames N] [--seed N]\n"
                 "                     [--play win|lose] [--tutorial] [--pak DIR] [--window]\n");
    return 2;
}

int Fail(const std::string& what) {
    std::fprintf(stderr, "minigame_demo: %s\n", what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string kind = "catch", out, play, pakDir = kDemoDir;
    int frames = 300;
    unsigned seed = 4357;
    bool tutorial = false, window = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--game" && hasValue) kind = argv[++i];
        else if (arg == "--out" && hasValue) out = FromStartFolder(argv[++i]);
        else if (arg == "--frames" && hasValue) frames = std::atoi(argv[++i]);
        else if (arg == "--seed" && hasValue) seed = unsigned(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--play" && hasValue) play = argv[++i];
        else if (arg == "--pak" && hasValue) pakDir = argv[++i];
        else if (arg == "--tutorial") tutorial = true;
        else if (arg == "--window") window = true;
        else return Usage();
    }
    if (MinigameDemoApp::ExpansionOf(kind) < 0 || frames < 0 || (!play.empty() && play != "win" && play != "lose"))
        return Usage();
    if (!window && out.empty() && play.empty()) return Usage();
    TemporaryHome home("minigame");
    if (!home.Ok()) return Fail("no temporary folder");
    SeedRandom(seed);

    if (window) {
        auto* app = new MinigameDemoApp(kind, tutorial, true);
        app->mAppDir = pakDir;
        app->Init();
        app->Start();
        const int exitCode = app->GetExitCode();
        delete app;
        return exitCode;
    }

    HeadlessGame game;
    auto& app = game.Create<MinigameDemoApp>(kind, tutorial, false);
    app.mAppDir = pakDir;
    if (!game.Start()) return Fail("the application did not start");
    // Only the written frame is looked at: the loop's own draws would take most of a long run.
    game.SetLoopDraws(false);
    app.mLoadingDone.wait(false);
    if (!game.Tick(2)) return Fail("the run ended while loading");
    if (!app.GetMenu() || !app.GetMenu()->GetMinigame()) return Fail("the " + kind + " minigame did not open");

    if (!play.empty()) {
        AutoPlayer player(game, app, play == "win");
        if (!player.Run(12000, out)) return Fail("the " + kind + " minigame did not end, or its end screen was not written");
        const bool won = app.GetResults().front();
        if (won != (play == "win")) return Fail("the " + kind + " minigame was " + (won ? "won" : "lost"));
        std::printf("minigame_demo: %s %s%s%s\n", kind.c_str(), won ? "won" : "lost", out.empty() ? "" : ", end screen in ",
                    out.c_str());
        return game.Finish();
    }

    if (!game.Tick(frames)) return Fail("the run ended");
    if (!game.DrawFrame() || !WritePicture(game, out)) return Fail("cannot write " + out);
    std::printf("minigame_demo: %s after %d frames in %s\n", kind.c_str(), frames, out.c_str());
    return game.Finish();
}
