#pragma once
// One guest room: a customer who wants a room is dropped on a free one and stays booked to it
// while visiting other stations, until it leaves the resort. Its look (lights, guest, highlight)
// is a scripted widget whose scripts are named after the room animation.
#include "resort/stations/StationSpot.h"

class AnimationWidget;

class RoomSpot : public StationSpot {
public:
    // The room widget plays "<animation>_init" with "type", "x", "y" and "depth".
    RoomSpot(Station& station, const SpotDescription& description, const WString& animationName, const WString& type);

    // Booked by the customer: "_occupy".
    void Occupy(Customer* customer, bool notify) override;
    // The guest goes on to another station; the room stays booked: "_unhighlight".
    void Vacate() override;
    void Highlight(Customer* customer) override;
    // "_unhighlight" while a highlight is shown.
    void Unhighlight() override;
    // Booked, whether or not the guest is in.
    bool IsOccupied() const override { return mBooked; }
    void ReleaseBooking() override { Release(); }

    // The guest left the resort: the room is free ("_unoccupy").
    void Release();

    WString mAnimationName;
    AnimationWidget* mRoomWidget = nullptr;
    WString mCustomerName;
    bool mBooked = false;

private:
    void Play(const char16_t* suffix);
};
