// The level's hud and its score meter: the fill towards the goal and then the expert goal, the
// stage changes and what they show, the live values the hud's script reads, and the meter's
// animation and drawing.
#include <gtest/gtest.h>

#include "anim/AnimationWidget.h"
#include "anim/LiveValueRegistry.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "resort/board/Hud.h"
#include "resort/board/Meter.h"
#include "tests/resort/ResortHarness.h"

using namespace resort_test;

namespace {

std::unique_ptr<Image> Picture(int w, int h) {
    auto image = std::make_unique<Image>(nullptr);
    // Sizes are multiplied as size_t so a large w times h is not computed in int.
    std::vector<uint32_t> pixels(size_t(w) * size_t(h), 0xFFFFFFFFu);
    // The image is given w by h pixels that all hold the same value; the tests use it only for its
    // size and to compare its pointer.
    image->SetBits(w, h, false, pixels.data());
    return image;
}

// ---- Fill between two amounts ----------------------------------------------------------------

struct FillCase {
    // The row's name becomes both the printed value and the generated test name.
    const char* name;
    // value is the total, from and to bound the stage being filled; fill is the fraction
    // FillBetween must return.
    int value, from, to;
    double fill;
};

// Without this overload gtest would print the row as raw bytes; a failing case shows only its
// name.
void PrintTo(const FillCase& row, std::ostream* os) { *os << row.name; }

// Worked row: 650 between 500 and 800 gives (650-500)/(800-500) = 0.5. The rows also pin that the
// fill never leaves 0 to 1: 900 against 500 is 1.0, 400 below a from of 500 is 0.0, and when to is
// not above from the answer is 1.0 at or above from (500 with 500, 450 with 400) and 0.0 below it
// (499 with 500).
const FillCase kFillCases[] = {
    {"Nothing", 0, 0, 500, 0.0},
    {"Half", 250, 0, 500, 0.5},
    {"Reached", 500, 0, 500, 1.0},
    {"BeyondIsFull", 900, 0, 500, 1.0},
    {"TowardsTheExpertGoal", 650, 500, 800, 0.5},
    {"BelowTheGoalInTheExpertStageIsEmpty", 400, 500, 800, 0.0},
    {"AGoalOfZeroIsReachedAtOnce", 0, 0, 0, 1.0},
    {"AnExpertGoalEqualToTheGoalIsReachedWithIt", 500, 500, 500, 1.0},
    {"AnExpertGoalEqualToTheGoalIsEmptyBelowIt", 499, 500, 500, 0.0},
    {"AnExpertGoalBelowTheGoalDividesByNothing", 450, 500, 400, 1.0},
};

class HudFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(HudFillTest, FillBetween) {
    const FillCase& c = GetParam();
    EXPECT_DOUBLE_EQ(Hud::FillBetween(c.value, c.from, c.to), c.fill);
}

// The name generator returns the row's name, so each name must be a valid gtest identifier:
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(Cases, HudFillTest, ::testing::ValuesIn(kFillCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The hud on a running level ----------------------------------------------------------

const char* const kHudScripts = R"(
    <animation name="game_hud">
      <score-meter image="hud_score_bar" x="318" y="22" left-edge="10" right-edge="12"/>
      <define built="1"/>
    </animation>
    <animation name="expert_goal"><define expert-shown="1"/></animation>)";

class HudTest : public ::testing::Test {
protected:
    // The hud scripts are loaded before h.Start, so the board finds game_hud and expert_goal when
    // it builds the hud; the asserted hud is what every test reads afterwards.
    void Start(int goal, int expertGoal) {
        h.BuildIsland();
        h.mResort.mLevels[0].mGoal = goal;
        h.mResort.mLevels[0].mExpertGoal = expertGoal;
        h.LoadScripts(kHudScripts);
        h.Start();
        hud = h.Board().GetHud();
        ASSERT_NE(hud, nullptr);
    }
    // Cash and tips are set directly rather than earned, and the single Tick lets the hud take in
    // the new total, which is cash plus tips.
    void Earn(int cash, int tips = 0) {
        h.Board().mCash = cash;
        h.Board().mTips = tips;
        h.Tick();
    }
    // Only the hud's direct children are searched, and only those that are animation widgets with
    // a script; any match by script name counts.
    bool OnHud(const char16_t* script) {
        for (Widget* child : hud->GetChildren())
            if (auto* animation = dynamic_cast<AnimationWidget*>(child))
                if (animation->GetScript() && animation->GetScript()->mName == script) return true;
        return false;
    }

    ResortHarness h;
    Hud* hud = nullptr;
};

// Trace: 200 + 50 = 250 of 500 is 0.5. At 500 the stage moves on and the shown goal becomes 800;
// 650 is then (650-500)/300 = 0.5, and 450, below the goal, is 0.0 rather than negative. 800
// reaches the last stage, and a later drop to 100 leaves it there.
TEST_F(HudTest, TheMeterFillsTowardsTheGoalThenTheExpertGoal) {
    Start(500, 800);
    Earn(200, 50);
    EXPECT_EQ(hud->GetStage(), Hud::kTowardsGoal);
    EXPECT_EQ(hud->GetTotal(), 250);
    EXPECT_DOUBLE_EQ(hud->GetFill(), 0.5);
    EXPECT_EQ(hud->GetShownGoal(), 500);
    Earn(500);
    EXPECT_EQ(hud->GetStage(), Hud::kTowardsExpertGoal);
    EXPECT_EQ(hud->GetShownGoal(), 800);
    Earn(650);
    EXPECT_DOUBLE_EQ(hud->GetFill(), 0.5);
    Earn(450);
    EXPECT_DOUBLE_EQ(hud->GetFill(), 0.0) << "money lost below the goal empties the meter, never below";
    Earn(800);
    EXPECT_EQ(hud->GetStage(), Hud::kExpertGoalReached);
    Earn(100);
    EXPECT_EQ(hud->GetStage(), Hud::kExpertGoalReached) << "the last stage stays";
}

// A total of 900 passes both goals at once, yet the first tick only reaches kTowardsExpertGoal;
// the second tick reaches kExpertGoalReached, one stage per tick.
TEST_F(HudTest, AJumpPastTheExpertGoalTakesOneTickPerStage) {
    Start(500, 800);
    Earn(900);
    EXPECT_EQ(hud->GetStage(), Hud::kTowardsExpertGoal);
    h.Tick();
    EXPECT_EQ(hud->GetStage(), Hud::kExpertGoalReached);
}

struct ZeroGoalCase {
    const char* name;
    int goal, expertGoal, total;
    // The stage expected after Earn's tick and one more, enough for two stage steps.
    int stageAfterTwoTicks;
};

void PrintTo(const ZeroGoalCase& row, std::ostream* os) { *os << row.name; }

// A goal of 0 with total 0 reaches the expert stage in two ticks; with an expert goal of 300 it
// stops short of it. With both goals at 500, a total of 500 reaches the expert stage and 499 stays
// towards the goal.
const ZeroGoalCase kZeroGoalCases[] = {
    {"GoalZero", 0, 0, 0, Hud::kExpertGoalReached},
    {"GoalZeroExpertAbove", 0, 300, 0, Hud::kTowardsExpertGoal},
    {"ExpertEqualToGoalReached", 500, 500, 500, Hud::kExpertGoalReached},
    {"ExpertEqualToGoalNotReached", 500, 500, 499, Hud::kTowardsGoal},
};

// The hud fixture combined with the rows, so each row gets a fresh harness through Start.
class HudZeroGoalTest : public HudTest, public ::testing::WithParamInterface<ZeroGoalCase> {};

TEST_P(HudZeroGoalTest, NeverDividesByZero) {
    const ZeroGoalCase& c = GetParam();
    Start(c.goal, c.expertGoal);
    Earn(c.total);
    h.Tick();
    EXPECT_EQ(hud->GetStage(), c.stageAfterTwoTicks);
    EXPECT_GE(hud->GetFill(), 0.0);
    EXPECT_LE(hud->GetFill(), 1.0);
    Meter* meter = hud->GetMeter();
    ASSERT_NE(meter, nullptr);
    // Two hundred ticks give the meter time to animate towards the fill, and its shown value must
    // stay within 0 to 1 throughout the settle.
    for (int i = 0; i < 200; ++i) h.Tick();
    EXPECT_GE(meter->mShownValue, 0.0);
    EXPECT_LE(meter->mShownValue, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, HudZeroGoalTest, ::testing::ValuesIn(kZeroGoalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The expert bar is put into the app's images under the score bar's name with _expert appended;
// the meter's position and edges come from the score-meter element in kHudScripts.
TEST_F(HudTest, ReachingTheGoalShowsItAndSwapsTheMeterToTheExpertBar) {
    auto bar = Picture(360, 28), expertBar = Picture(360, 28);
    h.mApp.mImages[u"hud_score_bar_expert"] = expertBar.get();
    Start(500, 800);
    Meter* meter = hud->GetMeter();
    ASSERT_NE(meter, nullptr);
    // The define after score-meter still ran, so building the meter does not end the script.
    EXPECT_EQ(hud->GetVariable(u"built"), u"1") << "the script goes on after the meter";
    EXPECT_EQ(meter->mX, 318);
    EXPECT_EQ(meter->mLeftEdge, 10);
    EXPECT_EQ(meter->mRightEdge, 12);
    // The meter's fill is set by hand to a known image so the test can see it move into the
    // background once the goal is reached.
    meter->mFillImage = bar.get();
    Earn(500);
    EXPECT_TRUE(OnHud(u"basic_goal_achieved"));
    EXPECT_EQ(meter->mFillImage, expertBar.get());
    EXPECT_EQ(meter->mBackground, bar.get());
    EXPECT_EQ(hud->GetVariable(u"expert-shown"), u"1");
    // Reaching the goal runs the expert_goal script, but the expert goal's banner is not shown
    // yet.
    EXPECT_FALSE(OnHud(u"expert_goal_achieved"));
    // The goal's banner has gone (its script fades it out) when the expert goal is reached.
    for (Widget* child : hud->GetChildren())
        if (auto* banner = dynamic_cast<AnimationWidget*>(child);
            banner && banner->GetScript() && banner->GetScript()->mName == u"basic_goal_achieved") {
            banner->RemoveFromParent();
            break;
        }
    // The total reaches 800; after Earn's tick and one more the expert goal's banner is expected
    // on the hud.
    Earn(800);
    h.Tick();
    EXPECT_TRUE(OnHud(u"expert_goal_achieved"));
}

// One payment past both goals: the goal's banner first, the expert goal's once it has gone, never
// one over the other.
TEST_F(HudTest, TheExpertGoalsBannerWaitsForTheGoalsBanner) {
    // These banners override any loaded before: the goal's banner pauses 100 and then fades itself
    // out, the expert goal's banner just pauses.
    h.LoadScripts(R"(
        <animation name="basic_goal_achieved"><pause time="100"/><fade-out id="self" opacity="0" speed="1"/></animation>
        <animation name="expert_goal_achieved"><pause time="100"/></animation>)");
    Start(500, 800);
    // 900 passes both goals; with one stage per tick, the second tick reaches kExpertGoalReached.
    Earn(900);
    h.Tick();
    ASSERT_EQ(hud->GetStage(), Hud::kExpertGoalReached);
    // together counts ticks on which both banners were on the hud; ticks caps the wait.
    int together = 0, ticks = 0;
    // The post-increment stops the loop after at most 300 ticks even if the expert goal's banner
    // never appears.
    while (!OnHud(u"expert_goal_achieved") && ticks++ < 300) {
        together += OnHud(u"basic_goal_achieved") && OnHud(u"expert_goal_achieved");
        h.Tick();
    }
    EXPECT_TRUE(OnHud(u"expert_goal_achieved"));
    EXPECT_FALSE(OnHud(u"basic_goal_achieved"));
    // The goal's banner pauses for 100 before fading, so the expert goal's banner cannot appear
    // earlier than that.
    EXPECT_GE(ticks, 100) << "it came once the goal's banner had gone";
    EXPECT_EQ(together, 0);
}

// The hud publishes handles into LiveValueRegistry as the variables cash-ptr and goal-ptr; reading
// them gives the total, 120 + 30 = 150, and the shown goal, 500 and then 800 once the goal is
// passed.
TEST_F(HudTest, TheScriptReadsTheTotalAndTheShownGoalAsLiveValues) {
    Start(500, 800);
    // The variable is a UTF-16 string, narrowed so std::stoi can parse the handle.
    const int cash = std::stoi(resort_test::Narrow(hud->GetVariable(u"cash-ptr")));
    const int goal = std::stoi(resort_test::Narrow(hud->GetVariable(u"goal-ptr")));
    Earn(120, 30);
    EXPECT_EQ(LiveValueRegistry::Get().ReadInt(cash), 150);
    EXPECT_EQ(LiveValueRegistry::Get().ReadInt(goal), 500);
    Earn(600);
    EXPECT_EQ(LiveValueRegistry::Get().ReadInt(goal), 800);
    // The board is taken off its parent, the harness's pointer is cleared, and DeletePending then
    // destroys it; only after that are both handles expected to be gone from the registry.
    h.Board().RemoveFromParent();
    h.mBoard = nullptr;
    h.mApp.DeletePending();
    EXPECT_FALSE(LiveValueRegistry::Get().Has(cash)) << "released with the hud";
    EXPECT_FALSE(LiveValueRegistry::Get().Has(goal));
}

// Resort index 2 and level index 1 each show one higher in the label, 3-2, and the stage as 2,
// while the timer's level-number keeps 1 and its level-time is 3000.
TEST_F(HudTest, TheLevelLabelAndTheTimer) {
    h.BuildIsland();
    h.mResort.mIndex = 2;
    h.mResort.mLevels.push_back(h.mResort.mLevels[0]);
    h.Start(1);
    hud = h.Board().GetHud();
    EXPECT_EQ(hud->GetVariable(u"current-level"), u"3-2");
    EXPECT_EQ(hud->GetVariable(u"current-stage"), u"2");
    ASSERT_NE(hud->GetTimerWidget(), nullptr);
    EXPECT_EQ(hud->GetTimerWidget()->GetScript()->mName, u"hud_timer");
    EXPECT_EQ(hud->GetTimerWidget()->GetVariable(u"level-number"), u"1");
    EXPECT_EQ(hud->GetTimerWidget()->GetVariable(u"level-time"), u"3000");
}

// The options event on the hud reaches the level host, which is expected to record exactly one
// pause, carrying 1.
TEST_F(HudTest, TheOptionsButtonOpensThePauseMenu) {
    h.BuildIsland();
    h.mResort.mIndex = 1;
    h.Start();
    h.Board().GetHud()->OnScriptEvent(u"options", u"", 0);
    EXPECT_EQ(h.mLevelHost.mPauses, std::vector<int>{1});
}

// Disabling the timer feature puts WIDGETFLAGS_UPDATE into the remove flags of both the hud's
// timer and the board's timer; enabling it takes the flag out of both again.
TEST_F(HudTest, SwitchingTheTimerOffStopsBothTimerAnimations) {
    Start(500, 800);
    h.Board().SetFeatureDisabled(u"timer", true);
    EXPECT_TRUE(hud->GetTimerWidget()->mWidgetFlagsMod.mRemoveFlags & WIDGETFLAGS_UPDATE);
    EXPECT_TRUE(h.Board().GetTimerWidget()->mWidgetFlagsMod.mRemoveFlags & WIDGETFLAGS_UPDATE);
    h.Board().SetFeatureDisabled(u"timer", false);
    EXPECT_FALSE(hud->GetTimerWidget()->mWidgetFlagsMod.mRemoveFlags & WIDGETFLAGS_UPDATE);
    EXPECT_FALSE(h.Board().GetTimerWidget()->mWidgetFlagsMod.mRemoveFlags & WIDGETFLAGS_UPDATE);
}

// ---- The meter -------------------------------------------------------------------------------

struct SplitCase {
    const char* name;
    int w, leftEdge, rightEdge;
    // The expected widths of the fill's left part and of its right cap.
    int left, right;
};

void PrintTo(const SplitCase& row, std::ostream* os) { *os << row.name; }

// In every row left plus right equals w. Wide: the cap keeps its full 12 and the left part gets
// 150 - 12 = 138. When w is narrower than both edges together, 10 against 10 + 12, it is shared as
// 4 and 6. With no edges the left part takes the whole width.
const SplitCase kSplitCases[] = {
    {"Wide", 150, 10, 12, 138, 12},
    {"ExactlyBothEdges", 22, 10, 12, 10, 12},
    {"NarrowerThanTheEdgesSharesThem", 10, 10, 12, 4, 6},
    {"Nothing", 0, 10, 12, 0, 0},
    {"NoEdges", 50, 0, 0, 50, 0},
};

class MeterSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(MeterSplitTest, LeftPartAndRightCap) {
    const SplitCase& c = GetParam();
    // Both start at -1 so a width SplitFill leaves unwritten cannot match an expected value.
    int left = -1, right = -1;
    Meter::SplitFill(c.w, c.leftEdge, c.rightEdge, left, right);
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(right, c.right);
}

INSTANTIATE_TEST_SUITE_P(Cases, MeterSplitTest, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FollowCase {
    const char* name;
    double shown, source;
    float dt;
    double after;
};

void PrintTo(const FollowCase& row, std::ostream* os) { *os << row.name; }

// At dt 10 the shown value rises 0.08 (0.2 to 0.28) and falls 0.16 (0.5 to 0.34), twice as fast. A
// step that would pass the source stops on it: 0.95 + 0.08 stops at 1.0, 0.15 - 0.16 stops at 0.1.
const FollowCase kFollowCases[] = {
    {"FillsSlowly", 0.2, 1.0, 10, 0.28},
    {"DrainsTwiceAsFast", 0.5, 0.1, 10, 0.34},
    {"StopsAtTheSourceGoingUp", 0.95, 1.0, 10, 1.0},
    {"StopsAtTheSourceGoingDown", 0.15, 0.1, 10, 0.1},
    {"StandsAtTheSource", 0.4, 0.4, 10, 0.4},
};

class MeterFollowTest : public ::testing::TestWithParam<FollowCase> {};

TEST_P(MeterFollowTest, TheShownValueFollowsTheSource) {
    const FollowCase& c = GetParam();
    // The source holds the starting shown value while the meter is built, then changes, so UpdateF
    // moves the shown value from c.shown towards c.source.
    double source = c.shown;
    // All four numbers zero and no images; only the shown value is checked.
    Meter meter(0, 0, 0, 0, nullptr, nullptr, &source);
    source = c.source;
    meter.UpdateF(c.dt);
    EXPECT_NEAR(meter.mShownValue, c.after, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, MeterFollowTest, ::testing::ValuesIn(kFollowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Records each picture drawn: where and which part of it.
class RecordingTarget : public ImageInterface {
public:
    struct Call {
        Image* image;
        float x, y;
        FRect src;
    };
    RecordingTarget() {
        mWidth = 400;
        mHeight = 100;
    }
    void BltF(Image* image, float x, float y, const FRect& src, const FRect&, const Color&, const DrawState&) override {
        calls.push_back({image, x, y, src});
    }
    std::vector<Call> calls;
};

// Worked: 0.05 of a 200-wide fill is 10 pixels, split with edges 10 and 12 into 4 and 6. The
// background is drawn first; then the left part is taken from x 0 to 4 and drawn at 0, and the cap
// is taken from the fill's last 6 pixels, x 194, and drawn right after it at 4.
TEST(MeterDrawTest, DrawsTheBackgroundThenTheFillsLeftPartAndItsCap) {
    auto fill = Picture(200, 20), background = Picture(200, 20);
    double value = 0.05;
    Meter meter(10, 12, 0, 0, background.get(), fill.get(), &value);
    RecordingTarget target;
    Graphics g(&target);
    meter.Draw(g);
    ASSERT_EQ(target.calls.size(), 3u);
    EXPECT_EQ(target.calls[0].image, background.get());
    EXPECT_EQ(target.calls[1].image, fill.get());
    EXPECT_EQ(target.calls[1].x, 0);
    EXPECT_EQ(target.calls[1].src, (FRect{0, 0, 4, 20}));
    EXPECT_EQ(target.calls[2].x, 4);
    EXPECT_EQ(target.calls[2].src, (FRect{194, 0, 6, 20}));
}

// A value of 0 draws no calls at all, not even the background.
TEST(MeterDrawTest, AnEmptyMeterDrawsNothing) {
    auto fill = Picture(200, 20), background = Picture(200, 20);
    double value = 0;
    Meter meter(10, 12, 0, 0, background.get(), fill.get(), &value);
    RecordingTarget target;
    Graphics g(&target);
    meter.Draw(g);
    EXPECT_TRUE(target.calls.empty());
}

// The bare meter takes its size from its 200 by 20 fill; the framed one takes 300 by 40 from its
// background. The third constructor argument sets mX.
TEST(MeterDrawTest, WithoutABackgroundTheMeterIsAsLargeAsItsFill) {
    auto fill = Picture(200, 20), background = Picture(300, 40);
    double value = 1;
    Meter bare(0, 0, 5, 6, nullptr, fill.get(), &value), framed(0, 0, 5, 6, background.get(), fill.get(), &value);
    EXPECT_EQ(bare.mWidth, 200);
    EXPECT_EQ(bare.mHeight, 20);
    EXPECT_EQ(framed.mWidth, 300);
    EXPECT_EQ(bare.mX, 5);
}

}  // namespace
