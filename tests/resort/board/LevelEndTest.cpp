// The end of a level: when the goals are judged and the level finishes, the result against the
// goal and the expert goal, and what it writes into the player's profile and hands to the
// screen after the level.
#include <gtest/gtest.h>

#include "anim/AnimationWidget.h"
#include "gamedata/ProfileValues.h"
#include "resort/board/Hud.h"
#include "tests/resort/ResortHarness.h"

using namespace resort_test;

namespace {

class LevelEndTest : public ::testing::Test {
protected:
    // The island with `levels` levels of the goals; a second resort when asked.
    void Start(int goal, int expertGoal, int levels = 2, bool secondResort = false, int level = 0) {
        h.BuildIsland();
        h.mResort.mLevels[0].mGoal = goal;
        h.mResort.mLevels[0].mExpertGoal = expertGoal;
        while (int(h.mResort.mLevels.size()) < levels) h.mResort.mLevels.push_back(h.mResort.mLevels[0]);
        h.mResort.mLevels.resize(size_t(levels));
        if (secondResort) {
            ResortDescription next = h.mResort;
            next.mName = u"reef";
            next.mIndex = 1;
            gResortDescriptions[next.mName] = next;
        }
        h.Start(level);
        if (secondResort) gResortOrder = {u"island", u"reef"};
    }
    // The current resort's state is global, so this is only valid once Start has run.
    ResortState& State() { return *gCurrentResortState; }
    // FinishLevel is called directly with the given cash and tips, without running the level's
    // time out.
    void Finish(int cash, int tips = 0) {
        h.Board().mCash = cash;
        h.Board().mTips = tips;
        h.Board().FinishLevel();
    }
    // at(0) checks the index, so it fails when no results were handed over.
    const LevelResults& Results() { return h.mLevelHost.mResults.at(0); }

