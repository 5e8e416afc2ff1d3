#include "LevelDemoApp.h"

#include <string>

#include "anim/AnimationStats.h"
#include "anim/Menu.h"
#include "anim/ScriptCommands.h"
#include "audio/DSoundManager.h"
#include "audio/MusicInterface.h"
#include "core/StrFormat.h"
#include "core/StringUtil.h"
#include "data/Assets.h"
#include "data/Constants.h"
#include "data/MyLocalization.h"
#include "gamedata/GameStats.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ResortDescription.h"
#include "platform/DebugOutput.h"
#include "render/AssetImage.h"
#include "render/Fonts.h"
#include "render/Image.h"
#include "resort/PlayResort.h"
#include "widgets/WidgetManager.h"

LevelDemoApp::LevelDemoApp(int level) : mLevel(level) {
    mProductName = "Palmoria";
    mProductVersion = "v1.2";
    mTitle = u"Palmoria level";
    mCompanyName = "Velnor";
    mRegKey = mCompanyName + "\\" + mProductName;
    mWidth = 1024;
    mHeight = 768;
    mRequiredDataFiles = {"properties/config.xml", "properties/assets.xml", "properties/fonts.xml",
                          "properties/game.xml"};
}

LevelDemoApp::~LevelDemoApp() {
    // Nothing may still be loading while the tables go, and the level goes before the pictures
    // and fonts it shows.
    JoinLoadingThread();
    if (mWidgetManager) mWidgetManager->RemoveAllChildren(true, false);
    ProcessSafeDeleteList();
    PlayerProfile::MakeCurrent(nullptr);
    ClearResortDescriptions();
    Assets::ReleaseAll();
    Fonts::ClearFontTable();
    if (Assets::GetHost() == this) Assets::SetHost(nullptr);
    if (GetScriptAppHost() == this) SetScriptAppHost(nullptr);
    if (GetResortHost() == this) SetResortHost(nullptr);
    if (GetLevelHost() == this) SetLevelHost(nullptr);
}

void LevelDemoApp::InitHook() {
    Assets::SetHost(this);
    SetScriptAppHost(this);
    SetResortHost(this);
    SetLevelHost(this);
}

// On the loading thread: the catalogue, fonts, constants, texts, scripts and the game.
void LevelDemoApp::LoadResources() {
    { Assets catalogue(false); }
    Fonts::Load(false);
    Constants::Load();
    { MyLocalization texts; }
    AnimationStats(false);
    GameStats();
}

void LevelDemoApp::LoadingThreadCompleted() {
    NuvraAppBase::LoadingThreadCompleted();
    if (mShutdown) return;
    RegisterScriptCommands();
    // A fresh player who stands at the level, every level before it passed.
    PlayerProfile::MakeCurrent(&mProfile);
    ResortState& state = PlayerProfile::SetCurrentResort(mProfile, u"island");
    const ResortDescription* island = FindResortDescription(u"island");
    const int levels = island ? int(island->mLevels.size()) : 1;
    mLevel = std::max(0, std::min(mLevel, levels - 1));
    state.mLevels.resize(size_t(mLevel) + 1);
    for (int i = 0; i < mLevel; ++i) state.mLevels[size_t(i)] = LevelRecord{1, 0};
    mProfile.mMaxLevel = mProfile.mCurrentLevel = mLevel;
    mBoard = new PlayResort();
    mWidgetManager->AddChild(mBoard);
}

void LevelDemoApp::ShowMenu(Widget* menu) { Menu::Show(menu); }

void LevelDemoApp::PlaySoundByName(const WString& name) {
    const int id = GetSoundId(name);
    if (id >= 0) PlaySoundDefault(id);
}

void LevelDemoApp::FadeToMusic(int musicId) {
    if (mMusicInterface && musicId >= 0) mMusicInterface->FadeIn(musicId);
}

void LevelDemoApp::ShowLevelComplete(const LevelResults& results) {
    mResults.push_back(results);
    platform::DebugOutput(WStringToString(StrFormat(u"level %d finished: result %d, cash %d, tips %d, %d served, %d lost\n",
                                                    results.mLevelIndex + 1, results.mResult, results.mCash, results.mTips,
                                                    results.mSatisfiedCustomers, results.mLostCustomers)));
}

void LevelDemoApp::ShowOutro() { platform::DebugOutput("the outro is asked for\n"); }

void LevelDemoApp::ShowPauseMenu(int) { platform::DebugOutput("the pause menu is asked for\n"); }

// ---- AssetHost -------------------------------------------------------------------------------

Image* LevelDemoApp::LoadImage(const ImageEntry& entry) { return LoadAssetImage(mD3DInterface.get(), entry); }

void LevelDemoApp::DeleteImage(Image* image) { delete image; }

bool LevelDemoApp::LoadSound(int id, const std::string& path) { return mSoundManager && mSoundManager->LoadSound(id, path); }

void LevelDemoApp::ReleaseSound(int id) {
    if (mSoundManager) mSoundManager->ReleaseSound(id);
}

bool LevelDemoApp::LoadMusic(int id, const std::string& file) { return mMusicInterface && mMusicInterface->LoadMusic(id, file); }

void LevelDemoApp::UnloadMusic(int id) {
    if (mMusicInterface) mMusicInterface->UnloadMusic(id);
}
