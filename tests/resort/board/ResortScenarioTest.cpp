// A level played headless from the spawn to the counts, through the clicks a player makes: a
// guest books the cabana, is carried to the massage table and pressed on, so the heroine walks the
// walk grid there and serves; the guest is carried to the register, a second guest joins the line,
// and a press on the desk sends the heroine to check them out one after the other, the line
// moving up; the booked room pays its resident money at checkout and is free again. A third
// guest, left alone, runs out of hearts and leaves.
#include <gtest/gtest.h>

#include <cmath>

#include "anim/AnimationWidget.h"
#include "resort/guests/CustomerRequestQueue.h"
#include "resort/guests/HeartMeter.h"
#include "resort/stations/line/Register.h"
#include "resort/stations/line/RegisterHitSpot.h"
#include "resort/stations/room/RoomSpot.h"
#include "tests/resort/ResortHarness.h"

using namespace resort_test;
using Q = CustomerRequestQueue;

namespace {

// The massage effect ends after 50 ticks; "done" ends a checkout or a completed customer.
const char* const kScenarioScripts = R"(
    <animation name="massage_massage1_rub_bronze"><pause time="50"/><signal message="complete"/></animation>
    <animation name="customer_stand_done"><pause time="30"/><signal message="done"/></animation>
    <animation name="cabana_room_init"><persist/></animation>
    <animation name="cabana_room_occupy"><persist/></animation>
    <animation name="cabana_room_unhighlight"><persist/></animation>
    <animation name="cabana_room_unoccupy"><persist/></animation>)";

class ResortScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.BuildIsland();
        // The cabana: one room that adds 20 to its guest's checkout.
        h.AddRooms("cabana", {ResortHarness::Spot("hut0", "room", 450, 150, "sleep")}).mLevels[0].mMoneyResident = 20;
        h.mResort.mCustomerTypes[u"guest"].mPatienceTime = 400;
        // The last want is the way out: a customer out of hearts at the line leaves from there.
        h.AddCustomer(1, "guest", {"spawn", "room", "massage", "bronze/service", "register", "spawn"});
        h.AddCustomer(50, "guest", {"spawn", "register", "spawn"});
        h.AddCustomer(50, "guest", {"spawn", "massage", "bronze/service", "register", "spawn"});
        h.LoadScripts(kScenarioScripts);
        h.Start();
    }

    // Carries the customer, once it shows what it wants, to (x, y): a drag, then a drop.
    void DragTo(Customer& customer, int x, int y) {
        ASSERT_TRUE(h.TickUntil([&] { return customer.GetVisual().mBubble != nullptr; }, 50));
        h.Carry(customer, x, y);
    }
    void DragOnto(Customer& customer, StationSpot& target) {
        DragTo(customer, int(target.GetBoardX()), int(target.GetBoardY()) - 10);
        ASSERT_EQ(customer.GetSpot(), &target);
    }
    const WString& RoomScript(RoomSpot& room) { return room.mRoomWidget->GetScript()->mName; }

    ResortHarness h;
};

