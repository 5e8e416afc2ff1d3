/*
 * Hosts a single demo minigame over the demo pak. The constructor gives the island resort the
 * three demo expansions, InitHook makes the app the minigame host, and once loading completes the
 * menu for the chosen expansion opens. Each end is recorded by ShowShoppingMenu, which either
 * reopens the same minigame or clears the menu id. Every sound asked for is kept by name before
 * the base plays it.
 */
#include "MinigameDemoApp.h"

#include "flow/minigames/MinigameMenu.h"
#include "gamedata/MinigameStats.h"
#include "platform/DebugOutput.h"
#include "platform/Utf.h"

namespace {
// The demo's expansions, one per kind, in this order: their minigames and what they build (the
// name their texts go by, and the station).
const char* const kKinds[] = {"catch", "match", "slots"};
// Entries stand in the same order as kKinds, because the index ExpansionOf returns is used as the
// expansion index into the resort's list built from this table.
const struct {
    const char16_t* minigame;
    const char16_t* image;
    const char16_t* station;
} kExpansions[] = {{u"island_catch", u"expansion_cabana", u"cabana"},
                   {u"island_match", u"expansion_fire_pit", u"fire_pit"},
                   {u"island_slots", u"expansion_surfboard", u"surfboard_2"}};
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
    for (const auto& made : kExpansions) {
        ExpansionDescription expansion;
        expansion.mMinigame = made.minigame;
        expansion.mData.push_back({made.image, u"station", made.station});
        mResort.mExpansions.push_back(expansion);
    }
}

MinigameDemoApp::~MinigameDemoApp() {
    TakeDownScreens();
    // Clears the host only while it is still this app, so a host set by another object is left
    // alone.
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
    // No menu opens when loading did not finish.
    if (!LoadingFinished()) return;
    // Without tutorials, each kind's tutorial name, such as "catch_tutorial", is marked as seen in
    // the fresh profile before the menu opens.
    if (!mShowTutorials)
        for (const char* kind : kKinds) mProfile.mTutorials.insert(platform::Utf8ToUtf16(std::string(kind) + "_tutorial"));
    OpenMinigame();
}

void MinigameDemoApp::OpenMinigame() {
    auto* menu = new MinigameMenu(mExpansion);
    mMenuId = menu->GetId();
    // A menu the widget manager does not take is deleted here, though mMenuId keeps its id.
    if (!menu->AddToWidgetManager()) delete menu;
}

MinigameMenu* MinigameDemoApp::GetMenu() { return dynamic_cast<MinigameMenu*>(GetDialog(mMenuId)); }

void MinigameDemoApp::ShowShoppingMenu(int /*expansionIndex*/, bool success) {
    mResults.push_back(success);
    platform::DebugOutput(success ? "minigame won\n" : "minigame lost\n");
    // Without replay the id is cleared, so GetMenu no longer looks up the ended menu.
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
