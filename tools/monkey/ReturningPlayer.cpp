/*
 * Builds a saved profile that reads as if a player had passed the first levels of the road, using
 * the game's own profile functions and descriptions. MakeReturningPlayer walks gResortOrder and
 * each resort's levels in order. For each level it runs an expansion when one is due, the shop
 * when due, and then the pass, before opening the next level or unlocking the next resort. Each
 * helper changes the profile and the resort's state in place. Every random choice comes from the
 * one MersenneTwister passed in, so the same dice state yields the same profile, and SaveProfiles
 * runs once at the end.
 */
#include "ReturningPlayer.h"

#include <algorithm>

#include "anim/Script.h"
#include "anim/ScriptCommand.h"
#include "core/MersenneTwister.h"
#include "core/StrFormat.h"
#include "core/StringUtil.h"
#include "data/Constants.h"
#include "gamedata/MinigameStats.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ProfileManager.h"
#include "gamedata/ProfileValues.h"
#include "gamedata/ResortDescription.h"
#include "gamedata/StationDescription.h"

namespace {

// Returns 0 for n <= 0 instead of asking the generator for an empty range.
int Roll(MersenneTwister& dice, int n) { return n > 0 ? int(dice.NextRange(uint32_t(n))) : 0; }

// The expansion offered before the level: chosen, its minigame played (its lesson seen) and
// won or lost, what it builds granted as the shop after it grants it.
void PlayExpansion(ProfileProgress& profile, ResortState& state, MersenneTwister& dice) {
    const int index = Roll(dice, int(state.mExpansions.size()));
    if (const MinigameDescription* minigame = FindMinigameDescription(state.mExpansions[size_t(index)].mMinigame);
        minigame && !minigame->mCommands.empty())
        profile.mTutorials.insert(minigame->mCommands.front().GetAttribute(u"type") + u"_tutorial");
    // The outcome passed is an even roll of 0 or 1.
    state.ApplyExpansion(index, Roll(dice, 2));
}

// The shop before the level: its lesson, once, with the purchases it waits for.
void VisitShop(ProfileProgress& profile, ResortState& state, const ResortDescription& resort, size_t level) {
    // The lesson's name joins the resort's name with the one-based level, so level index 1 gives
    // the suffix 2.
    const WString lesson = StrFormat(u"shop_tutorial_%s%d", resort.mName, int(level) + 1);
    const std::shared_ptr<const Script> script = FindScript(lesson);
    // A lesson already in mTutorials is skipped, so its purchases are made at most once.
    if (!script || profile.mTutorials.count(lesson)) return;
    for (const ScriptCommand& command : script->mCommands) {
        if (command.mName != u"wait-for-upgrade-item") continue;
        const StationDescription* station = resort.FindStation(command.GetAttribute(u"name"));
        if (!station) continue;
        const int32_t next = state.GetStationLevel(station->mName) + 1;
        // Only the station's next level is bought, and only when that level is 1 or higher,
        // exists, and the cash covers its mMoney. A station already at its top level is skipped.
        if (next < 1 || size_t(next) >= station->mLevels.size() || profile.mCash < station->mLevels[size_t(next)].mMoney)
            continue;
        profile.mCash = AddMoney(profile.mCash, -int64_t(station->mLevels[size_t(next)].mMoney));
        // Since the station's level is raised here, a second wait for the same station in the
        // script buys the level after it.
        state.mStationLevels[station->mName] = next;
    }
    // The lesson is marked seen even when none of its purchases could be made.
    profile.mTutorials.insert(lesson);
}

// The level passed at its goal (or its expert goal): what the results record.
void PassLevel(ProfileProgress& profile, ResortState& state, const ResortDescription& resort, size_t level,
               MersenneTwister& dice) {
    const LevelDescription& description = resort.mLevels[level];
    const WString lesson = StrFormat(u"play_tutorial_%s%d", resort.mName, int(level) + 1);
    if (HasScript(lesson)) profile.mTutorials.insert(lesson);
    // By the dice, one pass in three is expert.
    const bool expert = Roll(dice, 3) == 0;
    const int32_t low = expert ? description.mExpertGoal : description.mGoal;
    // With goal 300 and expert goal 450, a normal pass totals 300 to 449 and an expert pass 450 to
    // 510.
    const int32_t high = expert ? description.mExpertGoal + 60 : std::max(low, description.mExpertGoal - 1);
    const int32_t total = low + Roll(dice, high - low + 1);
    LevelRecord& record = state.mLevels[level];
    if (expert) {
        ++profile.mExpertCompletes;
        const int wallpapers = gConstants.Get(u"wallpaper_total");
        // A wallpaper is granted when mExpertCompletes reaches its threshold. Only an insert that
        // adds a new wallpaper sets mNewWallpaper.
        for (int i = 1; i <= wallpapers; ++i)
            if (profile.mExpertCompletes >= gConstants.Get(StrFormat(u"wallpaper%d", i)) &&
                profile.mWallpapers.insert(i).second)
                profile.mNewWallpaper = true;
    }
    record.mState = expert ? 2 : 1;
    record.mCash = total;
    profile.mCash = AddMoney(profile.mCash, total);
    // The expansion played for the level is used up; what it built stays.
    if (state.mExpansionIndex >= 0 && size_t(state.mExpansionIndex) < state.mExpansions.size())
        state.mExpansions.erase(state.mExpansions.begin() + state.mExpansionIndex);
    state.mExpansionIndex = -1;
    state.mGrantedItems.clear();
}

}  // namespace

