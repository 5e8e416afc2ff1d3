// The offloading ride: drops on its body go to the first free loading point; its switch is ready
// only with a rider aboard; the heroine's flip runs the phases through the ride's messages, the
// riders are unloaded idle (paying the ride's value when served) and the ride comes back; two
// rides of one name do not unload together.
#include <gtest/gtest.h>

#include "anim/AnimationWidget.h"

#include "resort/guests/HeartMeter.h"
#include "resort/heroine/Merchant.h"
#include "resort/stations/offloading/OffLoadingStation.h"
#include "resort/stations/offloading/OffloadingStationCollisionSpot.h"
#include "resort/stations/offloading/OffloadingStationSwitch.h"
#include "resort/heroine/SwitchAction.h"
#include "tests/resort/ResortHarness.h"

using namespace resort_test;
using Q = CustomerRequestQueue;

namespace {

// The flip says "switch-complete"; leaving the loading side asks to move; the trip arrives; the
// way back arrives at the loading side.
const char* const kRideScripts = R"(
    <animation name="boat_flip"><pause time="5"/><signal message="switch-complete"/><persist/></animation>
    <animation name="boat_leave"><pause time="5"/><signal message="waiting-to-move-to-unload"/><persist/></animation>
    <animation name="boat_travel"><pause time="10"/><signal message="at-unload"/><persist/></animation>
    <animation name="boat_back"><pause time="10"/><signal message="at-load"/><persist/></animation>
    <animation name="boat_idle"><persist/></animation>
    <animation name="switch_ready"><persist/></animation>
    <animation name="guest_ride"><persist/></animation>)";

class OffloadingRideTest : public ::testing::Test {
protected:
    void AddRide(const std::string& name, int x) {
        SpotDescription body = ResortHarness::Spot("body", "boat", x + 40, 150, "", 10, 120, 60);
        body.mCustomerPositions.clear();
        StationDescription& ride = h.AddStation(name, "boat",
            {ResortHarness::Spot("load0", "boat", x, 150, "sit"), ResortHarness::Spot("load1", "boat", x + 40, 150, "sit"),
             ResortHarness::Spot("unload0", "boat", x, 250, "stand"), ResortHarness::Spot("unload1", "boat", x + 40, 250, "stand"),
             body});
        StationLevelDescription& level = ride.mLevels[0];
        level.mUpgradeSpots.clear();
        level.mValue = 12;
        level.mAnimation = u"boat_idle";
        level.mMetadata = {ResortHarness::Command("station-animations", {{"loading", "boat_idle"},
                                                                         {"move_from_loading", "boat_leave"},
                                                                         {"move_to_unloading", "boat_travel"},
                                                                         {"unload", "boat_idle"},
                                                                         {"move_from_unloading", "boat_back"}}),
                           ResortHarness::Command("loading-points", {{"name", "load0"}}),
                           ResortHarness::Command("loading-points", {{"name", "load1"}}),
                           ResortHarness::Command("unloading-points", {{"name", "unload0"}}),
                           ResortHarness::Command("unloading-points", {{"name", "unload1"}}),
                           ResortHarness::Command("station-collision", {{"name", "body"}}),
                           ResortHarness::Command("switch-animation", {{"name", "boat_flip"}})};
        // The guests' own ride, which names their figure and heart meter for its script.
        if (guestRides)
            level.mMetadata.push_back(ResortHarness::Command("customer-animations", {{"move_from_loading", guestRide}}));
    }
    void Start(int rides = 1) {
        h.BuildIsland();
        h.mResort.mCustomerTypes[u"guest"].mPatienceTime = 2000;
        for (int i = 0; i < rides; ++i) AddRide("boat", 250 + 160 * i);
        SpotDescription lever = ResortHarness::Spot("spot", "lever", 600, 300, "");
        lever.mCustomerPositions.clear();
        StationDescription& sw = h.AddStation("OffloadingStation_switch", "OffloadingStation_switch", {lever});
        sw.mLevels[0].mUpgradeSpots.clear();
        sw.mLevels[0].mMetadata = {ResortHarness::Command("station_type", {{"type", "boat"}}),
                                   ResortHarness::Command("active_animation", {{"name", "switch_ready"}})};
        for (int i = 0; i < 3; ++i) h.AddCustomer(1, "guest", {"spawn", "boat", "register"});
        h.LoadScripts(kRideScripts + extraScripts);
        h.Start();
        h.Tick(3);
        for (Station* station : h.Board().FindStations(u"boat")) ridesFound.push_back(dynamic_cast<OffLoadingStation*>(station));
        lever_ = dynamic_cast<OffloadingStationSwitch*>(h.FindStation("OffloadingStation_switch"));
        ASSERT_TRUE(lever_ && ridesFound.size() == size_t(rides) && ridesFound[0]);
        for (int i = 0; i < 3; ++i) guests.push_back(h.CustomerAt(size_t(i)));
    }
    // A drop on the ride's body.
    StationSpot* Drop(int guest, OffLoadingStation& ride) {
        StationSpot* spot = ride.mCollisionSpot->GetDropSpot();
        if (spot) {
            guests[size_t(guest)]->LeaveSpot();
            guests[size_t(guest)]->OccupySpot(*spot);
        }
        return spot;
    }
    // The heroine works the switch (no walk); the updates until her action is done.
    int Flip() {
        Action* action = lever_->CreateAction(*lever_->mSpots[0], -1, -1);
        h.Heroine().QueueAction(action, false);
        int updates = 0;
        while (h.Heroine().GetActionCount() && updates < 2000) {
            h.Tick();
            ++updates;
        }
        return updates;
    }

