#pragma once
// The demo minigames as a program: the application object with the game's identity over the
// demo pak, showing one minigame of the demo resort ("catch", "match" or "slots"). It answers
// the minigames as their host: the player is a fresh profile, the resort offers the three demo
// minigames as its expansions, and the shop that follows a minigame is not there yet, so the
// end is recorded (and, when replaying, the same minigame starts again).
#include <string>
#include <vector>

#include "anim/ScriptAppHost.h"
#include "data/AssetHost.h"
#include "flow/MinigameHost.h"
#include "gamedata/ProfileProgress.h"
#include "gamedata/ResortState.h"
#include "shell/NuvraAppBase.h"

class MinigameMenu;

class MinigameDemoApp : public NuvraAppBase, public AssetHost, public ScriptAppHost, public MinigameHost {
public:
    // kind: "catch", "match" or "slots". With showTutorials the tutorials show the first time.
    MinigameDemoApp(const std::string& kind, bool showTutorials, bool replay);
    ~MinigameDemoApp() override;

    // The expansion index of a kind; -1 for an unknown kind.
    static int ExpansionOf(const std::string& kind);

    void InitHook() override;
    void LoadResources() override;
    void LoadingThreadCompleted() override;

    // AssetHost
    using NuvraAppBase::LoadImage;
    Image* LoadImage(const ImageEntry& entry) override;
    void DeleteImage(Image* image) override;
    bool LoadSound(int id, const std::string& path) override;
    void ReleaseSound(int id) override;
    bool LoadVoice(int, const std::string&) override { return false; }
    void UnloadVoice(int) override {}
    bool LoadMusic(int id, const std::string& file) override;
    void UnloadMusic(int id) override;
    void BumpLoadCounter() override { ++mCompletedLoadingThreadTasks; }

    // ScriptAppHost
    WString GetScriptValue(const WString&) override { return WString(); }
    WString GetPlayerName() override { return u"Mirel"; }
    bool IsSoundPlaying(int) override { return false; }
    bool IsVoicePlaying(int) override { return false; }
    void StopSoundLoop(int) override {}
    Widget* CreateNoticeMenu(const WString&) override { return nullptr; }
    void ShowMenu(Widget* menu) override;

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
