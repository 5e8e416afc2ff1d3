// The item station, the trash and the surfboard: what their definitions give, and a level where a
// guest at the massage table asks for a juice that the heroine fetches from the bar, another
// juice that she throws away in the trash, and a surfer carried onto the board.
#include <gtest/gtest.h>

#include "anim/AnimationWidget.h"
#include "resort/heroine/CarriedItem.h"
#include "resort/stations/items/ItemStation.h"
#include "resort/heroine/PickUpItem.h"
#include "resort/stations/items/Surfboard.h"
#include "resort/stations/items/SurfboardSpot.h"
#include "resort/stations/items/Trash.h"
#include "tests/resort/ResortHarness.h"

using namespace resort_test;
using Q = CustomerRequestQueue;

namespace {

// Scripts for the animations the level names. The bin, both trash lids and the board under the
// surfer persist. The surf ride is a 40-tick pause with no persist, so the ride has a script that
// can run out.
const char* const kItemStationScripts = R"(
    <animation name="bin"><persist/></animation>
    <animation name="open_trash"><persist/></animation>
    <animation name="close_trash"><persist/></animation>
    <animation name="board_under"><persist/></animation>
    <animation name="surf_ride"><pause time="40"/></animation>)";

// Builds one island per test. Start must run before any other step. Click and WorkOff turn a spot
// into input and wait until the heroine's orders are done.
class ItemStationTest : public ::testing::Test {
protected:
    // The island with a juice bar, a trash (discard time as given, none when empty) and a
    // surfboard at the given level.
    void Start(const std::string& discardTime = "20", int surfLevel = 0) {
        h.BuildIsland();
        // The bar is an item station with a single spot. Its metadata sets every field that the
        // first test reads back from mItem.
        StationDescription& bar = h.AddStation("bar", "item", {ResortHarness::Spot("bar0", "bar", 450, 500, "")});
        bar.mLevels[0].mMetadata = {ResortHarness::Command(
            "metadata", {{"item", "juice"}, {"money", "12"}, {"heart", "2"}, {"activity", "sip"}})};
        StationDescription& trash = h.AddStation("trash", "trash", {ResortHarness::Spot("bin0", "trash", 520, 500, "")});
        trash.mLevels[0].mAnimation = u"bin";
        // An empty discard time gives a metadata command with no attributes at all. That is the
        // "NoTime" case, and PlayOpen then returns 0.
        trash.mLevels[0].mMetadata = {discardTime.empty() ? ResortHarness::Command("metadata", {})
                                                            : ResortHarness::Command("metadata", {{"discard-time", discardTime}})};
        StationDescription& surf = h.AddStation("surf", "surfboard", {ResortHarness::Spot("wave", "surf", 250, 150, "surf", 40)});
        // Clearing the upgrade spots leaves the wave as the surf station's only spot, and the
        // first test checks that count.
        surf.mLevels[0].mUpgradeSpots.clear();
        surf.mLevels[0].mMetadata = {
            ResortHarness::Command("metadata", {{"board-animation", "board_under"}, {"surf-animation", "surf_ride"}})};
        // A copy of level 0 is appended so that level 1 exists. The surf test starts at level 1,
        // so its board image name comes from that level.
        surf.mLevels.push_back(surf.mLevels[0]);
        h.mStationLevels["surf"] = surfLevel;
        // The first guest's plan goes to the massage table and then asks for a juice item. The
        // second guest goes to the surf station.
        h.AddCustomer(1, "guest", {"spawn", "massage", "juice/item", "spawn"});
        h.AddCustomer(1, "guest", {"spawn", "surf", "spawn"});
        h.LoadScripts(kItemStationScripts);
        h.Start();
    }
    void Click(StationSpot& spot) {
        const SpotDescription& d = *spot.mDescription;
        // Aims at the middle of the spot's click rectangle, 5 pixels below its top, measured from
        // the spot's board position. For example, a spot at board x 450 with mClickX -20 and width
        // 40 is pressed at x 450.
        const int x = int(spot.GetBoardX()) + d.mClickX + d.mClickWidth / 2, y = int(spot.GetBoardY()) + d.mClickY + 5;
        h.Press(x, y);
        h.Release(x, y);
    }
    // Her orders run out (she works where she stands when a spot is off the walk grid).
    void WorkOff() { ASSERT_TRUE(h.TickUntil([&] { return h.Heroine().GetActionCount() == 0; }, 400)); }

