#pragma once
// A station of a resort as game.xml describes it: its upgrade levels and its spots.
#include <cstdint>
#include <map>
#include <vector>

#include "anim/ScriptCommand.h"
#include "gamedata/BuyPopInfo.h"
#include "core/Text.h"

// "service-effect-spot" inside a spot.
struct ServiceEffectSpot {
    int32_t mX = 0;
    int32_t mY = 0;
    WString mName;
};

// "spot": a place of a station where one customer sits and the heroine walks to.
struct SpotDescription {
    WString mName;
    WString mType;                // default the station's type
    WString mQueueAnimation;      // default "queue_number"
    int32_t mX = 0;
    int32_t mY = 0;
    int32_t mClickX = 0;          // the click rectangle
    int32_t mClickY = 0;
    int32_t mClickWidth = 0;
    int32_t mClickHeight = 0;
    int32_t mWalkToX = 0;
    int32_t mWalkToY = 0;
    int32_t mBubbleX = 0;
    int32_t mBubbleY = 0;
    int32_t mHeartX = 0;
    int32_t mHeartY = 0;
    int32_t mMoneyX = 0;          // default the constant "cash_x_offset"
    int32_t mMoneyY = 0;          // default the constant "cash_y_offset"
    int32_t mTipX = 0;            // default the constant "tip_x_offset"
    int32_t mTipY = 0;            // default the constant "tip_y_offset"
    int32_t mClickOrderX = 0;
    int32_t mClickOrderY = 0;
    int32_t mParalyzeX = 0;
    int32_t mParalyzeY = 0;
    int32_t mClickOrderDepth = 1000000;
    // "customer-position", then "customer-position1", "customer-position2", ... while present.
    std::vector<WString> mCustomerPositions;
    int32_t mDepth = 0;
    bool mFlip = false;
    WString mAttach;
    WString mDetach;
    std::vector<ServiceEffectSpot> mServiceEffectSpots;
};

// "upgrade" inside a station, completed by the "service", "upgrade-spot",
// "buy_pop_information" and "metadata" elements that follow it. Level 0 is the first.
struct StationLevelDescription {
    WString mAnimation;
    int32_t mCustomerTime = 0;
    // From "service".
    bool mIsStationService = false;
    int32_t mAnimationTime = -1;
    int32_t mParticleTime = 200;
    int32_t mServiceMoney = 0;
    WString mBubble;
    WString mStationAnimation;
    WString mPlayOnStationAnimation;
    WString mSpotAnimation;
    WString mActivity;
    WString mMerchantAnimation;
    // From "upgrade".
    int32_t mValue = 0;
    int32_t mMoney = 0;  // the price of this level
    int32_t mMoneyResident = 0;
    int32_t mMoneyTrash = 0;  // default the money
    WString mImage;
    // "wish-bubble": the picture a guest's wish for this station shows at this level (empty:
    // the wish's own picture of the place).
    WString mWishBubble;
    int32_t mX = 0;
    int32_t mY = 0;
    int32_t mTagX = 0;  // the shop's price-tag position; no element sets it
    int32_t mTagY = 0;
    std::vector<BuyPopInfo> mPopInfo;
    std::vector<WString> mUpgradeSpots;  // spot names, in order
    // The "metadata" block: a command "metadata" carrying the element's attributes, then one
    // command per element of the block. The station plays these as its script.
    std::vector<ScriptCommand> mMetadata;
};

struct StationDescription {
    WString mName;
    WString mType;      // default the name; the key of the station factory
    WString mObscures;  // the station this one hides once built
    bool mStartWith = true;
    bool mDisasterProof = false;
    std::vector<StationLevelDescription> mLevels;
    std::map<WString, SpotDescription, std::less<>> mSpots;

    // The spot of that name, or none.
    const SpotDescription* FindSpotDescription(WStringView name) const;
};
