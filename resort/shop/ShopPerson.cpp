/*
 * At construction, picks the entry of the character's track at the player's current level of one
 * kind. Without a counter, a track or an entry in range, the item stays an empty shell that cannot
 * be sold. Purchase pays, records the grant and raises the counter. It then has the shop drop this
 * item and rebuild the character's items from the raised level.
 */
#include "resort/shop/ShopPerson.h"

#include "gamedata/PersonDescription.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ProfileValues.h"
#include "resort/shop/ShopResort.h"
#include "widgets/WidgetAppHost.h"

namespace {
const std::vector<BuyPopInfo> kNoPersonRows;
}  // namespace

ShopPerson::ShopPerson(const PersonDescription& record, int32_t* levelCounter, const WString& kind, int x, int y)
    : ShopItem(x, y, nullptr), mRecord(&record), mLevelCounter(levelCounter), mKind(kind) {
    auto track = record.mUpgrades.find(kind);
    if (!levelCounter || track == record.mUpgrades.end()) return;
    const int32_t level = *levelCounter;
    // A track of three entries at level 3, with all of them bought, leaves mEntry null.
    if (level < 0 || size_t(level) >= track->second.size()) return;
    mEntry = &track->second[size_t(level)];
    mLevel = level;
    WidgetAppHost* app = GetWidgetAppHost();
    SetImage(app ? app->GetImage(mEntry->mIcon) : nullptr);
    SetPosition(float(x), float(y));
    mPrice = float(mEntry->mMoney);
    mState = IsTooExpensive() ? kNotAffordable : kAffordable;
    SetFrame(HoverFrame(false));
    // The tag is placed directly, so mPriceTagShown stays false and the first Update with the cash
    // short replaces it through ShowTagWhenShort.
    ShowMoneyOverlay(mPrice, 0, 0);
}

void ShopPerson::Update() {
    ShopItem::Update();
    if (mEntry) ShowTagWhenShort(0, 0);
}

WString ShopPerson::GetName() const { return mRecord->mName; }

const std::vector<BuyPopInfo>& ShopPerson::GetPopInfo() const { return mEntry ? mEntry->mPopInfo : kNoPersonRows; }

WString ShopPerson::GetImageName() const { return mEntry ? mEntry->mIcon : WString(); }

bool ShopPerson::Purchase() {
    // These guards come before the base call, so a refused purchase tells the tutorial nothing.
    if (!mEntry || !gCurrentProfile || !gCurrentResortState) return false;
    // The tutorial hears of the purchase before the cash is taken.
    if (!ShopItem::Purchase()) return false;
    const int32_t price = mEntry->mMoney;
    gCurrentProfile->mCash = AddMoney(gCurrentProfile->mCash, -int64_t(price));
    // Records the level before the raise on the next line, and the price paid.
    gCurrentResortState->mGrantedItems.push_back({u"", mKind, mRecord->mName, *mLevelCounter, price});
    *mLevelCounter += 1;
    const WString name = mRecord->mName;
    ShopResort* shop = gCurrentShopResort;
    if (shop) {
        // Removed first, so the rebuild no longer finds this item in the character's list.
        shop->RemovePersonItem(this);
        shop->CreatePersonItems(name);
    }
    return true;
}