    ResortHarness h;
};

TEST_F(ItemStationTest, TheDefinitionsGiveTheItemTheDiscardTimeAndTheSurfSpot) {
    Start();
    auto* bar = dynamic_cast<ItemStation*>(h.FindStation("bar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->mItem.mName, u"juice");
    EXPECT_EQ(bar->mItem.mImage, u"juice");
    EXPECT_EQ(bar->mItem.mMoney, 12);
    EXPECT_EQ(bar->mItem.mTrashMoney, 12) << "throwing it away costs what it earns";
    EXPECT_EQ(bar->mItem.mHeartKind, 2);
    EXPECT_EQ(bar->mItem.mActivity, u"sip");
    // Both the bar spot and the trash spot react to hover.
    EXPECT_TRUE(bar->mSpots.at(0)->mHoverEnabled);
    EXPECT_TRUE(h.FindStation("trash")->mSpots.at(0)->mHoverEnabled);
    Station* surf = h.FindStation("surf");
    ASSERT_EQ(surf->mSpots.size(), 1u);
    EXPECT_NE(dynamic_cast<SurfboardSpot*>(surf->mSpots[0]), nullptr);
    EXPECT_EQ(surf->mCustomerSpots.size(), 1u);
}

// One parameter row. ticks is what PlayOpen must return for that discard time.
struct TrashTime {
    const char* name;
    const char* time;  // the bin's discard time as the level gives it
    int ticks;
};

// Gives gtest the row's name to print, so a failure names the case instead of dumping bytes.
void PrintTo(const TrashTime& t, std::ostream* os) { *os << t.name; }

class TrashTimeTest : public ItemStationTest, public ::testing::WithParamInterface<TrashTime> {};

// An empty time and a negative time both leave the bin open for 0 ticks.
TEST_P(TrashTimeTest, TheBinStaysOpenForItsDiscardTime) {
    Start(GetParam().time);
    auto* trash = dynamic_cast<Trash*>(h.FindStation("trash"));
    ASSERT_NE(trash, nullptr);
    EXPECT_EQ(trash->PlayOpen(), GetParam().ticks);
}

// The lambda names each case after its name field, so the Twenty case reports as
// Times/TrashTimeTest.TheBinStaysOpenForItsDiscardTime/Twenty.
INSTANTIATE_TEST_SUITE_P(Times, TrashTimeTest,
                         ::testing::Values(TrashTime{"Twenty", "20", 20}, TrashTime{"NoTime", "", 0},
                                           TrashTime{"Negative", "-5", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemStationTest, TheHeroineFetchesAJuiceForTheGuestAndThrowsTheSecondAway) {
    Start();
    h.Tick();
    Customer* guest = h.CustomerAt(0);
    ASSERT_NE(guest, nullptr);
    StationSpot* massage = h.SpotNamed("massage", "massage1");
    // The guest can only be carried once her bubble shows. The wait lasts at most 50 ticks.
    ASSERT_TRUE(h.TickUntil([&] { return guest->GetVisual().mBubble != nullptr; }, 50));
    // The drop lands 10 pixels above the massage spot's board position, inside its drop area.
    h.Carry(*guest, int(massage->GetBoardX()), int(massage->GetBoardY()) - 10);
    ASSERT_EQ(guest->GetSpot(), massage);
    // She must be idle and want the item before a juice can be handed over.
    ASSERT_TRUE(h.TickUntil([&] { return guest->WantsItem() && guest->GetStateId() == Q::kIdle; }, 100));

    // Two juices from the bar.
    Click(*h.SpotNamed("bar", "bar0"));
    // The second click queues a second pickup. WorkOff then waits for both to finish, so each hand
    // holds a juice.
    Click(*h.SpotNamed("bar", "bar0"));
    WorkOff();
    Merchant& heroine = h.Heroine();
    ASSERT_TRUE(heroine.mFirstItem && heroine.mSecondItem);
    EXPECT_EQ(heroine.mFirstItem->mItem.mName, u"juice");
    // The host records one item_pick_up per juice.
    EXPECT_EQ(h.mHost.Count("item_pick_up"), 2);

    // One for the guest: a blue heart and the juice's money.
    h.Press(300, 290);
    h.Release(300, 290);
    WorkOff();
    ASSERT_TRUE(h.TickUntil([&] { return guest->GetStateId() == Q::kItem; }, 50));
    EXPECT_EQ(h.Board().mCash, 12);
    // After the handover, one juice is still held and the second hand is empty.
    EXPECT_NE(heroine.mFirstItem, nullptr);
    EXPECT_EQ(heroine.mSecondItem, nullptr);

    // The other in the trash: the bin opens, stays open 20 ticks, and the juice costs 12.
    Click(*h.SpotNamed("trash", "bin0"));
    // Five ticks in, the heroine is still at the bin and the open animation is playing.
    h.Tick(5);
    auto* trash = dynamic_cast<Trash*>(h.FindStation("trash"));
    EXPECT_EQ(trash->mStationAnimation->GetScript()->mName, u"open_trash");
    WorkOff();
    EXPECT_EQ(trash->mStationAnimation->GetScript()->mName, u"close_trash");
    EXPECT_TRUE(heroine.CarriesNothing());
    // Discarding costs the juice's trash money of 12, so the cash goes from 12 back to 0.
    EXPECT_EQ(h.Board().mCash, 0);
    // The trace shows one change to 12 and one change back to 0, with no other cash change in
    // between.
    EXPECT_EQ(h.CountTrace("cash 12"), 1);
    EXPECT_EQ(h.CountTrace("cash 0"), 1);
}

TEST_F(ItemStationTest, ASurferSeesTheBoardWhileDraggedAndSurfsOnIt) {
    Start("20", 1);
    // The surfer is the second customer, and she needs a few ticks to appear.
    ASSERT_TRUE(h.TickUntil([&] { return h.CustomerAt(1) != nullptr; }, 10));
    Customer* surfer = h.CustomerAt(1);
    ASSERT_NE(surfer, nullptr);
    auto* wave = dynamic_cast<SurfboardSpot*>(h.SpotNamed("surf", "wave"));
    ASSERT_NE(wave, nullptr);
    ASSERT_TRUE(h.TickUntil([&] { return surfer->GetVisual().mBubble != nullptr; }, 50));
    StationSpot* from = surfer->GetSpot();
    h.Press(int(from->GetBoardX()), int(from->GetBoardY()) - 10);
    h.Tick();
    // Drags to 10 pixels above the wave spot at (250, 150), so the wave highlights and shows the
    // board while the guest is still in hand.
    h.DragTo(250, 140);
    h.Tick(2);
    ASSERT_TRUE(wave->IsHighlighted());
    ASSERT_NE(wave->mBoardWidget, nullptr);
    EXPECT_EQ(wave->mBoardWidget->GetVariable(u"image"), u"summers_surfboard_lvl2");
    // The board widget's priority is 39.
    EXPECT_EQ(wave->mBoardWidget->mPriority, 39);
    h.Release(250, 140);
    h.Tick();
    // Releasing seats the surfer and removes the preview board.
    EXPECT_EQ(wave->mBoardWidget, nullptr);
    ASSERT_EQ(surfer->GetSpot(), wave);
    ASSERT_TRUE(h.TickUntil([&] { return surfer->GetStateId() == Q::kSurfing; }, 5));
    // The ride's script has no persist. The 1100-tick bound leaves room for the fallback to end
    // the ride.
    ASSERT_TRUE(h.TickUntil([&] { return surfer->GetStateId() == Q::kIdle; }, 1100)) << "the ride ends (at the latest by the fallback)";
    EXPECT_EQ(wave->mPositionIndex, 0) << "one customer position only";
}

}  // namespace
