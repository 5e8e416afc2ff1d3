#pragma once
// The demo island's levels as a program: the application object with the game's identity over
// the demo pak, playing one level of the demo resort on a fresh profile. It is the level's host:
// sounds by name, the system cursors, and the screens the level asks for, which are not built
// yet, so the results are recorded (and printed) instead.
#include <vector>

#include "anim/ScriptAppHost.h"
#include "data/AssetHost.h"
#include "gamedata/ProfileProgress.h"
#include "resort/LevelHost.h"
#include "resort/ResortHost.h"
#include "shell/NuvraAppBase.h"

class PlayResort;

class LevelDemoApp : public NuvraAppBase, public AssetHost, public ScriptAppHost, public ResortHost, public LevelHost {
public:
    // level: the 0-based level of the island to play (the profile stands at it).
    explicit LevelDemoApp(int level);
    ~LevelDemoApp() override;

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

    // ResortHost (the system cursors only: the demo shows no cursor pictures)
    void PlaySoundByName(const WString& name) override;
    void SetCursor(int number) override { NuvraAppBase::SetCursor(number); }
    int GetCursor() const override { return NuvraAppBase::GetCursor(); }
    void SetSoftwareCursor(Widget*) override {}
    bool UsesCustomCursors() const override { return false; }

    // LevelHost
    void FadeToMusic(int musicId) override;
    void ShowLevelComplete(const LevelResults& results) override;
    void ShowOutro() override;
    void ShowPauseMenu(int resortIndex) override;

    // The running level; none before loading has finished.
    PlayResort* GetBoard() const { return mBoard; }
    const std::vector<LevelResults>& GetResults() const { return mResults; }

private:
    int mLevel;
    ProfileProgress mProfile;
    PlayResort* mBoard = nullptr;
    std::vector<LevelResults> mResults;
};
