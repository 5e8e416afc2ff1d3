#pragma once
// Everything a player has reached: cash, the furthest resort and level, shop upgrades,
// wallpapers, tutorials seen and the progress in each resort.
#include <cstdint>
#include <map>
#include <set>

#include "data/PlayTime.h"
#include "gamedata/ResortState.h"
#include "core/Text.h"

class ProfileProgress {
public:
    // A fresh progress: numbers 0, flags false, nothing seen, standing in the first resort.
    ProfileProgress();
    // Back to a fresh progress in place; the current resort state follows when this is the
    // current profile.
    void Reset();

    PlayTime mPlayTime;
    int32_t mCash = 0;
    WString mMaxResort;
    int32_t mMaxLevel = 0;
    WString mCurrentResort;      // not saved: restored from the max resort
    int32_t mCurrentLevel = 0;   // not saved: restored from the max level
    int32_t mMerchantSpeedLevel = 0;
    int32_t mMerchantServiceLevel = 0;
    int32_t mMerchantItemLevel = 0;
    int32_t mVendorServiceLevel = 0;
    int32_t mVendorItemLevel = 0;
    int32_t mHeartCloudLevel = 0;
    bool mInShop = false;  // not saved
    int32_t mExpertCompletes = 0;
    bool mNewWallpaper = false;
    std::set<int32_t> mWallpapers;
    std::set<WString, std::less<>> mTutorials;
    WString mPendingTutorial;  // not saved
    std::map<WString, ResortState, std::less<>> mResortStates;
    bool mGameFinished = false;  // not saved
};
