// The island's later levels played headless from the demo's own files, by mouse only: a guest on
// a sun lounger gets a juice from the bar (a second one goes in the bin) and pays at the
// register (level 4); Pip blends a smoothie that Mirel takes from the tray to a guest (level 5);
// a heart cloud dragged onto a guest gives her a heart (level 6). Each level's tutorial follows
// along. And every picture and script the island's game.xml records name exists.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include "anim/AnimationWidget.h"
#include "anim/ScriptCommand.h"
#include "resort/heroine/CarriedItem.h"
#include "resort/stations/clouds/HeartCloud.h"
#include "resort/stations/clouds/HeartCloudSpot.h"
#include "resort/stations/items/Trash.h"
#include "resort/heroine/Vendor.h"
#include "resort/stations/vendor/VendorItemSpot.h"
#include "resort/stations/vendor/VendorPrepSpot.h"
#include "resort/stations/vendor/VendorStation.h"
#include "tests/resort/DemoResort.h"

using namespace resort_test;
using Q = CustomerRequestQueue;

namespace {

class DemoIslandFamiliesTest : public ::testing::Test {
protected:
    // The level (1-based) as the player who just opened it finds it.
    void Play(int level) {
        std::string problem;
        ASSERT_TRUE(LoadDemoResort(h, u"island", problem)) << problem;
        h.mApp.mWidth = 1024;
        h.mApp.mHeight = 768;
        h.Start(level - 1);
        h.mProgress->mMaxResort = u"island";
        h.mProgress->mMaxLevel = level - 1;
        h.NewBoard();
        ASSERT_TRUE(h.mProblems.empty()) << h.mProblems.front();
        EXPECT_EQ(h.Board().GetTutorialName(), Wide("play_tutorial_island" + std::to_string(level)));
    }
    // The first guest of the level, arrived and asking for its first station.
    Customer& FirstGuest() {
        EXPECT_TRUE(h.TickUntil([&] { return h.CustomerAt(0) && h.CustomerAt(0)->GetVisual().mBubble; }, 200));
        return *h.CustomerAt(0);
    }
    // A press in the middle of the spot's click rectangle.
    void Click(StationSpot& spot) {
        const SpotDescription& d = *spot.mDescription;
        const int x = int(spot.GetBoardX()) + d.mClickX + d.mClickWidth / 2;
        const int y = int(spot.GetBoardY()) + d.mClickY + d.mClickHeight / 2;
        h.Press(x, y);
        h.Release(x, y);
    }
    void ClickGuest(Customer& guest) {
        StationSpot* spot = guest.GetSpot();
        ASSERT_NE(spot, nullptr);
        h.Press(int(spot->GetBoardX()), int(spot->GetBoardY()) - 30);
        h.Release(int(spot->GetBoardX()), int(spot->GetBoardY()) - 30);
    }
    bool Wishes(Customer& guest, const char16_t* bubble) {
        AnimationWidget* shown = guest.GetVisual().mBubble;
        return guest.GetStateId() == Q::kIdle && shown && shown->GetScript() && shown->GetScript()->mName == bubble;
    }
    void WorkOff() { ASSERT_TRUE(h.TickUntil([&] { return h.Heroine().GetActionCount() == 0; }, 600)); }
    // Carried to a sun lounger, the guest lies down and wishes for its drink.
    void ToLounger(Customer& guest, const char16_t* bubble) {
        h.Carry(guest, 340, 700, 50);
        ASSERT_EQ(guest.GetSpot(), h.SpotNamed("lounge", "chair0"));
        ASSERT_TRUE(h.TickUntil([&] { return Wishes(guest, bubble); }, 300));
    }
    // The guest's drink done, it is carried to the register and rung up at the desk.
    void CheckOut(Customer& guest) {
        ASSERT_TRUE(h.TickUntil([&] { return guest.GetStateId() == Q::kIdle && guest.GetWantPlace() == u"register"; }, 1100));
        ASSERT_TRUE(h.TickUntil([&] { return guest.GetVisual().mBubble != nullptr; }, 20));
        h.Carry(guest, 900, 600, 50);
        ASSERT_EQ(guest.GetSpot(), h.SpotNamed("register", "pay0"));
        h.Press(850, 600);
        h.Release(850, 600);
        ASSERT_TRUE(h.TickUntil([&] { return h.Board().mSatisfiedCustomers == 1; }, 600));
    }
    // The tutorial stands at a wait (1) or has gone past its last one (0).
    int TutorialWait() { return h.Board().GetWaitKind(); }