std::vector<int> ResortLevels() {
    std::vector<int> levels;
    // Resorts without a description are skipped, so the list can be shorter than gResortOrder.
    for (const WString& name : gResortOrder)
        if (const ResortDescription* resort = FindResortDescription(name)) levels.push_back(int(resort->mLevels.size()));
    return levels;
}

std::string MakeReturningPlayer(int passed, MersenneTwister& dice) {
    // If the profile cannot be made or is not current, the result is empty and nothing is saved.
    if (CreateProfile(u"Monkey") < 0 || !gCurrentProfile) return {};
    ProfileProgress& profile = *gCurrentProfile;
    profile.mPlayTime.mStarted = 1;
    for (auto name = gResortOrder.begin(); name != gResortOrder.end() && passed > 0; ++name) {
        const ResortDescription* resort = FindResortDescription(*name);
        if (!resort) break;
        ResortState& state = PlayerProfile::SetCurrentResort(profile, *name);
        // passed drops by one after each level and carries into the next resort. With 3 passed and
        // a first resort of 2 levels, levels 0 and 1 are passed there and level 0 of the next.
        for (size_t level = 0; level < resort->mLevels.size() && passed > 0; ++level, --passed) {
            profile.mCurrentLevel = int(level);
            // As the screens after the level before lead on: the expansion, then the shop.
            const bool expansion = PlayerProfile::IsExpansionDue();
            if (expansion) PlayExpansion(profile, state, dice);
            // The shop is visited after every expansion, even when shopping would not otherwise be
            // due.
            if (expansion || PlayerProfile::IsShoppingDue(profile)) VisitShop(profile, state, *resort, level);
            PassLevel(profile, state, *resort, level, dice);
            // The next level opens, with the expansions it offers; past the last, the next resort.
            if (level + 1 < resort->mLevels.size()) {
                // Opening the next level appends an empty record, raises mMaxLevel, makes that
                // level current and adds the expansions it offers to the resort's state.
                state.mLevels.push_back(LevelRecord{});
                ++profile.mMaxLevel;
                profile.mCurrentLevel = int(level) + 1;
                const auto& offered = resort->mLevels[level + 1].mExpansions;
                state.mExpansions.insert(state.mExpansions.end(), offered.begin(), offered.end());
            } else if (name + 1 != gResortOrder.end()) {
                // After a resort's last level, the next resort in order is unlocked; the outer
                // loop then makes it current through SetCurrentResort.
                PlayerProfile::UnlockResort(profile, *(name + 1));
            }
        }
    }
    SaveProfiles();
    return WStringToString(profile.mCurrentResort) + " " + std::to_string(profile.mCurrentLevel + 1) + ", $" +
           std::to_string(profile.mCash);
}
