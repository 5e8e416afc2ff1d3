// The submarine: its line fills, the ready sign lets the switch start the dive through the
// submarine's own action, an upgraded seat pays the second level's value, the dive hides and
// pauses the seated customers and the hatch opening brings them back.
#include <gtest/gtest.h>

#include "anim/AnimationWidget.h"

#include "resort/heroine/Merchant.h"
#include "resort/stations/line/QueuedStationCollisionSpot.h"
#include "resort/stations/submarine/Submarine.h"
#include "resort/stations/submarine/SubmarineSwitch.h"
#include "resort/heroine/SwitchAction.h"
#include "resort/walk/Walk.h"
#include "tests/resort/ResortHarness.h"

using namespace resort_test;
using Q = CustomerRequestQueue;

namespace {

const char* const kSubmarineScripts = R"(
    <animation name="sub_idle"><persist/></animation>
    <animation name="sub_ready"><persist/></animation>
    <animation name="sub_lid"><pause time="5"/><signal message="hatch-closed"/><persist/></animation>
    <animation name="sub_dive"><pause time="20"/><signal message="submarine-surfaced"/><pause time="5"/><signal message="hatch-open"/><persist/></animation>
    <animation name="window"><pause time="25"/></animation>)";

class SubmarineTest : public ::testing::Test {
protected:
    // Scripts a test adds to the fixture's.
    virtual std::string MoreScripts() const { return {}; }
    void SetUp() override {
        h.BuildIsland();
        h.mResort.mCustomerTypes[u"guest"].mPatienceTime = 2000;
        SpotDescription drop = ResortHarness::Spot("hull", "submarine", 330, 200, "", 20, 160, 80);
        drop.mCustomerPositions.clear();
        StationDescription& sub = h.AddStation("submarine", "submarine",
            {ResortHarness::Spot("seat0", "submarine", 280, 200), ResortHarness::Spot("seat1", "submarine", 330, 200),
             ResortHarness::Spot("seat2", "submarine", 380, 200), ResortHarness::Spot("hatch", "submarine", 250, 260), drop});
        StationLevelDescription level = sub.mLevels[0];
        level.mUpgradeSpots = {u"seat2"};
        level.mValue = 8;
        level.mAnimation = u"sub_idle";
        level.mMetadata = {ResortHarness::Command("active-spot", {{"name", "seat0"}}),
                           ResortHarness::Command("active-spot", {{"name", "seat1"}}),
                           ResortHarness::Command("active-spot", {{"name", "seat2"}}),
                           ResortHarness::Command("collision-spot", {{"name", "hull"}}),
                           ResortHarness::Command("interactive-spot", {{"name", "hatch"}}),
                           ResortHarness::Command("submersion-animations", {{"station", "sub_dive"}, {"customer", "window"}, {"lid", "sub_lid"}}),
                           ResortHarness::Command("station-ready", {{"lift-ready-animation", "sub_ready"}, {"offset-x", "300"}, {"offset-y", "150"}})};
        sub.mLevels = {level, level};
        sub.mLevels[1].mValue = 20;
        h.AddStation("submarine_switch", "submarine_switch", {ResortHarness::Spot("lever", "lever", 600, 300, "")});
        for (int i = 0; i < 3; ++i) h.AddCustomer(1, "guest", {"spawn", "submarine", "register"});
        h.LoadScripts(kSubmarineScripts + MoreScripts());
        h.Start();
        h.Tick(3);
        submarine = dynamic_cast<Submarine*>(h.FindStation("submarine"));
        lever = dynamic_cast<SubmarineSwitch*>(h.FindStation("submarine_switch"));
        ASSERT_TRUE(submarine && lever);
        ASSERT_EQ(submarine->mQueueSpots.size(), 3u);
        for (int i = 0; i < 3; ++i) guests.push_back(h.CustomerAt(size_t(i)));
    }
    void Seat(int guest, int seat) {
        guests[size_t(guest)]->LeaveSpot();
        guests[size_t(guest)]->OccupySpot(*submarine->mQueueSpots[size_t(seat)]);
    }
    // The guest is carried onto the hull as soon as her wish shows.
    void Board(int guest) {
        Customer& c = *guests[size_t(guest)];
        ASSERT_TRUE(h.TickUntil([&] { return c.GetVisual().mBubble != nullptr; }, 50));
        h.Carry(c, 330, 170);
        ASSERT_NE(c.GetSpot(), nullptr);
        ASSERT_EQ(c.GetSpot()->mStation, submarine);
    }
    void PullLever() {
        h.Press(600, 290);
        h.Release(600, 290);
    }
    bool AtHatch(Customer& c) const { return c.GetSpot() == submarine->mInteractiveSpot && c.GetStateId() == Q::kIdle; }

