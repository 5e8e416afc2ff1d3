/*
 * Station that hands out one item. A script command fills the item from the station's attributes.
 * A press on a spot gives the merchant a pick-up action for that item, and all of its spots take
 * hover.
 */
#include "resort/ItemStation.h"

#include "anim/ScriptCommand.h"
#include "resort/Merchant.h"
#include "resort/PickUpItem.h"
#include "resort/StationSpot.h"

ItemStation::ItemStation(const StationDescription& description) : Station(description) {}

// Every command rereads the attributes. The image name equals the item name, and the trash money
// equals the money.
int ItemStation::HandleScriptCommand(const ScriptCommand& /*command*/) {
    mItem.mName = GetAttribute(u"item");
    mItem.mImage = mItem.mName;
    mItem.mHeartKind = GetAttributeInt(u"heart");
    mItem.mMoney = GetAttributeInt(u"money");
    mItem.mTrashMoney = mItem.mMoney;
    mItem.mActivity = GetAttribute(u"activity");
    return 2;
}

Action* ItemStation::CreateAction(StationSpot& spot, int x, int y) {
    // No merchant on the board means the press yields no action.
    if (!gMerchant) return nullptr;
    return new PickUpItem(gMerchant, &spot, x, y, mItem);
}

void ItemStation::CreateSpots() { CreateHoverSpots(*this); }

void CreateHoverSpots(Station& station) {
    station.Station::CreateSpots();
    for (StationSpot* spot : station.mSpots) spot->mHoverEnabled = true;
}
