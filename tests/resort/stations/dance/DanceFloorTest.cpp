// The dance floor: its queue spot hands dropped guests to the first free place, each place's wait
// time after dancing, the action a press on a dancer gives, and a guest dropped on the floor who
// dances once the heroine's group switch runs.
#include <gtest/gtest.h>

#include "resort/stations/dance/DanceFloor.h"
#include "resort/stations/dance/DanceFloorQueueSpot.h"
#include "resort/heroine/MultiSwitchAction.h"
#include "resort/heroine/ServeCustomer.h"
#include "resort/walk/Walk.h"
#include "tests/resort/ResortHarness.h"

using namespace resort_test;
using Q = CustomerRequestQueue;

namespace {

// The only script loaded: a single pause, so a guest's dance ends on its own and the dance test
// can wait for the guest to go idle again.
const char* const kDanceScripts = R"(
    <animation name="guest_dance_disco"><pause time="30"/></animation>)";

class DanceFloorTest : public ::testing::Test {
protected:
    // A floor of three places behind a queue spot; a group switch whose action type is "disco"
    // (or the given type).
    void Start(const std::string& switchType = "disco",
               const std::vector<std::string>& wants = {"spawn", "floor", "disco/service", "spawn"}) {
        h.BuildIsland();
        SpotDescription queue = ResortHarness::Spot("queue", "floor", 500, 200, "", 50, 200, 80);
        // With its customer positions cleared the queue spot holds no guest itself; a guest
        // dropped on it ends up on the first free place, as the press test checks.
        queue.mCustomerPositions.clear();
        StationDescription& floor = h.AddStation(
            "floor", "dancefloor",
            {queue, ResortHarness::Spot("d0", "floor", 440, 200, "dance"), ResortHarness::Spot("d1", "floor", 500, 200, "dance"),
             ResortHarness::Spot("d2", "floor", 560, 200, "dance")});
        StationLevelDescription& level = floor.mLevels[0];
        // The three places are upgrade spots and start disabled; only the queue spot is enabled at
        // first.
        level.mUpgradeSpots = {u"d0", u"d1", u"d2"};
        // queue-collision names the queue spot, which becomes mQueueSpot; the wait times, 100, 200
        // and 300, fill mWaitTimes in place order.
        level.mMetadata = {ResortHarness::Command("queue-collision", {{"name", "queue"}}),
                           ResortHarness::Command("wait-time-between-actions",
                                                  {{"value", "100"}, {"value1", "200"}, {"value2", "300"}})};
        // The group switch is tied to the floor and to switchType; with "limbo" no switch matches
        // the guest's disco want, and no action is made.
        StationDescription& lever = h.AddStation("multiaction_station_switch", "multiaction_station_switch",
                                                 {ResortHarness::Spot("spot", "switch", 650, 250, "")});
        lever.mLevels[0].mMetadata = {ResortHarness::Command("station_type", {{"name", "floor"}}),
                                      ResortHarness::Command("action_type", {{"name", switchType}})};
        h.AddCustomer(1, "guest", wants);
        h.LoadScripts(kDanceScripts);
        h.Start();
        floorStation = dynamic_cast<DanceFloor*>(h.FindStation("floor"));
        ASSERT_NE(floorStation, nullptr);
        ASSERT_NE(floorStation->mQueueSpot, nullptr);
    }
    StationSpot* Place(int i) { return h.SpotNamed("floor", "d" + std::to_string(i)); }
    // The guest, shown its wish, dropped on the floor's queue spot.
    Customer* DropGuestOnFloor() {
        h.Tick();
        Customer* guest = h.CustomerAt(0);
        if (!guest || !h.TickUntil([&] { return guest->GetVisual().mBubble != nullptr; }, 50)) return nullptr;
        h.Carry(*guest, 590, 130);
        return guest;
    }

    ResortHarness h;
    DanceFloor* floorStation = nullptr;
};

