// The main loop against the fake clock: ticks, draws, pacing, loading, device loss, safe
// deletion and shutdown requests.
#include <algorithm>

#include "AppTestUtil.h"
#include "platform/SoftwareDevice.h"
#include "render/D3DInterface.h"

namespace {

// The longest run of ticks between two presented frames.
size_t LongestTickRun(const std::string& log) {
    size_t longest = 0, run = 0;
    for (char c : log) {
        run = c == 'T' ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// Steps the loop until it sleeps between draws (the ticks owed are paid).
void StepUntilSleep(HeadlessGame& game, NuvraAppBase& app) {
    const int sleeps = app.mSleepCount;
    for (int i = 0; i < 10000 && app.mSleepCount == sleeps; ++i) game.Step(1);
    ASSERT_NE(app.mSleepCount, sleeps);
}

}  // namespace

TEST_F(AppTest, OnceLoadingIsDoneAStepRunsAtMostNineTicksBeforeADraw) {
    ASSERT_TRUE(mGame.Start());
    mApp.mWidgetManager->AddChild(new Spinner);
    FinishLoading();
    StepUntilSleep(mGame, mApp);
    mApp.log.clear();
    mGame.Clock().Advance(150);
    StepUntilSleep(mGame, mApp);
    EXPECT_EQ(LongestTickRun(mApp.log), 9u) << mApp.log;
    // 150 ms, and the 10 ms slept before the clock moved.
    EXPECT_EQ(std::count(mApp.log.begin(), mApp.log.end(), 'T'), 16) << mApp.log;
}

TEST_F(AppTest, WhileLoadingTicksAreNotCappedPerStep) {
    HoldLoading();
    ASSERT_TRUE(mGame.Start());
    mApp.mWidgetManager->AddChild(new Spinner);
    ASSERT_TRUE(mGame.Tick(1));
    StepUntilSleep(mGame, mApp);
    mApp.log.clear();
    mGame.Clock().Advance(150);
    StepUntilSleep(mGame, mApp);
    EXPECT_GE(LongestTickRun(mApp.log), 15u) << mApp.log;
    mGate.Open();
}

TEST_F(AppTest, AStallOwesAtMost200MillisecondsOfTicks) {
    ASSERT_TRUE(mGame.Start());
    FinishLoading();
    StepUntilSleep(mGame, mApp);
    mGame.Clock().Advance(5000);
    ASSERT_TRUE(mGame.Tick(1));
    EXPECT_EQ(mApp.mUpdateAccumulator, 200.0);
    mApp.log = "T";
    StepUntilSleep(mGame, mApp);
    EXPECT_EQ(std::count(mApp.log.begin(), mApp.log.end(), 'T'), 20) << mApp.log;
}

TEST_F(AppTest, DefaultTimingRunsTheFractionalUpdateWithOneAndNoExtraTicks) {
    ASSERT_TRUE(mGame.Start());
    FinishLoading();
    ASSERT_TRUE(mGame.Tick(50));
    EXPECT_EQ(mApp.mExtraTicks, 0.0);
    // A sync rate of 50 gives 20 ms ticks and one extra tick per batch.
    mApp.mSyncRate = 50;
    const int ticks = mApp.mUpdateCount;
    const uint32_t start = platform::TimeGetTime();
    ASSERT_TRUE(mGame.Tick(20));
    EXPECT_GE(mApp.mUpdateCount - ticks, 20);
    EXPECT_NEAR(double(platform::TimeGetTime() - start), 200.0, 20.0);
}

// Full screen, or a window with WaitForVSync on: the presents of our device return at once, so
// the loop keeps to its clock there too: a hundred ticks a second, at most one present a tick,
// and a sleep whenever it is ahead.
namespace {
struct ScreenModeCase {
    const char* name;
    bool windowed, waitForVSync;
};
void PrintTo(const ScreenModeCase& c, std::ostream* out) { *out << c.name; }
}  // namespace

class LoopPacingTest : public AppTest, public ::testing::WithParamInterface<ScreenModeCase> {};

TEST_P(LoopPacingTest, TicksFollowTheClock) {
    mApp.mIsWindowed = GetParam().windowed;
    mApp.mWaitForVSync = GetParam().waitForVSync;
    ASSERT_TRUE(mGame.Start());
    ASSERT_EQ(mApp.mIsPhysWindowed, GetParam().windowed);
    mApp.mWidgetManager->AddChild(new Spinner);
    FinishLoading();
    const uint32_t start = platform::TimeGetTime();
    const int draws = mApp.mDrawCount, sleeps = mApp.mSleepCount;
    ASSERT_TRUE(mGame.Tick(300));
    EXPECT_NEAR(double(platform::TimeGetTime() - start), 3000.0, 10.0);
    EXPECT_LE(mApp.mDrawCount - draws, 300);
    EXPECT_GE(mApp.mSleepCount - sleeps, 270);
}

INSTANTIATE_TEST_SUITE_P(ScreenModes, LoopPacingTest,
                         ::testing::Values(ScreenModeCase{"FullScreen", false, false},
                                           ScreenModeCase{"WindowWaitingForVSync", true, true},
                                           ScreenModeCase{"Window", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Paced mode, as a device whose presents waited for the vertical blank would leave it on: ours
// turns it off at creation.
TEST_F(AppTest, PacedModeSwitchesItselfOffAfterThreeFastBatches) {
    mApp.mWaitForVSync = true;
    ASSERT_TRUE(mGame.Start());
    mApp.mPacingOff = false;
    mApp.mWidgetManager->AddChild(new Spinner);
    // Loading over first: while it runs, draws are spaced and ticks wait for the clock, so
    // batches would be slow for as long as the loading thread happened to take.
    FinishLoading();
    // Paced ticks follow presents without waiting for the clock: every batch of 100 is fast.
    // The first batch only starts the count.
    while (!mApp.mPacingOff && mApp.mUpdateCount < 1000) ASSERT_TRUE(mGame.Tick(1));
    EXPECT_EQ(mApp.mUpdateCount, 400);
}

TEST_F(AppTest, ASlowBatchStartsTheFastCountAgain) {
    mApp.mWaitForVSync = true;
    ASSERT_TRUE(mGame.Start());
    mApp.mPacingOff = false;
    mApp.mWidgetManager->AddChild(new Spinner);
    FinishLoading();
    while (mApp.mUpdateCount < 250) ASSERT_TRUE(mGame.Tick(1));
    mGame.Clock().Advance(900);  // the batch ending at tick 300 is slow
    while (!mApp.mPacingOff && mApp.mUpdateCount < 1000) ASSERT_TRUE(mGame.Tick(1));
    EXPECT_EQ(mApp.mUpdateCount, 600);
}

TEST_F(AppTest, WhileLoadingDrawsAreAtLeastFiftyMillisecondsApart) {
    HoldLoading();
    ASSERT_TRUE(mGame.Start());
    mApp.mWidgetManager->AddChild(new Spinner);
    ASSERT_TRUE(mGame.Tick(60));
    ASSERT_GE(mApp.presentTimes.size(), 3u);
    for (size_t i = 1; i < mApp.presentTimes.size(); ++i)
        EXPECT_GE(mApp.presentTimes[i] - mApp.presentTimes[i - 1], 50u) << "present " << i;

    mGate.Open();
    FinishLoading();
    mApp.presentTimes.clear();
    ASSERT_TRUE(mGame.Tick(20));
    ASSERT_GE(mApp.presentTimes.size(), 10u);
    EXPECT_EQ(mApp.presentTimes[2] - mApp.presentTimes[1], 10u);
}

TEST_F(AppTest, AnUnchangedTreeIsRedrawnWholeAfterASecondWithoutAPresent) {
    ASSERT_TRUE(mGame.Start());
    FinishLoading();
    ASSERT_TRUE(mGame.Tick(350));
    ASSERT_GE(mApp.presentTimes.size(), 3u);
    for (size_t i = 1; i < mApp.presentTimes.size(); ++i) {
        const uint32_t gap = mApp.presentTimes[i] - mApp.presentTimes[i - 1];
        EXPECT_GE(gap, 1000u);
        EXPECT_LE(gap, 1020u);
    }
}

TEST_F(AppTest, SpeedZeroRunsNoTicksAndNoDraws) {
    ASSERT_TRUE(mGame.Start());
    FinishLoading();
    mApp.mSpeed = 0;
    const int ticks = mApp.mUpdateCount, draws = mApp.mDrawCount;
    const uint32_t start = platform::TimeGetTime();
    mGame.Step(200);
    EXPECT_EQ(mApp.mUpdateCount, ticks);
    EXPECT_EQ(mApp.mDrawCount, draws);
    EXPECT_EQ(platform::TimeGetTime(), start);
}

TEST_F(AppTest, WithLoopDrawsOffTicksRunAndOnlyAnExplicitFrameIsPresented) {
    ASSERT_TRUE(mGame.Start());
    mApp.mWidgetManager->AddChild(new Spinner);
    FinishLoading();
    mGame.SetLoopDraws(false);
    const int ticks = mApp.mUpdateCount, frames = mGame.FramesPresented();
    ASSERT_TRUE(mGame.Tick(50));
    EXPECT_EQ(mApp.mUpdateCount, ticks + 50);
    EXPECT_EQ(mGame.FramesPresented(), frames);
    EXPECT_TRUE(mGame.DrawFrame());
    EXPECT_EQ(mGame.FramesPresented(), frames + 1);
    mGame.SetLoopDraws(true);
    ASSERT_TRUE(mGame.Tick(50));
    EXPECT_GT(mGame.FramesPresented(), frames + 1);
}

TEST_F(AppTest, ALostDeviceIsMadeAgainAndPresentsResume) {
    ASSERT_TRUE(mGame.Start());
    mApp.mWidgetManager->AddChild(new Spinner);
    FinishLoading();
    ASSERT_TRUE(mGame.Tick(3));
    const int generation = mApp.mD3DInterface->mDeviceGeneration;
    mApp.mD3DInterface->GetDisplayDevice()->MakeLost();
    ASSERT_TRUE(mGame.Tick(2));
    EXPECT_NE(mApp.mD3DInterface->mDeviceGeneration, generation);
    const int frames = mGame.FramesPresented();
    ASSERT_TRUE(mGame.Tick(3));
    EXPECT_FALSE(mApp.mDeviceLost);
    EXPECT_GT(mGame.FramesPresented(), frames);
    EXPECT_EQ(mApp.mWidgetManager->mScreenImage, mApp.mD3DInterface->mDrawBuffer);
}

// ---- Safe deletion ---------------------------------------------------------------------------

namespace {
// Removes its child at its first tick.
class Remover : public Widget {
public:
    explicit Remover(Widget* child) : mChild(child) { AddChild(child); }
    void Update() override {
        if (mChild) RemoveChild(mChild);
        mChild = nullptr;
    }

private:
    Widget* mChild;
};
}  // namespace

TEST_F(AppTest, AWidgetQueuedInsideAStepIsDeletedByThatStepsProcessing) {
    int deleted = 0;
    ASSERT_TRUE(mGame.Start());
    FinishLoading();
    mApp.mWidgetManager->AddChild(new Remover(new Counted(&deleted)));
    const int steps = mApp.mUpdateCount;
    ASSERT_TRUE(mGame.Tick(1));
    ASSERT_EQ(mApp.mUpdateCount, steps + 1);
    EXPECT_EQ(deleted, 1);
    EXPECT_TRUE(mApp.mSafeDeleteList.empty());
}

TEST_F(AppTest, AWidgetQueuedOutsideAnyStepOutlivesTheStepsAndGoesAfterTheLoop) {
    int deleted = 0;
    mApp.SafeDeleteWidget(new Counted(&deleted));
    ASSERT_TRUE(mGame.Start());
    FinishLoading();
    ASSERT_TRUE(mGame.Tick(20));
    EXPECT_EQ(deleted, 0);
    mGame.Finish();
    EXPECT_EQ(deleted, 1);
}

// ---- Loading and shutdown ----------------------------------------------------------------------

TEST_F(AppTest, LoadingCompletionIsHandledOnceOnTheMainThread) {
    HoldLoading();
    mApp.mNumLoadingThreadTasks = 4;
    ASSERT_TRUE(mGame.Start());
    ASSERT_TRUE(mGame.Tick(10));
    EXPECT_EQ(mApp.completions, 0);
    EXPECT_EQ(mApp.GetLoadingProgress(), 0.0);
    mApp.mCompletedLoadingThreadTasks = 9;  // overshooting the total
    EXPECT_EQ(mApp.GetLoadingProgress(), 1.0);
    mApp.mCompletedLoadingThreadTasks = 1;
    EXPECT_EQ(mApp.GetLoadingProgress(), 0.25);
    mGate.Open();
    mApp.mLoadingDone.wait(false);
    ASSERT_TRUE(mGame.Tick(10));
    EXPECT_EQ(mApp.completions, 1);
    EXPECT_EQ(mApp.completionThread, std::this_thread::get_id());
    EXPECT_FALSE(mApp.mLoadingRunning);
    EXPECT_EQ(mApp.GetLoadingProgress(), 1.0);
}

TEST_F(AppTest, ShutdownFromAnotherThreadIsOnlyARequestTheLoopCarriesOut) {
    ASSERT_TRUE(mGame.Start());
    FinishLoading();
    std::thread other([this] { mApp.Shutdown(); });
    other.join();
    EXPECT_FALSE(mApp.IsShutdown());
    EXPECT_TRUE(mApp.mShutdownRequest);
    mGame.Step(5);
    EXPECT_TRUE(mApp.IsShutdown());
    EXPECT_EQ(mGame.Finish(), 0);
    EXPECT_NE(SettingsFile().find("InProgress=i:0"), std::string::npos);
}

TEST_F(AppTest, StepModeRunsOneTickAndOneDrawThenFreezes) {
    ASSERT_TRUE(mGame.Start());
    FinishLoading();
    mApp.mStepMode = 1;
    const int ticks = mApp.mUpdateCount;
    mGame.Step(50);
    EXPECT_EQ(mApp.mUpdateCount, ticks + 1);
    EXPECT_EQ(mApp.mStepMode, 2);
}
