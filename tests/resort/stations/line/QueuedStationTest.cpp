// A queued station: its line of invisible queue spots and its collision spots from the station
// script, where a drop goes ("queue", "stack", "dequeue"), how the line moves up, and the drops a
// full line refuses.
#include <gtest/gtest.h>

#include "resort/stations/line/QueuedStation.h"
#include "resort/stations/line/QueuedStationCollisionSpot.h"
#include "tests/resort/ResortHarness.h"

using namespace resort_test;
using Q = CustomerRequestQueue;

namespace {

class QueuedStationTest : public ::testing::Test {
protected:
    // A ride of `spots` queue spots and one collision spot, its script giving the type.
    void Start(const std::string& type, int spots) {
        h.BuildIsland();
        std::vector<SpotDescription> descriptions;
        for (int i = 0; i < spots; ++i) descriptions.push_back(ResortHarness::Spot("q" + std::to_string(i), "ride", 300 + 40 * i, 150));
        SpotDescription drop = ResortHarness::Spot("drop", "ride", 360, 150, "", 20, 200, 80);
        drop.mCustomerPositions.clear();
        descriptions.push_back(drop);
        StationDescription& ride = h.AddStation("ride", "queue", descriptions);
        StationLevelDescription& level = ride.mLevels[0];
        level.mUpgradeSpots.clear();
        level.mValue = 15;
        for (int i = 0; i < spots; ++i)
            level.mMetadata.push_back(ResortHarness::Command("active-spot", {{"name", "q" + std::to_string(i)}}));
        level.mMetadata.push_back(ResortHarness::Command("collision-spot", {{"name", "drop"}}));
        level.mMetadata.push_back(ResortHarness::Command("queue-type", {{"type", type}}));
        for (int i = 0; i < 3; ++i) h.AddCustomer(1, "guest", {"spawn", "ride", "register"});
        h.Start();
        h.Tick(4);
        station = dynamic_cast<QueuedStation*>(h.FindStation("ride"));
        ASSERT_NE(station, nullptr);
        ASSERT_EQ(station->mQueueSpots.size(), size_t(spots));
        for (int i = 0; i < 3; ++i) guests.push_back(h.CustomerAt(size_t(i)));
    }
    // Seats the guest on queue spot i without the station hearing of it.
    void SeatQuietly(Customer& guest, int i) {
        station->mBusy = true;
        guest.LeaveSpot();
        guest.OccupySpot(*station->mQueueSpots[size_t(i)]);
        station->mBusy = false;
    }
    // The queue spot the guest sits on; -1 elsewhere.
    int SpotOf(const Customer& guest) {
        for (size_t i = 0; i < station->mQueueSpots.size(); ++i)
            if (station->mQueueSpots[i]->mOccupant == &guest) return int(i);
        return -1;
    }
    uint32_t LastRequest(Customer& guest) {
        const CustomerRequestQueue& requests = guest.GetRequests();
        return requests.IsEmpty() ? uint32_t(-1) : requests.Front().mStateId;
    }