    ResortHarness h;
};

// The first level's tutorial waits for each of the player's steps in turn, under a note that
// takes no presses.
TEST_F(DemoIslandFamiliesTest, Level1sTutorialFollowsTheFirstGuestFromTheLineToTheRegister) {
    Play(1);
    Widget* note = h.Board().FindNamedWidget(u"note");
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->mMouseVisible);
    EXPECT_EQ(TutorialWait(), PlayResort::kWaitEnterStation);
    Customer& guest = FirstGuest();
    h.Carry(guest, 380, 260, 50);
    ASSERT_EQ(guest.GetSpot(), h.SpotNamed("massage", "table0"));
    EXPECT_EQ(TutorialWait(), PlayResort::kWaitStationActionQueued);
    ASSERT_TRUE(h.TickUntil([&] { return guest.GetVisual().mBubble != nullptr; }, 400));
    ClickGuest(guest);
    EXPECT_EQ(TutorialWait(), PlayResort::kWaitNextCustomerStep);
    ASSERT_TRUE(h.TickUntil([&] { return guest.GetWantPlace() == u"register"; }, 800));
    EXPECT_EQ(TutorialWait(), PlayResort::kWaitEnterStation);
    CheckOut(guest);
    EXPECT_LT(TutorialWait(), int(PlayResort::kWaitDragCustomer)) << "past its last wait";
    EXPECT_EQ(h.Board().mCash, 40 + 20);
}

TEST_F(DemoIslandFamiliesTest, Level4AJuiceForTheGuestOnTheLoungerAndOneInTheBin) {
    Play(4);
    auto* clouds = dynamic_cast<HeartCloud*>(h.FindStation("heartcloud"));
    ASSERT_NE(clouds, nullptr);
    EXPECT_EQ(clouds->mSpot, nullptr) << "the clouds are given from level 6 on";
    Customer& guest = FirstGuest();
    EXPECT_EQ(guest.GetWantPlace(), u"lounge");
    const int waitForLounger = TutorialWait();
    // The juice bar's note comes with her wish for a juice, not while she suns herself.
    h.Carry(guest, 340, 700, 50);
    ASSERT_EQ(guest.GetSpot(), h.SpotNamed("lounge", "chair0"));
    int early = 0;
    ASSERT_TRUE(h.TickUntil([&] {
        if (!Wishes(guest, u"juice_item") && TutorialWait() == PlayResort::kWaitStationActionQueued) ++early;
        return Wishes(guest, u"juice_item");
    }, 300));
    EXPECT_EQ(early, 0) << "ticks asking for a juice before she wished for one";
    EXPECT_TRUE(h.TickUntil([&] { return TutorialWait() == PlayResort::kWaitStationActionQueued; }, 10))
        << "the tutorial moved on to the juice bar as she wished for a juice";
    EXPECT_NE(TutorialWait(), waitForLounger);

    // Two juices from the bar: Mirel's hands are full.
    Click(*h.SpotNamed("juicebar", "bar"));
    Click(*h.SpotNamed("juicebar", "bar"));
    WorkOff();
    ASSERT_TRUE(h.Heroine().mFirstItem && h.Heroine().mSecondItem);
    EXPECT_EQ(h.Heroine().mFirstItem->mItem.mName, u"juice");
    // One for the guest, who sips it.
    ClickGuest(guest);
    ASSERT_TRUE(h.TickUntil([&] { return guest.GetStateId() == Q::kItem; }, 300));
    EXPECT_EQ(h.Board().mCash, 20);
    ASSERT_TRUE(h.TickUntil([&] { return guest.GetVisual().mBody->GetScript()->mName == u"customer_lie_sip"; }, 100));
    // The other in the bin: its lid opens, and the juice costs what it would have earned.
    Click(*h.SpotNamed("bin", "bin"));
    auto* bin = dynamic_cast<Trash*>(h.FindStation("bin"));
    ASSERT_TRUE(h.TickUntil([&] { return bin->mStationAnimation->GetScript()->mName == u"open_trash"; }, 300));
    WorkOff();
    EXPECT_EQ(bin->mStationAnimation->GetScript()->mName, u"close_trash");
    EXPECT_TRUE(h.Heroine().CarriesNothing());
    EXPECT_EQ(h.Board().mCash, 0);
    // The screen says what the bin cost: a loss ("-" before the money) rises from it.
    bool lossShown = false;
    for (Widget* child : h.Board().GetChildren()) {
        auto* bubble = dynamic_cast<AnimationWidget*>(child);
        if (!bubble || !bubble->GetScript() || bubble->GetScript()->mName != u"scoring_bubble") continue;
        const WString reward = bubble->GetVariable(u"reward");
        lossShown |= reward.starts_with(u"-") && reward.ends_with(u"20") && bubble->GetVariable(u"loss") == u"1";
    }
    EXPECT_TRUE(lossShown) << "no loss of 20 shown over the bin";

    CheckOut(guest);
    EXPECT_EQ(h.Board().mCash, 20);
    EXPECT_EQ(h.CountTrace("cash 20"), 2);
    EXPECT_EQ(h.CountTrace("cash 0"), 1);
    EXPECT_EQ(h.CountTrace("satisfied"), 1);
    EXPECT_TRUE(h.mProblems.empty()) << h.mProblems.front();
}

