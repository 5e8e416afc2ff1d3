#pragma once
// The demo resorts' levels as a program: the application object with the game's identity over
// the demo pak, playing one level of a demo resort on a fresh profile. It is the level's host:
// sounds by name, the system cursors, and the screens the level asks for, which are not built
// yet, so the results are recorded (and printed) instead.
#include <string>
#include <vector>

#include "tools/demo_app/DemoAppBase.h"
#include "gamedata/ProfileProgress.h"
#include "resort/board/LevelHost.h"
#include "resort/board/ResortHost.h"
#include "widgets/WidgetRef.h"

class PlayResort;

class LevelDemoApp : public DemoAppBase, public ResortHost, public LevelHost {
public:
    // level: the 0-based level of the resort to play (the profile stands at it).
    explicit LevelDemoApp(int level, WString resort = u"island");
    ~LevelDemoApp() override;

    void InitHook() override;
    void LoadResources() override;
    void LoadingThreadCompleted() override;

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

    // Stations the level starts with besides the resort's own (an expansion's); set before Start.
    void BuildStation(const WString& name, int level = 0) { mBuilt.emplace_back(name, level); }
    // Why a station asked for was not built (the resort has no such station or level); read once
    // loading has finished. Empty when every one was built.
    const std::string& GetBuildError() const { return mBuildError; }
    // The running level; none before loading has finished.
    PlayResort* GetBoard() const { return mBoard; }
    const std::vector<LevelResults>& GetResults() const { return mResults; }

private:
    int mLevel;
    WString mResort;
    std::vector<std::pair<WString, int>> mBuilt;
    std::string mBuildError;
    ProfileProgress mProfile;
    WidgetRef<PlayResort> mBoard;
    std::vector<LevelResults> mResults;
};
