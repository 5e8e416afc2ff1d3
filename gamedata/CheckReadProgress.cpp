/*
 * Checks a progress read from profiles.xml against the game's resort descriptions and repairs what
 * does not fit, logging each change with the profile's name. The steps run in order: unknown
 * expansions are dropped, an unknown max resort is replaced, then the max level is clamped against
 * the max resort that is now known, and last the current resort and level are set to the max ones.
 */
#include "gamedata/CheckReadProgress.h"

#include <algorithm>

#include "core/StrFormat.h"
#include "gamedata/DataLog.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ResortDescription.h"

namespace {

void Problem(WStringView profileName, WStringView text) {
    LogDataProblem(StrFormat(u"profiles.xml: profile '%s': %s", profileName, text));
}

// True when any level of the resort lists this expansion, compared with the expansion type's own
// equality.
bool IsOffered(const ResortDescription& resort, const ExpansionDescription& expansion) {
    return std::any_of(resort.mLevels.begin(), resort.mLevels.end(), [&](const LevelDescription& level) {
        return std::find(level.mExpansions.begin(), level.mExpansions.end(), expansion) != level.mExpansions.end();
    });
}

void DropUnknownExpansions(ResortState& state, WStringView profileName) {
    const ResortDescription* resort = FindResortDescription(state.mName);
    if (!resort) return;  // a resort the game does not have is never shown
    std::erase_if(state.mExpansions, [&](const ExpansionDescription& expansion) {
        if (IsOffered(*resort, expansion)) return false;
        Problem(profileName, StrFormat(u"resort '%s' offers no expansion '%s' (minigame '%s'); it is dropped",
                                       state.mName, expansion.GetName(), expansion.mMinigame));
        return true;
    });
}

// The last resort in the game's order whose levels the profile has records of; else the first.
WString FurthestResortPlayed(const ProfileProgress& progress) {
    // Relies on the caller having returned early when gResortOrder is empty.
    WString furthest = gResortOrder.front();
    for (const WString& name : gResortOrder)
        if (PlayerProfile::HasResortState(progress, name)) furthest = name;
    return furthest;
}

}  // namespace

void CheckReadProgress(ProfileProgress& progress, WStringView profileName) {
    if (gResortOrder.empty()) return;
    for (auto& [name, state] : progress.mResortStates) DropUnknownExpansions(state, profileName);

    if (!FindResortDescription(progress.mMaxResort)) {
        const WString furthest = FurthestResortPlayed(progress);
        Problem(profileName, StrFormat(u"max-resort '%s' is no resort of the game; it becomes '%s'",
                                       progress.mMaxResort, furthest));
        progress.mMaxResort = furthest;
    }
    const ResortDescription* resort = FindResortDescription(progress.mMaxResort);
    const ResortState& state = PlayerProfile::GetResortState(progress, progress.mMaxResort);
    // Counts only levels that are both recorded and described: 3 recorded and 5 described give
    // open 3 and last 2; with no records open is 0 and last is still 0.
    const int32_t open = int32_t(std::min(state.mLevels.size(), resort ? resort->mLevels.size() : 0));
    const int32_t last = std::max(open - 1, 0);
    // A negative or too large max level becomes last, for example 7 with last 2 becomes 2.
    if (progress.mMaxLevel < 0 || progress.mMaxLevel > last) {
        Problem(profileName, StrFormat(u"max-level %d is no level open in '%s'; it becomes %d", progress.mMaxLevel,
                                       progress.mMaxResort, last));
        progress.mMaxLevel = last;
    }
    progress.mCurrentResort = progress.mMaxResort;
    progress.mCurrentLevel = progress.mMaxLevel;
}