// A double click on the guest while Mirel holds two juices gives two orders; the second finds
// her sipping the first, which takes no item: the second juice stays in Mirel's hands.
TEST_F(DemoIslandFamiliesTest, Level4AJuiceTheGuestCannotTakeStaysInMirelsHands) {
    Play(4);
    Customer& guest = FirstGuest();
    ToLounger(guest, u"juice_item");
    Click(*h.SpotNamed("juicebar", "bar"));
    Click(*h.SpotNamed("juicebar", "bar"));
    WorkOff();
    ASSERT_TRUE(h.Heroine().HasBothHandsFull());
    StationSpot* chair = guest.GetSpot();
    ASSERT_NE(chair, nullptr);
    const int x = int(chair->GetBoardX()), y = int(chair->GetBoardY()) - 30;
    h.mManager->MouseDown(x, y, 1);
    h.mManager->MouseUp(x, y, 1);
    h.mManager->MouseDown(x, y, 2);
    h.mManager->MouseUp(x, y, 2);
    ASSERT_EQ(h.Heroine().GetActionCount(), 2u);
    WorkOff();
    EXPECT_EQ(guest.GetStateId(), Q::kItem);
    EXPECT_EQ(h.Board().mCash, 20) << "one juice drunk";
    EXPECT_TRUE(h.Heroine().IsCarrying(u"juice")) << "the other is still in her hands";
    EXPECT_FALSE(h.Heroine().HasBothHandsFull());
}

TEST_F(DemoIslandFamiliesTest, Level5PipBlendsASmoothieThatMirelServes) {
    Play(5);
    auto* counter = dynamic_cast<VendorStation*>(h.FindStation("smoothies"));
    ASSERT_NE(counter, nullptr);
    ASSERT_EQ(counter->mPrepSpots.size(), 1u);
    ASSERT_EQ(counter->mItemSpots.size(), 2u);
    Customer& guest = FirstGuest();
    ToLounger(guest, u"smoothie_item");

    // Pip walks to his blender and blends; the smoothie lands on the tray nearest to it.
    Click(*counter->mPrepSpots[0]);
    ASSERT_NE(gVendor, nullptr);
    ASSERT_EQ(gVendor->GetActionCount(), 1u);
    VendorItemSpot* tray = counter->mItemSpots[0];
    ASSERT_TRUE(h.TickUntil([&] { return tray->mItemWidget != nullptr; }, 500));
    EXPECT_EQ(tray->mItemWidget->GetScript()->mName, u"smoothie");
    EXPECT_EQ(counter->mItemSpots[1]->mItemWidget, nullptr);
    // Mirel takes it from the tray to the guest.
    Click(*tray);
    WorkOff();
    ASSERT_NE(h.Heroine().mFirstItem, nullptr);
    EXPECT_EQ(h.Heroine().mFirstItem->mItem.mName, u"smoothie");
    EXPECT_EQ(tray->mItemWidget, nullptr);
    ClickGuest(guest);
    ASSERT_TRUE(h.TickUntil([&] { return guest.GetStateId() == Q::kItem; }, 300));
    EXPECT_EQ(h.Board().mCash, 30);
    ASSERT_TRUE(h.TickUntil([&] { return guest.GetVisual().mBody->GetScript()->mName == u"customer_lie_slurp"; }, 100));

    CheckOut(guest);
    EXPECT_EQ(h.CountTrace("cash 30"), 1);
    EXPECT_EQ(h.CountTrace("cash 50"), 1);
    EXPECT_EQ(h.CountTrace("satisfied"), 1);
    EXPECT_TRUE(h.mProblems.empty()) << h.mProblems.front();
}

