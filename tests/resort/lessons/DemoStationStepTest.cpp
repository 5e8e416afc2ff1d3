// A lesson's station step is an order that did something on the board: every station and spot of
// the demo's resorts (every station built) pressed while a lesson waits for that station, on a
// board where nobody sits at a station, meets the wait exactly when the order changed something
// (what Mirel carries, Pip's trays, the lights). A spot whose order did something is pressed
// once more (the bin with her hands full, then empty); the fuse box once more with the lights out.
#include <gtest/gtest.h>

#include <memory>

#include "anim/Script.h"
#include "gamedata/LevelDescription.h"
#include "gamedata/StationDescription.h"
#include "resort/heroine/Merchant.h"
#include "resort/heroine/Vendor.h"
#include "resort/lessons/OutOfHeartsGuide.h"
#include "resort/lessons/StationLesson.h"
#include "resort/stations/vendor/VendorItemSpot.h"
#include "tests/resort/DemoResort.h"

using namespace resort_test;

namespace station_step {

// What an order can change on a board with nobody at its stations.
struct BoardState {
    bool firstHand = false, secondHand = false;
    int traysFull = 0;
    int lightsOut = 0;
    bool operator==(const BoardState&) const = default;
};

class DemoStationStepTest : public ::testing::TestWithParam<const char16_t*> {
protected:
    void SetUp() override {
        std::string problem;
        ASSERT_TRUE(LoadDemoResort(h, GetParam(), problem)) << problem;
        UseTheGameScreen(h);
        for (const StationDescription& station : h.mResort.mStations) {
            if (!station.mStartWith) h.mStationLevels[Narrow(station.mName)] = 0;
            mLessonsSeen.push_back(StationLesson::TutorialName(station.mName));
        }
        h.Publish(0);
        // No lesson of the game's own holds the day or speaks.
        for (const WString& lesson : mLessonsSeen) h.mProgress->mTutorials.insert(lesson);
        h.mProgress->mTutorials.insert(u"play_tutorial_" + WString(GetParam()) + u"1");
        h.mProgress->mTutorials.insert(OutOfHeartsGuide::kLessonName);
        h.mProgress->mTutorials.insert(OutOfHeartsGuide::kRideLessonName);
        h.NewBoard();
        PlayResort& board = h.Board();
        // One guest in the line, so the lesson's station waits stand (somebody is left to serve).
        ASSERT_TRUE(board.mSpawnTable);
        for (size_t i = 0; i < board.mSpawnTable->size() && board.GetCustomers().empty(); ++i)
            if ((*board.mSpawnTable)[i].mIsCustomer) {
                board.mNextSpawnIndex = int(i);
                board.SpawnNext();
            }
        ASSERT_FALSE(board.GetCustomers().empty());
        h.Tick(5);
    }

    BoardState State() {
        BoardState state;
        if (gMerchant) {
            state.firstHand = gMerchant->mFirstItem != nullptr;
            state.secondHand = gMerchant->mSecondItem != nullptr;
        }
        for (Station* station : h.Board().mStations) {
            state.lightsOut += station->IsBlackoutOn() ? 1 : 0;
            for (StationSpot* spot : station->mSpots)
                if (auto* tray = dynamic_cast<VendorItemSpot*>(spot); tray && tray->IsItemReady()) ++state.traysFull;
        }
        return state;
    }

    // A lesson that waits for an order at the station, the spot pressed, and the orders given run
    // to their end: whether the order met the wait and whether it changed the board.
    void Press(Station& station, StationSpot& spot, bool& met, bool& acted) {
        PlayResort& board = h.Board();
        auto probe = std::make_shared<Script>();
        probe->mName = u"station_step_probe";
        probe->mCommands = {ScriptCommand(u"wait-for-station-action-queued", {{u"station", station.GetName()}})};
        gScriptMap.Set(probe->mName, probe);
        // The clock and the hearts stand still: nothing comes meanwhile.
        board.SetFeatureDisabled(u"timer", true);
        board.SetFeatureDisabled(u"heart-timer", true);
        board.mTutorialName = probe->mName;
        ASSERT_TRUE(board.PlayScriptByName(probe->mName));
        h.Tick();
        ASSERT_EQ(board.GetWaitKind(), PlayResort::kWaitStationActionQueued);
        const BoardState before = State();
        spot.QueueStationAction();
        ASSERT_TRUE(h.TickUntil(
            [&] { return (!gMerchant || !gMerchant->GetActionCount()) && (!gVendor || !gVendor->GetActionCount()); },
            3000))
            << "the order never ended";
        h.Tick(2);
        met = board.IsScriptFinished();
        acted = !(State() == before);
        if (!met) board.StopScript();
    }

    // Every spot a press sends somebody to, of every station: pressed again while its order does
    // something, twice at most (the bar gives a second drink, the bin then has nothing to take).
    template <class Filter>
    void PressEverySpot(Filter filter) {
        const std::vector<Station*> stations = h.Board().mStations;
        for (Station* station : stations) {
            if (!filter(*station)) continue;
            const std::vector<StationSpot*> spots = station->mSpots;
            for (StationSpot* spot : spots) {
                const SpotDescription& d = *spot->mDescription;
                if (d.mWalkToX == 0 && d.mWalkToY == 0) continue;
                for (int press = 0; press < 2; ++press) {
                    bool met = false, acted = false;
                    Press(*station, *spot, met, acted);
                    if (HasFatalFailure()) return;
                    EXPECT_EQ(met, acted) << Narrow(station->GetName()) << "/" << Narrow(spot->GetName())
                                          << (acted ? ": an order that did something was no step"
                                                    : ": an order that did nothing was a step");
                    ++mPressed;
                    if (!acted) break;
                }
            }
        }
    }

    ResortHarness h;
    std::vector<WString> mLessonsSeen;
    int mPressed = 0;
};

TEST_P(DemoStationStepTest, AnOrderIsAStepExactlyWhenItDidSomething) {
    PressEverySpot([](const Station&) { return true; });
    EXPECT_GT(mPressed, 3);
    // The lights out: the fuse box brings them back.
    bool blackout = false;
    for (Station* station : h.Board().mStations) {
        station->StartBlackout();
        blackout = blackout || station->IsBlackoutOn();
    }
    if (!blackout) return;
    PressEverySpot([](const Station& station) { return station.IsBlackoutOn(); });
    for (Station* station : h.Board().mStations) EXPECT_FALSE(station->IsBlackoutOn()) << Narrow(station->GetName());
    ASSERT_TRUE(h.mProblems.empty()) << h.mProblems.front();
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoStationStepTest, ::testing::Values(u"island", u"slopes", u"lagoon"),
                         [](const ::testing::TestParamInfo<const char16_t*>& info) { return Narrow(info.param); });

}  // namespace station_step
