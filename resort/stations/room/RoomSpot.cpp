/*
 * Shows one guest room as an animation child whose scripts are named by the room animation plus a
 * suffix: _init, _occupy, _unoccupy, _highlight or _unhighlight. Occupy books the room and keeps
 * the customer's name. Vacate ends only the occupancy and the highlight, and the booking stays
 * until Release.
 */
#include "resort/stations/room/RoomSpot.h"

#include "anim/AnimationWidget.h"
#include "core/StrFormat.h"
#include "gamedata/StationDescription.h"
#include "resort/guests/Customer.h"
#include "resort/board/Resort.h"
#include "resort/stations/Station.h"

RoomSpot::RoomSpot(Station& station, const SpotDescription& description, const WString& animationName,
                   const WString& type)
    : StationSpot(station, description), mAnimationName(animationName) {
    // The init script receives the room type, the spot's position and its depth as variables.
    auto* room = new AnimationWidget(mAnimationName + u"_init", 0, 0, false);
    // The room's pictures lie over the spot, whose presses send the heroine.
    room->TakeNoMouse();
    if (gCurrentResort) gCurrentResort->Listen(room);
    room->SetVariable(u"type", type);
    room->SetVariable(u"x", StrFormat(u"%f", double(mX)));
    room->SetVariable(u"y", StrFormat(u"%f", double(mY)));
    room->SetVariable(u"depth", StrFormat(u"%d", description.mDepth));
    mRoomWidget = room;
    AddChild(room);
}

void RoomSpot::Play(const char16_t* suffix) {
    if (mRoomWidget) mRoomWidget->PlayScriptByName(mAnimationName + suffix);
}

void RoomSpot::Occupy(Customer* customer, bool notify) {
    // A null customer still books the room, with an empty name.
    mCustomerName = customer ? customer->GetName() : WString();
    mBooked = true;
    Play(u"_occupy");
    StationSpot::Occupy(customer, notify);
}

void RoomSpot::Vacate() {
    Play(u"_unhighlight");
    // The base clears the highlight first; the room has played its look already.
    mHighlighting = nullptr;
    StationSpot::Vacate();
}

void RoomSpot::Highlight(Customer* customer) {
    mHighlighting = customer;
    Play(u"_highlight");
}

void RoomSpot::Unhighlight() {
    // Only a highlighted room plays its unhighlight, so repeated calls, and the base's call after
    // Vacate, play nothing.
    if (!mHighlighting) return;
    mHighlighting = nullptr;
    Play(u"_unhighlight");
}

void RoomSpot::Release() {
    mBooked = false;
    mCustomerName.clear();
    Play(u"_unoccupy");
}