TEST_F(DemoIslandFamiliesTest, Level6AHeartCloudDraggedOntoAGuestGivesAHeart) {
    Play(6);
    auto* clouds = dynamic_cast<HeartCloud*>(h.FindStation("heartcloud"));
    ASSERT_NE(clouds, nullptr);
    ASSERT_NE(clouds->mSpot, nullptr);
    EXPECT_EQ(clouds->mCloudCount, 3);
    Customer& guest = FirstGuest();
    ToLounger(guest, u"juice_item");
    const int hearts = guest.GetHeartCount();

    // A cloud let go over the sand goes back to the sky.
    h.Press(695, 700);
    h.Tick();
    EXPECT_EQ(clouds->mCloudCount, 2);
    h.DragTo(600, 400);
    h.Tick();
    h.Release(600, 400);
    h.Tick();
    EXPECT_EQ(clouds->mCloudCount, 3);
    // One carried onto the guest gives her a heart and is used up; the tutorial has seen it.
    const int waitForGift = TutorialWait();
    h.Press(695, 700);
    h.Tick();
    h.DragTo(420, 300);
    h.Tick();
    h.DragTo(340, 690);
    h.Tick();
    EXPECT_EQ(h.Board().GetCursorKind(), PlayResort::kCursorRedLargeCloud);
    h.Release(340, 690);
    h.Tick();
    EXPECT_EQ(clouds->mCloudCount, 2);
    EXPECT_EQ(guest.GetHeartCount(), hearts + 1);
    EXPECT_NE(TutorialWait(), waitForGift);
    EXPECT_TRUE(h.mProblems.empty()) << h.mProblems.front();
}

// ---- Whole levels ---------------------------------------------------------------------------------

// A careful player with a mouse, one move at a time: a guest asking for a place is carried to a
// free one, a service or a drink is ordered when Mirel has nothing else to do (a drink fetched
// first: a juice from the bar, a smoothie from a tray, which Pip fills when he is free), the line
// at the register is rung up, a spare drink goes in the bin, and a seated guest short of hearts
// gets a heart cloud (as level 6's lesson asks).
class IslandPlayer {
public:
    explicit IslandPlayer(ResortHarness& harness) : h(harness) {}

    void Move() {
        PlayResort& board = h.Board();
        Merchant& mirel = h.Heroine();
        for (Customer* guest : board.GetCustomers())
            if (Waiting(*guest) && guest->WantsStation() && Carried(*guest)) return;
        GiveCloud();
        if (mirel.GetActionCount() > 0) return;
        // The register's line first: it frees its spots.
        for (Customer* guest : board.GetCustomers())
            if (guest->GetStateId() == Q::kRegister) return Press(850, 600);
        for (Customer* guest : board.GetCustomers()) {
            if (!Waiting(*guest)) continue;
            if (guest->WantsService()) return PressGuest(*guest);
            if (!guest->WantsItem()) continue;
            const WString item = guest->GetWantPlace();
            if (mirel.IsCarrying(item)) return PressGuest(*guest);
            if (mirel.HasBothHandsFull()) return PressSpot("bin", "bin");
            if (item == u"juice") return PressSpot("juicebar", "bar");
            if (FetchSmoothie()) return;
        }
        if (mirel.HasBothHandsFull()) PressSpot("bin", "bin");
    }

private:
    bool Waiting(Customer& guest) const {
        return guest.GetStateId() == Q::kIdle && guest.GetVisual().mBubble && !guest.IsBeingDragged();
    }
    // A guest asking for a place: carried to a free spot of it (the register's line at its
    // counter).
    bool Carried(Customer& guest) {
        const WString place = guest.GetWantPlace();
        if (place == u"spawn") return false;
        for (StationSpot* spot : h.Board().GetCustomerSpots()) {
            if (!spot->IsPlace(place) || spot->IsOccupied() || !spot->mDescription->mCustomerPositions.size()) continue;
            const bool line = place == u"register";
            h.Carry(guest, line ? 900 : int(spot->GetBoardX()), line ? 600 : int(spot->GetBoardY()) - 20, 50);
            return true;
        }
        return false;
    }
    bool FetchSmoothie() {
        auto* counter = dynamic_cast<VendorStation*>(h.FindStation("smoothies"));
        if (!counter) return false;
        for (VendorItemSpot* tray : counter->mItemSpots)
            if (tray->IsItemAvailable()) {
                PressSpot(*tray);
                return true;
            }
        if (gVendor && gVendor->GetActionCount() == 0 && counter->HasFreeItemSpot()) PressSpot(*counter->mPrepSpots[0]);
        return false;
    }
    void GiveCloud() {
        auto* clouds = dynamic_cast<HeartCloud*>(h.FindStation("heartcloud"));
        if (!clouds || !clouds->mSpot || clouds->mCloudCount <= 0) return;
        for (Customer* guest : h.Board().GetCustomers()) {
            StationSpot* spot = guest->GetSpot();
            if (!Waiting(*guest) || !spot || spot->IsPlace(u"spawn") ||
                guest->GetHeartCount() >= guest->GetType().mPatienceMax)
                continue;
            h.Press(695, 700);
            h.Tick();
            h.DragTo(int(spot->GetBoardX()), int(spot->GetBoardY()) - 30);
            h.Tick();
            h.Release(int(spot->GetBoardX()), int(spot->GetBoardY()) - 30);
            ++mCloudsGiven;
            return;
        }
    }
    void Press(int x, int y) {
        h.Press(x, y);
        h.Release(x, y);
    }
    void PressGuest(Customer& guest) {
        StationSpot* spot = guest.GetSpot();
        if (spot) Press(int(spot->GetBoardX()), int(spot->GetBoardY()) - 30);
    }
    void PressSpot(StationSpot& spot) {
        const SpotDescription& d = *spot.mDescription;
        Press(int(spot.GetBoardX()) + d.mClickX + d.mClickWidth / 2, int(spot.GetBoardY()) + d.mClickY + d.mClickHeight / 2);
    }
    void PressSpot(const char* station, const char* spot) {
        if (StationSpot* found = h.SpotNamed(station, spot)) PressSpot(*found);
    }

