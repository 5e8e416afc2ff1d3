// Pip's smoothie counter in the real game, on island level 5 as a player reaches it after the
// shop: levels 1-4 passed, the deck's second table, the deluxe cabana, the juice bar's lanterns,
// the blue heart clouds and Mirel's upgrades bought. The pictures are the demo's own, so a
// picture drawn over a spot stands where a person's press lands.
#include <map>

#include "GameTestUtil.h"
#include "flow/LevelStartMenu.h"
#include "flow/LoadingMenu.h"
#include "flow/MapMenu.h"
#include "flow/OpenScreen.h"
#include "flow/PlayLevelMenu.h"
#include "flow/ShoppingMenu.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ResortState.h"
#include "resort/heroine/Merchant.h"
#include "resort/board/PlayResort.h"
#include "resort/shop/ShopHud.h"
#include "resort/shop/ShopResort.h"
#include "resort/heroine/Vendor.h"
#include "resort/stations/vendor/VendorPrepSpot.h"
#include "resort/stations/vendor/VendorStation.h"
#include "widgets/WidgetManager.h"

namespace {

class SmoothieCounterTest : public GameRunTest {
protected:
    template <class T>
    T* Reached(int limit = 400) {
        TickUntil([&] { return Find<T>() && mApp->GetActiveMenu() == Find<T>(); }, limit);
        return Find<T>() && mApp->GetActiveMenu() == Find<T>() ? Find<T>() : nullptr;
    }
    // From the map through the shop ("Open up!") and the level's start to the board.
    PlayResort* ReachLevel5() {
        StartRun();
        if (!ReachMainMenuAsNewPlayer(u"Ana")) return nullptr;
        ProfileProgress& profile = *gCurrentProfile;
        ResortState& state = PlayerProfile::GetResortState(profile, u"island");
        state.mLevels = {{2, 222}, {2, 235}, {1, 466}, {2, 443}, {0, 0}};
        state.mExpansions.clear();
        profile.mMaxLevel = profile.mCurrentLevel = 4;
        profile.mCash = 566;
        for (const auto& [station, level] :
             std::map<WString, int>{{u"massage", 1}, {u"cabana", 1}, {u"juicebar", 1}, {u"heartcloud", 1}})
            state.SetStationLevel(station, level);
        profile.mMerchantSpeedLevel = profile.mMerchantServiceLevel = 1;
        for (const char16_t* seen : {u"play_tutorial_island1", u"play_tutorial_island4", u"shop_tutorial_island2",
                                     u"catch_tutorial"})
            profile.mTutorials.insert(seen);
        profile.mPlayTime.mStarted = 1;
        SwapToScreen(new MapMenu());
        MapMenu* map = Reached<MapMenu>();
        if (!map || map->GetSelectedLevel() != 4) return nullptr;
        ClickOn(*Button(*map, u"play"));
        if (LoadingMenu* loading = Find<LoadingMenu>()) loading->WaitUntilDone();
        ShoppingMenu* shopping = Reached<ShoppingMenu>();
        if (!shopping || !shopping->GetShop()) return nullptr;
        ButtonWidget* open = Button(*shopping->GetShop()->GetHud(), u"done");
        if (!open || !TickUntil([&] { return int(open->mY) == 640; }, 300)) return nullptr;
        ClickOn(*open);
        LevelStartMenu* start = Reached<LevelStartMenu>();
        if (!start) return nullptr;
        ClickOn(*Button(*start, u"done"));
        if (!Reached<PlayLevelMenu>() || !gCurrentPlayResort) return nullptr;
        // The lesson's note is up, asking for the blender.
        PlayResort* board = gCurrentPlayResort;
        if (!TickUntil([&] { return board->GetWaitKind() == PlayResort::kWaitStationActionQueued; }, 300)) return nullptr;
        return board;
    }
    void Press(int x, int y) {
        mGame->MouseMove(x, y);
        mGame->Tick(1);
        mGame->Click(x, y);
        mGame->Tick(1);
    }
    VendorStation* Counter() const {
        return gCurrentPlayResort ? dynamic_cast<VendorStation*>(gCurrentPlayResort->FindStation(u"smoothies")) : nullptr;
    }
};

// Where a person presses on the blender (its jug from top to base, the counter below it), the
// pointer is over the blender's spot, which glows, and the press sends Pip to blend.
TEST_F(SmoothieCounterTest, APressAnywhereOnTheBlenderSendsPip) {
    ASSERT_NE(ReachLevel5(), nullptr);
    VendorStation* counter = Counter();
    ASSERT_NE(counter, nullptr);
    VendorPrepSpot* blender = counter->mPrepSpots.at(0);
    for (const auto& [x, y] : {std::pair{205, 300}, {205, 315}, {204, 320}, {205, 335}, {205, 350}, {204, 380}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        ASSERT_NE(gVendor, nullptr);
        gVendor->CancelActions();  // his queue holds a few orders only
        mGame->MouseMove(x, y);
        mGame->Tick(1);
        EXPECT_TRUE(blender->mIsOver) << "the pointer is over the blender";
        Press(x, y);
        EXPECT_EQ(gVendor->GetActionCount(), 1u);
    }
    EXPECT_EQ(EndRun(), 0);
}

// The lesson's first note asks for Pip at the blender: a press on the counter's lower third, below
// its trays, reaches the blender as a press on it does (Mirel takes no order at an empty tray) and
// so passes the note; the next one waits for the smoothie to be picked up.
TEST_F(SmoothieCounterTest, ThePressOnTheCountersLowerThirdSendsPipAsTheLessonAsks) {
    PlayResort* board = ReachLevel5();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(gMerchant, nullptr);
    ASSERT_NE(gVendor, nullptr);
    Press(265, 428);
    EXPECT_EQ(gMerchant->GetActionCount(), 0u) << "an empty tray takes no order";
    EXPECT_EQ(gVendor->GetActionCount(), 1u) << "Pip is sent to the blender";
    EXPECT_TRUE(TickUntil([&] { return board->GetWaitKind() == PlayResort::kWaitItemPickedUp; }, 400));
    EXPECT_EQ(EndRun(), 0);
}

}  // namespace
