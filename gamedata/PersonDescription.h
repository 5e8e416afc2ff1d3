#pragma once
// The heroine ("merchant") and the vendor of a resort, with their shop upgrade tracks.
#include <cstdint>
#include <map>
#include <vector>

#include "gamedata/BuyPopInfo.h"
#include "core/Text.h"

// "upgrade-dependency": a level of another track that must be bought first.
struct UpgradeDependency {
    WString mType;
    bool mIsMerchant = false;  // "person" is "merchant"; anything else names the vendor
    int32_t mLevel = 0;
};

// "upgrade-person": one step of an upgrade track.
struct UpgradeLevel {
    int32_t mMoney = 0;  // the price
    WString mDescription;
    WString mIcon;
    WString mIconConformation;  // the icon when absent or empty
    float mSpeedIncrease = 0.0f;
    float mValueIncrease = 0.0f;
    int32_t mHeartIncrease = 0;
    int32_t mBlueHeartIncrease = 0;
    std::vector<BuyPopInfo> mPopInfo;
    std::vector<UpgradeDependency> mDependencies;
};

struct PersonDescription {
    WString mName;
    WString mStoreAnimation;  // default "<name>_move_idle"
    float mSpeed = 0.0f;
    int32_t mQueueLimit = 0;  // default 6 for the merchant, 4 for the vendor
    int32_t mX = 0;
    int32_t mY = 0;
    int32_t mStoreX = 0;  // default x
    int32_t mStoreY = 0;  // default y
    int32_t mMoneyX = 0;
    int32_t mMoneyY = 0;
    // By track type: "speed", "service", "blueheart".
    std::map<WString, std::vector<UpgradeLevel>, std::less<>> mUpgrades;
};
