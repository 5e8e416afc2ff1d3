/*
 * Makes the surfboard's single spot from the "metadata" command, carrying the station's level and
 * the two animation names.
 */
#include "resort/stations/items/Surfboard.h"

#include "anim/ScriptCommand.h"
#include "gamedata/StationDescription.h"
#include "resort/stations/items/SurfboardSpot.h"

Surfboard::Surfboard(const StationDescription& description) : Station(description) {}

int Surfboard::HandleScriptCommand(const ScriptCommand& command) {
    // Without any spot description nothing is made; begin() is the first entry in the description
    // map's order.
    if (command.mName != u"metadata" || mDescription->mSpots.empty()) return 2;
    auto* spot = new SurfboardSpot(*this, mDescription->mSpots.begin()->second, mLevel,
                                   command.GetAttribute(u"board-animation"), command.GetAttribute(u"surf-animation"));
    mSpots.push_back(spot);
    mCustomerSpots.push_back(spot);
    AddChild(spot);
    return 2;
}
