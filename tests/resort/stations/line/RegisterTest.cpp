// The register: its spots from the station script, what a customer arriving in its line is asked
// to do and pay, the line closing up (customers and the highlight of one being dragged), the hit
// spot that a full line closes, and the heroine's checkout going on from one customer to the next.
#include <gtest/gtest.h>

#include "resort/heroine/CheckoutCustomer.h"
#include "resort/guests/states/DraggingAttachedState.h"
#include "resort/stations/line/Register.h"
#include "resort/stations/line/RegisterHitSpot.h"
#include "tests/resort/ResortHarness.h"

using namespace resort_test;
using Q = CustomerRequestQueue;

namespace {

// Each test starts with three guests whose plans go spawn, register, spawn, and a cabana whose
// resident money is 20. Four ticks after start, all three exist for CustomerAt. The
// customer_stand_done script waits 10 ticks and then signals done.
class RegisterTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.BuildIsland();
        h.AddRooms("cabana", {ResortHarness::Spot("hut0", "room", 450, 150, "sleep")}).mLevels[0].mMoneyResident = 20;
        for (int i = 0; i < 3; ++i) h.AddCustomer(1, "guest", {"spawn", "register", "spawn"});
        h.LoadScripts(R"(<animation name="customer_stand_done"><pause time="10"/><signal message="done"/></animation>)");
        h.Start();
        h.Tick(4);
        checkout = dynamic_cast<Register*>(h.FindStation("register"));
        ASSERT_NE(checkout, nullptr);
        // pay0 is the front of the line and pay1 the place behind it.
        pay0 = checkout->mLineSpots[0];
        pay1 = checkout->mLineSpots[1];
        for (int i = 0; i < 3; ++i) guests.push_back(h.CustomerAt(size_t(i)));
    }
    // The guest arrives in the line as a drop seats it.
    void Arrive(Customer& guest, StationSpot& spot) {
        // Leaving the old spot first frees it. OccupySpot is what the register hears as an
        // arrival, so this is what queues the kRegister request that the tests count.
        guest.LeaveSpot();
        guest.OccupySpot(spot);
        guest.PlaceAtSpot(guest.GetVisual(), 1, -1);
    }
    // Drains the request queue while counting matching ids, then queues the taken requests again
    // in the order they came out. With [kRegister, kIdle], it returns 1 and the requests go back
    // as kRegister, kIdle.
    int CountRequests(Customer& guest, uint32_t id) {
        int count = 0;
        CustomerRequestQueue& requests = guest.GetRequests();
        std::vector<CustomerStateRequestPtr> kept;
        while (!requests.IsEmpty()) {
            if (requests.Front().mStateId == id) ++count;
            kept.push_back(requests.TakeFront());
        }
        for (auto& request : kept) requests.Queue(std::move(request));
        return count;
    }

    ResortHarness h;
    Register* checkout = nullptr;
    StationSpot* pay0 = nullptr;
    StationSpot* pay1 = nullptr;
    std::vector<Customer*> guests;
};

TEST_F(RegisterTest, TheScriptBuildsTheHitSpotTheDeskAndTheLine) {
    ASSERT_NE(checkout->mHitSpot, nullptr);
    EXPECT_FALSE(checkout->mHitSpot->mMouseVisible) << "a drop target only";
    // With the line empty, a drop on the hit spot goes to the front place.
    EXPECT_EQ(checkout->mHitSpot->GetDropSpot(), pay0);
    EXPECT_EQ(checkout->mRegisterSpot, h.SpotNamed("register", "desk"));
    EXPECT_EQ(checkout->mCheckoutAnimation, u"register_checkout");
    EXPECT_EQ(checkout->mSpots.size(), 4u);
    // The hit spot is the register's only customer spot, so drops reach the line only through it.
    EXPECT_EQ(checkout->mCustomerSpots, (std::vector<StationSpot*>{checkout->mHitSpot}));
}