    ResortHarness& h;

public:
    int mCloudsGiven = 0;
};

class DemoIslandLevelTest : public DemoIslandFamiliesTest, public ::testing::WithParamInterface<int> {};

TEST_P(DemoIslandLevelTest, ACarefulPlayerReachesTheGoalByMouse) {
    const int level = GetParam();
    Play(level);
    h.mTraceOn = false;
    IslandPlayer player(h);
    for (int tick = 0; tick < 30000 && h.mLevelHost.mResults.empty(); ++tick) {
        if (tick % 5 == 0) player.Move();
        h.Tick();
    }
    ASSERT_EQ(h.mLevelHost.mResults.size(), 1u) << "the level ended";
    const LevelResults& results = h.mLevelHost.mResults[0];
    const LevelDescription& record = h.mResort.mLevels.at(size_t(level - 1));
    EXPECT_GE(results.mResult, 1) << "cash " << results.mCash << " and tips " << results.mTips << " against the goal "
                                  << record.mGoal;
    EXPECT_EQ(results.mSatisfiedCustomers, int(record.mSpawns.size()));
    EXPECT_EQ(results.mLostCustomers, 0);
    if (level == 6) {
        EXPECT_GT(player.mCloudsGiven, 0);
    }
    std::printf("level %d: %d served, %d lost, cash %d, tips %d (goal %d, expert %d)\n", level,
                results.mSatisfiedCustomers, results.mLostCustomers, results.mCash, results.mTips, record.mGoal,
                record.mExpertGoal);
}

INSTANTIATE_TEST_SUITE_P(Levels, DemoIslandLevelTest, ::testing::Values(4, 5, 6),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// ---- Names --------------------------------------------------------------------------------------

class DemoIslandNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string problem;
        ASSERT_TRUE(LoadDemoResort(h, u"island", problem)) << problem;
        assets = DemoAssetNames("image|sound|alias");
    }
    void ExpectScript(const WString& name, const std::string& user) {
        if (name.empty()) return;
        EXPECT_TRUE(HasScript(name)) << "no script " << Narrow(name) << " for " << user;
    }
    void ExpectPicture(const WString& name, const std::string& user) {
        EXPECT_TRUE(assets.count(name)) << "no picture " << Narrow(name) << " for " << user;
    }
    static const WString* Attribute(const ScriptCommand& command, const char16_t* key) {
        auto it = command.mAttributes.find(key);
        return it == command.mAttributes.end() ? nullptr : &it->second;
    }

    ResortHarness h;
    std::set<WString> assets;
};

