// The ski lift ride: riders dropped on the lift's seats pay the lift's value and make the switch
// ready; the heroine's flip starts every lift for the switch's time; each ride's end hands its
// rider to the ski end, which seats the waiting riders one at a time, `delay` ticks apart.
#include <gtest/gtest.h>

#include <new>

#include "resort/heroine/Merchant.h"
#include "resort/stations/skilift/SkiEnd.h"
#include "resort/stations/skilift/SkiLift.h"
#include "resort/stations/skilift/SkiLiftSwitch.h"
#include "resort/heroine/StartSkiLift.h"
#include "tests/resort/ResortHarness.h"

using namespace resort_test;
using Q = CustomerRequestQueue;

namespace {

const char* const kSkiLiftScripts = R"(
    <animation name="lift_run"><pause time="40"/></animation>
    <animation name="rider_up"><pause time="20"/><signal message="complete"/></animation>
    <animation name="rider_lands"><pause time="5"/><signal message="complete"/></animation>
    <animation name="switch_flip"><pause time="5"/></animation>
    <animation name="lift_ready"><persist/></animation>)";

class SkiLiftTest : public ::testing::Test {
protected:
    void Start(int liftValue, const std::string& liftScript = "lift_run") {
        h.BuildIsland();
        StationDescription& lift = h.AddStation("skilift", "skilift",
            {ResortHarness::Spot("seat0", "skilift", 300, 150), ResortHarness::Spot("seat1", "skilift", 340, 150),
             ResortHarness::Spot("seat2", "skilift", 380, 150)});
        lift.mLevels[0].mValue = liftValue;
        lift.mLevels[0].mMetadata = {ResortHarness::Command("metadata", {{"lift-animation", liftScript},
                                                                         {"customer-lift-animation", "rider_up"}})};
        StationDescription& leverStation = h.AddStation("skilift_switch", "skilift_switch", {ResortHarness::Spot("lever", "lever", 600, 300, "")});
        leverStation.mLevels[0].mCustomerTime = 30;
        leverStation.mLevels[0].mMetadata = {ResortHarness::Command("metadata", {{"flip-animation", "switch_flip"},
                                                                          {"lift-ready-animation", "lift_ready"}})};
        StationDescription& end = h.AddStation("ski_end", "ski_end",
            {ResortHarness::Spot("land0", "ski_end", 500, 100), ResortHarness::Spot("land1", "ski_end", 540, 100),
             ResortHarness::Spot("land2", "ski_end", 580, 100)});
        end.mLevels[0].mMetadata = {ResortHarness::Command("metadata", {{"customer-arrive-animation", "rider_lands"}, {"delay", "50"}})};
        for (int i = 0; i < 3; ++i) h.AddCustomer(1, "guest", {"spawn", "skilift", "register"});
        h.LoadScripts(kSkiLiftScripts);
        h.Start();
        h.Tick(3);
        skiLift = dynamic_cast<SkiLift*>(h.FindStation("skilift"));
        lever = dynamic_cast<SkiLiftSwitch*>(h.FindStation("skilift_switch"));
        skiEnd = dynamic_cast<SkiEnd*>(h.FindStation("ski_end"));
        ASSERT_TRUE(skiLift && lever && skiEnd);
        for (int i = 0; i < 3; ++i) guests.push_back(h.CustomerAt(size_t(i)));
    }
    void Seat(int guest, int seat) {
        guests[size_t(guest)]->LeaveSpot();
        guests[size_t(guest)]->OccupySpot(*skiLift->mSpots[size_t(seat)]);
    }

    // The three ride together; the ski end seats the first at once (the tick is kept) and keeps
    // the others waiting.
    void RideUntilTheFirstIsSeated() {
        for (int i = 0; i < 3; ++i) Seat(i, i);
        h.Tick();
        lever->FlipSwitch();
        ASSERT_TRUE(h.TickUntil([&] { return skiEnd->mSpots[0]->IsOccupied(); }, 200));
        firstSeating = h.mTick;
        ASSERT_EQ(skiEnd->mWaiting.size(), 2u);
    }
    // The tick of the ski end's next seating; -1 when none comes.
    int NextSeating() {
        return h.TickUntil([&] { return skiEnd->mSpots[1]->IsOccupied(); }, 200) ? h.mTick : -1;
    }