    ResortHarness h;
    Submarine* submarine = nullptr;
    SubmarineSwitch* lever = nullptr;
    std::vector<Customer*> guests;
};

TEST_F(SubmarineTest, AnEmptyLineOffersAWalkAndAWaitingCustomerTheDive) {
    std::unique_ptr<Action> walk(lever->CreateAction(*lever->mSpots[0], -1, -1));
    EXPECT_NE(dynamic_cast<Walk*>(walk.get()), nullptr);
    Seat(0, 1);
    EXPECT_TRUE(submarine->HasReadyWidget());
    std::unique_ptr<Action> dive(lever->CreateAction(*lever->mSpots[0], -1, -1));
    auto* action = dynamic_cast<SwitchAction*>(dive.get());
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->mSwitchCallback, &submarine->mCloseLidCallback);
}

TEST_F(SubmarineTest, AnUpgradedSeatPaysTheSecondLevelsValue) {
    const int before = h.Board().mCash;
    Seat(0, 1);
    h.Tick(2);
    EXPECT_EQ(h.Board().mCash - before, 8);
    Seat(1, 2);
    h.Tick(2);
    EXPECT_EQ(h.Board().mCash - before, 28);
    EXPECT_EQ(submarine->GetBlueHeartBonus(*submarine->mQueueSpots[2]), 1);
    EXPECT_EQ(submarine->GetBlueHeartBonus(*submarine->mQueueSpots[1]), 0);
}

TEST_F(SubmarineTest, TheDiveHidesAndPausesTheSeatedAndTheHatchBringsThemBack) {
    Seat(0, 1);
    Seat(1, 2);
    h.Tick(2);
    auto* action = new SwitchAction(&h.Heroine(), nullptr, -1, -1, &submarine->mCloseLidCallback, &submarine->mSubmersionCallback);
    h.Heroine().QueueAction(action, false);
    ASSERT_TRUE(h.TickUntil([&] { return guests[0]->GetStateId() == Q::kPaused; }, 50));
    EXPECT_TRUE(submarine->mSubmerged);
    EXPECT_FALSE(submarine->IsAvailable());
    EXPECT_FALSE(submarine->HasReadyWidget());
    EXPECT_EQ(guests[1]->GetVisual().mBody->mOpacity, 0.0f);
    submarine->CloseLid();  // a second call during the dive completes the heroine's action
    h.Tick();
    EXPECT_EQ(h.Heroine().GetActionCount(), 0u);
    ASSERT_TRUE(h.TickUntil([&] { return !submarine->mSubmerged; }, 100));
    EXPECT_EQ(guests[1]->GetVisual().mBody->mOpacity, 1.0f);
    h.Tick();
    EXPECT_EQ(guests[1]->GetStateId(), Q::kNoInputNoBubble);
}

// The player's road: a guest carried onto the hull joins the line and pays; a press on the switch
// sends the heroine there, and the submarine dives and surfaces with the guest.
TEST_F(SubmarineTest, ACarriedGuestAndAPressedSwitchDiveAndSurface) {
    ASSERT_TRUE(h.TickUntil([&] { return guests[0]->GetVisual().mBubble != nullptr; }, 50));
    h.Carry(*guests[0], 330, 170);
    ASSERT_NE(guests[0]->GetSpot(), nullptr);
    EXPECT_EQ(guests[0]->GetSpot()->mStation, submarine);
    h.Tick();
    EXPECT_EQ(h.Board().mCash, 8);
    h.Press(600, 290);
    h.Release(600, 290);
    ASSERT_TRUE(h.TickUntil([&] { return submarine->mSubmerged; }, 600)) << "she walks over and closes the lid";
    ASSERT_TRUE(h.TickUntil([&] { return !submarine->mSubmerged; }, 200)) << "it surfaces";
    EXPECT_EQ(h.CountTrace("cash "), 1);
}

