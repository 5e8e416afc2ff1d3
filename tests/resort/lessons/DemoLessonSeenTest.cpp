// A lesson seen is never shown again, whatever road the player takes: each of the demo's level
// lessons played by mouse to its end, then the level played again at once (the pause menu's
// restart, the results' "Again", the map), or after it was lost: the board starts without it.
// And a lesson is seen only once seen through: every lesson of the demo's data shown and left (a
// restart, a lost level with its steps passed over) comes again.
#include <gtest/gtest.h>

#include <string>

#include "anim/AnimationWidget.h"
#include "core/StrFormat.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ResortState.h"
#include "gamedata/StationDescription.h"
#include "resort/lessons/OutOfHeartsGuide.h"
#include "resort/heroine/Merchant.h"
#include "resort/heroine/Vendor.h"
#include "resort/lessons/StationLesson.h"
#include "resort/stations/spawn/SpawnStation.h"
#include "resort/stations/vendor/VendorItemSpot.h"
#include "resort/stations/vendor/VendorPrepSpot.h"
#include "tests/resort/DemoLessons.h"
#include "tests/resort/DemoResort.h"

using namespace resort_test;

namespace {

struct Road {
    const char* name;
    // From the board whose lesson has just ended to the next board of the same level.
    std::function<void(ResortHarness&)> take;
};

const Road kRoads[] = {
    {"PlayedAgain", [](ResortHarness& h) { h.NewBoard(); }},
    {"AfterALoss",
     [](ResortHarness& h) {
         h.Board().mCash = 0;
         h.Board().FinishLevel();
         ASSERT_FALSE(h.mLevelHost.mResults.empty());
         EXPECT_EQ(h.mLevelHost.mResults.back().mResult, 0);
         h.NewBoard();
     }},
};

void PrintTo(const Road& road, std::ostream* os) { *os << road.name; }

class DemoLessonSeenTest : public ::testing::TestWithParam<Road> {};

TEST_P(DemoLessonSeenTest, ALessonPlayedToItsEndIsNotShownAgain) {
    int lessons = 0;
    for (const DemoLesson& lesson : kDemoLessons) {
        if (lesson.lesson) continue;  // the board's own notes: seen once shown
        SCOPED_TRACE(lesson.name);
        ResortHarness h;
        std::string problem;
        ASSERT_TRUE(LoadDemoResort(h, lesson.resort, problem)) << problem;
        UseTheGameScreen(h);
        h.Publish(lesson.level - 1);
        PlayerProfile::GetResortState(*h.mProgress, lesson.resort).mLevels.assign(size_t(lesson.level), LevelRecord{1, 0});
        h.mProgress->mCurrentLevel = lesson.level - 1;
        h.mProgress->mMaxLevel = lesson.level - 1;
        h.NewBoard();
        const WString name = StrFormat(u"play_tutorial_%s%d", lesson.resort, lesson.level);
        ASSERT_EQ(h.Board().GetTutorialName(), name);
        h.Tick(400);
        for (const auto& step : lesson.steps) {
            step(h);
            h.Tick(500);
        }
        ASSERT_TRUE(h.TickUntil([&] { return h.Board().IsScriptFinished(); }, 3000))
            << "the lesson ran to its end; it waits on " << h.Board().GetWaitKind();
        h.Tick();
        GetParam().take(h);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(h.Board().GetTutorialName().empty()) << "the lesson came again";
        EXPECT_FALSE(h.Board().IsTutorialRunning());
        ++lessons;
    }
    EXPECT_EQ(lessons, 10);
}

INSTANTIATE_TEST_SUITE_P(Roads, DemoLessonSeenTest, ::testing::ValuesIn(kRoads),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The rule, over every lesson the demo's data has -------------------------------------------
// A lesson is saved as seen only once the player saw it through: its steps done, or the level it
// showed in passed. One shown and left (the level restarted in the middle, or lost with its steps
// passed over) comes again.

class DemoLessonRuleTest : public ::testing::TestWithParam<const char16_t*> {
protected:
    void SetUp() override {
        std::string problem;
        ASSERT_TRUE(LoadDemoResort(h, GetParam(), problem)) << problem;
        UseTheGameScreen(h);
        for (const StationDescription& station : h.mResort.mStations)
            if (!station.mStartWith) h.mStationLevels[Narrow(station.mName)] = 0;
    }
    // A player who passed the levels before this one (0-based) and sees it for the first time.
    void Open(int level) {
        h.Publish(level);
        h.mProgress->mMaxResort = GetParam();
        h.mProgress->mMaxLevel = level;
        std::vector<LevelRecord>& records = PlayerProfile::GetResortState(*h.mProgress, GetParam()).mLevels;
        records.assign(size_t(level) + 1, LevelRecord{1, 0});
        records.back() = LevelRecord{0, 0};
    }
    bool Seen(const WString& lesson) const { return h.mProgress->mTutorials.count(lesson) > 0; }
    // Nobody left on the board and nobody to come: every step still asked for can no longer be
    // taken, and the lesson passes it over, to its end or to a step that holds nothing. A step
    // that can always be taken (a cloud from the sky, a smoothie from Pip's tray) is taken. The
    // clock is set back so that the level does not end meanwhile.
    void PassOverItsSteps() {
        PlayResort& board = h.Board();
        if (board.mSpawnTable) board.mNextSpawnIndex = int(board.mSpawnTable->size());
        const std::vector<Customer*> guests = board.GetCustomers();
        for (Customer* guest : guests) guest->RemoveFromParent();
        board.mTickCount = 0;
        h.TickUntil([&] {
            const bool idle = (!gMerchant || !gMerchant->GetActionCount()) && (!gVendor || !gVendor->GetActionCount());
            if (board.GetWaitKind() == PlayResort::kWaitHeartPickup) TakeACloud();
            if (board.GetWaitKind() == PlayResort::kWaitItemPickedUp && idle) TakeAnItem();
            return board.IsScriptFinished();
        }, 3000);
        ASSERT_FALSE(board.IsLessonHolding()) << "the lesson holds the day at " << board.GetWaitKind();
        ASSERT_FALSE(board.IsLevelFinished());
        h.Tick();
    }
    // Pip sent to prepare an item, then Mirel to take it from his tray once it is there.
    void TakeAnItem() {
        for (Station* station : h.Board().mStations)
            for (StationSpot* spot : station->mSpots) {
                auto* tray = dynamic_cast<VendorItemSpot*>(spot);
                if (tray && tray->IsItemReady()) return tray->QueueStationAction();
            }
        for (Station* station : h.Board().mStations)
            for (StationSpot* spot : station->mSpots)
                if (dynamic_cast<VendorPrepSpot*>(spot)) return spot->QueueStationAction();
    }
    void TakeACloud() {
        StationSpot* cloud = h.SpotNamed("heartcloud", "");
        ASSERT_NE(cloud, nullptr);
        int x = 0, y = 0;
        OutOfHeartsGuide::TargetPoint(*cloud, x, y);
        h.mManager->MouseMove(x, y);
        h.Press(x, y);
        h.Tick();
        h.DragTo(500, 120);
        h.Release(500, 120);
    }
    // The level ends, short of its goal or at it (the last level of the resort passed opens the
    // outro instead of the results).
    void Finish(bool passed) {
        PlayResort& board = h.Board();
        board.mCash = passed && board.GetLevel() ? board.GetLevel()->mGoal : 0;
        board.mTips = 0;
        const size_t results = h.mLevelHost.mResults.size();
        const int outros = h.mLevelHost.mOutros;
        board.FinishLevel();
        if (passed && h.mLevelHost.mOutros > outros) return;
        ASSERT_EQ(h.mLevelHost.mResults.size(), results + 1);
        ASSERT_EQ(h.mLevelHost.mResults.back().mResult, passed ? 1 : 0);
    }

    ResortHarness h;
};

TEST_P(DemoLessonRuleTest, ALevelLessonIsSeenOnlyOnceSeenThrough) {
    int lessons = 0;
    for (size_t level = 0; level < h.mResort.mLevels.size(); ++level) {
        const WString lesson = StrFormat(u"play_tutorial_%s%d", GetParam(), int(level) + 1);
        if (!HasScript(lesson)) continue;
        SCOPED_TRACE(Narrow(lesson));
        ++lessons;
        Open(int(level));
        h.NewBoard();
        ASSERT_EQ(h.Board().GetTutorialName(), lesson);
        h.Tick(50);
        // Restarted in the middle: it comes again.
        h.NewBoard();
        ASSERT_EQ(h.Board().GetTutorialName(), lesson) << "restarted in the middle, the lesson did not come again";
        h.Tick(50);
        PassOverItsSteps();
        if (HasFatalFailure()) return;
        EXPECT_FALSE(Seen(lesson)) << "seen with its steps passed over";
        Finish(false);
        if (HasFatalFailure()) return;
        EXPECT_FALSE(Seen(lesson)) << "seen once the level was lost";
        h.NewBoard();
        ASSERT_EQ(h.Board().GetTutorialName(), lesson) << "the level lost, the lesson did not come again";
        h.Tick(50);
        PassOverItsSteps();
        if (HasFatalFailure()) return;
        Finish(true);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(Seen(lesson)) << "not seen once the level was passed";
        h.mProgress->mCurrentLevel = int(level);
        h.NewBoard();
        EXPECT_TRUE(h.Board().GetTutorialName().empty()) << "the lesson came again after the level was passed";
    }
    EXPECT_GT(lessons, 0);
}

// A station's first lesson: the first level whose guests wish for the station, its other
// lessons seen; shown, left by a restart or a lost level, it comes again; her step done (she is put
// on the station) it is seen.
TEST_P(DemoLessonRuleTest, AStationLessonIsSeenOnlyOnceSeenThrough) {
    int lessons = 0;
    for (const StationDescription& description : h.mResort.mStations) {
        if (!HasScript(WString(GetParam()) + u"_lesson_" + description.mName)) continue;
        const WString lesson = StationLesson::TutorialName(description.mName);
        SCOPED_TRACE(Narrow(lesson));
        ++lessons;
        // The first level with a guest who wishes for it.
        int level = -1;
        for (size_t i = 0; i < h.mResort.mLevels.size() && level < 0; ++i) {
            Open(int(i));
            h.NewBoard();
            Station* station = h.Board().FindStation(description.mName);
            ASSERT_NE(station, nullptr);
            for (const SpawnRecord& entry : h.mResort.mLevels[i].mSpawns)
                for (const WantStep& want : entry.mWants)
                    for (StationSpot* spot : station->mCustomerSpots)
                        if (spot->IsPlace(want.mName)) level = int(i);
        }
        ASSERT_GE(level, 0) << "no guest wishes for the station";
        Open(level);
        for (size_t i = 0; i < h.mResort.mLevels.size(); ++i)
            h.mProgress->mTutorials.insert(StrFormat(u"play_tutorial_%s%d", GetParam(), int(i) + 1));
        h.mProgress->mTutorials.insert(OutOfHeartsGuide::kLessonName);
        h.mProgress->mTutorials.insert(OutOfHeartsGuide::kRideLessonName);
        auto shows = [&] {
            const StationLesson& note = h.Board().GetStationLesson();
            return h.TickUntil([&] { return note.IsHolding(); }, 6000);
        };
        h.NewBoard();
        ASSERT_TRUE(shows()) << "the lesson never showed";
        EXPECT_FALSE(Seen(lesson)) << "seen as soon as it showed";
        h.NewBoard();
        ASSERT_TRUE(shows()) << "restarted in the middle, the lesson did not come again";
        Finish(false);
        if (HasFatalFailure()) return;
        EXPECT_FALSE(Seen(lesson)) << "seen once the level was lost";
        h.NewBoard();
        ASSERT_TRUE(shows()) << "the level lost, the lesson did not come again";
        // Her step: put on the station where the arrow points.
        const AnimationWidget* arrow = h.Board().GetStationLesson().GetArrow();
        ASSERT_NE(arrow, nullptr);
        // The guest in the line who wishes for it.
        Customer* learner = nullptr;
        for (Customer* guest : h.Board().GetCustomers())
            for (StationSpot* spot : h.Board().FindStation(description.mName)->mCustomerSpots)
                if (guest->GetSpot() && guest->GetSpot()->mStation == h.Board().mSpawnStation &&
                    spot->IsPlace(guest->GetWantPlace()))
                    learner = guest;
        ASSERT_NE(learner, nullptr);
        h.Carry(*learner, int(arrow->mX), int(arrow->mY), 50);
        h.Tick(2);
        ASSERT_TRUE(learner->GetSpot() && learner->GetSpot()->mStation->GetName() == description.mName);
        EXPECT_TRUE(Seen(lesson)) << "not seen with her step done";
        h.NewBoard();
        h.Tick(2000);
        EXPECT_EQ(h.Board().GetStationLesson().GetNote(), nullptr) << "the lesson came again after it was seen";
    }
    if (lessons == 0) GTEST_SKIP() << "no station of the resort has a lesson of its own";
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoLessonRuleTest, ::testing::Values(u"island", u"slopes", u"lagoon"),
                         [](const ::testing::TestParamInfo<const char16_t*>& info) { return Narrow(info.param); });

}  // namespace
