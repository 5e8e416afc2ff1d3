/*
 * Builds the shop item that sells a station's next level and carries out its purchase. The
 * constructor reads the station's level from the resort state through CurrentLevel and takes the
 * following level record for its picture, place, price and price tag. When there is no next level,
 * or that record has no picture, mRecord stays null and the item sells nothing. Purchase pays the
 * price, writes the new level into the resort state, records the grant, then has
 * gCurrentShopResort replace the station and its item so the next level goes on sale.
 */
#include "resort/shop/ShopStation.h"

#include <algorithm>

#include "core/StrFormat.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ProfileValues.h"
#include "gamedata/StationDescription.h"
#include "resort/shop/ShopResort.h"
#include "resort/stations/Station.h"
#include "widgets/WidgetAppHost.h"

namespace {
const std::vector<BuyPopInfo> kNoStationRows;
}  // namespace

// For the heart clouds the two stored levels are brought into line. Example: the resort state
// holds 2 and the profile holds 3, so 3 is returned and also written back into the resort state.
int ShopStation::CurrentLevel(const StationDescription* description) {
    if (!description) return -10;
    int level = gCurrentResortState ? gCurrentResortState->GetStationLevel(description->mName) : 0;
    if (description->mName == u"heartcloud" && gCurrentProfile) {
        level = std::max(level, gCurrentProfile->mHeartCloudLevel);
        gCurrentProfile->mHeartCloudLevel = level;
        if (gCurrentResortState) gCurrentResortState->mStationLevels[description->mName] = level;
    }
    return level;
}

ShopStation::ShopStation(Station& station)
    : ShopItem(0, 0, nullptr), mStation(&station), mStationDescription(station.mDescription) {
    const int level = CurrentLevel(mStationDescription);
    // The level after the current one must exist. Example: with four level records (0 to 3), a
    // station at level 3 gives 3 + 1 >= 4, so nothing is sold. A negative level also sells
    // nothing.
    if (level < 0 || size_t(level) + 1 >= mStationDescription->mLevels.size()) return;
    // The heart clouds are sold only when there is a profile and IsMaxResortNotWinter holds for
    // it.
    if (mStationDescription->mName == u"heartcloud" &&
        (!gCurrentProfile || !PlayerProfile::IsMaxResortNotWinter(*gCurrentProfile)))
        return;
    const StationLevelDescription& record = mStationDescription->mLevels[size_t(level) + 1];
    if (record.mImage.empty()) return;
    WidgetAppHost* app = GetWidgetAppHost();
    // Without an app host the item is still sellable, but it has no image.
    Image* image = app ? app->GetImage(record.mImage) : nullptr;
    mRecord = &record;
    mLevel = level + 1;
    SetImage(image);
    SetPosition(float(record.mX), float(record.mY));
    mPriority = 999;
    mPrice = float(record.mMoney);
    // Affordability is fixed here from the price. Update later shows the tag when the cash falls
    // short.
    mState = IsTooExpensive() ? kNotAffordable : kAffordable;
    SetFrame(HoverFrame(false));
    ShowMoneyOverlay(mPrice, record.mTagX, record.mTagY);
}

void ShopStation::Update() {
    ShopItem::Update();
    if (mRecord) ShowTagWhenShort(mRecord->mTagX, mRecord->mTagY);
}

WString ShopStation::GetName() const { return mStationDescription ? mStationDescription->mName : WString(); }

const std::vector<BuyPopInfo>& ShopStation::GetPopInfo() const { return mRecord ? mRecord->mPopInfo : kNoStationRows; }

WString ShopStation::GetImageName() const { return StrFormat(u"%s_%d", GetName(), mLevel); }

bool ShopStation::Purchase() {
    // Nothing is paid unless both the profile and the resort state exist and the base purchase
    // succeeds.
    if (!mRecord || !gCurrentProfile || !gCurrentResortState) return false;
    if (!ShopItem::Purchase()) return false;
    const StationDescription* description = mStationDescription;
    const int price = mRecord->mMoney;
    gCurrentProfile->mCash = AddMoney(gCurrentProfile->mCash, -int64_t(price));
    gCurrentResortState->mStationLevels[description->mName] = mLevel;
    // The grant keeps the station's name, the level bought and the price paid.
    gCurrentResortState->mGrantedItems.push_back({u"", u"station", description->mName, mLevel, price});
    // The shop shows the station anew: at its new level, with the item for the next one.
    ShopResort* shop = gCurrentShopResort;
    // The station and description are taken into locals before the item leaves the board, so
    // nothing of this item is read after RemoveStationItem.
    Station* station = mStation;
    if (shop) shop->RemoveStationItem(station, this);
    if (shop) shop->CreateStationItems(*description);
    return true;
}
