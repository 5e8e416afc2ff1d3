// A lesson seen is never shown again, whatever road the player takes: each of the demo's level
// lessons played by mouse to its end, then the level played again at once (the pause menu's
// restart, the results' "Again", the map), or after it was lost: the board starts without it.
#include <gtest/gtest.h>

#include <string>

#include "core/StrFormat.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ResortState.h"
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

}  // namespace
