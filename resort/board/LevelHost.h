#pragma once
// What a running level asks of the game beyond sounds and cursors: its music, the screen that
// follows it and the pause menu its hud opens. The game flow installs itself; without a host
// the level plays in silence, and its end and the hud's pause button open nothing.
#include "core/Text.h"

// What the results screen shows of a finished level.
struct LevelResults {
    WString mResortName;         // the resort the level belongs to
    bool mNewLevel = false;      // passed for the first time: the next level opened
    int mLevelIndex = 0;         // 0-based
    int mResult = 0;             // 0 failed, 1 goal, 2 expert goal
    int mCash = 0;
    int mTips = 0;
    int mSatisfiedCustomers = 0;
    int mLostCustomers = 0;
    bool mNewWallpaper = false;  // this level unlocked a wallpaper
    // A lost level takes back the expansion built for it: its name ("expansion_cabana"), else
    // empty.
    WString mExpansionTakenBack;
    // And the shop's purchases made for it: the cash they gave back (0 when none).
    int mRefunded = 0;
};

class LevelHost {
public:
    virtual ~LevelHost() = default;

    // Fades the music over to the track (a music id of the asset catalogue).
    virtual void FadeToMusic(int musicId) = 0;
    // Replaces every open screen (the level's included) with the results screen.
    virtual void ShowLevelComplete(const LevelResults& results) = 0;
    // The same with the outro, after the last level of the last resort.
    virtual void ShowOutro() = 0;
    // The hud's "options" button: the pause menu over the level.
    virtual void ShowPauseMenu(int resortIndex) = 0;
};

LevelHost* GetLevelHost();
void SetLevelHost(LevelHost* host);  // nullptr detaches
