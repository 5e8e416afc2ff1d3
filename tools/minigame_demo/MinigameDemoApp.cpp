#include "MinigameDemoApp.h"

#include "flow/MinigameMenu.h"
#include "gamedata/MinigameStats.h"
#include "platform/DebugOutput.h"
#include "platform/Utf.h"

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
    : DemoAppBase(u"Palmoria minigames", {"properties/minigames.xml"}),
      mExpansion(ExpansionOf(kind)),
      mShowTutorials(showTutorials),
      mReplay(replay) {
    mResort.mName = u"island";
    for (const char16_t* minigame : kMinigames) {
        ExpansionDescription expansion;
        expansion.mMinigame = minigame;
        mResort.mExpansions.push_back(expansion);
    }
}

MinigameDemoApp::~MinigameDemoApp() {
    TakeDownScreens();
    if (GetMinigameHost() == this) SetMinigameHost(nullptr);
}

void MinigameDemoApp::InitHook() {
    DemoAppBase::InitHook();
    SetMinigameHost(this);
}

// On the loading thread: the base's data, then the minigames.
void MinigameDemoApp::LoadResources() {
    DemoAppBase::LoadResources();
    MinigameStats();
}

void MinigameDemoApp::LoadingThreadCompleted() {
    if (!LoadingFinished()) return;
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
    GameApp::PlaySoundByName(name);
}
