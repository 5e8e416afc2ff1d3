#include "flow/minigames/MinigameMenu.h"

#include <algorithm>
#include <cstdint>

#include "core/IntRange.h"
#include "flow/minigames/CatchMinigame.h"
#include "flow/minigames/MatchMinigame.h"
#include "flow/minigames/MinigameGoalItem.h"
#include "flow/minigames/MinigameHost.h"
#include "flow/minigames/SlotsMinigame.h"
#include "gamedata/MinigameStats.h"
#include "gamedata/ProfileProgress.h"
#include "gamedata/ResortDescription.h"
#include "gamedata/ResortState.h"

namespace {

// The expansion of the current resort state; none when the index lies outside its expansions.
const ExpansionDescription* FindExpansion(int expansionIndex) {
    MinigameHost* host = GetMinigameHost();
    const ResortState* state = host ? host->GetCurrentResortState() : nullptr;
    if (!state || expansionIndex < 0 || size_t(expansionIndex) >= state->mExpansions.size()) return nullptr;
    return &state->mExpansions[size_t(expansionIndex)];
}

// The definition of the expansion's minigame; none without the expansion or when
// "minigames.xml" lacks the name.
const MinigameDescription* FindDefinition(int expansionIndex) {
    const ExpansionDescription* expansion = FindExpansion(expansionIndex);
    return expansion ? FindMinigameDescription(expansion->mMinigame) : nullptr;
}

// The current resort's place in the game's order; 0 when the profile names no known resort.
int CurrentResortIndex() {
    MinigameHost* host = GetMinigameHost();
    const ProfileProgress* profile = host ? host->GetCurrentProfile() : nullptr;
    const ResortDescription* resort = profile ? FindResortDescription(profile->mCurrentResort) : nullptr;
    return resort ? resort->mIndex : 0;
}

}  // namespace

MinigameMenu::MinigameMenu(int expansionIndex) : Menu(nullptr, false, false), mExpansionIndex(expansionIndex) {
    PlayScriptByName(u"minigame_background");
}

MinigameMenu::~MinigameMenu() = default;

WString MinigameMenu::GetExpansionName() const {
    const ExpansionDescription* expansion = FindExpansion(mExpansionIndex);
    return expansion ? expansion->GetName() : WString();
}

// ---- Commands and events ---------------------------------------------------------------------

int MinigameMenu::HandleScriptCommand(const ScriptCommand& command) {
    if (command.mName == u"add-minigame") return AddMinigame() ? 1 : 2;
    if (command.mName == u"get-timer") {
        GetTimer();
        return 2;
    }
    if (command.mName == u"add-goals") {
        AddGoals();
        return 2;
    }
    return Menu::HandleScriptCommand(command);
}

bool MinigameMenu::AddMinigame() {
    const MinigameDescription* definition = FindDefinition(mExpansionIndex);
    if (!definition || definition->mCommands.empty()) {
        FinishMinigame(false);
        return true;
    }
    const WString& type = definition->mCommands.front().GetAttribute(u"type");
    Minigame* minigame = nullptr;
    if (type == u"catch") minigame = new CatchMinigame(*definition, this);
    else if (type == u"match") minigame = new MatchMinigame(*definition, this);
    else if (type == u"slots") minigame = new SlotsMinigame(*definition, this);
    if (!minigame) return false;
    // Below the menu's own widgets, so that the screen's bar and the goals stand over the play.
    minigame->mPriority = kMinigameLayer;
    mMinigame = minigame;
    mMinigameId = minigame->GetId();
    Watch(minigame);
    AddChild(minigame);
    return false;
}

// The variable named by "name" (as written) gets the live-value handle of the seconds left; a
// handle of 0 (no minigame) reads nothing.
void MinigameMenu::GetTimer() {
    const WString* name = FindAttribute(u"name");
    if (!name) return;
    SetVariableInt(*name, mMinigame ? mMinigame->GetTimerHandle() : 0);
}