TEST_F(RegisterTest, AnArrivalPaysTheRegistersAndItsRoomsMoney) {
    guests[0]->GetVisual().mBookedSpot = h.SpotNamed("cabana", "hut0");
    Arrive(*guests[0], *pay0);
    ASSERT_EQ(CountRequests(*guests[0], Q::kRegister), 1);
    const CustomerStateRequest& request = guests[0]->GetRequests().Front();
    // 25 is the register's own pay. The booked cabana adds its resident money of 20, giving 45.
    EXPECT_EQ(request.mCash, 25 + 20);
    EXPECT_EQ(request.mParameter, guests[0]->GetHeartPay());
    Arrive(*guests[1], *pay1);
    EXPECT_EQ(guests[1]->GetRequests().Front().mCash, 25) << "no room booked";
}

TEST_F(RegisterTest, AFullLineClosesTheHitSpotUntilItsLastPlaceIsFree) {
    Arrive(*guests[0], *pay0);
    EXPECT_FALSE(checkout->mHitSpot->mDisabled);
    Arrive(*guests[1], *pay1);
    // With both places taken, the hit spot is disabled and offers no drop spot.
    EXPECT_TRUE(checkout->mHitSpot->mDisabled);
    EXPECT_EQ(checkout->mHitSpot->GetDropSpot(), nullptr);
    // Freeing the last place reopens the hit spot.
    guests[1]->LeaveSpot();
    EXPECT_FALSE(checkout->mHitSpot->mDisabled);
}

TEST_F(RegisterTest, TheLineClosesUpAndMovingUpIsNoNewArrival) {
    Arrive(*guests[0], *pay0);
    Arrive(*guests[1], *pay1);
    guests[0]->LeaveSpot();
    EXPECT_EQ(guests[1]->GetSpot(), pay0);
    EXPECT_EQ(pay1->mOccupant, nullptr);
    // Moving up re-seats the guest without adding a second kRegister request.
    EXPECT_EQ(CountRequests(*guests[1], Q::kRegister), 1) << "a second request would pay twice";
}

TEST_F(RegisterTest, TheHighlightOfADraggedCustomerMovesUpWithTheLine) {
    Arrive(*guests[0], *pay0);
    Customer& dragged = *guests[1];
    h.TickUntil([&] { return dragged.GetVisual().mBubble != nullptr; }, 20);
    StationSpot* from = dragged.GetSpot();
    h.Press(int(from->GetBoardX()), int(from->GetBoardY()) - 10);
    h.Tick();
    // Dragging over the register highlights pay1, the first free place, while pay0 is taken.
    h.DragTo(685, 290);
    h.Tick();
    ASSERT_EQ(dragged.GetStateId(), Q::kDraggingAttached);
    EXPECT_EQ(pay1->mHighlighting, &dragged);
    // When the front guest leaves, the dragged guest's highlight and drop spot move up to pay0
    // with the line.
    guests[0]->LeaveSpot();
    EXPECT_EQ(pay0->mHighlighting, &dragged);
    EXPECT_EQ(pay1->mHighlighting, nullptr);
    EXPECT_EQ(dynamic_cast<DraggingAttachedState*>(dragged.GetState())->mDropSpot, pay0);
    // A one-pixel move over the register keeps the drag going.
    h.DragTo(686, 290);  // still over the register
    h.Tick();
    EXPECT_EQ(dragged.GetStateId(), Q::kDraggingAttached);
    h.Release(686, 290);
    h.Tick();
    EXPECT_EQ(dragged.GetSpot(), pay0);
}

