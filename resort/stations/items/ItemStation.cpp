/*
 * Builds one item record from the station's attributes and hands it to the heroine through a
 * pick-up action. Its spot setup, CreateHoverSpots, is shared with the trash.
 */
#include "resort/stations/items/ItemStation.h"

#include "anim/ScriptCommand.h"
#include "resort/heroine/Merchant.h"
#include "resort/heroine/PickUpItem.h"
#include "resort/stations/StationSpot.h"

ItemStation::ItemStation(const StationDescription& description) : Station(description) {}

// The command is ignored: every call rereads the station's attributes and overwrites the whole
// record.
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
    if (!gMerchant) return nullptr;
    return new PickUpItem(gMerchant, &spot, x, y, mItem);
}

void ItemStation::CreateSpots() { CreateHoverSpots(*this); }

void CreateHoverSpots(Station& station) {
    // Qualified call to the base version, bypassing the virtual override, so an override can call
    // this helper without recursing.
    station.Station::CreateSpots();
    for (StationSpot* spot : station.mSpots) spot->mHoverEnabled = true;
}
