/*
 * Implements the heroine: a global pointer to the live instance, a right-press listener that
 * cancels her queue, upgrade lookups from the current profile, and two hand slots holding
 * CarriedItem children. Items arrive through AddCarriedItem. They leave through TakeCarriedItem,
 * which settles hearts and money with gVendor's help, through DropCarriedItems, which charges
 * trash money through the play resort, or through PlayLevelEnd. The first slot is always filled
 * before the second.
 */
#include "resort/heroine/Merchant.h"

#include "data/Constants.h"
#include "gamedata/PersonDescription.h"
#include "gamedata/PlayerProfile.h"
#include "resort/heroine/CarriedItem.h"
#include "resort/board/PlayResort.h"
#include "resort/heroine/Vendor.h"
#include "widgets/WidgetManager.h"

Merchant* gMerchant = nullptr;

namespace {
// Without a current profile every level reads as 0, so no upgrade applies.
int ProfileLevel(int32_t ProfileProgress::*level) { return gCurrentProfile ? gCurrentProfile->*level : 0; }
}  // namespace

Merchant::Merchant(const PersonDescription& description) : Person(description) {
    gMerchant = this;
    mDropSecondItemMoneyXOffset = gConstants.Get(u"drop_second_item_money_x_offset");
    mDropSecondItemMoneyYOffset = gConstants.Get(u"drop_second_item_money_y_offset");
    mDropSecondItemMoneyDelay = gConstants.Get(u"drop_second_item_money_delay");
}

Merchant::~Merchant() {
    // Cleared only when it still points here, so a newer Merchant keeps its registration.
    if (gMerchant == this) gMerchant = nullptr;
}

void Merchant::AttachedToManager(WidgetManager* manager) {
    Person::AttachedToManager(manager);
    manager->AddClickListener(this);
}

void Merchant::DetachedFromManager(WidgetManager* manager) {
    if (gMerchant == this) gMerchant = nullptr;
    manager->RemoveClickListener(this);
    Person::DetachedFromManager(manager);
}

void Merchant::BeforeMouseDown(int clickCode) {
    // Only negative click codes cancel; any other press passes through untouched.
    if (clickCode < 0 && !mRightClickDisabled) CancelActions();
}

// ---- Upgrades ------------------------------------------------------------------------------------

int Merchant::GetSpeedLevel() const {
    return UpgradeLevelOf(u"speed", ProfileLevel(&ProfileProgress::mMerchantSpeedLevel));
}

float Merchant::GetWalkSpeed() {
    const UpgradeLevel* upgrade = CurrentUpgrade(u"speed", ProfileLevel(&ProfileProgress::mMerchantSpeedLevel));
    // For example, base speed 3 with an entry adding 1.5 gives 4.5; at level 0 there is no entry,
    // so only the base speed applies.
    return mDescription->mSpeed + (upgrade ? upgrade->mSpeedIncrease : 0.0f);
}

float Merchant::GetServiceBonus() const {
    const UpgradeLevel* upgrade = CurrentUpgrade(u"service", ProfileLevel(&ProfileProgress::mMerchantServiceLevel));
    return upgrade ? upgrade->mValueIncrease : 0.0f;
}

bool Merchant::GivesBlueHearts(const ItemRecord& item) const {
    if (item.mVendorItem) return false;
    const UpgradeLevel* upgrade = CurrentUpgrade(u"blueheart", ProfileLevel(&ProfileProgress::mMerchantItemLevel));
    return upgrade && upgrade->mBlueHeartIncrease > 0;
}

WString Merchant::GetCarryAnimation() const {
    // "carry_double" needs both hands; mSecondItem never holds an item alone, because the first
    // slot fills first and TakeCarriedItem shifts the second item into it.
    if (mFirstItem && mSecondItem) return u"carry_double";
    if (mFirstItem) return u"carry_single";
    return {};
}

WString Merchant::GetOutfitTier() const {
    switch (ProfileLevel(&ProfileProgress::mMerchantServiceLevel)) {
    case 0: return u"bronze";
    case 1: return u"silver";
    case 2: return u"gold";
    case 3: return u"platinum";
    default: return u"diamond";
    }
}

