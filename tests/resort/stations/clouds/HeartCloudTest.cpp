// Heart clouds: the clouds the player's level gives (only as many as there are cloud points), a
// cloud taken, carried over a guest and given, a cloud let go elsewhere going back, and the winter resort showing none.
#include <gtest/gtest.h>

#include "anim/AnimationWidget.h"
#include "resort/stations/clouds/HeartCloud.h"
#include "resort/stations/clouds/HeartCloudSpot.h"
#include "tests/resort/ResortHarness.h"

using namespace resort_test;
using Q = CustomerRequestQueue;

namespace {

class HeartCloudTest : public ::testing::Test {
protected:
    void Start(int cloudLevel = 0, const std::string& maxResort = "island", int startLevel = 0, int maxLevel = 0) {
        h.BuildIsland();
        h.mResort.mHeartCloudLevels = {HeartCloudLevel{3, false, u""}, HeartCloudLevel{2, true, u""}};
        StationDescription& clouds = h.AddStation("clouds", "heartcloud", {ResortHarness::Spot("sky", "clouds", 100, 300, "", 60, 60, 60)});
        clouds.mLevels[0].mAnimation = u"cloud_mother";
        clouds.mLevels[0].mMetadata = {
            ResortHarness::Command("animations", {{"give", "cloud_give"}, {"pickup", ""}, {"stationary", "x"}}),
            ResortHarness::Command("cloud-point", {{"offset-x", "80"}, {"offset-y", "220"}}),
            ResortHarness::Command("cloud-point", {{"offset-x", "120"}, {"offset-y", "220"}}),
            ResortHarness::Command("start-level", {{"value", std::to_string(startLevel)}}),
            ResortHarness::Command("respawn-time", {{"value", "5"}})};
        clouds.mLevels.push_back(clouds.mLevels[0]);
        h.AddCustomer(1, "guest", {"spawn", "massage", "bronze/service", "spawn"});
        h.LoadScripts(R"(<animation name="cloud_mother"><persist/></animation>)");
        StartWithProfile(cloudLevel, maxResort, maxLevel);
    }
    void StartWithProfile(int cloudLevel, const std::string& maxResort, int maxLevel = 0) {
        h.Start();
        h.mProgress->mHeartCloudLevel = cloudLevel;
        h.mProgress->mMaxResort = Wide(maxResort);
        h.mProgress->mMaxLevel = maxLevel;
        h.NewBoard();
        station = dynamic_cast<HeartCloud*>(h.FindStation("clouds"));
        ASSERT_NE(station, nullptr);
    }
    // The guest seated at the massage table, showing its wish.
    Customer* SeatGuest() {
        h.Tick();
        Customer* guest = h.CustomerAt(0);
        StationSpot* massage = h.SpotNamed("massage", "massage1");
        if (!guest || !h.TickUntil([&] { return guest->GetVisual().mBubble != nullptr; }, 50)) return nullptr;
        h.Carry(*guest, int(massage->GetBoardX()), int(massage->GetBoardY()) - 10);
        h.TickUntil([&] { return guest->GetStateId() == Q::kIdle && guest->mHeartDelay < 1; }, 50);
        return guest;
    }
    int Cursor() { return h.Board().GetCursorKind(); }