TEST_F(ResortScenarioTest, TheHeroineServesAndChecksOutAndTheRoomPays) {
    StationSpot* massage = h.SpotNamed("massage", "massage1");
    auto* room = dynamic_cast<RoomSpot*>(h.SpotNamed("cabana", "hut0"));
    auto* checkout = dynamic_cast<Register*>(h.FindStation("register"));
    ASSERT_TRUE(massage && room && checkout);
    ASSERT_EQ(checkout->mLineSpots.size(), 2u);
    StationSpot* pay0 = checkout->mLineSpots[0];
    StationSpot* pay1 = checkout->mLineSpots[1];
    Merchant& heroine = h.Heroine();
    EXPECT_EQ(heroine.mX, 300.0f);
    EXPECT_EQ(heroine.mY, 540.0f);
    EXPECT_EQ(RoomScript(*room), u"cabana_room_init");

    h.Tick();
    Customer* guest = h.CustomerAt(0);
    ASSERT_NE(guest, nullptr);
    const int guestId = guest->GetId();
    DragOnto(*guest, *room);
    EXPECT_EQ(RoomScript(*room), u"cabana_room_occupy");
    EXPECT_EQ(guest->GetWantPlace(), u"massage");
    DragOnto(*guest, *massage);
    EXPECT_TRUE(room->IsOccupied()) << "the room stays booked while its guest is elsewhere";
    EXPECT_EQ(RoomScript(*room), u"cabana_room_unhighlight");
    ASSERT_TRUE(h.TickUntil([&] { return guest->GetVisual().mBubble != nullptr; }, 50));

    // A press on the seated guest: she walks up the column to the table's walk point, then serves.
    h.Press(300, 290);
    h.Release(300, 290);
    ASSERT_EQ(heroine.GetActionCount(), 1u);
    EXPECT_EQ(h.mHost.Count("checkmark_sound"), 1);
    h.Tick(10);
    EXPECT_EQ(heroine.mX, 300.0f);
    EXPECT_LT(heroine.mY, 540.0f);
    EXPECT_GT(heroine.mY, 340.0f);
    EXPECT_EQ(heroine.GetFacing(), Facing::Up);
    ASSERT_TRUE(h.TickUntil([&] { return guest->GetStateId() == Q::kServiceSpot; }, 60));
    EXPECT_EQ(heroine.mY, 340.0f) << "she arrives exactly on the point";
    ASSERT_TRUE(h.TickUntil([&] { return guest->GetStateId() == Q::kIdle; }, 200));
    EXPECT_EQ(h.Board().mCash, 40);
    EXPECT_EQ(heroine.GetActionCount(), 0u) << "the station completed her serve action";
    EXPECT_EQ(guest->GetWantPlace(), u"register");

    // Both wait at the register: the first in front, the second behind.
    ASSERT_TRUE(h.TickUntil([&] { return h.CustomerAt(1) != nullptr; }, 100));
    Customer* second = h.CustomerAt(1);
    const int secondId = second->GetId();
    DragTo(*guest, 685, 290);
    ASSERT_EQ(guest->GetSpot(), pay0) << "a drop on the register goes to the front of its line";
    DragTo(*second, 685, 290);
    ASSERT_EQ(second->GetSpot(), pay1);
    h.Tick();
    ASSERT_EQ(guest->GetStateId(), Q::kRegister);
    ASSERT_EQ(second->GetStateId(), Q::kRegister);
    EXPECT_TRUE(checkout->mHitSpot->mDisabled) << "a full line takes no more drops";
    const int guestTip = guest->GetHeartPay();
    const int secondTip = second->GetHeartPay();

    // A press on the desk: she walks across and checks out both, the line moving up between.
    h.Press(600, 290);
    h.Release(600, 290);
    ASSERT_EQ(heroine.GetActionCount(), 1u);
    ASSERT_TRUE(h.TickUntil([&] { return guest->GetStateId() == Q::kRegisterService; }, 100));
    EXPECT_EQ(heroine.mX, 600.0f);
    EXPECT_EQ(heroine.mY, 340.0f);
    ASSERT_TRUE(h.TickUntil([&] { return h.Board().mSatisfiedCustomers == 1; }, 100));
    EXPECT_EQ(h.Board().mCash, 40 + 25 + 20) << "the register's money and the booked room's";
    EXPECT_EQ(h.Board().mTips, guestTip);
    EXPECT_FALSE(room->IsOccupied());
    EXPECT_EQ(RoomScript(*room), u"cabana_room_unoccupy");
    EXPECT_EQ(second->GetSpot(), pay0) << "the line moved up";
    EXPECT_FALSE(checkout->mHitSpot->mDisabled);
    ASSERT_TRUE(h.TickUntil([&] { return h.Board().mSatisfiedCustomers == 2; }, 100));
    EXPECT_EQ(h.Board().mCash, 40 + 45 + 25);
    EXPECT_EQ(h.Board().mTips, guestTip + secondTip);
    h.Tick();
    EXPECT_EQ(heroine.GetActionCount(), 0u) << "nobody waits: her checkout is over";

    // The third guest waits at the line until its hearts are gone, then leaves from there.
    ASSERT_TRUE(h.TickUntil([&] { return h.Board().mLostCustomers == 1; }, 3000));
    EXPECT_TRUE(h.Board().GetCustomers().empty());

    EXPECT_EQ(h.CountTrace("spawned guest"), 3);
    EXPECT_EQ(h.CountTrace("left guest#" + std::to_string(guestId) + " satisfied"), 1);
    EXPECT_EQ(h.CountTrace("left guest#" + std::to_string(secondId) + " satisfied"), 1);
    EXPECT_EQ(h.CountTrace(" lost"), 1);
    EXPECT_EQ(h.CountTrace(" state 20"), 1);
    EXPECT_EQ(h.CountTrace(" state 19"), 2);
    EXPECT_EQ(h.CountTrace(" state 12"), 1) << "only the lonely customer completes out of hearts";
    EXPECT_TRUE(h.mProblems.empty()) << h.mProblems.front();
}

}  // namespace