    bool guestRides = false;
    std::string guestRide = "guest_ride";
    std::string extraScripts;
    ResortHarness h;
    std::vector<OffLoadingStation*> ridesFound;
    OffloadingStationSwitch* lever_ = nullptr;
    std::vector<Customer*> guests;
};

TEST_F(OffloadingRideTest, DropsFillTheLoadingPointsAndMakeTheSwitchReady) {
    Start();
    OffLoadingStation& ride = *ridesFound[0];
    EXPECT_EQ(lever_->mReadySign, nullptr) << "an empty ride is not ready";
    EXPECT_EQ(Drop(0, ride), ride.mPoints[0][0]);
    EXPECT_EQ(Drop(1, ride), ride.mPoints[0][1]);
    EXPECT_EQ(Drop(2, ride), nullptr) << "a full ride takes no drop";
    h.Tick();
    EXPECT_EQ(guests[0]->GetStateId(), Q::kNoInputNoBubble);
    EXPECT_NE(lever_->mReadySign, nullptr);
    EXPECT_EQ(ride.CreateAction(*ride.mPoints[0][0], -1, -1), nullptr) << "no action while loading";
}

TEST_F(OffloadingRideTest, TheFlipRunsTheRideToUnloadingAndBack) {
    Start();
    OffLoadingStation& ride = *ridesFound[0];
    Drop(0, ride);
    h.Tick();
    EXPECT_LT(Flip(), 100) << "the switch action ends after its two phases";
    EXPECT_EQ(lever_->mReadySign, nullptr);
    ASSERT_TRUE(h.TickUntil([&] { return ride.GetPhase() == 3; }, 200));
    EXPECT_EQ(ride.mCurrentSpots, ride.mPoints[1]) << "the unloading side is current";
    EXPECT_EQ(ride.mPoints[1][0]->mOccupant, guests[0]);
    h.Tick();
    EXPECT_EQ(guests[0]->GetStateId(), Q::kIdle);
    guests[0]->LeaveSpot();  // served and gone
    ASSERT_TRUE(h.TickUntil([&] { return ride.GetPhase() == 0; }, 200));
    EXPECT_EQ(ride.mCurrentSpots.front(), ride.mPoints[0][0]) << "back at the loading side";
    EXPECT_FALSE(ride.mCollisionSpot->mDisabled);
}

// The guest's ride names her heart meter for its script; she still hears when the meter goes
// (else she would later touch a freed meter).
TEST_F(OffloadingRideTest, AGuestsRideTakesNothingFromTheGuest) {
    guestRides = true;
    Start();
    OffLoadingStation& ride = *ridesFound[0];
    Drop(0, ride);
    h.Tick();
    Flip();
    ASSERT_TRUE(h.TickUntil([&] { return ride.GetPhase() >= 1; }, 200));
    bool riding = false;
    for (Widget* child : ride.GetChildren())
        if (auto* animation = dynamic_cast<AnimationWidget*>(child); animation && animation->GetScript())
            riding = riding || animation->GetScript()->mName == u"guest_ride";
    ASSERT_TRUE(riding);
    HeartMeter* meter = guests[0]->GetHeartMeter();
    ASSERT_NE(meter, nullptr);
    EXPECT_TRUE(guests[0]->IsWatching(meter));
    meter->RemoveFromParent();
    EXPECT_EQ(guests[0]->GetHeartMeter(), nullptr);
}

