// The scripted widget's state and per-tick behaviour: frame cycles, the property layering under
// oscillations and clamps, the busy test and the when-done effects, motion, blinking, opacity
// waves, the transform and the hit test. Drawing is in DynamicWidgetDrawTest.cpp.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "anim/DynamicWidget.h"
#include "anim/OscillatingCurve.h"
#include "core/MersenneTwister.h"
#include "core/StringUtil.h"
#include "data/Constants.h"
#include "render/Image.h"
#include "tests/widgets/WidgetTestUtil.h"
#include "widgets/RemovalListener.h"

namespace {

// Short name for the "not given" marker that DynamicWidget's methods take for arguments that
// should be left unchanged.
constexpr float kNG = DynamicWidget::kNotGiven;
constexpr int kThreshold = 100;

// Pixels in memory only (no device): enough for sizes, frames and hit tests.
std::unique_ptr<Image> MakeImage(int w, int h, int columns = 1, int rows = 1, uint32_t fill = 0xFFFFFFFFu) {
    auto image = std::make_unique<Image>(nullptr);
    std::vector<uint32_t> pixels(size_t(w) * size_t(h), fill);
    image->SetBits(w, h, false, pixels.data());
    image->mNumCols = columns;
    image->mNumRows = rows;
    return image;
}

// A widget (on the heap, as the tree wants them) with ticks to run.
class DynamicWidgetTest : public ::testing::Test {
protected:
    DynamicWidgetTest() {
        // The hit test reads the threshold once per process; every test here sets it first.
        gConstants.Set(u"opacity_threshold", kThreshold);
        // A fixed seed, so the random frame cycle follows the same sequence on every run.
        SeedRandom(5489u);
    }
    // The fixture owns these widgets, so they are destroyed with it. The image pointer is only
    // passed on; the caller keeps the image alive.
    DynamicWidget* Make(float x = 0, float y = 0, Image* image = nullptr, float opacity = 1) {
        owned.push_back(std::make_unique<DynamicWidget>(int(x), int(y), image, opacity));
        return owned.back().get();
    }
    // One whole tick: the per-frame Update, followed by UpdateF with the elapsed time. The tests
    // that use it rely on both running.
    static void Ticks(DynamicWidget* widget, int n, float elapsed = 1) {
        for (int i = 0; i < n; ++i) {
            widget->Update();
            widget->UpdateF(elapsed);
        }
    }

