#include "resort/stations/room/RoomSpot.h"

#include <algorithm>

#include "anim/AnimationWidget.h"
#include "core/StrFormat.h"
#include "gamedata/StationDescription.h"
#include "resort/guests/Customer.h"
#include "resort/board/Resort.h"
#include "resort/stations/Station.h"

RoomSpot::RoomSpot(Station& station, const SpotDescription& description, const WString& animationName,
                   const WString& type)
    : StationSpot(station, description), mAnimationName(animationName) {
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
    if (!mHighlighting) return;
    mHighlighting = nullptr;
    Play(u"_unhighlight");
}

void RoomSpot::Release() {
    mBooked = false;
    mCustomerName.clear();
    Play(u"_unoccupy");
}

bool RoomSpot::TakesDropAt(int x, int y) { return ContainsPoint(x, y) || KeepsDropAt(x, y); }

bool RoomSpot::KeepsDropAt(int x, int y) {
    const std::vector<StationSpot*>& rooms = mStation->mCustomerSpots;
    if (rooms.size() < 2) return false;
    const float bx = float(x) + GetBoardX(), by = float(y) + GetBoardY();
    bool inBox = false;
    float left = 0, top = 0, right = 0, bottom = 0;
    for (const StationSpot* room : rooms) {
        const SpotDescription& d = *room->mDescription;
        const float l = room->GetBoardX() + float(d.mClickX), t = room->GetBoardY() + float(d.mClickY);
        const float r = l + float(d.mClickWidth), b = t + float(d.mClickHeight);
        left = inBox ? std::min(left, l) : l;
        top = inBox ? std::min(top, t) : t;
        right = inBox ? std::max(right, r) : r;
        bottom = inBox ? std::max(bottom, b) : b;
        inBox = true;
    }
    if (bx < left || bx >= right || by < top || by >= bottom) return false;
    const StationSpot* nearest = nullptr;
    float nearestDistance = 0;
    for (const StationSpot* room : rooms) {
        if (room->IsOccupied() || room->mDisabled) continue;
        const SpotDescription& d = *room->mDescription;
        const float cx = room->GetBoardX() + float(d.mClickX) + float(d.mClickWidth) / 2;
        const float cy = room->GetBoardY() + float(d.mClickY) + float(d.mClickHeight) / 2;
        const float distance = (cx - bx) * (cx - bx) + (cy - by) * (cy - by);
        if (nearest && distance >= nearestDistance) continue;
        nearest = room;
        nearestDistance = distance;
    }
    return nearest == this;
}