// A row centred on "center-x": n goals "dx" apart from center-x - n * dx / 2, at "y", each
// with its count at ("count-x", "count-y") beside it.
void MinigameMenu::AddGoals() {
    const int64_t n = int64_t(mGoals.size());
    if (n == 0) return;
    const int64_t dx = GetAttributeInt(u"dx");
    const int64_t x0 = int64_t(GetAttributeInt(u"center-x")) - n * dx / 2;
    const int y = GetAttributeInt(u"y");
    const int countX = GetAttributeInt(u"count-x"), countY = GetAttributeInt(u"count-y");
    for (int64_t i = 0; i < n; ++i) {
        MinigameGoalItem* goal = mGoals[size_t(i)];
        goal->MoveTo(float(SaturateToInt(x0 + i * dx)), float(y));
        goal->mTextX = countX;
        goal->mTextY = countY;
    }
}

void MinigameMenu::OnScriptEvent(const WString& action, const WString& /*parameter*/, int /*object*/) {
    MinigameHost* host = GetMinigameHost();
    if (action == u"options") {
        if (host) host->ShowOptionsMenu(u"minigame");
    } else if (action == u"pause") {
        if (host) host->ShowPauseMenu(u"minigame", CurrentResortIndex());
    } else if (action == u"skip") {
        // Giving up a game already won (its last moves still running) keeps it won.
        FinishMinigame(mMinigame && mMinigame->IsWon());
    }
}

void MinigameMenu::OnWidgetRemoved(int widgetId) {
    std::erase_if(mGoals, [widgetId](const MinigameGoalItem* goal) { return goal->GetId() == widgetId; });
    if (widgetId == mMinigameId) {
        mMinigame = nullptr;
        mMinigameId = 0;
    }
}

// ---- Goals -----------------------------------------------------------------------------------

MinigameGoalItem* MinigameMenu::AddGoalItem(const WString& itemName, int count) {
    auto* goal = new MinigameGoalItem(itemName, count);
    Watch(goal);
    AddChild(goal);
    mGoals.push_back(goal);
    return goal;
}

bool MinigameMenu::CountDownGoal(const WString& itemName) {
    if (itemName.empty()) return false;
    auto it = std::find_if(mGoals.begin(), mGoals.end(),
                           [&](const MinigameGoalItem* goal) { return goal->IsOpen() && goal->mItemName == itemName; });
    if (it == mGoals.end()) return false;
    (*it)->CountDown();
    const bool anyOpen = std::any_of(mGoals.begin(), mGoals.end(), [](const MinigameGoalItem* goal) { return goal->IsOpen(); });
    if (!anyOpen && mMinigame) mMinigame->Complete();
    return true;
}

bool MinigameMenu::MeetsTheLastGoal(const WString& itemName) const {
    if (itemName.empty()) return false;
    const MinigameGoalItem* wanted = nullptr;
    for (const MinigameGoalItem* goal : mGoals) {
        if (!goal->IsOpen()) continue;
        if (wanted || goal->mItemName != itemName) return false;
        wanted = goal;
    }
    return wanted && wanted->mCount == 1;
}

std::vector<WString> MinigameMenu::GetOpenGoalNames() const {
    std::vector<WString> names;
    for (const MinigameGoalItem* goal : mGoals)
        if (goal->IsOpen()) names.push_back(goal->mItemName);
    return names;
}

// ---- The end ---------------------------------------------------------------------------------

void MinigameMenu::FinishMinigame(bool success) {
    if (mFinished) return;
    mFinished = true;
    MinigameHost* host = GetMinigameHost();
    if (mMinigame && !mMinigame->GetTutorialName().empty())
        if (ProfileProgress* profile = host ? host->GetCurrentProfile() : nullptr)
            profile->mTutorials.insert(mMinigame->GetTutorialName());
    RemoveFromParent();
    if (host) host->ShowShoppingMenu(mExpansionIndex, success);
}

void MinigameMenu::RestartMinigame() {
    if (mFinished) return;
    mFinished = true;
    RemoveFromParent();
    auto* again = new MinigameMenu(mExpansionIndex);
    if (!again->AddToWidgetManager()) delete again;
}
