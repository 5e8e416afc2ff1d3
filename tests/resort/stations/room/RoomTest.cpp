// Rooms: the room spots a room station's script builds, the scripts each room plays as it is
// highlighted, booked, left for another station and released, and the station a room hides.
#include <gtest/gtest.h>

#include "anim/AnimationWidget.h"
#include "resort/stations/room/Room.h"
#include "resort/stations/room/RoomSpot.h"
#include "tests/resort/ResortHarness.h"

using namespace resort_test;
using Q = CustomerRequestQueue;

namespace {

// Fixture for the room tests: Start builds the resort with a two-room cabana station and one
// guest, then keeps that guest and the first room, hut0, for the test to drive.
class RoomTest : public ::testing::Test {
protected:
    // The guest's wants run spawn, room, massage, register. The two ticks after Start let the
    // guest appear before CustomerAt(0) is read. If the ASSERT fails, it only returns from Start,
    // and the test goes on with hut0 still null.
    void Start(const std::string& obscures = "") {
        h.BuildIsland();
        h.mResort.mStations[1].mLevels[0].mAnimation = u"massage_table";
        StationDescription& cabana = h.AddRooms("cabana", {ResortHarness::Spot("hut0", "room", 450, 150, "sleep", 150),
                                                            ResortHarness::Spot("hut1", "room", 520, 150, "sleep", 150)});
        // The obscures name picks which station the cabana hides; the tests pass "massage", a real
        // station, and "pier", which names none.
        cabana.mObscures = Wide(obscures);
        h.AddCustomer(1, "guest", {"spawn", "room", "massage", "register"});
        h.Start();
        h.Tick(2);
        guest = h.CustomerAt(0);
        hut0 = dynamic_cast<RoomSpot*>(h.SpotNamed("cabana", "hut0"));
        ASSERT_NE(hut0, nullptr);
    }
    // Returns the name of the script the room's widget is playing now, which is how each step
    // below is checked.
    const WString& Script(RoomSpot& room) { return room.mRoomWidget->GetScript()->mName; }

    ResortHarness h;
    Customer* guest = nullptr;
    RoomSpot* hut0 = nullptr;
};

TEST_F(RoomTest, EachRoomStartsWithItsInitScriptAndItsPlace) {
    Start();
    EXPECT_EQ(h.FindStation("cabana")->mCustomerSpots.size(), 2u);
    EXPECT_EQ(Script(*hut0), u"cabana_room_init");
    EXPECT_EQ(hut0->mRoomWidget->GetVariable(u"type"), u"hut");
    // The room's place is stored as floating-point text with six decimals, while depth stays a
    // plain integer.
    EXPECT_EQ(hut0->mRoomWidget->GetVariable(u"x"), u"450.000000");
    EXPECT_EQ(hut0->mRoomWidget->GetVariable(u"y"), u"150.000000");
    EXPECT_EQ(hut0->mRoomWidget->GetVariable(u"depth"), u"150");
    EXPECT_FALSE(hut0->IsOccupied());
}

// Booking outlives occupancy: after the guest leaves the room for another spot, the room plays
// unhighlight but stays occupied with no occupant. Only ReleaseBooking plays unoccupy and clears
// the guest's name.
TEST_F(RoomTest, ARoomIsBookedUntilItsGuestLeavesTheResort) {
    Start();
    hut0->Highlight(guest);
    EXPECT_EQ(Script(*hut0), u"cabana_room_highlight");
    hut0->Unhighlight();
    EXPECT_EQ(Script(*hut0), u"cabana_room_unhighlight");
    guest->LeaveSpot();
    guest->OccupySpot(*hut0);
    EXPECT_EQ(Script(*hut0), u"cabana_room_occupy");
    EXPECT_EQ(hut0->mCustomerName, u"guest");
    guest->LeaveSpot();
    EXPECT_EQ(Script(*hut0), u"cabana_room_unhighlight");
    EXPECT_TRUE(hut0->IsOccupied()) << "booked while its guest is elsewhere";
    EXPECT_EQ(hut0->mOccupant, nullptr);
    hut0->ReleaseBooking();
    EXPECT_EQ(Script(*hut0), u"cabana_room_unoccupy");
    EXPECT_FALSE(hut0->IsOccupied());
    EXPECT_EQ(hut0->mCustomerName, u"");
}

TEST_F(RoomTest, ARoomHidesTheAnimationOfTheStationItObscures) {
    Start("massage");
    EXPECT_EQ(h.FindStation("massage")->mStationAnimation, nullptr);
    // Hiding the massage station removes only its animation; its single spot stays.
    EXPECT_EQ(h.FindStation("massage")->mSpots.size(), 1u);
}

TEST_F(RoomTest, AnObscuredNameThatNamesNoStationChangesNothing) {
    Start("pier");
    EXPECT_NE(h.FindStation("massage")->mStationAnimation, nullptr);
    // gtest evaluates the streamed message only when the check fails, so front() is read only when
    // mProblems holds at least one entry.
    EXPECT_TRUE(h.mProblems.empty()) << h.mProblems.front();
}

}  // namespace
