#pragma once
// A player's progress in one resort: built stations and their levels, hidden stations, level
// results, the expansions on offer and the items an expansion grants for the coming level.
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "gamedata/LevelDescription.h"
#include "core/Text.h"

struct LevelRecord {
    int32_t mState = 0;  // 0 not passed, 1 goal reached, 2 expert goal reached
    int32_t mCash = 0;   // cash of the best result
    int32_t mLosses = 0; // times the level was lost
    bool operator==(const LevelRecord&) const = default;
};

// An item granted by an expansion; taking it back refunds its money.
struct ExpansionItem {
    WString mImage;
    WString mType;
    WString mName;
    int32_t mLevel = 0;
    int32_t mMoney = 0;
};

class ProfileProgress;

class ResortState {
public:
    // The resort's stations at their starting levels (0 when "start-with", else -1), the
    // stations hidden by those, and one open level.
    void InitFromGameStats(const WString& name);
    // Sets the level of a station of the resort; its "obscures" station becomes hidden. A name
    // that is no station of the resort changes nothing.
    void SetStationLevel(WStringView station, int32_t level);
    // The saved level; for a station of the resort that was never saved, its starting level;
    // -1 for a name the resort does not have. Adds nothing.
    int32_t GetStationLevel(WStringView station) const;
    // Grants the items of expansion `index` at levels 0..step, after taking back earlier ones.
    void ApplyExpansion(int32_t index, int32_t step);
    // Takes granted items back, last first, refunding their money to the current profile. Each
    // item undoes its own step only: one whose level a later purchase has raised further (a
    // character's upgrade or the heart clouds, shared by the resorts) stays, paid for.
    void RevertExpansionItems();
    // The same for the state of the given profile: refunds and upgrade levels go to it.
    void RevertExpansionItems(ProfileProgress* owner);

    WString mName;
    std::map<WString, int32_t, std::less<>> mStationLevels;  // -1: not built
    std::set<WString, std::less<>> mObscuredStations;
    std::vector<LevelRecord> mLevels;  // by level number
    std::vector<ExpansionItem> mGrantedItems;
    int32_t mExpansionIndex = -1;
    std::vector<ExpansionDescription> mExpansions;  // on offer
};

// The "resort" element of "profiles.xml" for a state of the owner profile. Granted items are
// taken back first (into the owner): they are never saved.
WString WriteResortState(ResortState& state, ProfileProgress* owner);
WString WriteLevelState(const LevelRecord& record);
