#pragma once
// A resort of game.xml and the two process-wide tables that hold every resort. GameStats
// fills them once while loading; everything else only reads them.
#include <cstdint>
#include <map>
#include <vector>

#include "gamedata/LevelDescription.h"
#include "gamedata/PersonDescription.h"
#include "gamedata/StationDescription.h"
#include "core/Text.h"

// "customer" of a resort before its first level.
struct CustomerType {
    WString mName;
    WString mGainRedHeartAnimation;   // default "red_heart_gain"
    WString mGainBlueHeartAnimation;  // default "blue_heart_gain"
    WString mLoseAllHeartsAnimation;  // default "lose-all-hearts-animation"
    int32_t mPatienceStart = 0;
    int32_t mPatienceMax = 0;
    int32_t mPatienceTime = 0;
    double mTip = 0.0;
};

// "heart-cloud": one level of the heart-cloud station.
struct HeartCloudLevel {
    int32_t mNumberOfHearts = 1;
    bool mGivesBlueHearts = false;
    WString mIcon;
};

struct ResortDescription {
    WString mName;
    int32_t mIndex = 0;  // position in gResortOrder
    std::vector<LevelDescription> mLevels;
    std::vector<int32_t> mMusic;  // music ids
    std::map<WString, CustomerType, std::less<>> mCustomerTypes;
    std::vector<StationDescription> mStations;
    PersonDescription mMerchant;
    PersonDescription mVendor;
    std::vector<HeartCloudLevel> mHeartCloudLevels;

    // The first station of that name, or none.
    const StationDescription* FindStation(WStringView name) const;
};

using ResortDescriptionMap = std::map<WString, ResortDescription, std::less<>>;

extern ResortDescriptionMap gResortDescriptions;
extern std::vector<WString> gResortOrder;  // resort names in file order

// The resort of that name, or none; a missing name is not added.
const ResortDescription* FindResortDescription(WStringView name);
// Empties both tables (before reading the game data again).
void ClearResortDescriptions();