    ResortHarness h;
    SkiLift* skiLift = nullptr;
    SkiLiftSwitch* lever = nullptr;
    SkiEnd* skiEnd = nullptr;
    std::vector<Customer*> guests;
    int firstSeating = -1;
};

class SkiLiftValueTest : public SkiLiftTest, public ::testing::WithParamInterface<int> {};

TEST_P(SkiLiftValueTest, ARiderPaysTheLiftsValueAndMakesTheSwitchReady) {
    const int value = GetParam();
    Start(value);
    const int before = h.Board().mCash;
    EXPECT_EQ(lever->mReadyWidget, nullptr);
    Seat(0, 0);
    EXPECT_EQ(h.Board().mCash - before, value) << "a lift of value 0 shows no cash";
    EXPECT_NE(lever->mReadyWidget, nullptr);
    h.Tick();
    EXPECT_EQ(guests[0]->GetStateId(), Q::kSkiLiftIdle);
}

INSTANTIATE_TEST_SUITE_P(Values, SkiLiftValueTest, ::testing::Values(15, 0),
                         [](const auto& info) { return "Value" + std::to_string(info.param); });

TEST_F(SkiLiftTest, TheFlipStartsTheLiftOnceAndTheSkiEndSeatsRidersDelayApart) {
    Start(10);
    for (int i = 0; i < 3; ++i) Seat(i, i);
    h.Tick();
    EXPECT_EQ(lever->FlipSwitch(), 30) << "the heroine waits the switch's time";
    EXPECT_EQ(lever->mReadyWidget, nullptr);
    EXPECT_FALSE(skiLift->IsAvailable());
    for (StationSpot* seat : skiLift->mSpots) EXPECT_TRUE(seat->mDisabled);
    EXPECT_EQ(lever->FlipSwitch(), 0) << "a running lift is not started again";
    h.Tick();
    for (Customer* guest : guests) EXPECT_EQ(guest->GetStateId(), Q::kSkiLiftMoving);
    // The rides end together; the end seats one rider per 50 ticks, the first at once.
    std::vector<int> seatedAt;
    for (int tick = 0; tick < 200 && seatedAt.size() < 3; ++tick) {
        h.Tick();
        int seated = 0;
        for (StationSpot* spot : skiEnd->mSpots) seated += spot->IsOccupied();
        if (seated > int(seatedAt.size())) seatedAt.push_back(tick);
    }
    ASSERT_EQ(seatedAt.size(), 3u);
    EXPECT_EQ(seatedAt[1] - seatedAt[0], 50);
    EXPECT_EQ(seatedAt[2] - seatedAt[1], 50);
    EXPECT_TRUE(h.TickUntil([&] { return skiLift->IsAvailable(); }, 100)) << "the lift's run ends";
    for (StationSpot* seat : skiLift->mSpots) EXPECT_FALSE(seat->mDisabled);
    h.Tick(10);
    EXPECT_EQ(guests[2]->GetStateId(), Q::kIdle) << "landed riders wait for their next want";
    EXPECT_TRUE(skiEnd->mWaiting.empty());
}

TEST_F(SkiLiftTest, TheHeroinesSwitchActionWaitsTheSwitchsTime) {
    Start(10);
    Seat(0, 0);
    h.Tick();
    Action* action = lever->CreateAction(*lever->mSpots[0], -1, -1);
    ASSERT_NE(dynamic_cast<StartSkiLift*>(action), nullptr);
    h.Heroine().QueueAction(action, false);
    int updates = 0;
    while (h.Heroine().GetActionCount() && updates < 500) {
        h.Tick();
        ++updates;
    }
    EXPECT_GE(updates, 30);
    EXPECT_LT(updates, 40);
}