    ResortHarness h;
    QueuedStation* station = nullptr;
    std::vector<Customer*> guests;
};

TEST_F(QueuedStationTest, TheScriptBuildsInvisibleQueueSpotsAndACollisionSpot) {
    Start("queue", 3);
    for (StationSpot* spot : station->mQueueSpots) {
        EXPECT_FALSE(spot->mVisible);
        EXPECT_FALSE(spot->mMouseVisible);
    }
    ASSERT_EQ(station->mCollisionSpots.size(), 1u);
    EXPECT_TRUE(station->mCollisionSpots[0]->mMouseVisible);
    EXPECT_EQ(station->mCustomerSpots, (std::vector<StationSpot*>{station->mCollisionSpots[0]}))
        << "only the collision spot is a drop target";
    EXPECT_EQ(station->mFrontSpot, station->mQueueSpots[0]);
    EXPECT_EQ(station->mEntrySpot, station->mQueueSpots[0]);
    EXPECT_TRUE(station->mActiveSpotNames.empty());
}

TEST_F(QueuedStationTest, AQueueMovesUpAndItsNewFrontWaitsForItsTurn) {
    Start("queue", 3);
    SeatQuietly(*guests[0], 1);
    SeatQuietly(*guests[1], 2);
    station->AdvanceQueue();
    EXPECT_EQ(SpotOf(*guests[0]), 0);
    EXPECT_EQ(SpotOf(*guests[1]), 1);
    EXPECT_EQ(LastRequest(*guests[0]), Q::kBubbleWhenNextAvailable);
    EXPECT_TRUE(guests[1]->GetRequests().IsEmpty()) << "moving up is no arrival";
}

TEST_F(QueuedStationTest, ADropOnTheCollisionSpotGoesToTheFreeQueueSpot) {
    Start("queue", 2);
    for (Customer* guest : guests) h.TickUntil([&] { return guest->GetVisual().mBubble != nullptr; }, 20);
    auto dragOn = [&](Customer& guest) { h.Carry(guest, 360, 140); };
    dragOn(*guests[0]);
    EXPECT_EQ(SpotOf(*guests[0]), 0);
    h.Tick();
    EXPECT_EQ(guests[0]->GetStateId(), Q::kNoInputLeavesWhenOutOfHearts) << "it waits in the line";
    h.Tick();
    EXPECT_EQ(guests[0]->GetStateId(), Q::kBubbleWhenNextAvailable) << "at the front it is next";
    dragOn(*guests[1]);
    EXPECT_EQ(SpotOf(*guests[1]), 1);
    EXPECT_TRUE(station->mCollisionSpots[0]->IsDropDisabled()) << "the line is full";
    h.TickUntil([&] { return guests[2]->GetVisual().mBubble != nullptr; }, 20);
    dragOn(*guests[2]);
    EXPECT_EQ(SpotOf(*guests[2]), -1) << "a full line takes no drop";
    // The front guest leaves: the line takes drops again and moves up.
    guests[0]->LeaveSpot();
    EXPECT_FALSE(station->mCollisionSpots[0]->IsDropDisabled());
    EXPECT_EQ(SpotOf(*guests[1]), 0);
}

TEST_F(QueuedStationTest, AStackServesTheLastArrival) {
    Start("stack", 3);
    SeatQuietly(*guests[0], 0);
    SeatQuietly(*guests[1], 1);
    station->AdvanceQueue();
    EXPECT_EQ(station->mEntrySpot, station->mQueueSpots[1]);
    EXPECT_EQ(station->mActiveIndex, 1);
    EXPECT_EQ(LastRequest(*guests[1]), Q::kBubbleWhenNextAvailable);
    EXPECT_FALSE(station->mAlternate);
    EXPECT_EQ(station->FindFreeSpot(), station->mQueueSpots[2]);
}

// A "dequeue" fills from both ends toward the middle, front half first, never the front spot.
struct DequeueRow {
    const char* occupied;  // one character per queue spot: 'x' taken
    int expected;          // the spot a drop goes to; -1 none
};

TEST_F(QueuedStationTest, ADequeueOffersBothEndsInTurn) {
    Start("dequeue", 4);
    EXPECT_EQ(station->mEntrySpot, station->mQueueSpots[3]);
    const DequeueRow rows[] = {
        {"....", 1}, {".x..", 3}, {".x.x", 2}, {".xxx", -1}, {"x...", 1}, {"...x", 1}, {".xx.", 3},
    };
    for (const DequeueRow& row : rows) {
        for (int i = 0; i < 4; ++i) station->mQueueSpots[size_t(i)]->mOccupant = row.occupied[i] == 'x' ? guests[0] : nullptr;
        StationSpot* free = station->FindFreeSpot();
        int index = -1;
        for (int i = 0; i < 4; ++i)
            if (station->mQueueSpots[size_t(i)] == free) index = i;
        EXPECT_EQ(index, row.expected) << row.occupied;
    }
    for (StationSpot* spot : station->mQueueSpots) spot->mOccupant = nullptr;
    // Consecutive arrivals go to the front half and the back end in turn.
    std::vector<int> placed;
    for (Customer* guest : guests) {
        guest->LeaveSpot();
        guest->OccupySpot(*station->FindFreeSpot());
        placed.push_back(SpotOf(*guest));
    }
    EXPECT_EQ(placed, (std::vector<int>{1, 3, 2}));
    // A departure moves the front half to the front and the back half to the back.
    guests[0]->LeaveSpot();
    EXPECT_EQ(SpotOf(*guests[2]), 0);
    EXPECT_EQ(SpotOf(*guests[1]), 3);
}

}  // namespace
