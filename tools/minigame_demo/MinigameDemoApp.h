#pragma once
// The demo minigames as a program: the game's application layer over the demo pak, without
// its intro, showing one minigame of the demo resort ("catch", "match" or "slots"). It answers
// the minigames as their host: the player is a fresh profile, the resort offers the three demo
// minigames as its expansions, and the end is recorded instead of opening the shop (when
// replaying, the same minigame starts again).
#include <string>
#include <vector>

#include "tools/demo_app/DemoAppBase.h"
#include "flow/minigames/MinigameHost.h"
#include "gamedata/ProfileProgress.h"
#include "gamedata/ResortState.h"

class MinigameMenu;

class MinigameDemoApp : public DemoAppBase, public MinigameHost {
public:
    // kind: "catch", "match" or "slots". With showTutorials the tutorials show the first time.
    MinigameDemoApp(const std::string& kind, bool showTutorials, bool replay);
    ~MinigameDemoApp() override;

    // The expansion index of a kind; -1 for an unknown kind.
    static int ExpansionOf(const std::string& kind);

    void InitHook() override;
    void LoadResources() override;
    void LoadingThreadCompleted() override;

    // MinigameHost
    void ShowShoppingMenu(int expansionIndex, bool success) override;
    void ShowOptionsMenu(const WString& source) override;
    void ShowPauseMenu(const WString& source, int resortIndex) override;
    void PlaySoundByName(const WString& name) override;
    ProfileProgress* GetCurrentProfile() override { return &mProfile; }
    ResortState* GetCurrentResortState() override { return &mResort; }

    // The minigame menu now shown; none before loading has finished or after the end.
    MinigameMenu* GetMenu();
    // Every end so far: true for a won minigame.
    const std::vector<bool>& GetResults() const { return mResults; }
    // The sounds the minigames asked for, by name.
    const std::vector<WString>& GetSoundsPlayed() const { return mSoundsPlayed; }

private:
    void OpenMinigame();

    int mExpansion;
    bool mShowTutorials;
    bool mReplay;
    ProfileProgress mProfile;
    ResortState mResort;
    int mMenuId = 0;
    std::vector<bool> mResults;
    std::vector<WString> mSoundsPlayed;
};
