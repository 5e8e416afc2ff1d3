/*
 * Keeps the current progress and its current resort state in two globals and answers progress
 * questions about a ProfileProgress. MakeCurrent gives every resort in gResortOrder an entry, then
 * goes through SetCurrentResort, which uses GetResortState to build states from game definitions
 * on demand. The day functions walk every resort state's granted items. ShowMenuAfterLevel reverts
 * those items, then picks the next menu from IsExpansionDue and IsShoppingDue.
 */
#include "gamedata/PlayerProfile.h"

#include <algorithm>

#include "core/IntRange.h"
#include "data/Constants.h"
#include "gamedata/LevelMenus.h"
#include "gamedata/ResortDescription.h"

ProfileProgress* gCurrentProfile = nullptr;
ResortState* gCurrentResortState = nullptr;

void PlayerProfile::MakeCurrent(ProfileProgress* progress) {
    gCurrentProfile = progress;
    if (!progress) {
        gCurrentResortState = nullptr;
        return;
    }
    // An empty entry still carries its name, so that saving it keeps it under its resort.
    for (const WString& name : gResortOrder) {
        // try_emplace leaves a saved state untouched; only an entry it adds gets its name here.
        auto [it, added] = progress->mResortStates.try_emplace(name);
        if (added) it->second.mName = name;
    }
    // The progress is already in gCurrentProfile, so this also points gCurrentResortState at the
    // saved current resort's state.
    SetCurrentResort(*progress, progress->mCurrentResort);
}

bool PlayerProfile::HasResortState(const ProfileProgress& progress, WStringView name) {
    auto it = progress.mResortStates.find(name);
    return it != progress.mResortStates.end() && !it->second.mLevels.empty();
}

ResortState& PlayerProfile::GetResortState(ProfileProgress& progress, const WString& name) {
    // operator[] creates a missing entry; any entry without level records, including one
    // MakeCurrent added, is built from the game definitions.
    ResortState& state = progress.mResortStates[name];
    if (state.mLevels.empty()) state.InitFromGameStats(name);
    return state;
}

ResortState& PlayerProfile::SetCurrentResort(ProfileProgress& progress, const WString& name) {
    progress.mCurrentResort = name;
    ResortState& state = GetResortState(progress, name);
    // The global pointer moves only for the current profile, so setting another slot's resort
    // leaves it alone.
    if (&progress == gCurrentProfile) gCurrentResortState = &state;
    return state;
}

void PlayerProfile::UnlockResort(ProfileProgress& progress, const WString& name) {
    GetResortState(progress, name);
    // UnlockResort does not touch gCurrentResortState; SetCurrentResort does that.
    progress.mMaxResort = name;
    progress.mCurrentResort = name;
    progress.mMaxLevel = 0;
    progress.mCurrentLevel = 0;
}

void PlayerProfile::TakeBackTheDay(ProfileProgress& progress) {
    for (auto& [name, state] : progress.mResortStates) state.RevertExpansionItems(&progress);
}

int32_t PlayerProfile::DayPurchasesCost(const ProfileProgress& progress) {
    int64_t cost = 0;
    for (const auto& [name, state] : progress.mResortStates)
        for (const ExpansionItem& item : state.mGrantedItems) cost += std::max(item.mMoney, 0);
    return SaturateToInt(cost);
}

WString PlayerProfile::DayAttraction(const ProfileProgress& progress) {
    // Returns the first state, in map order, whose mExpansionIndex points into its expansions.
    for (const auto& [name, state] : progress.mResortStates)
        if (state.mExpansionIndex >= 0 && size_t(state.mExpansionIndex) < state.mExpansions.size())
            return state.mExpansions[size_t(state.mExpansionIndex)].GetName();
    return WString();
}

bool PlayerProfile::IsNewLevel(const ProfileProgress& progress, int32_t level) {
    // A level past mMaxLevel is new only in the max resort. For example, with mMaxLevel 5, level 6
    // replayed in an earlier resort is not new.
    if (level <= progress.mMaxLevel) return false;
    return progress.mCurrentResort == progress.mMaxResort;
}

bool PlayerProfile::IsMaxResortNotWinter(const ProfileProgress& progress) { return progress.mMaxResort != u"winter"; }

bool PlayerProfile::IsShoppingDue(const ProfileProgress& progress) {
    const int32_t levels = IsMaxResortNotWinter(progress) ? gConstants.Get(u"levels-without-shopping")
                                                          : gConstants.Get(u"winters-levels-without-shopping");
    // For example, with the constant at 3: mMaxLevel 4 makes level 3 not new, so shopping is due,
    // while mMaxLevel 2 in the max resort is not.
    return !IsNewLevel(progress, levels);
}

bool PlayerProfile::IsAtNewestLevel(const ProfileProgress& progress) {
    if (progress.mCurrentResort != progress.mMaxResort || progress.mCurrentLevel != progress.mMaxLevel) return false;
    auto it = progress.mResortStates.find(progress.mCurrentResort);
    if (it == progress.mResortStates.end()) return false;
    const std::vector<LevelRecord>& levels = it->second.mLevels;
    if (progress.mCurrentLevel < 0 || size_t(progress.mCurrentLevel) >= levels.size()) return false;
    // Only a record whose mState is 0 counts; a level index outside the records gives false.
    return levels[progress.mCurrentLevel].mState == 0;
}

bool PlayerProfile::IsExpansionDue() {
    if (!gCurrentProfile || !gCurrentResortState) return false;
    return IsAtNewestLevel(*gCurrentProfile) && !gCurrentResortState->mExpansions.empty() &&
           gCurrentProfile->mCurrentLevel % 2 == 0;
}

void PlayerProfile::ShowMenuAfterLevel(LevelMenus& menus) {
    if (gCurrentResortState) gCurrentResortState->RevertExpansionItems();
    if (IsExpansionDue()) {
        menus.ShowExpansionMenu();
    } else if (gCurrentProfile && IsShoppingDue(*gCurrentProfile)) {
        menus.ShowShoppingMenu(-1, -1);
    } else {
        menus.ShowLevelStartMenu();
    }
}
