// A level played headless from the spawn to the counts: one customer is dragged to a station,
// served, dragged to the register and checked out; another, left alone, runs out of hearts and
// leaves.
#include <gtest/gtest.h>

#include "resort/CustomerRequestQueue.h"
#include "resort/HeartMeter.h"
#include "tests/resort/ResortHarness.h"

using namespace resort_test;

namespace {

// The massage effect ends after 50 ticks; "done" ends a checkout or a completed customer.
const char* const kScripts = R"(
    <animation name="massage_massage1_rub_bronze"><pause time="50"/><signal message="complete"/></animation>
    <animation name="customer_stand_done"><pause time="30"/><signal message="done"/></animation>)";

class ResortScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.BuildIsland();
        // The last want is the way out: a customer out of hearts at the line leaves from there.
        h.AddCustomer(1, "guest", {"spawn", "massage", "bronze/service", "register", "spawn"});
        h.AddCustomer(150, "guest", {"spawn", "massage", "bronze/service", "register", "spawn"});
        h.LoadScripts(kScripts);
        h.Start();
    }

    // Presses on the customer where it sits and drags it to the spot, releasing it there.
    void DragOnto(Customer& customer, StationSpot& target) {
        StationSpot* from = customer.GetSpot();
        ASSERT_NE(from, nullptr);
        const int x = int(from->GetBoardX()), y = int(from->GetBoardY()) - 10;
        h.Press(x, y);
        h.Tick();
        ASSERT_EQ(customer.GetStateId(), CustomerRequestQueue::kDragging);
        h.DragTo(int(target.GetBoardX()), int(target.GetBoardY()) - 10);
        h.Tick();
        ASSERT_EQ(customer.GetStateId(), CustomerRequestQueue::kDraggingAttached);
        h.Release(int(target.GetBoardX()), int(target.GetBoardY()) - 10);
        h.Tick();
        ASSERT_EQ(customer.GetSpot(), &target);
    }

    ResortHarness h;
};

TEST_F(ResortScenarioTest, ServedCustomerPaysAndLonelyCustomerIsLost) {
    StationSpot* massage = h.SpotNamed("massage", "massage1");
    StationSpot* registerSpot = h.SpotNamed("register", "register1");
    ASSERT_TRUE(massage && registerSpot);

    h.Tick();
    Customer* served = h.CustomerAt(0);
    ASSERT_NE(served, nullptr);
    EXPECT_EQ(served->GetSpot(), h.SpotNamed("spawn", "spawn1"));
    // The bubble shows once the heart delay of the line has passed.
    ASSERT_TRUE(h.TickUntil([&] { return served->GetVisual().mBubble != nullptr; }, 20));
    EXPECT_EQ(served->GetWantPlace(), u"massage");

    DragOnto(*served, *massage);
    EXPECT_EQ(served->GetWantPlace(), u"bronze");
    ASSERT_TRUE(h.TickUntil([&] { return served->GetVisual().mBubble != nullptr; }, 20));

    // A press on the seated customer orders the heroine; her serve action starts the service.
    h.Press(300, 290);
    h.Release(300, 290);
    ASSERT_EQ(h.mHeroine.mActions.size(), 1u);
    EXPECT_EQ(h.mHeroine.mConfirmations, 1);
    const int heartsBefore = served->GetHeartCount();
    h.mHeroine.ServeFront();
    h.Tick();
    EXPECT_EQ(served->GetStateId(), CustomerRequestQueue::kServiceSpot);
    ASSERT_TRUE(h.TickUntil([&] { return served->GetStateId() == CustomerRequestQueue::kIdle; }, 200));
    EXPECT_EQ(h.Board().mCash, 40);
    EXPECT_TRUE(h.mHeroine.mActions.empty()) << "the station completed her serve action";
    EXPECT_EQ(served->GetWantPlace(), u"register");
    EXPECT_GE(served->GetHeartCount(), heartsBefore);
    ASSERT_TRUE(h.TickUntil([&] { return served->GetVisual().mBubble != nullptr; }, 20));

    DragOnto(*served, *registerSpot);
    EXPECT_EQ(served->GetWantPlace(), u"register") << "the register want does not move on at the drop";

    // The register's arrival and the heroine's checkout, as those stations will queue them.
    auto wait = CustomerStateRequest::Make(CustomerRequestQueue::kRegister);
    wait->mCash = 25;
    wait->mParameter = served->GetHeartPay();
    served->QueueState(std::move(wait));
    h.Tick();
    ASSERT_EQ(served->GetStateId(), CustomerRequestQueue::kRegister);
    const int tip = served->GetHeartPay();
    served->RequestState(CustomerStateRequest::Make(CustomerRequestQueue::kRegisterService));
    const int servedId = served->GetId();
    ASSERT_TRUE(h.TickUntil([&] { return h.Board().mSatisfiedCustomers == 1; }, 100));
    EXPECT_EQ(h.Board().mCash, 65);
    EXPECT_EQ(h.Board().mTips, tip);
    EXPECT_GT(tip, 0);

    // The second customer waits at the line until its hearts are gone, then leaves from there.
    ASSERT_TRUE(h.TickUntil([&] { return h.Board().mLostCustomers == 1; }, 1000));
    EXPECT_TRUE(h.Board().GetCustomers().empty());
    EXPECT_EQ(h.Board().mSatisfiedCustomers, 1);

    EXPECT_EQ(h.CountTrace("spawned guest"), 2);
    EXPECT_EQ(h.CountTrace("left guest#" + std::to_string(servedId) + " satisfied"), 1);
    EXPECT_EQ(h.CountTrace(" lost"), 1);
    EXPECT_EQ(h.CountTrace("cash 40"), 1);
    EXPECT_EQ(h.CountTrace("cash 65"), 1);
    EXPECT_EQ(h.CountTrace(" state 20"), 1);
    EXPECT_EQ(h.CountTrace(" state 12"), 1) << "only the lonely customer completes out of hearts";
    EXPECT_TRUE(h.mProblems.empty()) << h.mProblems.front();
}

}  // namespace
