// The vendor's counter: its definition's preparation and item spots, where a finished item goes,
// and a level where the vendor prepares a smoothie that the heroine picks up and serves.
#include <gtest/gtest.h>

#include "anim/AnimationWidget.h"
#include "resort/heroine/CarriedItem.h"
#include "resort/heroine/PrepareVendorItem.h"
#include "resort/heroine/Vendor.h"
#include "resort/stations/vendor/VendorItemSpot.h"
#include "resort/stations/vendor/VendorPrepSpot.h"
#include "resort/stations/vendor/VendorStation.h"
#include "tests/resort/ResortHarness.h"

using namespace resort_test;
using Q = CustomerRequestQueue;

namespace {

const char* const kVendorScripts = R"(
    <animation name="blender"><persist/></animation>
    <animation name="blend"><persist/></animation>
    <animation name="smoothie"><persist/></animation>)";

class VendorStationTest : public ::testing::Test {
protected:
    // A counter with one preparation spot at mPrep and the given item spots (x, y); the vendor's
    // post is mPost.
    void Start(const std::vector<std::pair<int, int>>& itemSpots, bool withHeart = true) {
        h.BuildIsland();
        h.mResort.mVendor.mName = u"pip";
        h.mResort.mVendor.mSpeed = 4.0f;
        h.mResort.mVendor.mQueueLimit = 4;
        h.mResort.mVendor.mX = mPost.first;
        h.mResort.mVendor.mY = mPost.second;
        std::vector<SpotDescription> spots{ResortHarness::Spot("prep", "vendor", mPrep.first, mPrep.second, "")};
        for (size_t i = 0; i < itemSpots.size(); ++i)
            spots.push_back(ResortHarness::Spot("tray" + std::to_string(i), "vendor", itemSpots[i].first,
                                                itemSpots[i].second, ""));
        StationDescription& counter = h.AddStation("counter", "vendor", spots);
        StationLevelDescription& level = counter.mLevels[0];
        level.mUpgradeSpots.clear();
        std::map<std::string, std::string> prep{{"name", "prep"},       {"animation", "blender"},
                                                {"prepare-animation", "blend"}, {"prepare-time", "30"},
                                                {"item", "smoothie"},   {"image", "smoothie"},
                                                {"activity", "drink"},  {"money", "15"}};
        if (withHeart) prep["heart"] = "2";
        level.mMetadata = {ResortHarness::Command("prep-spot", prep)};
        for (size_t i = 0; i < itemSpots.size(); ++i)
            level.mMetadata.push_back(ResortHarness::Command(
                "item-spot", {{"name", "tray" + std::to_string(i)},
                              {"x", std::to_string(itemSpots[i].first)},
                              {"y", std::to_string(itemSpots[i].second)}}));
        h.AddCustomer(1, "guest", {"spawn", "massage", "smoothie/item", "spawn"});
        h.LoadScripts(kVendorScripts);
        h.Start();
        counterStation = dynamic_cast<VendorStation*>(h.FindStation("counter"));
        ASSERT_NE(counterStation, nullptr);
        ASSERT_EQ(counterStation->mPrepSpots.size(), 1u);
        ASSERT_EQ(counterStation->mItemSpots.size(), itemSpots.size());
    }
    void Click(StationSpot& spot) {
        const int x = int(spot.GetBoardX()), y = int(spot.GetBoardY()) - 5;
        h.Press(x, y);
        h.Release(x, y);
    }

    std::pair<int, int> mPost{400, 480};
    std::pair<int, int> mPrep{400, 450};
    ResortHarness h;
    VendorStation* counterStation = nullptr;
};

TEST_F(VendorStationTest, APrepSpotWithoutTrashMoneyOrHeartTakesTheMoneyAndOneHeart) {
    Start({{300, 400}}, false);
    const ItemRecord& item = counterStation->mPrepSpots[0]->mItem;
    EXPECT_EQ(item.mName, u"smoothie");
    EXPECT_EQ(item.mMoney, 15);
    EXPECT_EQ(item.mTrashMoney, 15);
    EXPECT_EQ(item.mHeartKind, 1);
    EXPECT_TRUE(item.mVendorItem);
    EXPECT_TRUE(counterStation->mPrepSpots[0]->mHoverEnabled);
    EXPECT_FALSE(counterStation->mItemSpots[0]->mHoverEnabled) << "only while an item lies there";
    EXPECT_EQ(counterStation->mPrepSpots[0]->mSpotWidget->GetScript()->mName, u"blender");
}

// Item spots, and the order in which they receive items finished at the preparation spot
// (whose centre is (400, 420)).
struct Placement {
    const char* name;
    std::vector<std::pair<int, int>> spots;
    std::vector<int> order;
};

void PrintTo(const Placement& p, std::ostream* os) { *os << p.name; }

class VendorPlacementTest : public VendorStationTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(VendorPlacementTest, AFinishedItemGoesToTheNearestFreeItemSpotTheFirstOnATie) {
    Start(GetParam().spots);
    for (int expected : GetParam().order) {
        counterStation->mPrepSpots[0]->FinishPrepare();
        VendorItemSpot* spot = counterStation->mItemSpots[size_t(expected)];
        ASSERT_NE(spot->mItemWidget, nullptr) << "spot " << expected;
        EXPECT_TRUE(spot->IsItemAvailable());
        EXPECT_TRUE(spot->GetItem().mPlaced);
    }
    EXPECT_FALSE(counterStation->HasFreeItemSpot());
    // Without a free spot nothing is placed, and nothing breaks.
    const size_t children = h.Board().GetChildren().size();
    counterStation->PlaceItem(400, 420, counterStation->mPrepSpots[0]->mItem);
    EXPECT_EQ(h.Board().GetChildren().size(), children);
}