void Merchant::PlayLevelEnd(bool reached) {
    Person::PlayLevelEnd(reached);
    RemoveItem(mFirstItem);
    RemoveItem(mSecondItem);
}

// ---- Hands ---------------------------------------------------------------------------------------

void Merchant::RemoveItem(CarriedItem*& item) {
    if (!item) return;
    CarriedItem* old = item;
    // The slot is nulled before the widget leaves its parent, so the caller's pointer is already
    // empty during removal.
    item = nullptr;
    old->RemoveFromParent();
}

void Merchant::PlaceInHand(CarriedItem& item, bool rightHand, bool setY) {
    const int center = gConstants.Get(rightHand ? u"right-hand-center" : u"left-hand-center");
    // Centres the item on the hand: right-hand-center 40 with width 20 gives x 30. With setY, the
    // item's bottom sits on hand-y.
    item.mX = float(center - item.mWidth / 2);
    if (setY) item.mY = float(gConstants.Get(u"hand-y") - item.mHeight);
}

void Merchant::AddCarriedItem(CarriedItem* item) {
    if (!item) return;
    if (HasBothHandsFull()) {
        // Ownership passes here even on refusal, so the caller must not use the pointer
        // afterwards.
        delete item;
        return;
    }
    const bool right = !mFirstItem;
    (right ? mFirstItem : mSecondItem) = item;
    PlaceInHand(*item, right, true);
    AddChild(item);
}

bool Merchant::IsCarrying(WStringView name) const {
    return (mFirstItem && mFirstItem->mItem.mName == name) || (mSecondItem && mSecondItem->mItem.mName == name);
}

ItemRecord Merchant::TakeCarriedItem(const WString& name) {
    CarriedItem** hand = mFirstItem && mFirstItem->mItem.mName == name     ? &mFirstItem
                         : mSecondItem && mSecondItem->mItem.mName == name ? &mSecondItem
                                                                           : nullptr;
    if (!hand) return ItemRecord{};
    ItemRecord record = (*hand)->mItem;
    // The record was copied above, because RemoveItem takes the widget away.
    const bool firstFreed = hand == &mFirstItem;
    RemoveItem(*hand);
    // Moving the left item into the right slot keeps the first slot filled first; only x is reset,
    // so it keeps its height.
    if (firstFreed && mSecondItem) {
        mFirstItem = mSecondItem;
        mSecondItem = nullptr;
        PlaceInHand(*mFirstItem, true, false);
    }
    // A heart kind of 2 stays. Any other kind becomes 2 when her upgrade or the vendor's grants
    // blue hearts, and 1 otherwise.
    if (record.mHeartKind != 2) {
        const bool blue = GivesBlueHearts(record) || (gVendor && gVendor->GivesBlueHearts(record));
        record.mHeartKind = blue ? 2 : 1;
    }
    if (record.mVendorItem)
        record.mMoney = int((gVendor ? gVendor->GetServiceBonus() : 0.0f) + float(record.mMoney));
    return record;
}

void Merchant::DropCarriedItems() {
    // The second item's charge is shown offset and delayed only when a first item was dropped too;
    // on its own it uses her position with no delay.
    int dx = 0, dy = 0, delay = 0;
    if (mFirstItem) {
        if (gCurrentPlayResort)
            gCurrentPlayResort->AddCash(-mFirstItem->mItem.mTrashMoney, int(mX), int(mY), 0, Payment::Kind::kTrash);
        RemoveItem(mFirstItem);
        dx = mDropSecondItemMoneyXOffset;
        dy = mDropSecondItemMoneyYOffset;
        delay = mDropSecondItemMoneyDelay;
    }
    if (mSecondItem) {
        if (gCurrentPlayResort)
            gCurrentPlayResort->AddCash(-mSecondItem->mItem.mTrashMoney, int(mX + float(dx)), int(mY + float(dy)), delay,
                                        Payment::Kind::kTrash);
        RemoveItem(mSecondItem);
    }
}
