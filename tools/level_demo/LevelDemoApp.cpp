/*
 * Plays one level of a demo resort as an application. LoadResources adds the game data on the
 * loading thread. LoadingThreadCompleted then sets up a fresh profile at the level, applies the
 * stations asked for, loads the resort's pictures and adds the PlayResort board. The host
 * callbacks forward sound and music, and they log what the level asks for. The destructor undoes
 * the setup.
 */
#include "LevelDemoApp.h"

#include <string>

#include "audio/MusicInterface.h"
#include "core/StrFormat.h"
#include "core/StringUtil.h"
#include "data/Assets.h"
#include "gamedata/GameStats.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ResortDescription.h"
#include "platform/DebugOutput.h"
#include "resort/board/PlayResort.h"
#include "widgets/WidgetManager.h"

LevelDemoApp::LevelDemoApp(int level, WString resort)
    : DemoAppBase(u"Palmoria level", {"properties/game.xml"}), mLevel(level), mResort(std::move(resort)) {}

LevelDemoApp::~LevelDemoApp() {
    // The level goes while its hosts are still there; then the player and the game data.
    TakeDownScreens();
    PlayerProfile::MakeCurrent(nullptr);
    ClearResortDescriptions();
    // Each host is cleared only if this app is still the one registered, so a host set meanwhile
    // is left alone.
    if (GetResortHost() == this) SetResortHost(nullptr);
    if (GetLevelHost() == this) SetLevelHost(nullptr);
}

void LevelDemoApp::InitHook() {
    DemoAppBase::InitHook();
    SetResortHost(this);
    SetLevelHost(this);
}

// On the loading thread: the base's data, then the game.
void LevelDemoApp::LoadResources() {
    DemoAppBase::LoadResources();
    // A temporary GameStats is built only for its loading and is discarded at once.
    GameStats();
}

void LevelDemoApp::LoadingThreadCompleted() {
    // If loading did not finish, no profile or board is set up.
    if (!LoadingFinished()) return;
    // A fresh player who stands at the level, every level before it passed.
    PlayerProfile::MakeCurrent(&mProfile);
    ResortState& state = PlayerProfile::SetCurrentResort(mProfile, mResort);
    mProfile.mMaxResort = mResort;
    const ResortDescription* resort = FindResortDescription(mResort);
    const int levels = resort ? int(resort->mLevels.size()) : 1;
    // The clamp keeps the level in range: with 5 levels, a request for 9 gives 4 and -1 gives 0.
    // An unknown resort counts as one level, so it always gives 0.
    mLevel = std::max(0, std::min(mLevel, levels - 1));
    state.mLevels.resize(size_t(mLevel) + 1);
    // Each earlier level gets the record {1, 0}, and the current level keeps a default record.
    for (int i = 0; i < mLevel; ++i) state.mLevels[size_t(i)] = LevelRecord{1, 0};
    mProfile.mMaxLevel = mProfile.mCurrentLevel = mLevel;
    for (const auto& [station, level] : mBuilt) {
        const StationDescription* description = resort ? resort->FindStation(station) : nullptr;
        if (!description) {
            // Each failure overwrites mBuildError, so only the last one is kept; the stations that
            // are valid are still built.
            mBuildError = "the resort has no station \"" + WStringToString(station) + "\"";
        } else if (level < 0 || size_t(level) >= description->mLevels.size()) {
            mBuildError = "the station \"" + WStringToString(station) + "\" has levels 0 to " +
                          std::to_string(int(description->mLevels.size()) - 1) + ", not " + std::to_string(level);
        } else {
            state.SetStationLevel(station, level);
        }
    }
    // The resort's own pictures, as the game's loading screen loads them.
    std::vector<WString> names;
    // The resort's picture names are collected first and then loaded under the resort's name.
    Assets::CollectNames(mResort, names);
    Assets::LoadNames(mResort, names, nullptr);
    mBoard = new PlayResort();
    mWidgetManager->AddChild(mBoard);
}

void LevelDemoApp::PlaySoundByName(const WString& name) { GameApp::PlaySoundByName(name); }

void LevelDemoApp::FadeToMusic(int musicId) {
    // Negative ids, or a missing music interface, leave the music unchanged.
    if (mMusicInterface && musicId >= 0) mMusicInterface->FadeIn(musicId);
}

void LevelDemoApp::ShowLevelComplete(const LevelResults& results) {
    // Every result is kept for GetResults as well as logged.
    mResults.push_back(results);
    platform::DebugOutput(WStringToString(StrFormat(u"level %d finished: result %d, cash %d, tips %d, %d served, %d lost\n",
                                                    results.mLevelIndex + 1, results.mResult, results.mCash, results.mTips,
                                                    results.mSatisfiedCustomers, results.mLostCustomers)));
}

void LevelDemoApp::ShowOutro() { platform::DebugOutput("the outro is asked for\n"); }

void LevelDemoApp::ShowPauseMenu(int) { platform::DebugOutput("the pause menu is asked for\n"); }