INSTANTIATE_TEST_SUITE_P(Spots, VendorPlacementTest,
                         ::testing::Values(Placement{"ATieGoesToTheFirst", {{300, 420}, {500, 420}, {400, 300}},
                                                     {0, 1, 2}},
                                           Placement{"TheNearerFirst", {{200, 420}, {450, 420}}, {1, 0}},
                                           Placement{"OneFarAway", {{90000, 420}}, {0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VendorStationTest, TheVendorPreparesAndTheHeroineServesTheSmoothie) {
    Start({{330, 420}, {470, 420}});
    h.Tick();
    Customer* guest = h.CustomerAt(0);
    ASSERT_NE(guest, nullptr);
    StationSpot* massage = h.SpotNamed("massage", "massage1");
    ASSERT_TRUE(h.TickUntil([&] { return guest->GetVisual().mBubble != nullptr; }, 50));
    h.Carry(*guest, int(massage->GetBoardX()), int(massage->GetBoardY()) - 10);
    ASSERT_TRUE(h.TickUntil([&] { return guest->WantsItem() && guest->GetStateId() == Q::kIdle; }, 100));

    // An item spot holds nothing yet: a press there gives her nothing to carry. On the counter,
    // the press reaches its spot that takes presses: the vendor is sent to prepare.
    VendorItemSpot* tray0 = counterStation->mItemSpots[0];
    VendorPrepSpot* prep = counterStation->mPrepSpots[0];
    Click(*tray0);
    ASSERT_NE(gVendor, nullptr);
    ASSERT_EQ(gVendor->GetActionCount(), 1u);
    EXPECT_EQ(h.Heroine().GetActionCount(), 0u);
    EXPECT_TRUE(h.Heroine().CarriesNothing());

    // The vendor prepares: the spot plays its preparation for 30 ticks, then the smoothie lies
    // on the tray nearest the preparation spot.
    ASSERT_TRUE(h.TickUntil([&] { return prep->mSpotWidget->GetScript()->mName == u"blend"; }, 200));
    EXPECT_EQ(prep->mSpotWidget->GetVariable(u"prep-time"), u"30");
    EXPECT_EQ(tray0->mItemWidget, nullptr);
    ASSERT_TRUE(h.TickUntil([&] { return tray0->mItemWidget != nullptr; }, 40));
    EXPECT_EQ(gVendor->GetActionCount(), 0u);
    EXPECT_TRUE(tray0->mHoverEnabled);

    // She picks it up (the tray is empty again) and serves it.
    Click(*tray0);
    ASSERT_TRUE(h.TickUntil([&] { return h.Heroine().GetActionCount() == 0; }, 300));
    ASSERT_NE(h.Heroine().mFirstItem, nullptr);
    EXPECT_EQ(h.Heroine().mFirstItem->mItem.mName, u"smoothie");
    EXPECT_TRUE(h.Heroine().mFirstItem->mItem.mVendorItem);
    EXPECT_EQ(tray0->mItemWidget, nullptr);
    EXPECT_FALSE(tray0->IsItemAvailable());
    EXPECT_TRUE(counterStation->HasFreeItemSpot());
    h.Press(300, 290);
    h.Release(300, 290);
    ASSERT_TRUE(h.TickUntil([&] { return guest->GetStateId() == Q::kItem; }, 300));
    EXPECT_EQ(h.Board().mCash, 15);
    EXPECT_EQ(h.CountTrace("cash 15"), 1);
}

TEST_F(VendorStationTest, WithoutAVendorAPrepSpotOrdersNothing) {
    Start({{330, 420}});
    gVendor->RemoveFromParent();
    h.Tick();
    ASSERT_EQ(gVendor, nullptr);
    EXPECT_EQ(counterStation->CreateAction(*counterStation->mPrepSpots[0], 400, 490), nullptr)
        << "the heroine takes nothing from a preparation spot";
}

// His post lies on the walk between two points, where no route ends: after his work he does not
// ask for a walk home at every update, for ever.
TEST_F(VendorStationTest, AVendorWhosePostNoRouteReachesStaysWhereHisWorkEnded) {
    mPost = {250, 540};
    mPrep = {600, 300};  // worked from the grid's point (600, 340)
    Start({{560, 300}});
    Click(*counterStation->mPrepSpots[0]);
    ASSERT_NE(gVendor, nullptr);
    ASSERT_TRUE(h.TickUntil([&] { return counterStation->mItemSpots[0]->mItemWidget != nullptr; }, 400));
    ASSERT_TRUE(h.TickUntil([&] { return gVendor->GetActionCount() == 0; }, 50));
    int busyTicks = 0;
    for (int tick = 0; tick < 100; ++tick) {
        h.Tick();
        busyTicks += gVendor->GetActionCount() != 0;
    }
    EXPECT_EQ(busyTicks, 0);
    EXPECT_EQ(gVendor->mX, 600.0f);
    EXPECT_EQ(gVendor->mY, 340.0f);
}

}  // namespace
