// The demo's island level played headless from the demo's own files (game.xml, constants.xml and
// the resort's scripts, run with the game's script commands): the first guest arrives, asks for
// the massage, is carried to a table and served, and what the service showed leaves the board;
// lost hearts crack and go; a guest sent home fades and says so.
#include <gtest/gtest.h>

#include "anim/AnimationWidget.h"
#include "resort/guests/HeartMeter.h"
#include "resort/stations/room/RoomSpot.h"
#include "tests/resort/DemoResort.h"

using namespace resort_test;
using Q = CustomerRequestQueue;

namespace {

class DemoIslandTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string problem;
        ASSERT_TRUE(LoadDemoResort(h, u"island", problem)) << problem;
        h.Start();
        ASSERT_TRUE(h.mProblems.empty()) << h.mProblems.front();
    }

    // Presses on the customer's figure, drags it to the point and lets go there.
    void Carry(Customer& customer, int x, int y) {
        ASSERT_NE(customer.GetSpot(), nullptr);
        h.Carry(customer, x, y, 50);
    }
    bool ShowsBubble(Customer& customer, const char16_t* script) {
        AnimationWidget* bubble = customer.GetVisual().mBubble;
        return bubble && bubble->GetScript() && bubble->GetScript()->mName == script;
    }
    AnimationWidget* OnBoard(const char16_t* script) {
        for (Widget* child : h.Board().GetChildren())
            if (auto* animation = dynamic_cast<AnimationWidget*>(child))
                if (animation->GetScript() && animation->GetScript()->mName == script) return animation;
        return nullptr;
    }

    ResortHarness h;
};

TEST_F(DemoIslandTest, TheFirstGuestIsCarriedToATableAndServed) {
    ASSERT_TRUE(h.TickUntil([&] { return h.CustomerAt(0) != nullptr; }, 101));
    Customer& tourist = *h.CustomerAt(0);
    EXPECT_EQ(tourist.GetSpot(), h.SpotNamed("spawn", "line0"));
    EXPECT_EQ(tourist.GetWantPlace(), u"massage");
    ASSERT_TRUE(h.TickUntil([&] { return ShowsBubble(tourist, u"station"); }, 10));
    // The meter's hearts drew themselves, the body holds its picture.
    HeartMeter* meter = tourist.GetHeartMeter();
    ASSERT_NE(meter, nullptr);
    ASSERT_EQ(meter->GetHeartWidgets().size(), 5u);
    EXPECT_NE(meter->GetHeartWidgets()[0]->FindNamedWidget(u"h"), nullptr);
    ASSERT_NE(tourist.GetVisual().mBody, nullptr);
    EXPECT_EQ(tourist.GetVisual().mBody->GetScript()->mName, u"customer_stand_idle");

    Carry(tourist, 380, 260);
    ASSERT_EQ(tourist.GetSpot(), h.SpotNamed("massage", "table0"));
    EXPECT_EQ(tourist.GetWantPlace(), u"bronze");
    EXPECT_EQ(tourist.GetVisual().mBody->GetScript()->mName, u"customer_lie_idle");
    // The table's own wait, then the massage is asked for with the station's bubble.
    ASSERT_TRUE(h.TickUntil([&] { return ShowsBubble(tourist, u"talk_bubble"); }, 310));
    EXPECT_EQ(tourist.GetVisual().mBubble->GetVariable(u"image"), u"service_bubble_massage");

    // Mirel walks from her start up and along the walk to the table's walk point, then serves.
    h.Press(380, 260);
    h.Release(380, 260);
    ASSERT_EQ(h.Heroine().GetActionCount(), 1u);
    ASSERT_TRUE(h.TickUntil([&] { return OnBoard(u"massage_table0_massage_bronze") != nullptr; }, 200));
    EXPECT_EQ(h.Heroine().mX, 430.0f);
    EXPECT_EQ(h.Heroine().mY, 360.0f);
    h.Tick();
    ASSERT_EQ(tourist.GetStateId(), Q::kServiceSpot);
    EXPECT_EQ(h.Heroine().GetCurrentAnimation()->GetScript()->mName, u"mirel_serve_left");
    // The level's animation time (250 ticks) ends the massage: the money, the relaxed pose and
    // the table's last sparkle; the effect fades away by itself.
    ASSERT_TRUE(h.TickUntil([&] { return h.Board().mCash == 40; }, 260));
    EXPECT_EQ(tourist.GetVisual().mBody->GetScript()->mName, u"customer_lie_massage");
    EXPECT_NE(OnBoard(u"massage_relax_table0"), nullptr);
    EXPECT_NE(OnBoard(u"scoring_bubble"), nullptr);
    ASSERT_TRUE(h.TickUntil([&] { return tourist.GetStateId() == Q::kIdle; }, 210));
    for (const char16_t* gone : {u"massage_table0_massage_bronze", u"massage_relax_table0", u"scoring_bubble"})
        EXPECT_EQ(OnBoard(gone), nullptr) << Narrow(gone);
    EXPECT_EQ(tourist.GetWantPlace(), u"register");

    EXPECT_EQ(h.Heroine().GetCurrentAnimation()->GetScript()->mName, u"mirel_move_idle");

    // Carried to the register, it waits in its line; a press on the desk sends Mirel across the
    // walk to ring it up: the register's money (20) and a tip.
    ASSERT_TRUE(h.TickUntil([&] { return ShowsBubble(tourist, u"station"); }, 10));
    Carry(tourist, 900, 600);
    ASSERT_EQ(tourist.GetSpot(), h.SpotNamed("register", "pay0"));
    h.Tick();
    ASSERT_EQ(tourist.GetStateId(), Q::kRegister);
    const int tip = tourist.GetHeartPay();
    h.Press(850, 600);
    h.Release(850, 600);
    ASSERT_EQ(h.Heroine().GetActionCount(), 1u);
    ASSERT_TRUE(h.TickUntil([&] { return tourist.GetStateId() == Q::kRegisterService; }, 400));
    EXPECT_EQ(h.Heroine().mX, 860.0f);
    EXPECT_EQ(h.Heroine().mY, 640.0f);
    EXPECT_TRUE(OnBoard(u"checkout_happy") || OnBoard(u"checkout_gold")) << "the coins of a guest with hearts";
    ASSERT_TRUE(h.TickUntil([&] { return h.Board().mSatisfiedCustomers == 1; }, 200));
    EXPECT_EQ(h.Board().mCash, 40 + 20);
    EXPECT_EQ(h.Board().mTips, tip);
    EXPECT_TRUE(h.mProblems.empty()) << h.mProblems.front();
}