// A guest's ride whose script takes the guest herself away ("c"): her seat is empty once she is
// gone, and the ride crosses and comes back without her.
TEST_F(OffloadingRideTest, AGuestHerRideTakesAwayLeavesHerSeatEmpty) {
    guestRides = true;
    guestRide = "guest_ride_away";
    extraScripts = R"(<animation name="guest_ride_away"><pause time="2"/><remove id="c"/><persist/></animation>)";
    Start();
    OffLoadingStation& ride = *ridesFound[0];
    Drop(0, ride);
    const WidgetRef<Customer> rider(guests[0]);
    h.Tick();
    Flip();
    ASSERT_TRUE(h.TickUntil([&] { return rider.Get() == nullptr; }, 200)) << "removed and deleted";
    const Customer* seated = ride.mPoints[0][0]->mOccupant;
    EXPECT_EQ(seated, nullptr);
    EXPECT_FALSE(ride.mPoints[0][0]->IsOccupied());
    ASSERT_TRUE(h.TickUntil([&] { return ride.GetPhase() == 3; }, 200)) << "it crosses";
    for (StationSpot* spot : ride.mPoints[1]) EXPECT_FALSE(spot->IsOccupied());
    EXPECT_TRUE(h.TickUntil([&] { return ride.GetPhase() == 0; }, 200)) << "and comes back";
}

TEST_F(OffloadingRideTest, AFlipWhileTheRideIsAwayOnlyEndsTheAction) {
    Start();
    OffLoadingStation& ride = *ridesFound[0];
    ride.mPhase = 2;
    auto action = std::make_unique<SwitchAction>(&h.Heroine(), nullptr, -1, -1, &ride.mFlipCallback, &ride.mStartCallback);
    SwitchAction* raw = action.get();
    h.Heroine().QueueAction(action.release(), false);
    ride.flipSwitch();
    EXPECT_EQ(raw->mSubState, 6);
    EXPECT_EQ(ride.GetPhase(), 2);
}

TEST_F(OffloadingRideTest, PhasesWrapAndASecondRideWaitsWhileTheFirstUnloads) {
    Start(2);
    OffLoadingStation& first = *ridesFound[0];
    OffLoadingStation& second = *ridesFound[1];
    first.mPhase = 4;
    EXPECT_EQ(first.AdvancePhase(), 0);
    first.mPhase = 3;
    Drop(0, first);
    second.mPhase = 1;
    second.OnAnimationMessage(second.mStationAnimation->GetId(), u"waiting-to-move-to-unload");
    EXPECT_TRUE(second.mBlocked);
    EXPECT_EQ(second.GetPhase(), 1);
    second.OnAnimationMessage(0, u"waiting-to-move-to-unload");
    EXPECT_EQ(second.GetPhase(), 1) << "messages of other widgets are ignored";
    first.mPhase = 4;
    h.Tick();
    EXPECT_FALSE(second.mBlocked);
    EXPECT_EQ(second.GetPhase(), 2);
}

// The player's road: a guest carried onto the boat's body, a press on the switch sends the
// heroine there; the boat takes the guest over and lets it off on the unloading side.
TEST_F(OffloadingRideTest, ACarriedGuestAndAPressedSwitchRideToTheUnloadingSide) {
    Start();
    OffLoadingStation& ride = *ridesFound[0];
    ASSERT_TRUE(h.TickUntil([&] { return guests[0]->GetVisual().mBubble != nullptr; }, 50));
    h.Carry(*guests[0], 290, 130);
    ASSERT_EQ(ride.mPoints[0][0]->mOccupant, guests[0]) << "the drop on the body takes the first point";
    h.Tick();
    EXPECT_EQ(h.Board().mCash, 12) << "the ride's value";
    h.Press(600, 290);
    h.Release(600, 290);
    ASSERT_TRUE(h.TickUntil([&] { return ride.GetPhase() == 3; }, 600)) << "she walks over, flips, the boat crosses";
    EXPECT_EQ(guests[0]->GetSpot(), ride.mPoints[1][0]);
    EXPECT_EQ(h.CountTrace("cash "), 1);
}

// A boat whose trip never arrives (its script is missing) does not keep its riders for ever:
// after the fallback they are let go where they sit, and are carried on to the register.
TEST_F(OffloadingRideTest, ARiderOfATripThatNeverArrivesIsLetGoAfterTheFallback) {
    Start();
    OffLoadingStation& ride = *ridesFound[0];
    ride.mStationAnimations[2] = u"no_such_trip";
    ASSERT_TRUE(h.TickUntil([&] { return guests[0]->GetVisual().mBubble != nullptr; }, 50));
    h.Carry(*guests[0], 290, 130);
    h.Press(600, 290);
    h.Release(600, 290);
    ASSERT_TRUE(h.TickUntil([&] { return guests[0]->GetStateId() == Q::kPaused; }, 600));
    h.Tick(Customer::IState::kAnimationFallbackTicks - 10);
    EXPECT_EQ(guests[0]->GetStateId(), Q::kPaused) << "no giving up before the fallback";
    ASSERT_TRUE(h.TickUntil([&] { return guests[0]->GetStateId() == Q::kIdle && guests[0]->GetVisual().mBubble; }, 20));
    h.Carry(*guests[0], 685, 280);
    ASSERT_NE(guests[0]->GetSpot(), nullptr);
    EXPECT_EQ(guests[0]->GetSpot()->mStation, h.FindStation("register"));
}

}  // namespace
