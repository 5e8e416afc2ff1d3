#include "MinigameDemoApp.h"

#include "anim/AnimationStats.h"
#include "anim/Menu.h"
#include "anim/ScriptCommands.h"
#include "audio/DSoundManager.h"
#include "audio/MusicInterface.h"
#include "data/Assets.h"
#include "data/Constants.h"
#include "data/MyLocalization.h"
#include "flow/MinigameMenu.h"
#include "gamedata/MinigameStats.h"
#include "platform/DebugOutput.h"
#include "platform/Utf.h"
#include "render/AssetImage.h"
#include "render/Fonts.h"
#include "render/Image.h"
#include "widgets/WidgetManager.h"

namespace {
// The demo resort's expansions, one per kind, in this order.
const char* const kKinds[] = {"catch", "match", "slots"};
const char16_t* const kMinigames[] = {u"island_catch", u"island_match", u"island_slots"};
}  // namespace

int MinigameDemoApp::ExpansionOf(const std::string& kind) {
    for (int i = 0; i < 3; ++i)
        if (kind == kKinds[i]) return i;
    return -1;
}

MinigameDemoApp::MinigameDemoApp(const std::string& kind, bool showTutorials, bool replay)
    : mExpansion(ExpansionOf(kind)), mShowTutorials(showTutorials), mReplay(replay) {
    mProductName = "Palmoria";
    mProductVersion = "v1.2";
    mTitle = u"Palmoria minigames";
    mCompanyName = "Velnor";
    mRegKey = mCompanyName + "\\" + mProductName;
    mWidth = 1024;
    mHeight = 768;
    mRequiredDataFiles = {"properties/config.xml", "properties/assets.xml", "properties/fonts.xml",
                          "properties/minigames.xml"};
    mResort.mName = u"island";
    for (const char16_t* minigame : kMinigames) {
        ExpansionDescription expansion;
        expansion.mMinigame = minigame;
        mResort.mExpansions.push_back(expansion);
    }
}

MinigameDemoApp::~MinigameDemoApp() {
    // Nothing may still be loading while the tables go, and the screens go before the pictures
    // and fonts they show.
    JoinLoadingThread();
    if (mWidgetManager) mWidgetManager->RemoveAllChildren(true, false);
    ProcessSafeDeleteList();
    Assets::ReleaseAll();
    Fonts::ClearFontTable();
    if (Assets::GetHost() == this) Assets::SetHost(nullptr);
    if (GetScriptAppHost() == this) SetScriptAppHost(nullptr);
    if (GetMinigameHost() == this) SetMinigameHost(nullptr);
}

void MinigameDemoApp::InitHook() {
    Assets::SetHost(this);
    SetScriptAppHost(this);
    SetMinigameHost(this);
}

// On the loading thread: the catalogue, fonts, constants, texts, scripts and minigames.
void MinigameDemoApp::LoadResources() {
    { Assets catalogue(false); }
    Fonts::Load(false);
    Constants::Load();
    { MyLocalization texts; }
    AnimationStats(false);
    MinigameStats();
}

void MinigameDemoApp::LoadingThreadCompleted() {
    NuvraAppBase::LoadingThreadCompleted();
    if (mShutdown) return;
    RegisterScriptCommands();
    if (!mShowTutorials)
        for (const char* kind : kKinds) mProfile.mTutorials.insert(platform::Utf8ToUtf16(std::string(kind) + "_tutorial"));
    OpenMinigame();
}

void MinigameDemoApp::OpenMinigame() {
    auto* menu = new MinigameMenu(mExpansion);
    mMenuId = menu->GetId();
    if (!menu->AddToWidgetManager()) delete menu;
}

MinigameMenu* MinigameDemoApp::GetMenu() { return dynamic_cast<MinigameMenu*>(GetDialog(mMenuId)); }

void MinigameDemoApp::ShowMenu(Widget* menu) { Menu::Show(menu); }

void MinigameDemoApp::ShowShoppingMenu(int /*expansionIndex*/, bool success) {
    mResults.push_back(success);
    platform::DebugOutput(success ? "minigame won\n" : "minigame lost\n");
    if (mReplay) OpenMinigame();
    else mMenuId = 0;
}

void MinigameDemoApp::ShowOptionsMenu(const WString& source) {
    platform::DebugOutput("options asked for from " + platform::Utf16ToUtf8(source) + "\n");
}

void MinigameDemoApp::ShowPauseMenu(const WString& source, int /*resortIndex*/) {
    platform::DebugOutput("pause asked for from " + platform::Utf16ToUtf8(source) + "\n");
}

void MinigameDemoApp::PlaySoundByName(const WString& name) {
    mSoundsPlayed.push_back(name);
    const int id = GetSoundId(name);
    if (id >= 0) PlaySoundDefault(id);
}

// ---- AssetHost -------------------------------------------------------------------------------

Image* MinigameDemoApp::LoadImage(const ImageEntry& entry) { return LoadAssetImage(mD3DInterface.get(), entry); }

void MinigameDemoApp::DeleteImage(Image* image) { delete image; }

bool MinigameDemoApp::LoadSound(int id, const std::string& path) { return mSoundManager && mSoundManager->LoadSound(id, path); }

void MinigameDemoApp::ReleaseSound(int id) {
    if (mSoundManager) mSoundManager->ReleaseSound(id);
}

bool MinigameDemoApp::LoadMusic(int id, const std::string& file) { return mMusicInterface && mMusicInterface->LoadMusic(id, file); }

void MinigameDemoApp::UnloadMusic(int id) {
    if (mMusicInterface) mMusicInterface->UnloadMusic(id);
}
