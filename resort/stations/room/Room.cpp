/*
 * Builds a room station from its script. "metadata" sets the room animation name, and each "room"
 * command makes a RoomSpot that takes the name set at that point, so metadata must come first.
 * CreateSpots takes the station animation away from the station this one obscures.
 */
#include "resort/stations/room/Room.h"

#include "anim/AnimationWidget.h"
#include "anim/ScriptCommand.h"
#include "core/StrFormat.h"
#include "gamedata/DataLog.h"
#include "gamedata/StationDescription.h"
#include "resort/board/PlayResort.h"
#include "resort/stations/room/RoomSpot.h"

Room::Room(const StationDescription& description) : Station(description) {}

int Room::HandleScriptCommand(const ScriptCommand& command) {
    if (command.mName == u"metadata") {
        if (command.HasAttribute(u"room-animation")) mRoomAnimation = command.GetAttribute(u"room-animation");
        return 2;
    }
    if (command.mName != u"room") return Station::HandleScriptCommand(command);
    const WString& name = command.GetAttribute(u"name");
    const SpotDescription* description = FindSpotDescription(name);
    if (!description) {
        LogDataProblem(StrFormat(u"room '%s': \"room\" names the spot '%s', which it does not define", GetName(), name));
        return 2;
    }
    auto* spot = new RoomSpot(*this, *description, mRoomAnimation, command.GetAttribute(u"type"));
    mSpots.push_back(spot);
    mCustomerSpots.push_back(spot);
    AddChild(spot);
    return 2;
}

void Room::CreateSpots() {
    if (mDescription->mObscures.empty()) return;
    // The play board is used when present, otherwise the resort board. The hidden station's
    // pointer is cleared before its animation leaves its parent, so that station no longer reaches
    // the animation.
    Resort* board = gCurrentPlayResort ? gCurrentPlayResort : gCurrentResort;
    Station* hidden = board ? board->FindStation(mDescription->mObscures) : nullptr;
    if (!hidden || !hidden->mStationAnimation) return;
    AnimationWidget* animation = hidden->mStationAnimation;
    hidden->mStationAnimation = nullptr;
    animation->RemoveFromParent();
}