// Her pull of the lever ends once the hatch is shut: she does not stand at the lever until her
// wait runs out, and the submarine dives once.
TEST_F(SubmarineTest, TheShutHatchEndsTheHeroinesPullAndItDivesOnce) {
    Seat(0, 1);
    h.Tick(2);
    h.Heroine().QueueAction(lever->CreateAction(*lever->mSpots[0], -1, -1), false);
    ASSERT_TRUE(h.TickUntil([&] { return submarine->mSubmerged; }, 50));
    ASSERT_TRUE(h.TickUntil([&] { return guests[0]->GetStateId() == Q::kPaused; }, 50)) << "the hatch shut";
    h.Tick();
    EXPECT_EQ(h.Heroine().GetActionCount(), 0u);
    ASSERT_TRUE(h.TickUntil([&] { return !submarine->mSubmerged; }, 100));
    h.Tick(int(Action::kMessageFallbackTicks) + 10);
    EXPECT_EQ(h.CountTrace("state " + std::to_string(int(Q::kPaused))), 1) << "one dive";
}

// Back up, the divers step out one at a time: the line moves up as the one in front boards the
// hatch, and each boards in turn as the one before is carried on to the register.
TEST_F(SubmarineTest, TheDiversStepOutOneAfterTheOther) {
    Board(0);
    Board(1);
    PullLever();
    ASSERT_TRUE(h.TickUntil([&] { return submarine->mSubmerged; }, 600));
    ASSERT_TRUE(h.TickUntil([&] { return AtHatch(*guests[0]); }, 200)) << "the first steps out";
    EXPECT_EQ(guests[1]->GetSpot(), submarine->mFrontSpot) << "the line moved up";
    for (int turn = 0; turn < 2; ++turn) {
        Customer& diver = *guests[size_t(turn)];
        ASSERT_TRUE(h.TickUntil([&] { return AtHatch(diver) && diver.GetVisual().mBubble; }, 50)) << "diver " << turn;
        EXPECT_EQ(diver.GetVisual().mBody->mOpacity, 1.0f);
        h.Carry(diver, 685, 280);
        ASSERT_NE(diver.GetSpot(), nullptr);
        EXPECT_EQ(diver.GetSpot()->mStation, h.FindStation("register")) << "diver " << turn;
    }
    for (StationSpot* seat : submarine->mQueueSpots) EXPECT_FALSE(seat->IsOccupied());
}

// A submarine whose dive never signals (its script is missing) still lets its divers go: their
// pause gives up after the fallback, the submarine surfaces and opens its hatch.
TEST_F(SubmarineTest, ADiveThatNeverSurfacesLetsItsDiversOutAfterTheFallback) {
    submarine->mStationSubmersionAnimation = u"no_such_dive";
    Board(0);
    Board(1);
    PullLever();
    ASSERT_TRUE(h.TickUntil([&] { return guests[1]->GetStateId() == Q::kPaused; }, 600));
    h.Tick(Customer::IState::kAnimationFallbackTicks - 10);
    EXPECT_TRUE(submarine->mSubmerged) << "no giving up before the fallback";
    ASSERT_TRUE(h.TickUntil([&] { return AtHatch(*guests[0]); }, 20)) << "the first steps out";
    EXPECT_FALSE(submarine->mSubmerged);
    for (Customer* diver : {guests[0], guests[1]}) EXPECT_EQ(diver->GetVisual().mBody->mOpacity, 1.0f);
    h.Tick();
    EXPECT_EQ(guests[1]->GetStateId(), Q::kNoInputNoBubble) << "waiting in line for her turn";
}

// A guest in line also boards when the submarine's own animation ends (here its seat script);
// standing at the hatch she closes the hull, as the first diver back up does.
class SubmarineSeatScriptTest : public SubmarineTest {
protected:
    std::string MoreScripts() const override {
        return R"(<animation name="submarine_window_silver_seat2"><pause time="60"/><persist/></animation>)";
    }
};

TEST_F(SubmarineSeatScriptTest, AGuestWhoBoardsAsTheAnimationEndsClosesTheHull) {
    Board(0);
    ASSERT_TRUE(h.TickUntil([&] { return AtHatch(*guests[0]); }, 80));
    EXPECT_TRUE(submarine->mCollisionSpots.front()->mDisabled);
    ASSERT_TRUE(h.TickUntil([&] { return guests[1]->GetVisual().mBubble != nullptr; }, 50));
    StationSpot* from = guests[1]->GetSpot();
    h.Carry(*guests[1], 330, 170);
    EXPECT_EQ(guests[1]->GetSpot(), from) << "the hull takes nobody while the hatch is taken";
}

}  // namespace
