// Orders to serve a seated guest as a person's mouse gives them: a double click (the window layer
// delivers a press, a release, a second press counted as a double click and a release) and a
// second click while the heroine is on her way give two orders for one guest. She is served
// once, pays once and goes on to the register.
#include <gtest/gtest.h>

#include "tests/resort/ResortHarness.h"

using namespace resort_test;
using Q = CustomerRequestQueue;

namespace {

// The massage effect ends after 50 ticks; "done" ends a checkout or a completed customer.
const char* const kServeScripts = R"(
    <animation name="massage_massage1_rub_bronze"><pause time="50"/><signal message="complete"/></animation>
    <animation name="customer_stand_done"><pause time="30"/><signal message="done"/></animation>)";

// A press: 1 a single click, 2 the second press of a double click; 0 a release.
using Clicks = std::vector<std::vector<int>>;  // the presses and releases of each tick

struct OrderRow {
    const char* name;
    Clicks ticks;
    int ticksBetween;  // board ticks after each tick of clicks
};

void PrintTo(const OrderRow& row, std::ostream* os) { *os << row.name; }

const OrderRow kOrderRows[] = {
    {"OneClick", {{1, 0}}, 0},
    {"DoubleClickInOneTick", {{1, 0, 2, 0}}, 0},
    {"DoubleClickOverTwoTicks", {{1, 0}, {2, 0}}, 0},
    {"TwoClicksWhileTheHeroineWalks", {{1, 0}, {1, 0}}, 10},
    {"TripleClick", {{1, 0, 2, 0, 1, 0}}, 0},
};

class ServeOrderTest : public ::testing::TestWithParam<OrderRow> {};

TEST_P(ServeOrderTest, TheGuestIsServedOnceAndGoesToTheRegister) {
    const OrderRow& row = GetParam();
    ResortHarness h;
    h.BuildIsland();
    h.AddCustomer(1, "guest", {"spawn", "massage", "bronze/service", "register", "spawn"});
    h.LoadScripts(kServeScripts);
    h.Start();
    ASSERT_TRUE(h.TickUntil([&] { return h.CustomerAt(0) && h.CustomerAt(0)->GetVisual().mBubble; }, 50));
    Customer& guest = *h.CustomerAt(0);
    h.Carry(guest, 300, 290);
    ASSERT_EQ(guest.GetSpot(), h.SpotNamed("massage", "massage1"));
    ASSERT_TRUE(h.TickUntil([&] { return guest.GetVisual().mBubble != nullptr; }, 20));
    ASSERT_EQ(guest.GetWantPlace(), u"bronze");
    for (const std::vector<int>& clicks : row.ticks) {
        for (int click : clicks) {
            if (click == 0) h.mManager->MouseUp(300, 290, 1);
            else h.mManager->MouseDown(300, 290, click);
        }
        h.Tick(1 + row.ticksBetween);
    }
    ASSERT_TRUE(h.TickUntil([&] { return guest.GetStateId() == Q::kIdle && h.Heroine().GetActionCount() == 0; }, 400));
    EXPECT_EQ(h.Board().mCash, 40) << "one service's money";
    EXPECT_EQ(h.mHost.Count("service"), 1);
    EXPECT_EQ(guest.GetWantPlace(), u"register") << "her next want is the checkout";
    EXPECT_EQ(guest.GetSpot(), h.SpotNamed("massage", "massage1"));
    h.Tick(100);
    EXPECT_EQ(h.Board().mCash, 40);
}

INSTANTIATE_TEST_SUITE_P(Rows, ServeOrderTest, ::testing::ValuesIn(kOrderRows),
                         [](const ::testing::TestParamInfo<OrderRow>& info) { return std::string(info.param.name); });

}  // namespace