    ResortHarness h;
    HeartCloud* station = nullptr;
};

TEST_F(HeartCloudTest, OnlyTheCloudsThatHaveAPointAreMadeAndCounted) {
    Start();
    ASSERT_NE(station->mSpot, nullptr);
    EXPECT_EQ(station->mClouds.size(), 3u);
    EXPECT_EQ(station->mCloudCount, 2) << "three clouds, two cloud points";
    ASSERT_NE(station->mClouds[0], nullptr);
    EXPECT_EQ(station->mClouds[2], nullptr);
    EXPECT_EQ(station->mClouds[0]->mX, 80.0f);
    EXPECT_EQ(station->mClouds[1]->mX, 120.0f);
    EXPECT_EQ(station->mClouds[0]->mPriority, 800);
    EXPECT_FALSE(station->IsBlue());
    EXPECT_EQ(station->mStationaryAnimation, u"heart_cloud_small");
    // Taking three and putting three back never reaches past the points.
    for (int i = 0; i < 3; ++i) station->RemoveCloud(-1, -1);
    EXPECT_EQ(station->mCloudCount, 0);
    for (int i = 0; i < 3; ++i) station->RespawnCloud();
    EXPECT_EQ(station->mCloudCount, 2);
}

TEST_F(HeartCloudTest, ABlueLevelGivesBlueClouds) {
    Start(1);
    EXPECT_TRUE(station->IsBlue());
    EXPECT_EQ(station->mStationaryAnimation, u"heart_cloud_small_blue");
    EXPECT_EQ(station->mLevel, 1);
    EXPECT_EQ(station->mCloudCount, 2);
    h.Press(100, 270);
    EXPECT_EQ(Cursor(), PlayResort::kCursorBlueCloud);
}

TEST_F(HeartCloudTest, ACloudGivenToAGuestAddsAHeartAndOneLetGoElsewhereGoesBack) {
    Start();
    Customer* guest = SeatGuest();
    ASSERT_NE(guest, nullptr);
    const int hearts = guest->GetHeartCount();

    // Let go away from guests: it goes back to the first free point.
    h.Press(100, 270);
    EXPECT_EQ(station->mCloudCount, 1);
    EXPECT_EQ(station->mClouds[0], nullptr);
    EXPECT_EQ(Cursor(), PlayResort::kCursorRedCloud);
    EXPECT_EQ(h.mHost.Count("item_pick_up"), 1);
    h.DragTo(450, 100);
    h.Release(450, 100);
    EXPECT_EQ(station->mCloudCount, 2);
    EXPECT_NE(station->mClouds[0], nullptr);
    EXPECT_EQ(Cursor(), PlayResort::kCursorPointer);
    EXPECT_EQ(guest->GetHeartCount(), hearts);

    // Over the guest and let go: a heart.
    h.Press(100, 270);
    h.DragTo(450, 100);
    h.DragTo(300, 280);
    EXPECT_EQ(station->mSpot->mDragState, HeartCloudSpot::kOverCustomer);
    EXPECT_EQ(Cursor(), PlayResort::kCursorRedLargeCloud);
    EXPECT_NE(station->mSpot->mCustomerHover, nullptr);
    h.Release(300, 280);
    h.Tick();
    EXPECT_EQ(guest->GetHeartCount(), hearts + 1);
    EXPECT_EQ(station->mCloudCount, 1);
    EXPECT_EQ(Cursor(), PlayResort::kCursorFinger);
    EXPECT_EQ(station->mSpot->mCustomerHover, nullptr);
    EXPECT_EQ(h.mHost.Count("item_putdown"), 2);
}

TEST_F(HeartCloudTest, APressWithNoCloudLeftDoesNothing) {
    Start();
    station->RemoveCloud(-1, -1);
    station->RemoveCloud(-1, -1);
    h.Press(100, 270);
    EXPECT_EQ(station->mSpot->mDragState, HeartCloudSpot::kIdle);
    h.Release(100, 270);
    EXPECT_EQ(station->mCloudCount, 0);
    EXPECT_EQ(h.mHost.Count("item_pick_up"), 0);
}

TEST_F(HeartCloudTest, InTheWinterResortTheStationShowsNothing) {
    Start(0, "winter");
    EXPECT_EQ(station->mSpot, nullptr);
    EXPECT_EQ(station->mStationAnimation, nullptr);
    EXPECT_EQ(station->mCloudCount, 0);
    EXPECT_TRUE(station->mCloudPoints.empty()) << "its definition is ignored";
}

// The clouds are drawn only from the level they are first given in ("start-level", a level index)
// on: before it they could not be taken, and nothing of them shows (the big cloud, the small
// ones); once the player has reached it, they come in every level of the resort.
struct StartRow {
    const char* name;
    int startLevel;
    int maxLevel;  // the furthest level the player has opened
    bool shown;
};

void PrintTo(const StartRow& row, std::ostream* os) { *os << row.name; }

class HeartCloudStartTest : public HeartCloudTest, public ::testing::WithParamInterface<StartRow> {};

TEST_P(HeartCloudStartTest, TheCloudsShowFromTheLevelTheyAreGivenIn) {
    const StartRow& row = GetParam();
    Start(0, "island", row.startLevel, row.maxLevel);
    int clouds = 0;
    for (AnimationWidget* cloud : station->mClouds) clouds += cloud && cloud->mParent == &h.Board() ? 1 : 0;
    EXPECT_EQ(station->mSpot != nullptr, row.shown);
    EXPECT_EQ(station->mStationAnimation != nullptr, row.shown);
    EXPECT_EQ(station->mCloudCount, row.shown ? 2 : 0);
    EXPECT_EQ(clouds, row.shown ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, HeartCloudStartTest,
                         ::testing::Values(StartRow{"InTheLevelTheyAreGivenIn", 2, 2, true},
                                           StartRow{"BeforeIt", 2, 1, false},
                                           StartRow{"InAnEarlierLevelOnceItWasReached", 2, 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
