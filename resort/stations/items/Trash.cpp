/*
 * Bin station: a click creates a DiscardItems action that uses this station as its bin through
 * PlayOpen and PlayClose. The hover spots are shared with the item station.
 */
#include "resort/stations/items/Trash.h"

#include <algorithm>

#include "anim/AnimationWidget.h"
#include "resort/stations/items/ItemStation.h"
#include "resort/heroine/Merchant.h"
#include "resort/stations/StationSpot.h"

Trash::Trash(const StationDescription& description) : Station(description) {}

// The command itself is ignored; every call rereads "discard-time" from the station's attributes.
int Trash::HandleScriptCommand(const ScriptCommand& /*command*/) {
    mDiscardTime = GetAttributeInt(u"discard-time");
    return 2;
}

Action* Trash::CreateAction(StationSpot& spot, int x, int y) {
    if (!gMerchant) return nullptr;
    return new DiscardItems(gMerchant, &spot, x, y, this);
}

void Trash::CreateSpots() { CreateHoverSpots(*this); }

int Trash::PlayOpen() {
    if (mStationAnimation) mStationAnimation->PlayScriptByName(u"open_trash");
    // Clamped so the unset value of -1 reads as 0.
    return std::max(mDiscardTime, 0);
}

void Trash::PlayClose() {
    if (mStationAnimation) mStationAnimation->PlayScriptByName(u"close_trash");
}