    ResortHarness h;
};

// ---- The result and the best total --------------------------------------------------------

struct JudgingCase {
    const char* name;
    int goal, expertGoal;
    int cash, tips;
    // LevelRecord is written {state, cash, losses} in the rows; the third number counts failed
    // plays.
    LevelRecord before;  // the level's record before this play
    int result;
    LevelRecord after;
    // What the profile's cash was raised by, starting from zero.
    int profileCash;  // what the profile earned
};

void PrintTo(const JudgingCase& row, std::ostream* os) { *os << row.name; }

// Worked rows: 700 + 100 tips reaches the expert goal of 800, so result 2, record {2, 800}, and
// 800 paid. A replay of 900 over a best of 700 pays only the improvement, 200, while 650 pays
// nothing and keeps 700. A failed replay keeps {2, 850} and raises the failed count from 1 to 2. A
// passing 600 after an expert 850 keeps state 2 and 850. Goals of 0 give state 2 with nothing
// earned.
const JudgingCase kJudgingCases[] = {
    {"BelowTheGoalFailsAndCountsTheLoss", 500, 800, 499, 0, {0, 0}, 0, {0, 0, 1}, 0},
    {"TheGoalPasses", 500, 800, 500, 0, {0, 0}, 1, {1, 500}, 500},
    {"TipsCountTowardsTheExpertGoal", 500, 800, 700, 100, {0, 0}, 2, {2, 800}, 800},
    {"AWorseReplayPaysNothing", 500, 800, 650, 0, {1, 700}, 1, {1, 700}, 0},
    {"ABetterReplayPaysTheImprovement", 500, 800, 900, 0, {1, 700, 2}, 2, {2, 900, 2}, 200},
    {"AFailedReplayKeepsTheOldRecord", 500, 800, 100, 0, {2, 850, 1}, 0, {2, 850, 2}, 0},
    {"AnExpertRecordIsNeverLowered", 500, 800, 600, 0, {2, 850}, 1, {2, 850}, 0},
    {"GoalsOfZeroAreReachedWithNothing", 0, 0, 0, 0, {0, 0}, 2, {2, 0}, 0},
};

class LevelJudgingTest : public LevelEndTest, public ::testing::WithParamInterface<JudgingCase> {};

// One finish gives exactly one result; the result, record and profile cash are then compared
// against the row.
TEST_P(LevelJudgingTest, ResultRecordAndCash) {
    const JudgingCase& c = GetParam();
    Start(c.goal, c.expertGoal);
    State().mLevels[0] = c.before;
    Finish(c.cash, c.tips);
    ASSERT_EQ(h.mLevelHost.mResults.size(), 1u);
    EXPECT_EQ(Results().mResult, c.result);
    EXPECT_EQ(Results().mCash, c.cash);
    EXPECT_EQ(Results().mTips, c.tips);
    EXPECT_EQ(State().mLevels[0], c.after);
    EXPECT_EQ(h.mProgress->mCash, c.profileCash);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelJudgingTest, ::testing::ValuesIn(kJudgingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The best total a replay improves on pays into the profile's cash by the money rule: whatever
// the record and the cash hold, the cash stays within its range and never wraps.
struct ReplayPayCase {
    const char* name;
    // The profile's cash before the replay.
    int32_t profileCash;
    LevelRecord before;
    int32_t paid;  // the profile's cash after a replay that earned 500
};

void PrintTo(const ReplayPayCase& row, std::ostream* os) { *os << row.name; }

class ReplayPayTest : public LevelEndTest, public ::testing::WithParamInterface<ReplayPayCase> {};

// 500 passes the goal of 100 but not the expert goal of 1000; the level's best becomes 500 while
// the profile's cash stays within kMaxMoney.
TEST_P(ReplayPayTest, AReplayPaysItsImprovementWithinTheMoneyRange) {
    const ReplayPayCase& c = GetParam();
    Start(100, 1000);
    h.mProgress->mCash = c.profileCash;
    State().mLevels[0] = c.before;
    Finish(500);
    EXPECT_EQ(h.mProgress->mCash, c.paid);
    EXPECT_EQ(State().mLevels[0].mCash, 500);
}

// In the first row 500 minus INT32_MIN does not fit in int32_t, in the second kMaxMoney plus 400
// lies beyond the bound, in the third INT32_MAX - 10 plus 500 would pass the int limit; each is
// expected to end at kMaxMoney.
INSTANTIATE_TEST_SUITE_P(Cases, ReplayPayTest,
                         ::testing::Values(ReplayPayCase{"ARecordAtTheBottomOfTheIntRange", 0, {1, INT32_MIN}, kMaxMoney},
                                           ReplayPayCase{"CashAtItsBound", kMaxMoney, {1, 100}, kMaxMoney},
                                           ReplayPayCase{"CashNearTheIntLimit", INT32_MAX - 10, {1, 0}, kMaxMoney}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Progress --------------------------------------------------------------------------------

TEST_F(LevelEndTest, PassingTheNewestLevelOpensTheNextWithItsExpansions) {
    // The expansions are set on the island's description after Start, and are expected in the
    // resort state once level 1 opens, with a fresh {0, 0} record and the profile's max and
    // current level at 1.
    Start(100, 200, 3);
    ExpansionDescription offer;
    offer.mMinigame = u"island_catch";
    gResortDescriptions[u"island"].mLevels[1].mExpansions = {offer};
    Finish(150);
    EXPECT_TRUE(Results().mNewLevel);
    EXPECT_EQ(State().mLevels.size(), 2u);
    EXPECT_EQ(State().mLevels[1], (LevelRecord{0, 0}));
    EXPECT_EQ(h.mProgress->mMaxLevel, 1);
    EXPECT_EQ(h.mProgress->mCurrentLevel, 1);
    EXPECT_EQ(State().mExpansions, std::vector<ExpansionDescription>{offer});
}

// 50 is below the goal of 100, so no record is added for level 1.
TEST_F(LevelEndTest, FailingOpensNothing) {
    Start(100, 200, 3);
    Finish(50);
    EXPECT_FALSE(Results().mNewLevel);
    EXPECT_EQ(State().mLevels.size(), 1u);
    EXPECT_EQ(h.mProgress->mMaxLevel, 0);
}

// With max level already 1 and two records, passing level 0 adds no record and leaves the max
// level at 1.
TEST_F(LevelEndTest, ReplayingAnEarlierLevelOpensNothing) {
    Start(100, 200, 3, false, 0);
    h.mProgress->mMaxLevel = 1;
    State().mLevels.resize(2);
    Finish(150);
    EXPECT_FALSE(Results().mNewLevel);
    EXPECT_EQ(State().mLevels.size(), 2u);
    EXPECT_EQ(h.mProgress->mMaxLevel, 1);
}

// A one-level island passed with reef next in the order: the profile's max and current resort move
// to reef, its max level goes back to 0, reef gets a resort state, and no outro plays.
TEST_F(LevelEndTest, TheLastLevelOfAResortUnlocksTheNextResort) {
    Start(100, 200, 1, true);
    Finish(150);
    EXPECT_TRUE(Results().mNewLevel);
    EXPECT_EQ(h.mProgress->mMaxResort, u"reef");
    EXPECT_EQ(h.mProgress->mCurrentResort, u"reef");
    EXPECT_EQ(h.mProgress->mMaxLevel, 0);
    EXPECT_TRUE(PlayerProfile::HasResortState(*h.mProgress, u"reef"));
    EXPECT_EQ(h.mLevelHost.mOutros, 0);
}

// Without a next resort, passing the only level plays the outro instead of handing over results
// and marks the game finished; 150 reaches the goal but not 200, so the record's state is 1.
TEST_F(LevelEndTest, TheLastLevelOfTheGameShowsTheOutroOnce) {
    Start(100, 200, 1);
    Finish(150);
    EXPECT_EQ(h.mLevelHost.mOutros, 1);
    EXPECT_TRUE(h.mLevelHost.mResults.empty());
    EXPECT_TRUE(h.mProgress->mGameFinished);
    EXPECT_EQ(State().mLevels[0].mState, 1);

    // Played again in the same run: the results, and the level counts as nothing new.
    h.NewBoard();
    Finish(150);
    EXPECT_EQ(h.mLevelHost.mOutros, 1);
    ASSERT_EQ(h.mLevelHost.mResults.size(), 1u);
    EXPECT_FALSE(Results().mNewLevel);
}

// Passing removes the expansion at index 0, leaving match, resets the index to -1 and clears the
// granted items.
TEST_F(LevelEndTest, ThePassedLevelUsesUpItsExpansionAndKeepsItsItems) {
    Start(100, 200, 3);
    ExpansionDescription first, second;
    first.mMinigame = u"catch";
    second.mMinigame = u"match";
    State().mExpansions = {first, second};
    State().mExpansionIndex = 0;
    State().mGrantedItems.push_back(ExpansionItem{u"", u"station", u"massage", 0, 0});
    Finish(150);
    EXPECT_EQ(State().mExpansionIndex, -1);
    EXPECT_TRUE(State().mGrantedItems.empty());
    ASSERT_EQ(State().mExpansions.size(), 1u);
    EXPECT_EQ(State().mExpansions[0].mMinigame, u"match");
}

// ApplyExpansion raises the massage station to level 1; failing lowers it to -1, clears the index
// and items, and leaves the offer in place.
TEST_F(LevelEndTest, AFailedLevelTakesTheGrantedItemsBack) {
    Start(100, 200, 3);
    ExpansionDescription offer;
    ExpansionData data;
    data.mType = u"station";
    data.mName = u"massage";
    offer.mData = {data};
    State().mExpansions = {offer};
    State().ApplyExpansion(0, 1);
    ASSERT_EQ(State().GetStationLevel(u"massage"), 1);
    Finish(50);
    EXPECT_EQ(Results().mResult, 0);
    EXPECT_EQ(State().mExpansionIndex, -1);
    EXPECT_TRUE(State().mGrantedItems.empty());
    EXPECT_EQ(State().GetStationLevel(u"massage"), -1) << "taken back below its first level";
    EXPECT_EQ(State().mExpansions.size(), 1u) << "still on offer";
}

// The board picks play_tutorial_island1 because its script is loaded and unseen; passing adds it
// and the pending shop_tutorial to the profile's seen tutorials.
TEST_F(LevelEndTest, APassedLevelMarksItsTutorialsSeen) {
    h.LoadScripts(R"(<animation name="play_tutorial_island1"><pause time="5"/></animation>)");
    Start(100, 200);
    EXPECT_EQ(h.Board().GetTutorialName(), u"play_tutorial_island1");
    h.mProgress->mPendingTutorial = u"shop_tutorial";
    Finish(150);
    EXPECT_EQ(h.mProgress->mTutorials, (std::set<WString, std::less<>>{u"play_tutorial_island1", u"shop_tutorial"}));
}

TEST_F(LevelEndTest, AFailedLevelShowsItsTutorialAgain) {
    h.LoadScripts(R"(<animation name="play_tutorial_island1"><pause time="5"/></animation>)");
    Start(100, 200);
    Finish(50);
    EXPECT_TRUE(h.mProgress->mTutorials.empty());
}

// Once the tutorial is seen, the next board plays none and its own script has an empty name.
TEST_F(LevelEndTest, ASeenTutorialIsNotPlayedAgain) {
    h.LoadScripts(R"(<animation name="play_tutorial_island1"><pause time="5"/></animation>)");
    Start(100, 200);
    h.mProgress->mTutorials.insert(u"play_tutorial_island1");
    h.NewBoard();
    EXPECT_TRUE(h.Board().GetTutorialName().empty());
    EXPECT_EQ(h.Board().GetScript()->mName, u"");
}

// 250 reaches the expert goal of 200, counting one expert complete; of the two wallpapers, set to
// 1 and 2, only wallpaper 1 is expected unlocked, and both the profile and the results flag a new
// wallpaper.
TEST_F(LevelEndTest, ExpertResultsUnlockWallpapersByTheirCounts) {
    gConstants.Set(u"wallpaper_total", 2);
    gConstants.Set(u"wallpaper1", 1);
    gConstants.Set(u"wallpaper2", 2);
    Start(100, 200, 3);
    Finish(250);
    EXPECT_EQ(h.mProgress->mExpertCompletes, 1);
    EXPECT_EQ(h.mProgress->mWallpapers, std::set<int32_t>{1});
    EXPECT_TRUE(h.mProgress->mNewWallpaper);
    EXPECT_TRUE(Results().mNewWallpaper);
}

// The record is already at state 2, so a second expert result adds no expert complete and unlocks
// no wallpaper.
TEST_F(LevelEndTest, AnExpertReplayCountsNoSecondExpertComplete) {
    gConstants.Set(u"wallpaper_total", 1);
    gConstants.Set(u"wallpaper1", 1);
    Start(100, 200, 3);
    State().mLevels[0] = {2, 300};
    h.mProgress->mExpertCompletes = 0;
    Finish(250);
    EXPECT_EQ(h.mProgress->mExpertCompletes, 0);
    EXPECT_TRUE(h.mProgress->mWallpapers.empty());
    EXPECT_FALSE(Results().mNewWallpaper);
}

TEST_F(LevelEndTest, ResultsCarryTheCountsOfTheLevel) {
    Start(100, 200, 3);
    h.Board().mSatisfiedCustomers = 4;
    h.Board().mLostCustomers = 2;
    Finish(120, 30);
    EXPECT_EQ(Results().mLevelIndex, 0);
    EXPECT_EQ(Results().mSatisfiedCustomers, 4);
    EXPECT_EQ(Results().mLostCustomers, 2);
    EXPECT_EQ(Results().mCash, 120);
    EXPECT_EQ(Results().mTips, 30);
}

// ---- Once per level --------------------------------------------------------------------------

TEST_F(LevelEndTest, FinishLevelRunsOncePerLevel) {
    Start(100, 200, 3);
    Finish(150);
    Finish(400);  // a second typed code
    ASSERT_EQ(h.mLevelHost.mResults.size(), 1u);
    EXPECT_EQ(h.mProgress->mCash, 150);
    EXPECT_EQ(State().mLevels.size(), 2u) << "the next level opened once";
    EXPECT_EQ(h.mProgress->mMaxLevel, 1);
}

// After the typed finish, the tick count is set to the level's length and the merchant marked
// done, so the five ticks could otherwise judge and finish again; no second result and no end call
// to the merchant are expected.
TEST_F(LevelEndTest, LateTicksAfterATypedFinishNeitherJudgeNorFinishAgain) {
    FakeActor merchant;
    h.mMerchant = &merchant;
    Start(100, 200, 3);
    h.Board().mCash = 150;
    h.Board().FinishLevel();  // "gonspira" typed while the level runs
    h.Board().mTickCount = h.Board().GetLevel()->mLength;
    merchant.mDone = true;
    h.Tick(5);
    EXPECT_EQ(h.mLevelHost.mResults.size(), 1u);
    EXPECT_TRUE(merchant.mEnds.empty());
}

// ---- The loop --------------------------------------------------------------------------------

TEST_F(LevelEndTest, TheTimeIsUpAfterTheLengthThenThePersonsFinishTheLevel) {
    FakeActor merchant, vendor;
    h.mMerchant = &merchant;
    h.mVendor = &vendor;
    h.BuildIsland();
    h.mResort.mLevels[0].mLength = 100;
    h.mResort.mLevels.push_back(h.mResort.mLevels[0]);
    h.Start();
    h.Board().mCash = 150;
    h.Tick(100);
    EXPECT_TRUE(merchant.mEnds.empty());
    h.Tick();
    EXPECT_EQ(merchant.mEnds, std::vector<bool>{true});
    EXPECT_EQ(vendor.mEnds, std::vector<bool>{true});
    EXPECT_TRUE(h.Board().mLevelEnded);
    merchant.mDone = true;
    h.Tick(10);
    EXPECT_TRUE(h.mLevelHost.mResults.empty()) << "the vendor is not done yet";
    vendor.mDone = true;
    h.Tick();
    EXPECT_EQ(h.mLevelHost.mResults.size(), 1u);
    EXPECT_EQ(merchant.mEnds.size(), 1u) << "judged once";
}

// Without persons there is nothing to wait for: the level is judged on tick 101 and its results
// come the next tick; no cash gives result 0.
TEST_F(LevelEndTest, WithoutPersonsTheLevelFinishesTheTickAfterTheJudging) {
    h.mWithoutPersons = true;
    h.BuildIsland();
    h.mResort.mLevels[0].mLength = 100;
    h.Start();
    h.Tick(101);
    EXPECT_TRUE(h.Board().mLevelEnded);
    EXPECT_TRUE(h.mLevelHost.mResults.empty());
    h.Tick();
    ASSERT_EQ(h.mLevelHost.mResults.size(), 1u);
    EXPECT_EQ(Results().mResult, 0);
}

// A customer still on the board keeps the level from ending long past its length of 50; once it is
// removed, two ticks bring the results.
TEST_F(LevelEndTest, TheLevelWaitsForItsLastCustomerToLeave) {
    h.mWithoutPersons = true;
    h.BuildIsland();
    h.mResort.mLevels[0].mLength = 50;
    h.AddCustomer(1, "guest", {"spawn", "massage", "bronze/service", "register"});
    h.Start();
    h.Tick(200);
    EXPECT_EQ(h.Board().GetCustomers().size(), 1u);
    EXPECT_FALSE(h.Board().mLevelEnded);
    h.CustomerAt(0)->RemoveFromParent();
    h.Tick(2);
    EXPECT_EQ(h.mLevelHost.mResults.size(), 1u);
}

// With the timer disabled the tick count stays at 0, so the level's length of 10 is never reached.
TEST_F(LevelEndTest, TheTimerSwitchFreezesTheEnd) {
    h.BuildIsland();
    h.mResort.mLevels[0].mLength = 10;
    h.Start();
    h.Board().SetFeatureDisabled(u"timer", true);
    h.Tick(50);
    EXPECT_EQ(h.Board().mTickCount, 0);
    EXPECT_FALSE(h.Board().mLevelEnded);
}

// Music {7, 8} at level index 1 plays 8; the board's timer shows level-number 1 and time 3000 with
// priority -1, the backdrop reports to the board, the hud's label reads 1-2, and the walk grid has
// routes.
TEST_F(LevelEndTest, TheLevelStartsItsMusicTimerBackdropAndHud) {
    h.BuildIsland();
    h.mResort.mMusic = {7, 8};
    h.mResort.mLevels.push_back(h.mResort.mLevels[0]);
    h.Start(1);
    EXPECT_EQ(h.mLevelHost.mMusic, std::vector<int>{8});
    ASSERT_NE(h.Board().GetTimerWidget(), nullptr);
    EXPECT_EQ(h.Board().GetTimerWidget()->GetVariable(u"level-number"), u"1");
    EXPECT_EQ(h.Board().GetTimerWidget()->GetVariable(u"level-time"), u"3000");
    EXPECT_EQ(h.Board().GetTimerWidget()->mPriority, -1);
    ASSERT_NE(h.Board().GetBackdrop(), nullptr);
    EXPECT_EQ(h.Board().GetBackdrop()->GetAnimationListener(), &h.Board());
    ASSERT_NE(h.Board().GetHud(), nullptr);
    EXPECT_EQ(h.Board().GetHud()->GetVariable(u"current-level"), u"1-2");
    EXPECT_TRUE(h.Board().GetWalkGrid().HasRoutes());
}

}  // namespace
