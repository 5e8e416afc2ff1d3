#pragma once
// The real game made and started headless on the built demo pak, in a window of the game's size
// (window points are game points), with the loop's own draws off: a benchmark draws the frames
// it times.
#include <memory>

#include "flow/MyGameApp.h"
#include "shell/HeadlessGame.h"
#include "tools/common/BuildPaths.h"

// Null when start-up failed.
inline std::unique_ptr<HeadlessGame> StartDemoGame(MyGameApp*& app) {
    auto game = std::make_unique<HeadlessGame>();
    app = &game->Create<MyGameApp>();
    app->mAppDir = kDemoDir;
    app->mIsWindowed = true;
    if (!game->Start()) return nullptr;
    game->SetLoopDraws(false);
    return game;
}