TEST_F(DemoIslandNamesTest, EveryStationLookItemAndEffectHasItsScriptAndPicture) {
    for (const StationDescription& station : h.mResort.mStations) {
        const std::string who = Narrow(station.mName);
        for (const StationLevelDescription& level : station.mLevels) {
            ExpectScript(level.mAnimation, who);
            for (const ScriptCommand& command : level.mMetadata) {
                const auto check = [&](const ScriptCommand& c) {
                    for (const char16_t* key : {u"animation", u"prepare-animation", u"give", u"pickup",
                                                u"checkout", u"board-animation", u"surf-animation"})
                        if (const WString* name = Attribute(c, key)) ExpectScript(*name, who);
                    // An item is carried as its picture; a prepared one lies on its tray as its script.
                    if (const WString* item = Attribute(c, u"item")) ExpectPicture(*item, who);
                    if (const WString* image = Attribute(c, u"image")) {
                        ExpectPicture(*image, who);
                        ExpectScript(*image, who);
                    }
                };
                check(command);
                for (const ScriptCommand& child : command.mChildren) check(child);
            }
        }
        if (station.mType == u"trash") {
            ExpectScript(u"open_trash", who);
            ExpectScript(u"close_trash", who);
        }
        if (station.mType == u"heartcloud")
            for (const char16_t* name : {u"heart_cloud_small", u"heart_cloud_small_blue", u"heart_cloud_bigmamma_store",
                                         u"customer_hover"})
                ExpectScript(name, who);
        if (station.mType == u"item" || station.mType == u"trash" || station.mType == u"vendor") {
            ExpectScript(u"station_spot_hover", who);
            ExpectScript(u"station_spot_leave", who);
        }
    }
}

// Every disaster of the island's levels runs a script of its own (a missing one would end as
// it starts: a dead entry).
TEST_F(DemoIslandNamesTest, EveryDisasterOfTheLevelsHasItsScript) {
    for (size_t level = 0; level < h.mResort.mLevels.size(); ++level)
        for (const SpawnRecord& entry : h.mResort.mLevels[level].mSpawns)
            if (!entry.mIsCustomer) ExpectScript(entry.mDisasterName, "the disaster of level " + std::to_string(level + 1));
}

// A guest wishing for an item shows the bubble its want's type names, and drinks it in the pose
// of the spot where it asked for it.
TEST_F(DemoIslandNamesTest, EveryItemWishHasItsBubbleAndItsDrinkingPose) {
    std::map<WString, WString> activities;  // item -> activity
    for (const StationDescription& station : h.mResort.mStations)
        for (const StationLevelDescription& level : station.mLevels)
            for (const ScriptCommand& command : level.mMetadata) {
                const auto note = [&](const ScriptCommand& c) {
                    const WString* item = Attribute(c, u"item");
                    const WString* activity = Attribute(c, u"activity");
                    if (item && activity) activities[*item] = *activity;
                };
                note(command);
                for (const ScriptCommand& child : command.mChildren) note(child);
            }
    int wishes = 0;
    for (const LevelDescription& level : h.mResort.mLevels)
        for (const SpawnRecord& entry : level.mSpawns) {
            const WString* station = nullptr;
            for (const WantStep& want : entry.mWants) {
                if (want.mType == u"station") station = &want.mName;
                if (want.mType.find(u"item") == WString::npos) continue;
                ++wishes;
                ExpectScript(want.mType, "the wish for " + Narrow(want.mName));
                ASSERT_TRUE(activities.count(want.mName)) << "nothing hands out " << Narrow(want.mName);
                ASSERT_NE(station, nullptr);
                const StationDescription* place = h.mResort.FindStation(*station);
                ASSERT_NE(place, nullptr) << Narrow(*station);
                for (const auto& [name, spot] : place->mSpots)
                    if (!spot.mCustomerPositions.empty() && !spot.mCustomerPositions[0].empty())
                        ExpectScript(u"customer_" + spot.mCustomerPositions[0] + u"_" + activities[want.mName],
                                     Narrow(want.mName) + " at " + Narrow(name));
            }
        }
    EXPECT_GT(wishes, 0);
}

// The pictures the island's families' scripts add by name are in the catalogue.
TEST_F(DemoIslandNamesTest, ThePicturesTheFamiliesScriptsAddAreCatalogued) {
    const std::string text = ReadFile(kDemoProperties + "anims/island_families.xml");
    const std::regex add(R"re(<add image="([^"]+)")re");
    int count = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), add); it != std::sregex_iterator(); ++it, ++count)
        EXPECT_TRUE(assets.count(Wide((*it)[1].str()))) << (*it)[1];
    EXPECT_GT(count, 10);
}

}  // namespace