TEST(DemoIslandCabanaTest, AGuestBooksTheCabanaAndItsCurtainsShowIt) {
    ResortHarness h;
    std::string problem;
    ASSERT_TRUE(LoadDemoResort(h, u"island", problem)) << problem;
    h.mStationLevels["cabana"] = 0;
    h.Start(1);
    EXPECT_EQ(h.FindStation("sand_pile")->mStationAnimation, nullptr) << "the cabana stands where the sand was";
    auto* hut = dynamic_cast<RoomSpot*>(h.SpotNamed("cabana", "hut0"));
    ASSERT_NE(hut, nullptr);
    auto* curtains = dynamic_cast<DynamicWidget*>(hut->mRoomWidget->FindNamedWidget(u"curtains"));
    ASSERT_NE(curtains, nullptr);
    EXPECT_EQ(curtains->mOpacity, 0.0f);
    // The second guest of the level wants a room first.
    ASSERT_TRUE(h.TickUntil([&] { return h.Board().GetCustomers().size() == 2; }, 1000));
    Customer& guest = *h.CustomerAt(1);
    ASSERT_EQ(guest.GetWantPlace(), u"room");
    ASSERT_TRUE(h.TickUntil([&] { return guest.GetVisual().mBubble != nullptr; }, 20));
    h.Carry(guest, 760, 230, 50);
    ASSERT_EQ(guest.GetSpot(), hut);
    EXPECT_EQ(guest.GetVisual().mBody->GetScript()->mName, u"customer_sleep_idle");
    EXPECT_EQ(guest.GetWantPlace(), u"massage");
    // Carried on to the massage table, the guest keeps the room: its curtains close.
    ASSERT_TRUE(h.TickUntil([&] { return guest.GetVisual().mBubble != nullptr; }, 20));
    h.Carry(guest, 380, 260, 30);
    h.Tick(37);
    ASSERT_EQ(guest.GetSpot(), h.SpotNamed("massage", "table0"));
    EXPECT_TRUE(hut->IsOccupied());
    EXPECT_EQ(curtains->mOpacity, 1.0f);
    EXPECT_TRUE(h.mProblems.empty()) << h.mProblems.front();
}

TEST_F(DemoIslandTest, AGuestSentHomeLeavesWhenItsPoseSaysDone) {
    ASSERT_TRUE(h.TickUntil([&] { return h.CustomerAt(0) != nullptr; }, 101));
    h.CustomerAt(0)->QueueState(CustomerStateRequest::Make(Q::kCompleted));
    h.Tick();
    EXPECT_EQ(h.CustomerAt(0)->GetVisual().mBody->GetScript()->mName, u"customer_stand_done");
    // Well before the completed state's own countdown of 200 ticks.
    EXPECT_TRUE(h.TickUntil([&] { return h.Board().mSatisfiedCustomers == 1; }, 100));
}

TEST_F(DemoIslandTest, LostHeartsCrackAndLeaveTheMeter) {
    // The level's lesson holds the hearts while it waits for the player: it is played again
    // once the lesson is learnt.
    h.mProgress->mTutorials.insert(u"play_tutorial_island1");
    h.NewBoard();
    ASSERT_TRUE(h.TickUntil([&] { return h.CustomerAt(0) != nullptr; }, 101));
    Customer& tourist = *h.CustomerAt(0);
    HeartMeter* meter = tourist.GetHeartMeter();
    ASSERT_NE(meter, nullptr);
    // 900 ticks a heart: the first goes, cracks and is gone before the next.
    ASSERT_TRUE(h.TickUntil([&] { return meter->GetCount().GetHeartCount() == 4; }, 910));
    EXPECT_EQ(meter->GetLosingCount(), 1);
    ASSERT_TRUE(h.TickUntil([&] { return meter->GetLosingCount() == 0; }, 100));
    EXPECT_EQ(int(meter->GetChildren().size()), 5) << "four hearts and an empty slot";
}

}  // namespace