    std::vector<std::unique_ptr<DynamicWidget>> owned;
};

// A named sine oscillation on one float member, with the given amplitude and period and a start
// phase of 0. The caller passes the result to AddOscillation.
std::unique_ptr<OscillationTrack> SineOn(DynamicWidget* widget, float* property, float amplitude, double period,
                                         const char16_t* name = u"") {
    return std::make_unique<OscillationTrack>(widget, name, period, 0.0, std::make_unique<SineWave>(),
                                              std::vector<OscillationTrack::Target>{{property, amplitude}}, false);
}

// ---- Frame cycles ---------------------------------------------------------------------------------

struct CycleCase {
    const char* name;
    int direction, minimum, maximum, cycles;
    float rate;
    int start;
    // The expected frame after each UpdateF(1). Its length sets how many ticks are run.
    std::vector<int> frames;  // after each tick
    bool running;             // still cycling at the end
};

void PrintTo(const CycleCase& c, std::ostream* os) { *os << c.name; }

class FrameCycleTest : public DynamicWidgetTest, public ::testing::WithParamInterface<CycleCase> {};

// Only UpdateF is called here. The frame after each tick is recorded and then the whole sequence
// is compared.
TEST_P(FrameCycleTest, StepsAndCountsCycles) {
    const CycleCase& c = GetParam();
    auto image = MakeImage(16, 4, 4, 1);  // frames 0..3
    DynamicWidget* widget = Make(0, 0, image.get());
    widget->SetFrame(c.start);
    widget->StartFrameCycle(c.direction, c.minimum, c.maximum, c.cycles, c.rate, 0);
    std::vector<int> frames;
    for (size_t i = 0; i < c.frames.size(); ++i) {
        widget->UpdateF(1);
        frames.push_back(widget->mFrame);
    }
    EXPECT_EQ(frames, c.frames);
    // A running cycle has a positive period; a cycle that has ended sets its period to 0.
    EXPECT_EQ(widget->mFrameCycle.mPeriod > 0, c.running);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FrameCycleTest,
    ::testing::Values(
        CycleCase{"ForwardOnceStopsOnTheMaximum", DynamicWidget::kCycleForward, 0, 3, 1, 1, 0, {1, 2, 3, 3, 3}, false},
        CycleCase{"ForwardTwice", DynamicWidget::kCycleForward, 0, 3, 2, 1, 0, {1, 2, 3, 0, 1, 2, 3, 3}, false},
        CycleCase{"ForwardEndlessWraps", DynamicWidget::kCycleForward, 0, 3, 0, 1, 0, {1, 2, 3, 0, 1, 2, 3, 0}, true},
        CycleCase{"MaximumMinusOneIsTheLastFrame", DynamicWidget::kCycleForward, 0, -1, 0, 1, 2, {3, 0, 1}, true},
        CycleCase{"BackwardOnceStopsOnTheMinimum", DynamicWidget::kCycleBackward, 0, 3, 1, 1, 3, {2, 1, 0, 0}, false},
        CycleCase{"BackAndForthTwiceEndsOnTheMinimum", DynamicWidget::kCycleBackAndForth, 0, 3, 2, 1, 0,
                  {1, 2, 3, 2, 1, 0, 0}, false},
        CycleCase{"BackAndForthFromTheMaximumTurnsBackAndCountsWholePasses", DynamicWidget::kCycleBackAndForth, 0, 3, 2,
                  1, 3, {2, 1, 0, 1, 2, 3, 3}, false},
        CycleCase{"BackAndForthEndless", DynamicWidget::kCycleBackAndForth, 1, 2, 0, 1, 1, {2, 1, 2, 1}, true},
        CycleCase{"RateTwoStepsEveryOtherTick", DynamicWidget::kCycleForward, 0, 3, 0, 2, 0, {0, 1, 1, 2}, true},
        CycleCase{"OutsideTheRangeWrapsIn", DynamicWidget::kCycleForward, 1, 2, 0, 1, 3, {1, 2}, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct RandomCase {
    const char* name;
    int minimum, maximum;
};

void PrintTo(const RandomCase& c, std::ostream* os) { *os << c.name; }

class RandomCycleTest : public DynamicWidgetTest, public ::testing::WithParamInterface<RandomCase> {};

// Over 300 ticks each new frame must differ from the one before and lie inside the range, and
// every frame of the range must turn up at least once.
TEST_P(RandomCycleTest, NeverShowsTheSameFrameTwiceInARow) {
    const RandomCase& c = GetParam();
    // Sixteen 4 x 4 cels, so the offset range 5..9 refers to real frames.
    auto image = MakeImage(64, 4, 16, 1);
    DynamicWidget* widget = Make(0, 0, image.get());
    widget->SetFrame(c.minimum);
    widget->StartFrameCycle(DynamicWidget::kCycleRandom, c.minimum, c.maximum, 0, 1, 0);
    std::vector<int> seen(16, 0);
    int previous = widget->mFrame;
    for (int i = 0; i < 300; ++i) {
        widget->UpdateF(1);
        ASSERT_NE(widget->mFrame, previous) << "tick " << i;
        ASSERT_GE(widget->mFrame, c.minimum);
        ASSERT_LE(widget->mFrame, c.maximum);
        ++seen[size_t(widget->mFrame)];
        previous = widget->mFrame;
    }
    for (int f = c.minimum; f <= c.maximum; ++f) EXPECT_GT(seen[size_t(f)], 0) << "frame " << f;
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomCycleTest,
                         ::testing::Values(RandomCase{"TwoFrames", 0, 1}, RandomCase{"FourFrames", 0, 3},
                                           RandomCase{"OffsetRange", 5, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DynamicWidgetTest, RandomCycleWithOneFrameKeepsIt) {
    auto image = MakeImage(16, 4, 4, 1);
    DynamicWidget* widget = Make(0, 0, image.get());
    widget->SetFrame(2);
    widget->StartFrameCycle(DynamicWidget::kCycleRandom, 2, 2, 0, 1, 0);
    // A range of one frame leaves no other frame to choose, so the frame stays 2.
    Ticks(widget, 5);  // returns: there is no other frame to look for
    EXPECT_EQ(widget->mFrame, 2);
    // From frame 0, outside the range, the range's only frame counts as a different frame, and one
    // tick moves to it.
    widget->SetFrame(0);  // outside the range: the one frame of the range is another frame
    Ticks(widget, 1);
    EXPECT_EQ(widget->mFrame, 2);
}

TEST_F(DynamicWidgetTest, MaskCycleRunsOnTheMaskFrames) {
    auto image = MakeImage(4, 4);
    auto mask = MakeImage(12, 4, 3, 1);
    DynamicWidget* widget = Make(0, 0, image.get());
    widget->SetMaskImage(mask.get());
    // Maximum -1 means the last mask frame (2). Counted once, at rate 1.
    widget->StartMaskFrameCycle(DynamicWidget::kCycleForward, 0, -1, 1, 1);
    Ticks(widget, 4);
    EXPECT_EQ(widget->mMaskFrame, 2);
    EXPECT_EQ(widget->mFrame, 0);
    // The image frame never changes, and after three steps the mask cycle has ended with period 0.
    EXPECT_EQ(widget->mMaskCycle.mPeriod, 0);
}

TEST_F(DynamicWidgetTest, ImageWithoutColumnsOrRowsIsOneCel) {
    // Zero columns and rows make the whole 8 x 6 image one cel and one frame.
    auto image = MakeImage(8, 6, 0, 0);
    DynamicWidget* widget = Make(0, 0, image.get());
    EXPECT_EQ(widget->mWidth, 8);
    EXPECT_EQ(widget->mHeight, 6);
    EXPECT_EQ(widget->GetFrameCount(), 1);
    // Three columns and zero rows: 4 x 6 cels, three frames.
    auto strip = MakeImage(12, 6, 3, 0);
    widget->SetImage(strip.get());
    EXPECT_EQ(widget->mWidth, 4);
    EXPECT_EQ(widget->mHeight, 6);
    EXPECT_EQ(widget->GetFrameCount(), 3);
    widget->StartFrameCycle(DynamicWidget::kCycleForward, 0, -1, 0, 1, 0);
    Ticks(widget, 2);
    EXPECT_EQ(widget->mFrame, 2);
    // The hit test reads the pixels of the current frame, 2.
    EXPECT_TRUE(widget->HitTest(1, 1));
}

TEST_F(DynamicWidgetTest, FrameCrossFadeWeighsThePreviousFrame) {
    auto image = MakeImage(16, 4, 4, 1);
    DynamicWidget* widget = Make(0, 0, image.get());
    // Asking for the frame already shown starts no fade, so the blend stays 0.
    widget->StartFrameSequence(0, 10, nullptr);  // the frame shown: nothing to fade
    EXPECT_EQ(widget->mFrameBlend, 0);
    widget->StartFrameSequence(2, 10, nullptr);
    EXPECT_EQ(widget->mPreviousFrame, 0);
    EXPECT_EQ(widget->mFrame, 2);
    // Changing from frame 0 to frame 2 keeps 0 as the previous frame and starts the blend at 1.
    // With a length of 10, each tick takes off 0.1, giving 0.6 after four ticks.
    EXPECT_EQ(widget->mFrameBlend, 1);
    Ticks(widget, 4);
    EXPECT_NEAR(widget->mFrameBlend, 0.6f, 1e-5f);
    // A cross-fade in progress counts as busy, and ClearAttachments ends it.
    EXPECT_TRUE(IsWidgetBusy(widget));
    widget->ClearAttachments();
    EXPECT_EQ(widget->mFrameBlend, 0);
    EXPECT_FALSE(IsWidgetBusy(widget));
}

// ---- Properties under oscillations and clamps ---------------------------------------------------

TEST_F(DynamicWidgetTest, PropertyTableNamesMembersAndTheTransformOnes) {
    DynamicWidget* widget = Make();
    struct Row {
        const char16_t* name;
        float* member;
        bool transform;
    };
    const Row rows[] = {
        {u"x", &widget->mX, false},
        {u"y", &widget->mY, false},
        {u"z", &widget->mZ, true},
        {u"angle", &widget->mAngle, true},
        {u"scale-x", &widget->mScaleX, true},
        {u"scale-y", &widget->mScaleY, true},
        {u"opacity", &widget->mOpacity, false},
        {u"alpha", &widget->mAlpha, false},
        {u"red", &widget->mRed, false},
        {u"green", &widget->mGreen, false},
        {u"blue", &widget->mBlue, false},
        {u"frame-rate", &widget->mFrameCycle.mPeriod, false},
        {u"mask-frame-rate", &widget->mMaskCycle.mPeriod, false},
        {u"abs-clip-x1", &widget->mAbsClipX1, false},
        {u"abs-clip-y2", &widget->mAbsClipY2, false},
        {u"rel-clip-x2", &widget->mRelClipX2, false},
        {u"rel-clip-y1", &widget->mRelClipY1, false},
        {u"clock", &widget->mClock, false},
        {u"X", nullptr, false},
        {u"depth", nullptr, false},
        {u"", nullptr, false},
    };
    // The flag starts as the opposite of the expected value, so the check proves that
    // GetPropertySlot wrote it. Unknown names ("X" in capitals, "depth", the empty string) give
    // null and a false flag.
    for (const Row& row : rows) {
        bool transform = !row.transform;
        EXPECT_EQ(widget->GetPropertySlot(row.name, transform), row.member) << WStringToString(row.name);
        EXPECT_EQ(transform, row.transform) << WStringToString(row.name);
    }
}

TEST_F(DynamicWidgetTest, WritingXUnderAnOscillationMovesItsCentre) {
    DynamicWidget* widget = Make(10, 0);
    // Starts from x 10, with amplitude 5 and a period of 4 ticks, so one tick reaches the peak,
    // 15.
    widget->AddOscillation(SineOn(widget, &widget->mX, 5, 4));
    Ticks(widget, 1);  // a quarter period: the top of the swing
    EXPECT_NEAR(widget->mX, 15, 1e-4);
    bool transform = false;
    // The shown value is offset by the swing. Removing the offsets exposes the underlying value
    // for the write, and re-applying them adds the current +5 back.
    widget->RemoveTrackOffsets();
    *widget->GetPropertySlot(u"x", transform) = 100;
    widget->ApplyTrackOffsets(0);
    EXPECT_NEAR(widget->mX, 105, 1e-4);  // the swing keeps its phase around the new value
    Ticks(widget, 1);
    // The next two ticks continue the sine around 100: 100 at half a period, then 95 at the
    // trough.
    EXPECT_NEAR(widget->mX, 100, 1e-4);
    Ticks(widget, 1);
    EXPECT_NEAR(widget->mX, 95, 1e-4);
    widget->MoveTo(50, 0);  // a direct placement lands on the underlying value too
    // MoveTo writes the underlying 50, and the current swing of -5 stays on top of it.
    EXPECT_NEAR(widget->mX, 45, 1e-4);
    // A name that matches no oscillation changes nothing, even with undo.
    widget->StopOscillation(u"oscillation-missing", true);
    EXPECT_NEAR(widget->mX, 45, 1e-4);
    // Stopping all oscillations with undo removes the -5 offset, leaving the underlying 50.
    widget->StopOscillations(true);
    EXPECT_NEAR(widget->mX, 50, 1e-4);
}

TEST_F(DynamicWidgetTest, StoppingWithoutUndoKeepsTheShownValue) {
    DynamicWidget* widget = Make(0, 0);
    // Period 4 and amplitude 4 on y, so one tick gives 4.
    widget->AddOscillation(SineOn(widget, &widget->mY, 4, 4, u"swing"));
    Ticks(widget, 1);
    EXPECT_NE(widget->FindOscillation(u"swing"), nullptr);
    // Without undo, the oscillation is removed and its offset stays part of y.
    widget->StopOscillation(u"swing", false);
    EXPECT_EQ(widget->FindOscillation(u"swing"), nullptr);
    EXPECT_NEAR(widget->mY, 4, 1e-4);
}

TEST_F(DynamicWidgetTest, ClampLimitsWhatIsShownAndUndoGivesTheValueBack) {
    DynamicWidget* widget = Make();
    // Opacity limited to 0..0.5. Adding the clamp applies the limit at once, bringing 1 down to
    // 0.5.
    widget->AddClamp(std::make_unique<ClampTrack>(widget, u"cap",
                                                  std::vector<ClampTrack::Limit>{{&widget->mOpacity, 0.0f, 0.5f}},
                                                  false));
    EXPECT_EQ(widget->mOpacity, 0.5f);
    // Speed 0 writes 1 directly to the underlying opacity. It stays hidden under the clamp until
    // the clamp is removed with undo.
    widget->StartPropertyTween(1, 0, false);  // a direct write lands under the clamp
    EXPECT_EQ(widget->mOpacity, 0.5f);
    widget->StopClamp(u"cap", true);
    EXPECT_EQ(widget->mOpacity, 1.0f);
}

// ---- Busy test and when-done ----------------------------------------------------------------------

struct BusyCase {
    const char* name;
    std::function<void(DynamicWidget*)> start;
    bool busy;
};

void PrintTo(const BusyCase& c, std::ostream* os) { *os << c.name; }

class BusyTest : public DynamicWidgetTest, public ::testing::WithParamInterface<BusyCase> {};

// The state is checked just after starting the effect and again after three ticks. Effects that
// end by themselves must be busy at both checks, and endless ones at neither.
TEST_P(BusyTest, OnlyWhatEndsByItselfMakesTheWidgetBusy) {
    auto image = MakeImage(16, 4, 4, 1);
    DynamicWidget* widget = Make(10, 10, image.get());
    GetParam().start(widget);
    EXPECT_EQ(IsWidgetBusy(widget), GetParam().busy);
    Ticks(widget, 3);
    EXPECT_EQ(IsWidgetBusy(widget), GetParam().busy) << "after three ticks";
}

INSTANTIATE_TEST_SUITE_P(
    Effects, BusyTest,
    ::testing::Values(
        BusyCase{"Idle", [](DynamicWidget*) {}, false},
        BusyCase{"Move", [](DynamicWidget* w) { w->StartTween(100, kNG, kNG, 0, 0, 0, false, 1); }, true},
        BusyCase{"Fade", [](DynamicWidget* w) { w->StartPropertyTween(0, 0.01f, false); }, true},
        BusyCase{"Rotate", [](DynamicWidget* w) { w->Rotate(90, 1); }, true},
        BusyCase{"Spin", [](DynamicWidget* w) { w->Spin(3); }, false},
        BusyCase{"Oscillation", [](DynamicWidget* w) { w->AddOscillation(SineOn(w, &w->mX, 3, 50)); }, false},
        BusyCase{"Clamp",
                 [](DynamicWidget* w) {
                     w->AddClamp(std::make_unique<ClampTrack>(
                         w, u"", std::vector<ClampTrack::Limit>{{&w->mX, 0.0f, 5.0f}}, false));
                 },
                 false},
        BusyCase{"Flicker", [](DynamicWidget* w) { w->Flicker(0.2f, 30); }, false},
        BusyCase{"ScalePulse", [](DynamicWidget* w) { w->StartScalePulse(1, 0.1f, 40, 1); }, false},
        BusyCase{"Bob", [](DynamicWidget* w) { w->Bob(3, 3, 20, 0, 0, false, -1); }, false},
        BusyCase{"Sway", [](DynamicWidget* w) { w->Sway(3, 2, 20, false, false); }, false},
        BusyCase{"OpacityWave", [](DynamicWidget* w) { w->StartOpacityPulse(0.2f, 20, -1, 0, kNG); }, false},
        BusyCase{"CountedFrameCycle",
                 [](DynamicWidget* w) { w->StartFrameCycle(DynamicWidget::kCycleForward, 0, 3, 5, 1, 0); }, true},
        BusyCase{"EndlessFrameCycle",
                 [](DynamicWidget* w) { w->StartFrameCycle(DynamicWidget::kCycleForward, 0, 3, 0, 1, 0); }, false},
        BusyCase{"RandomFrameCycle",
                 [](DynamicWidget* w) { w->StartFrameCycle(DynamicWidget::kCycleRandom, 0, 3, 5, 1, 0); }, false},
        BusyCase{"Circle", [](DynamicWidget* w) { w->StartCircle(0, 0, 360, 1); }, true},
        BusyCase{"Zoom", [](DynamicWidget* w) { w->Zoom(3, 0.01f); }, true},
        BusyCase{"Shear", [](DynamicWidget* w) { w->SetShear(1, 0, 0, 0, 0.01f, 0, 1); }, true},
        BusyCase{"ShearSpeedingUp", [](DynamicWidget* w) { w->SetShear(1, 0, 0, 0, 0.01f, 0.0001f, 1); }, true},
        BusyCase{"CountedFlash", [](DynamicWidget* w) { w->Flash(5, 10, 0); }, true},
        BusyCase{"EndlessFlash", [](DynamicWidget* w) { w->Flash(0, 10, 0); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A null widget is accepted and reported as idle.
TEST_F(DynamicWidgetTest, NullWidgetIsIdle) { EXPECT_FALSE(IsWidgetBusy(nullptr)); }

class WhenDoneTest : public DynamicWidgetTest {
protected:
    // The manager is destroyed before the host's pending deletions run, and DeletePending then
    // frees the widgets that were removed during the test.
    ~WhenDoneTest() override {
        manager.reset();
        host.DeletePending();
    }
    // On the heap and in the tree: removal hands it to the safe-delete list.
    DynamicWidget* Attach(float x = 0, float y = 0) {
        auto* widget = new DynamicWidget(int(x), int(y), nullptr, 1);
        manager->AddChild(widget);
        return widget;
    }
    // One manager tick: UpdateFrame, then one unit of sub-frame time.
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            manager->UpdateFrame();
            manager->SubFrameUpdate(1);
        }
    }

    FakeAppHost host;
    std::unique_ptr<WidgetManager> manager = std::make_unique<WidgetManager>();
};

TEST_F(WhenDoneTest, FadeOutRemovesOnceNothingElseRuns) {
    DynamicWidget* widget = Attach();
    // Speed 1 across 10 pixels: ten ticks. The fade at 0.5 a tick reaches 0 after two ticks and
    // asks to remove the widget when done.
    widget->StartTween(10, kNG, kNG, 0, 0, 0, false, 1);  // 10 ticks
    widget->StartPropertyTween(0, 0.5f, true);            // 2 ticks
    Tick(5);
    EXPECT_EQ(widget->mOpacity, 0);
    // The fade has finished, but the move is still running, so the widget stays in the tree.
    EXPECT_TRUE(manager->HasChild(widget));
    Tick(5);
    EXPECT_FALSE(manager->HasChild(widget));
    // After the tenth tick nothing is running any more. The widget is taken out of the tree and
    // placed on the host's pending list rather than deleted.
    EXPECT_TRUE(host.IsPending(widget));
}

TEST_F(WhenDoneTest, FadeOutAtOnceRemovesAtTheNextUpdate) {
    DynamicWidget* widget = Attach();
    // Speed 0 sets the opacity at once. The removal still waits for the next update, so the widget
    // is in the tree right after the call.
    widget->StartPropertyTween(0, 0, true);
    EXPECT_TRUE(manager->HasChild(widget));
    Tick();
    EXPECT_FALSE(manager->HasChild(widget));
}

TEST_F(WhenDoneTest, EffectsRunAtOnceWhenIdleOtherwiseWhenDone) {
    DynamicWidget* idle = Attach();
    // An idle widget, with recursive colour and an added offscreen flag.
    idle->SetRecursiveColor(true);
    idle->mWidgetFlagsMod.mAddFlags = WIDGETFLAGS_OFFSCREEN;
    idle->SetHideWhenDone(true);
    idle->SetStopCrossfadeWhenDone(true);
    idle->SetStopRecursionWhenDone(true);
    // Because nothing runs, each when-done setter takes effect at once: the widget is hidden, the
    // added flags are cleared and recursive colour is switched off.
    EXPECT_FALSE(idle->mVisible);
    EXPECT_EQ(idle->mWidgetFlagsMod.mAddFlags, 0);
    EXPECT_FALSE(idle->mRecursiveColor);

    DynamicWidget* moving = Attach();
    // Three pixels at speed 1: three ticks before it is done.
    moving->StartTween(3, kNG, kNG, 0, 0, 0, false, 1);
    moving->SetHideWhenDone(true);
    moving->SetRemoveWhenDone(true);
    EXPECT_TRUE(moving->mVisible);
    Tick(2);
    EXPECT_TRUE(manager->HasChild(moving));
    Tick(1);
    EXPECT_FALSE(manager->HasChild(moving));  // removal comes first; the hide is not needed
    EXPECT_TRUE(moving->mHideWhenDone);

    DynamicWidget* spinning = Attach();
    // Spin alone never keeps the widget busy, so remove-when-done takes effect during the setter
    // call, with no tick in between.
    spinning->Spin(2);  // pushes never keep a widget busy
    spinning->SetRemoveWhenDone(true);
    EXPECT_FALSE(manager->HasChild(spinning));
}

TEST_F(WhenDoneTest, MoveWithRemoveLeavesAtOnceWhenIdle) {
    DynamicWidget* widget = Attach(5, 5);
    // Speed 0 jumps to (20, 30) at once. With the remove flag set and nothing left running, the
    // widget leaves the tree in the same call.
    widget->StartTween(20, 30, kNG, 0, 0, 0, true, 0);
    EXPECT_EQ(widget->mX, 20);
    EXPECT_FALSE(manager->HasChild(widget));
}

TEST_F(WhenDoneTest, RemovalTellsTheWatcherAndDropsTheDelegate) {
    struct Watcher : RemovalListener {
        void OnWidgetRemoved(int id) override { removed.push_back(id); }
        std::vector<int> removed;
    } watcher;
    auto* parent = new DynamicWidget(0, 0, nullptr, 1);
    manager->AddChild(parent);
    auto* child = new DynamicWidget(0, 0, nullptr, 1);
    parent->AddChild(child);
    // Adding a child to a DynamicWidget makes the parent the child's button delegate.
    EXPECT_EQ(child->mButtonDelegate, static_cast<ButtonListener*>(parent));
    watcher.Watch(child);
    child->RemoveFromParent();
    // Removal reports the child's id to the watcher and clears the delegate.
    EXPECT_EQ(watcher.removed, std::vector<int>{child->mId});
    EXPECT_EQ(child->mButtonDelegate, nullptr);
}

// ---- Motion ------------------------------------------------------------------------------------

TEST_F(DynamicWidgetTest, MoveJumpsTweensOrDerivesItsSpeed) {
    DynamicWidget* widget = Make(10, 20);
    // Arguments, as the calls in this file use them: target x, y and z (kNG leaves one unchanged),
    // offsets for x, y and z, remove-when-done, then the speed. Speed 0 applies the offsets at
    // once, so x goes from 10 to 15.
    widget->StartTween(kNG, kNG, kNG, 5, 0, 0, false, 0);
    EXPECT_EQ(widget->mX, 15);
    EXPECT_EQ(widget->mY, 20);
    EXPECT_EQ(widget->mZ, 0);

    // Speed -1 derives the speed from the distance. For 100 pixels one tick moves 1.8 ln 100 -
    // 0.1, about 8.19.
    widget->StartTween(kNG, 120, kNG, 0, 0, 0, false, -1);  // 100 pixels at 1.8 ln 100 - 0.1
    Ticks(widget, 1);
    EXPECT_NEAR(widget->mY - 20, 1.8 * std::log(100.0) - 0.1, 1e-3);
    EXPECT_EQ(widget->mX, 15);

    DynamicWidget* slow = Make(0, 0);
    // From (0, 0) to (30, 40) is 50 pixels. At 5 a tick, five ticks reach the halfway point (15,
    // 20), and ten arrive.
    slow->StartTween(30, 40, kNG, 0, 0, 0, false, 5);  // 50 pixels at 5 a tick
    Ticks(slow, 5);
    EXPECT_NEAR(slow->mX, 15, 1e-4);
    EXPECT_NEAR(slow->mY, 20, 1e-4);
    Ticks(slow, 5);
    EXPECT_FALSE(IsWidgetBusy(slow));
    EXPECT_EQ(slow->mX, 30);

    DynamicWidget* still = Make(3, 3);
    still->StartTween(3, 3, kNG, 0, 0, 0, false, 2);  // nowhere to go: no tween
    EXPECT_FALSE(IsWidgetBusy(still));
}

TEST_F(DynamicWidgetTest, ArcPassesItsTurningHeightAndLandsOnTheTarget) {
    DynamicWidget* widget = Make(0, 0);
    // From (0, 0) to (100, 0). The last two arguments are the heights above each end.
    widget->StartArc(100, 0, 10, -30, -20);
    // Both ends at y 0: the start is nudged down by one; the top of an upward arc is
    // min(1 - 30, 0 - 20) = -29.
    EXPECT_EQ(widget->mY, 1);
    float top = widget->mY;
    // Many small steps, to find the highest point closely. The minimum of y is kept because up is
    // negative on the screen.
    for (int i = 0; i < 1000; ++i) {
        widget->UpdateF(0.01f);
        top = std::min(top, widget->mY);
    }
    // A full tick finishes the arc, so it lands exactly on (100, 0).
    Ticks(widget, 1);  // past any rounding of the summed steps
    EXPECT_NEAR(top, -29, 0.05);
    EXPECT_EQ(widget->mX, 100);
    EXPECT_EQ(widget->mY, 0);

    DynamicWidget* down = Make(0, 50);
    down->StartArc(40, 10, 20, 0, 30);  // downward: max(10 + 0, 50 + 30) = 80
    float bottom = down->mY;
    for (int i = 0; i < 2000; ++i) {
        down->UpdateF(0.01f);
        bottom = std::max(bottom, down->mY);
    }
    Ticks(down, 1);
    EXPECT_NEAR(bottom, 80, 0.05);
    EXPECT_EQ(down->mY, 10);

    DynamicWidget* none = Make(0, 0);
    // The second call gets a zero third argument. After it nothing is left running, so the first
    // arc does not survive.
    none->StartArc(50, 50, 10, -30, 0);
    none->StartArc(50, 50, 0, -30, -10);
    EXPECT_FALSE(IsWidgetBusy(none));
}

TEST_F(DynamicWidgetTest, CircleTravelsItsAngleAroundTheCentre) {
    DynamicWidget* widget = Make(10, 0);
    // Around (0, 0), starting at radius 10, through 90 degrees at a speed of 10. After four ticks
    // the radius is still 10.
    widget->StartCircle(0, 0, 90, 10);
    Ticks(widget, 4);
    EXPECT_NEAR(std::hypot(widget->mX, widget->mY), 10, 1e-3);
    Ticks(widget, 6);
    // After ten ticks the quarter turn has ended at (0, -10), which is above the centre on the
    // screen, and nothing is running.
    EXPECT_NEAR(widget->mX, 0, 1e-3);
    EXPECT_NEAR(widget->mY, -10, 1e-3);
    EXPECT_FALSE(IsWidgetBusy(widget));
}

TEST_F(DynamicWidgetTest, RotateTurnsByOneDegreeATickWithoutSpeed) {
    DynamicWidget* widget = Make();
    // Speed -1 turns by one degree a tick: 45 degrees after 45 ticks, exactly 90 after 90.
    widget->Rotate(90, -1);
    Ticks(widget, 45);
    EXPECT_NEAR(widget->mAngle, 45, 1e-3);
    Ticks(widget, 45);
    EXPECT_EQ(widget->mAngle, 90);
    EXPECT_FALSE(IsWidgetBusy(widget));
    // Speed 0 turns by the given amount at once, from 90 to 60.
    widget->Rotate(-30, 0);
    EXPECT_EQ(widget->mAngle, 60);
    // Spin(2) adds 2 degrees a tick without end: 60 becomes 70 after five ticks. ClearAttachments
    // stops it.
    widget->Spin(2);
    Ticks(widget, 5);
    EXPECT_NEAR(widget->mAngle, 70, 1e-3);
    widget->ClearAttachments();
    Ticks(widget, 5);
    EXPECT_NEAR(widget->mAngle, 70, 1e-3);
}

TEST_F(DynamicWidgetTest, ZoomReachesItsTargetAndStops) {
    DynamicWidget* widget = Make();
    widget->Zoom(2, 0.1f);  // scale = 1 / (1 - 0.1 t): 2 at t = 5
    Ticks(widget, 3);
    // Worked numbers: after three ticks, 1 / (1 - 0.3) = 1 / 0.7. X and y scale by the same
    // amount.
    EXPECT_NEAR(widget->mScaleX, 1 / 0.7f, 1e-4);
    EXPECT_EQ(widget->mScaleX, widget->mScaleY);
    Ticks(widget, 3);
    // Past t = 5 the scale is held at the target 2, and the rate is zeroed.
    EXPECT_EQ(widget->mScaleX, 2);
    EXPECT_EQ(widget->mZoomRate, 0);
    widget->Zoom(1, 0.25f);  // shrinking: 2 / (1 + 0.25 t): 1 at t = 4
    Ticks(widget, 4);
    EXPECT_EQ(widget->mScaleX, 1);
    EXPECT_FALSE(IsWidgetBusy(widget));
}

TEST_F(DynamicWidgetTest, ShearMovesToItsEndAndSpeedsUpWithAcceleration) {
    DynamicWidget* widget = Make();
    // Shear x to 1 at 0.25 a tick: 0.5 after two ticks, exactly 1 after four. The shear x value
    // then shows up in m[1] of the matrix.
    widget->SetShear(1, 0, 0, 0, 0.25f, 0, 1);
    Ticks(widget, 2);
    EXPECT_NEAR(widget->mShearX, 0.5f, 1e-5);
    Ticks(widget, 2);
    EXPECT_EQ(widget->mShearX, 1);
    EXPECT_FALSE(IsWidgetBusy(widget));
    EXPECT_EQ(widget->GetMatrix().m[1], 1);

    // With shear x already at 1, only y moves. The acceleration of 0.05 a tick raises the speed to
    // 0.1, the given limit, and the acceleration is then zeroed.
    widget->SetShear(1, 0.5f, 0, 0, 0.1f, 0.05f, 1);  // y only: speeds up to 0.1
    Ticks(widget, 1);
    EXPECT_NEAR(widget->mShearYSpeed, 0.05f, 1e-6);
    Ticks(widget, 1);
    EXPECT_NEAR(widget->mShearYSpeed, 0.1f, 1e-6);
    EXPECT_EQ(widget->mShearYAccel, 0);
    Ticks(widget, 10);
    EXPECT_EQ(widget->mShearY, 0.5f);

    // kNG leaves shear x at 1, and speed 0 sets shear y to 0 at once.
    widget->SetShear(kNG, 0, 0, 0, 0, 0, 1);
    EXPECT_EQ(widget->mShearX, 1);
    EXPECT_EQ(widget->mShearY, 0);
}

TEST_F(DynamicWidgetTest, ClockRateScalesTheWidgetsTime) {
    DynamicWidget* widget = Make();
    // Half speed: the one-pixel-a-tick move covers only 2 pixels in four ticks, and the widget's
    // clock shows 2.
    widget->SetClockRate(0.5f, 0);
    widget->StartTween(10, kNG, kNG, 0, 0, 0, false, 1);
    Ticks(widget, 4);
    EXPECT_NEAR(widget->mX, 2, 1e-5);
    EXPECT_NEAR(widget->mClock, 2, 1e-5);
    // The time speed rises by 0.25 a tick toward 1: 0.75, then 1. It then stops changing and its
    // rate is zeroed.
    widget->SetClockRate(1, 0.25f);  // back to normal speed in two ticks
    Ticks(widget, 1);
    EXPECT_NEAR(widget->mTimeSpeed, 0.75f, 1e-6);
    Ticks(widget, 1);
    EXPECT_EQ(widget->mTimeSpeed, 1);
    EXPECT_EQ(widget->mTimeSpeedRate, 0);
}

TEST_F(DynamicWidgetTest, BobAndSwayWobbleTheDrawnPlace) {
    DynamicWidget* widget = Make(50, 50);
    widget->Bob(4, 0, 10, 0, 0, false, -1);  // half a sine period in 10 ticks
    Ticks(widget, 5);
    // The wobble is kept apart from mX. ToParentCoords adds it, so the origin maps to 50 + 4.
    EXPECT_NEAR(widget->GetWobbleOffset().x, 4, 1e-4);
    float x = 0, y = 0;
    widget->ToParentCoords(x, y);
    EXPECT_NEAR(x, 54, 1e-4);

    // Keeping the drawn place: the widget moves against the change of the wobble.
    const float drawnBefore = widget->mX + widget->GetWobbleOffset().x;
    // The true argument keeps the drawn place: mX shifts by the change in the wobble, so mX plus
    // the wobble stays where it was.
    widget->Bob(2, 0, 10, 0, 0, true, 0);
    EXPECT_NEAR(widget->mX + widget->GetWobbleOffset().x, drawnBefore, 1e-4);

    // A zero amplitude and period clears every bob.
    widget->Bob(0, 0, 0, 0, 0, false, -1);
    EXPECT_TRUE(widget->mBobs.empty());

    widget->Sway(0, 6, 10, false, false);
    // Worked numbers: 15 ticks over a half-period of 10 is 1.5 pi, where the sine is -1. The
    // vertical sway still gives +6.
    Ticks(widget, 15);  // sin goes negative; the vertical sway stays on one side
    EXPECT_NEAR(widget->GetWobbleOffset().y, 6, 1e-4);
}

// ---- Blinking and opacity --------------------------------------------------------------------------

TEST_F(DynamicWidgetTest, FlashHidesFirstThenBlinksItsCycles) {
    DynamicWidget* widget = Make();
    // Two cycles, 5 ticks per phase, and a negative third argument. The recorded string includes
    // the state before the first update.
    widget->Flash(2, 5, -10);
    std::string shown;
    shown += widget->mVisible ? '#' : '.';
    for (int i = 0; i < 34; ++i) {
        widget->Update();
        shown += widget->mVisible ? '#' : '.';
    }
    // Ten hidden samples at the start, then runs of five shown and five hidden, ending on shown.
    // Once the blinking ends its period is 0.
    EXPECT_EQ(shown, "..........#####.....#####.....#####");
    EXPECT_EQ(widget->mBlinkPeriod, 0);
}

TEST_F(DynamicWidgetTest, FadeMovesAtTheDefaultSpeedAndAlphaArrivesAtOnce) {
    DynamicWidget* widget = Make();
    // Speed -1 uses the default fade speed, 0.02 a tick: half the way down after 25 ticks.
    widget->StartPropertyTween(0, -1, false);
    Ticks(widget, 25);
    EXPECT_NEAR(widget->mOpacity, 0.5f, 1e-4);
    Ticks(widget, 26);  // fifty steps of 0.02 in floats, and one for their rounding
    EXPECT_EQ(widget->mOpacity, 0);
    // Speed -1 for alpha does not use the default speed: alpha reaches 0.25 in a single tick.
    widget->StartAlphaFade(0.25f, -1);
    Ticks(widget, 1);
    EXPECT_EQ(widget->mAlpha, 0.25f);
    // At 0.25 a tick, alpha moves from 0.25 to 0.5 in one tick.
    widget->StartAlphaFade(1, 0.25f);
    Ticks(widget, 1);
    EXPECT_EQ(widget->mAlpha, 0.5f);
}

TEST_F(DynamicWidgetTest, OpacityWavesSwingAroundTheBaseWithinTheirBounds) {
    DynamicWidget* widget = Make(0, 0, nullptr, 0.5f);
    // Base 0.5 and amplitude 0.4, starting at the top, 0.9. Ten ticks later it is at the bottom,
    // 0.1.
    widget->StartOpacityPulse(0.4f, 10, -1, 1, kNG);  // starts at the top
    EXPECT_NEAR(widget->mOpacity, 0.9f, 1e-5);
    Ticks(widget, 10);  // half a period on: the bottom
    EXPECT_NEAR(widget->mOpacity, 0.1f, 1e-5);
    // A wave between 0.3 and 0.8 around 0.5. Ten ticks later it is at 0.8.
    widget->StartOpacityPulseAround(0.5f, 0.3f, 0.8f);
    Ticks(widget, 10);
    EXPECT_NEAR(widget->mOpacity, 0.8f, 1e-5);
    // Index 3 grows the wave table to four entries. An index far past any table is refused and
    // leaves the size as it was.
    widget->StartOpacityPulse(0.2f, 10, 3, 0, 0);  // index 3: the table grows
    EXPECT_EQ(widget->mOpacityWaves.size(), 4u);
    widget->StartOpacityPulse(0.5f, 10, 1000000, 0, 0);  // beyond any table: refused
    EXPECT_EQ(widget->mOpacityWaves.size(), 4u);
    // Amplitude 0 with index -1 removes every wave.
    widget->StartOpacityPulse(0, 10, -1, 0, kNG);
    EXPECT_TRUE(widget->mOpacityWaves.empty());
}

// ---- Transform, coordinates and the hit test ---------------------------------------------------------

TEST_F(DynamicWidgetTest, TransformTurnsAndScalesAboutTheCentre) {
    auto image = MakeImage(20, 10);
    DynamicWidget* widget = Make(0, 0, image.get());
    // With no rotation, scale or shear the matrix is not in use.
    widget->GetMatrix();
    EXPECT_FALSE(widget->mTransformInUse);
    widget->SetCenter(0, 0, kNG);  // the top-left corner
    widget->Rotate(90, 0);
    // The transform is marked stale so that the coordinate calls below use the new rotation.
    widget->SetTransformDirty();
    float x = 20, y = 0;  // the top-right corner turns about the top-left one
    widget->ToParentCoords(x, y);
    EXPECT_NEAR(x, 20, 1e-4);  // not recursive: the widget's children are not turned
    widget->SetRecursiveTransform(true);
    x = 20, y = 0;
    widget->ToParentCoords(x, y);
    // The recursive transform turns about the cel's middle (10, 5), a positive angle
    // anticlockwise on the screen: (20, 0) goes to (5, -5).
    EXPECT_NEAR(x, 5, 1e-4);
    EXPECT_NEAR(y, -5, 1e-4);
    // FromParentCoords reverses the mapping exactly, back to (20, 0).
    widget->FromParentCoords(x, y);
    EXPECT_NEAR(x, 20, 1e-4);
    EXPECT_NEAR(y, 0, 1e-4);

    widget->SetRecursiveTransform(false);
    widget->Rotate(-90, 0);
    // Scale (2, 3) with a horizontal flip: the flip negates only the x scale in m[0], and flipping
    // again restores +2.
    widget->SetScale(2, 3);
    widget->Flip(false);
    const Matrix4& m = widget->GetMatrix();
    EXPECT_TRUE(widget->mTransformInUse);
    EXPECT_EQ(m.m[0], -2);
    EXPECT_EQ(m.m[5], 3);
    widget->Flip(false);
    EXPECT_EQ(widget->GetMatrix().m[0], 2);
}

struct HitCase {
    const char* name;
    uint8_t alpha;  // of the left half; the right half is clear
    float x, y;
    bool hit;
};

void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class HitTestTest : public DynamicWidgetTest, public ::testing::WithParamInterface<HitCase> {};

// Clear right half, left half at the case's alpha. The alpha must be strictly above the threshold:
// at the threshold it is not a hit.
TEST_P(HitTestTest, PixelAlphaMustBeAboveTheThreshold) {
    const HitCase& c = GetParam();
    auto image = MakeImage(8, 4, 1, 1, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) image->mBits[size_t(y) * 8 + size_t(x)] = uint32_t(c.alpha) << 24 | 0xFFFFFFu;
    DynamicWidget* widget = Make(0, 0, image.get());
    EXPECT_EQ(widget->HitTest(c.x, c.y), c.hit);
}

INSTANTIATE_TEST_SUITE_P(Pixels, HitTestTest,
                         ::testing::Values(HitCase{"AboveTheThreshold", kThreshold + 1, 1, 1, true},
                                           HitCase{"AtTheThreshold", kThreshold, 1, 1, false},
                                           HitCase{"BelowTheThreshold", kThreshold - 1, 1, 1, false},
                                           HitCase{"ClearPixel", 255, 6, 1, false},
                                           HitCase{"OutsideTheCel", 255, 8, 1, false},
                                           HitCase{"LeftOfTheCel", 255, -0.5f, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DynamicWidgetTest, HitTestFollowsTheFrameTheTransformAndTheClip) {
    // Two 4 x 4 frames: frame 0 clear, frame 1 opaque.
    auto image = MakeImage(8, 4, 2, 1, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x) image->mBits[size_t(y) * 8 + size_t(x)] = 0xFFFFFFFFu;
    DynamicWidget* widget = Make(0, 0, image.get());
    EXPECT_FALSE(widget->HitTest(1, 1));
    widget->SetFrame(1);
    EXPECT_TRUE(widget->HitTest(1, 1));

    // The cel now covers 1..3 about its middle; a pixel is hit where its centre lands.
    widget->SetScale(0.5f, 0.5f);
    EXPECT_FALSE(widget->HitTest(0, 0));
    EXPECT_TRUE(widget->HitTest(1, 2));
    EXPECT_FALSE(widget->HitTest(3, 2));
    // A zero x scale leaves the cel with no width, so no point can hit it.
    widget->SetScale(0, 1);  // edge-on: nothing to hit
    EXPECT_FALSE(widget->HitTest(2, 2));
    widget->Expand(1, 0);

    widget->SetClipRect(false, 0, 0, 2, 4);  // relative to the position: the left half
    EXPECT_TRUE(widget->HitTest(1, 1));
    EXPECT_FALSE(widget->HitTest(2, 1));  // x2 itself is outside
    widget->SetClipRect(true, 3, 3, 3, 3);  // an empty absolute clip
    EXPECT_FALSE(widget->HitTest(1, 1));

    // A very large absolute clip covers every point, so the miss below comes only from
    // SetHitTestable(false).
    widget->SetClipRect(true, -1000000, -1000000, 1000000, 1000000);
    widget->SetHitTestable(false);
    EXPECT_FALSE(widget->HitTest(1, 1));
}

TEST_F(DynamicWidgetTest, ClipCornersAreStoredAbsoluteOrRelative) {
    DynamicWidget* widget = Make(100, 40);
    // For the absolute clip, kNG corners get the default -1000000 (y1 here). The given corners are
    // stored as they are.
    widget->SetClipRect(true, 150, kNG, kNG, 90);
    EXPECT_EQ(widget->mAbsClipX1, 150);
    EXPECT_EQ(widget->mAbsClipY1, -1000000);
    EXPECT_EQ(widget->mAbsClipY2, 90);
    // A relative clip is given in parent coordinates and stored relative to the position: (150,
    // 50) minus (100, 40) gives (50, 10).
    widget->SetClipRect(false, 150, 50, kNG, kNG);
    EXPECT_EQ(widget->mRelClipX1, 50);
    EXPECT_EQ(widget->mRelClipY1, 10);
    // Worked numbers: the box combines both clips in relative coordinates. x1 is 50 from both, y1
    // is 10 from the relative clip, and y2 is the absolute 90 less y 40, i.e. 50.
    const DynamicWidget::ClipBox box = widget->GetClipBox();
    EXPECT_EQ(box.x1, 50);
    EXPECT_EQ(box.y1, 10);
    EXPECT_EQ(box.y2, 50);
}

TEST_F(DynamicWidgetTest, MouseEventsGoToTheButtonDelegate) {
    struct Delegate : ButtonListener {
        // Adds the id to the click count, so the id-dependent argument passed to MouseDown below
        // logs a fixed "down 1".
        void OnButtonDown(int id, int clicks) override { log.push_back("down " + std::to_string(id + clicks)); }
        void OnButtonEnter(int) override { log.push_back("enter"); }
        void OnButtonLeave(int) override { log.push_back("leave"); }
        void OnButtonMouseMove(int, int x, int y) override { log.push_back("move " + std::to_string(x + y)); }
        void OnButtonClicked(int) override { log.push_back("clicked"); }
        std::vector<std::string> log;
    } delegate;
    FakeAppHost host;
    WidgetManager manager;
    auto* widget = new DynamicWidget(0, 0, nullptr, 1);
    widget->mButtonDelegate = &delegate;
    // AddChild keeps a delegate that was set before the widget joined the tree.
    manager.AddChild(widget);  // a delegate already set is kept
    EXPECT_EQ(widget->mButtonDelegate, &delegate);
    widget->MouseEnter();
    widget->MouseMove(2, 3);
    // Passes 1 - mId as the click count, so that the delegate logs 1 whatever the id is.
    widget->MouseDown(0, 0, 1 - widget->mId);
    widget->mIsOver = true;
    widget->MouseReleasedAt(0, 0);
    widget->mIsOver = false;
    // With mIsOver false the release sends no click. The log shows exactly one "clicked".
    widget->MouseReleasedAt(0, 0);  // released away from the widget: no click
    widget->MouseLeave();
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"enter", "move 5", "down 1", "clicked", "leave"}));
}

TEST_F(DynamicWidgetTest, ReplacingAnOwnedImageDeletesIt) {
    auto* first = new Image(nullptr);
    DynamicWidget* widget = Make(0, 0, first);
    // The widget now owns the first image. Setting the same image again keeps both the image and
    // the ownership.
    widget->SetOwnsImage(true);
    widget->SetImage(first);  // the same image: kept
    EXPECT_TRUE(widget->mOwnsImage);
    auto other = MakeImage(4, 4);
    // Replacing it with another image deletes the owned one, and the widget does not own the new
    // image.
    widget->SetImage(other.get());  // the owned one is deleted (the leak check would see it)
    EXPECT_FALSE(widget->mOwnsImage);
    EXPECT_EQ(widget->mImage, other.get());
}

}  // namespace