TEST_F(DanceFloorTest, EachPlaceHasItsWaitTimeAndThePlacesAreReachedThroughTheQueue) {
    Start();
    EXPECT_EQ(floorStation->mWaitTimes, (std::vector<int>{100, 200, 300}));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Place(i)->mDisabled) << "place " << i;
    EXPECT_FALSE(floorStation->mQueueSpot->mDisabled);
    // The queue spot second in the list: the places after it count one less.
    floorStation->mCustomerSpots = {Place(0), floorStation->mQueueSpot, Place(1), Place(2)};
    struct Case {
        const StationSpot* spot;
        int wait;
    };
    for (const Case& c : {Case{Place(0), 100}, Case{Place(1), 200}, Case{Place(2), 300},
                          Case{h.SpotNamed("massage", "massage1"), 100}})
        EXPECT_EQ(floorStation->LookupSlotValue(c.spot), c.wait) << Narrow(c.spot->GetName());
    floorStation->mWaitTimes.clear();
    // With no wait times at all the lookup still yields 100.
    EXPECT_EQ(floorStation->LookupSlotValue(Place(1)), 100) << "without wait times";
}

TEST_F(DanceFloorTest, APressOnADancerGivesTheGroupSwitchsActionAnItemServiceOrNothing) {
    Start();
    Customer* guest = DropGuestOnFloor();
    ASSERT_NE(guest, nullptr);
    ASSERT_EQ(guest->GetSpot(), Place(0)) << "the queue spot hands the guest the first free place";
    EXPECT_FALSE(Place(0)->mDisabled);
    EXPECT_EQ(guest->GetWantPlace(), u"disco");
    // The group switch whose action type is the want's place acts, at its own spot.
    std::unique_ptr<Action> action(floorStation->CreateAction(*Place(0), 0, 0));
    ASSERT_NE(action, nullptr);
    StationSpot* lever = h.SpotNamed("multiaction_station_switch", "spot");
    EXPECT_EQ(action->mTarget, lever);
    // An empty place: a walk there.
    std::unique_ptr<Action> walk(floorStation->CreateAction(*Place(1), 7, 8));
    EXPECT_NE(dynamic_cast<Walk*>(walk.get()), nullptr);
}

TEST_F(DanceFloorTest, WithoutAMatchingGroupSwitchAServiceWantGetsNoAction) {
    Start("limbo");
    Customer* guest = DropGuestOnFloor();
    ASSERT_NE(guest, nullptr);
    // A service want with no matching switch yields a null action rather than a walk.
    EXPECT_EQ(floorStation->CreateAction(*Place(0), 0, 0), nullptr);
}

TEST_F(DanceFloorTest, AnItemWantIsServedOnTheFloor) {
    Start("disco", {"spawn", "floor", "juice/item", "spawn"});
    Customer* guest = DropGuestOnFloor();
    ASSERT_NE(guest, nullptr);
    // An item want makes the press serve the guest in place instead of using the switch.
    std::unique_ptr<Action> action(floorStation->CreateAction(*guest->GetSpot(), 0, 0));
    EXPECT_NE(dynamic_cast<ServeCustomer*>(action.get()), nullptr);
}

TEST_F(DanceFloorTest, TheGuestDancesWhenTheGroupIsServedThenWaitsItsPlacesTime) {
    Start();
    Customer* guest = DropGuestOnFloor();
    ASSERT_NE(guest, nullptr);
    // The guest must be idle with its heart delay run down before the switch is queued; the
    // message prints the state so a timeout can be diagnosed.
    ASSERT_TRUE(h.TickUntil([&] { return guest->mHeartDelay < 1 && guest->GetStateKind() == 0; }, 100))
        << guest->mHeartDelay << " " << guest->GetStateKind() << " " << guest->GetStateId();
    // The 4.0f given here is the amount the board's cash is expected to reach after the service,
    // traced once as "cash 4".
    h.GiveHeroineUpgrades(false, 4.0f);
    auto* action = new MultiSwitchAction(&h.Heroine(), nullptr, -1, -1, u"disco", u"floor", u"disco");
    h.Heroine().QueueAction(action, false);
    ASSERT_TRUE(h.TickUntil([&] { return guest->GetStateId() == Q::kDanceFloor; }, 400));
    EXPECT_EQ(h.Board().mCash, 4) << "the heroine's service bonus";
    ASSERT_TRUE(h.TickUntil([&] { return guest->GetStateId() == Q::kIdle; }, 1100)) << "the dance ends (at the latest by the fallback)";
    // Just after the dance the delay is above 90, so it was set from the first place's 100 ticks
    // rather than from a later place.
    EXPECT_GT(guest->mHeartDelay, 90) << "the first place waits 100 ticks";
    EXPECT_EQ(guest->GetWantPlace(), u"spawn");
    EXPECT_EQ(h.CountTrace("cash 4"), 1);
}

}  // namespace