// The player's road: two guests carried onto the lift, a press on the switch sends the heroine
// there; she flips it, the lift runs, both land at the ski end. The trace counts the pay.
TEST_F(SkiLiftTest, CarriedRidersAndAPressedSwitchRideToTheSkiEnd) {
    Start(10);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(h.TickUntil([&] { return guests[size_t(i)]->GetVisual().mBubble != nullptr; }, 50));
        h.Carry(*guests[size_t(i)], 300 + 40 * i, 140);
        EXPECT_EQ(skiLift->mSpots[size_t(i)]->mOccupant, guests[size_t(i)]);
    }
    EXPECT_EQ(h.Board().mCash, 20) << "each rider pays the lift's value";
    h.Press(600, 290);
    h.Release(600, 290);
    ASSERT_TRUE(h.TickUntil([&] { return skiLift->IsRunning(); }, 400)) << "she walks to the switch and flips it";
    ASSERT_TRUE(h.TickUntil([&] { return skiEnd->mSpots[1]->IsOccupied(); }, 400));
    h.Tick(10);
    EXPECT_EQ(guests[0]->GetSpot(), skiEnd->mSpots[0]);
    EXPECT_EQ(guests[1]->GetSpot(), skiEnd->mSpots[1]);
    EXPECT_EQ(h.CountTrace("cash "), 2);
}

// A waiting rider who leaves the resort is passed over: the next one takes the seating.
TEST_F(SkiLiftTest, ARiderGoneWhileWaitingIsSkipped) {
    Start(10);
    RideUntilTheFirstIsSeated();
    Customer* gone = guests[1];
    const WidgetRef<Customer> watched(gone);
    gone->Leave();
    h.Tick();
    ASSERT_EQ(watched.Get(), nullptr) << "deleted";
    EXPECT_EQ(NextSeating(), firstSeating + 50) << "the third rider, at the second seating";
    EXPECT_EQ(skiEnd->mSpots[1]->mOccupant, guests[2]);
    EXPECT_TRUE(skiEnd->mWaiting.empty());
}

// A new guest made where a waiting rider was (the rider deleted first) is another guest: she is
// not seated in the rider's place. Built in the rider's own storage, so the address is the same
// whatever the allocator would do.
TEST_F(SkiLiftTest, ANewGuestAtAGoneRidersAddressIsNotSeatedForHer) {
    Start(10);
    RideUntilTheFirstIsSeated();
    Customer* gone = guests[1];
    const CustomerType& type = gone->GetType();
    const SpawnRecord& entry = h.Board().GetLevel()->mSpawns[0];
    gone->RemoveFromParentKeep();
    gone->~Customer();
    Customer* newcomer = new (gone) Customer(type, entry);
    h.Board().mCustomers.push_back(newcomer);
    h.Board().AddChild(newcomer);
    newcomer->GoIdleAtSpot(*h.SpotNamed("spawn", "spawn1"));
    EXPECT_EQ(NextSeating(), firstSeating + 50);
    EXPECT_EQ(skiEnd->mSpots[1]->mOccupant, guests[2]);
    EXPECT_TRUE(newcomer->GetSpot()->IsPlace(u"spawn")) << "she stays where she is";
}

// A lift whose script does not exist ends its run as it starts: its seats take riders again
// at once, and the rider it seated still rides up and lands at the ski end.
TEST_F(SkiLiftTest, ALiftWhoseScriptIsMissingEndsItsRunAtOnce) {
    Start(10, "no_such_lift");
    ASSERT_TRUE(h.TickUntil([&] { return guests[0]->GetVisual().mBubble != nullptr; }, 50));
    h.Carry(*guests[0], 300, 140);
    ASSERT_EQ(skiLift->mSpots[0]->mOccupant, guests[0]);
    h.Press(600, 290);
    h.Release(600, 290);
    ASSERT_TRUE(h.TickUntil([&] { return guests[0]->GetStateId() == Q::kSkiLiftMoving; }, 400));
    EXPECT_TRUE(skiLift->IsAvailable());
    EXPECT_FALSE(skiLift->IsRunning());
    for (StationSpot* seat : skiLift->mSpots) EXPECT_FALSE(seat->mDisabled);
    EXPECT_TRUE(h.TickUntil([&] { return guests[0]->GetSpot() == skiEnd->mSpots[0]; }, 100));
}

}  // namespace