TEST_F(RegisterTest, TheCheckoutGoesOnWithTheNextCustomerWhoeverEndedTheFirst) {
    Arrive(*guests[0], *pay0);
    Arrive(*guests[1], *pay1);
    h.Tick();
    ASSERT_EQ(guests[0]->GetStateId(), Q::kRegister);
    // The checkout starts at the front place. Two ticks later, the first guest is being served.
    auto* action = new CheckoutCustomer(&h.Heroine(), pay0, -1, -1, checkout);
    h.Heroine().QueueAction(action, false);
    h.Tick(2);
    EXPECT_EQ(guests[0]->GetStateId(), Q::kRegisterService);
    EXPECT_EQ(action->mSubState, CheckoutCustomer::kRunning);
    // The first leaves another way than its checkout's end (a disaster, say).
    const int secondId = guests[1]->GetId();
    // Leave ends the first guest by another route than her checkout's end. The checkout must then
    // take the next guest in line.
    guests[0]->Leave();
    h.Tick(2);
    ASSERT_EQ(h.Board().GetCustomers().size(), 2u);
    // With the first guest gone, the second guest is at index 0 of the board's customers.
    Customer* second = h.Board().GetCustomers()[0];
    ASSERT_EQ(second->GetId(), secondId);
    EXPECT_EQ(second->GetSpot(), pay0);
    EXPECT_EQ(second->GetStateId(), Q::kRegisterService);
    EXPECT_EQ(action->mCustomerId, secondId);
    ASSERT_TRUE(h.TickUntil([&] { return h.Heroine().GetActionCount() == 0; }, 30));
    // Both guests count as satisfied: the one who left and the one the checkout went on with.
    EXPECT_EQ(h.Board().mSatisfiedCustomers, 2);
}

TEST_F(RegisterTest, ARightPressFreesTheHeroineFromACheckout) {
    Arrive(*guests[0], *pay0);
    h.Tick();
    h.Heroine().QueueAction(new CheckoutCustomer(&h.Heroine(), pay0, -1, -1, checkout), false);
    h.Tick(2);
    ASSERT_EQ(guests[0]->GetStateId(), Q::kRegisterService);
    // Button -1 at (10, 10) is the right press that clears the heroine's actions.
    h.mManager->MouseDown(10, 10, -1);
    h.mManager->MouseUp(10, 10, -1);
    h.Tick();
    EXPECT_EQ(h.Heroine().GetActionCount(), 0u);
    // The guest still pays the register's 25 after the heroine is freed.
    ASSERT_TRUE(h.TickUntil([&] { return h.Board().mSatisfiedCustomers == 1; }, 20)) << "the customer still pays";
    EXPECT_EQ(h.Board().mCash, 25);
}

// A guest taken out of her wait in the line by another way than her checkout (an order that
// lands after the register's) neither pays nor holds the heroine: the checkout goes on with the
// next guest who waits to pay, and ends when there is none.
TEST_F(RegisterTest, TheCheckoutPassesOverAGuestWhoNoLongerWaitsToPay) {
    Arrive(*guests[0], *pay0);
    // An idle request queued after the register's pulls the first guest out of her wait to pay.
    guests[0]->QueueState(CustomerStateRequest::Make(Q::kIdle));
    Arrive(*guests[1], *pay1);
    h.Tick(3);
    ASSERT_EQ(guests[0]->GetStateId(), Q::kIdle);
    ASSERT_EQ(guests[1]->GetStateId(), Q::kRegister);
    // The guest who left the wait pays nothing.
    EXPECT_EQ(h.Board().mCash, 0) << "leaving the wait is no checkout";
    auto* action = new CheckoutCustomer(&h.Heroine(), pay0, -1, -1, checkout);
    h.Heroine().QueueAction(action, false);
    h.Tick(2);
    EXPECT_EQ(guests[1]->GetStateId(), Q::kRegisterService);
    // The checkout serves the second guest, then ends because no one else waits to pay.
    ASSERT_TRUE(h.TickUntil([&] { return h.Heroine().GetActionCount() == 0; }, 30)) << "nobody else waits to pay";
    EXPECT_EQ(h.Board().mSatisfiedCustomers, 1);
    EXPECT_EQ(h.Board().mCash, 25);
    EXPECT_EQ(guests[0]->GetStateId(), Q::kIdle);
}

}  // namespace
