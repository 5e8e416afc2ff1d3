// A level of a demo resort, run headless for a number of frames and written as a PNG, or shown
// in a window. Until the heroine joins, customers wait, lose their hearts and leave; with
// --carry each arriving guest is carried by injected mouse input to a free spot of the place it
// asks for.
//
// Usage: level_demo [--resort NAME] [--level N] [--out FILE.png] [--frames N] [--seed N] [--carry]
//                   [--click X,Y] [--build STATION[:LEVEL]] [--cash N] [--pak DIR] [--window]
//   --resort NAME  the resort (default island)
//   --level N   the resort's level, from 1 (default 1)
//   --frames N  headless: ticks to run before the picture (default 600)
//   --carry     headless: guests are carried to a free spot they ask for as they arrive
//   --click X,Y headless: a click at the board point every 300 ticks (a ride's lever)
//   --build STATION[:LEVEL]  the level starts with the station built (an expansion's, such as
//               "cabana"), at LEVEL (default 0; 1 is its first upgrade)
//   --cash N    headless: the level has earned N at its start (the hud shows it)
//   --window    a window to play in with the mouse
//   --pak DIR   the folder holding main.pak (default: the build's demo folder)
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "LevelDemoApp.h"
#include "TemporaryHome.h"
#include "WritePicture.h"
#include "core/MersenneTwister.h"
#include "platform/MessageRecord.h"
#include "resort/guests/Customer.h"
#include "resort/board/PlayResort.h"
#include "resort/stations/Station.h"
#include "resort/stations/StationSpot.h"
#include "shell/HeadlessGame.h"
#include "tools/common/BuildPaths.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: level_demo [--resort NAME] [--level N] [--out FILE.png] [--frames N] [--seed N] [--carry]\n"
                 "                  [--click X,Y] [--build STATION[:LEVEL]] [--cash N] [--pak DIR] [--window]\n");
    return 2;
}

int Fail(const std::string& what) {
    std::fprintf(stderr, "level_demo: %s\n", what.c_str());
    return 1;
}

// Drags a waiting guest at the line to a free spot of the place it asks for (a massage table, a
// sun lounger), the way the player does.
void CarryOne(HeadlessGame& game, PlayResort& board) {
    Station* line = board.FindStation(u"spawn");
    if (!line) return;
    Customer* guest = nullptr;
    for (StationSpot* spot : line->mSpots)
        if (spot->mOccupant && spot->mOccupant->WantsStation() && spot->mOccupant->GetVisual().mBubble) guest = spot->mOccupant;
    if (!guest) return;
    StationSpot* table = nullptr;
    for (StationSpot* spot : board.GetCustomerSpots())
        if (!spot->mOccupant && !spot->mDisabled && spot->IsPlace(guest->GetWantPlace())) table = spot;
    if (!table) return;
    const int x = int(guest->GetSpot()->GetBoardX()), y = int(guest->GetSpot()->GetBoardY()) - 50;
    const int tx = int(table->GetBoardX()), ty = int(table->GetBoardY()) - 40;
    platform::MessageRecord record;
    auto send = [&](platform::MessageKind kind, int px, int py) {
        record.kind = kind;
        record.x = px;
        record.y = py;
        game.Inject(record);
        game.Tick(1);
    };
    send(platform::MessageKind::MouseMove, x, y);
    send(platform::MessageKind::LButtonDown, x, y);
    send(platform::MessageKind::MouseMove, tx, ty);
    send(platform::MessageKind::LButtonUp, tx, ty);
}

// A click at the board point, the way the player presses a lever.
void Click(HeadlessGame& game, int x, int y) {
    platform::MessageRecord record;
    record.x = x;
    record.y = y;
    for (platform::MessageKind kind :
         {platform::MessageKind::MouseMove, platform::MessageKind::LButtonDown, platform::MessageKind::LButtonUp}) {
        record.kind = kind;
        game.Inject(record);
        game.Tick(1);
    }
}

// "NAME" or "NAME:LEVEL"; false when LEVEL is not a number.
bool BuildStation(LevelDemoApp& app, const std::string& arg) {
    const size_t colon = arg.find(':');
    const std::string name = arg.substr(0, colon);
    int level = 0;
    if (colon != std::string::npos) {
        char* end = nullptr;
        const long value = std::strtol(arg.c_str() + colon + 1, &end, 10);
        if (end == arg.c_str() + colon + 1 || *end || value < 0 || value > 1000) return false;
        level = int(value);
    }
    app.BuildStation(WString(name.begin(), name.end()), level);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, pakDir = kDemoDir, resort = "island";
    std::vector<std::string> built;
    int frames = 600, level = 1, cash = 0, clickX = -1, clickY = -1;
    unsigned seed = 4357;
    bool window = false, carry = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--level" && hasValue) level = std::atoi(argv[++i]);
        else if (arg == "--resort" && hasValue) resort = argv[++i];
        else if (arg == "--out" && hasValue) out = FromStartFolder(argv[++i]);
        else if (arg == "--frames" && hasValue) frames = std::atoi(argv[++i]);
        else if (arg == "--seed" && hasValue) seed = unsigned(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--pak" && hasValue) pakDir = argv[++i];
        else if (arg == "--cash" && hasValue) cash = std::atoi(argv[++i]);
        else if (arg == "--carry") carry = true;
        else if (arg == "--build" && hasValue) built.push_back(argv[++i]);
        else if (arg == "--click" && hasValue) {
            if (std::sscanf(argv[++i], "%d,%d", &clickX, &clickY) != 2) return Usage();
        }
        else if (arg == "--window") window = true;
        else return Usage();
    }
    if (frames < 0 || level < 1 || (!window && out.empty())) return Usage();
    TemporaryHome home("level");
    if (!home.Ok()) return Fail("no temporary folder");
    SeedRandom(seed);

    if (window) {
        auto* app = new LevelDemoApp(level - 1, WString(resort.begin(), resort.end()));
        for (const std::string& station : built) {
            if (!BuildStation(*app, station)) {
                delete app;
                return Usage();
            }
        }
        app->mAppDir = pakDir;
        app->Init();
        app->Start();
        const int exitCode = app->GetExitCode();
        const std::string buildError = app->GetBuildError();
        delete app;
        return buildError.empty() ? exitCode : Fail(buildError);
    }

    HeadlessGame game;
    auto& app = game.Create<LevelDemoApp>(level - 1, WString(resort.begin(), resort.end()));
    for (const std::string& station : built) {
        if (!BuildStation(app, station)) return Usage();
    }
    app.mAppDir = pakDir;
    if (!game.Start()) return Fail("the application did not start");
    game.SetLoopDraws(false);
    app.mLoadingDone.wait(false);
    if (!game.Tick(2)) return Fail("the run ended while loading");
    if (!app.GetBoard()) return Fail("the level did not start");
    if (!app.GetBuildError().empty()) return Fail(app.GetBuildError());
    app.GetBoard()->mCash = cash;
    for (int tick = 0; tick < frames; ++tick) {
        if (carry && tick % 20 == 0) CarryOne(game, *app.GetBoard());
        if (clickX >= 0 && tick % 300 == 150) Click(game, clickX, clickY);
        if (!game.Tick(1)) return Fail("the run ended");
    }
    if (!game.DrawFrame() || !WritePicture(game, out)) return Fail("cannot write " + out);
    std::printf("level_demo: %s level %d after %d frames in %s\n", resort.c_str(), level, frames, out.c_str());
    return game.Finish();
}
