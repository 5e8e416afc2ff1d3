// Tweens and tracks: what each does to its properties per step, and their per-frame order.
#include <gtest/gtest.h>

#include "anim/AnimationTracks.h"
#include "anim/TrackHost.h"

namespace {
// Counts dirty notifications, so tests can tell whether a track notified its host.
class FakeWidget : public TrackHost {
public:
    void SetTransformDirty() override { ++dirty; }
    int dirty = 0;
};

std::unique_ptr<EasingCurve> Line() { return std::make_unique<Linear>(); }

// The tween moves the property from 10 to 20. For "QuarterWay", 1 / 4 = 0.25 of the way gives 10 +
// 0.25 * 10 = 12.5.
struct TweenCase {
    const char* name;
    float duration;
    float dt;
    float expected;  // the property after one step from 10 to 20
    bool done;
};

void PrintTo(const TweenCase& c, std::ostream* os) { *os << c.name; }

class PropertyTweenStep : public ::testing::TestWithParam<TweenCase> {};

TEST_P(PropertyTweenStep, MovesAlongTheCurveAndReportsTheEnd) {
    const TweenCase& c = GetParam();
    FakeWidget widget;
    float value = 0.0f;
    // The final true makes the tween notify its host, so one Advance must mark it dirty exactly
    // once.
    PropertyTween tween(Line(), &widget, {{&value, 10.0f, 20.0f}}, c.duration, true);
    EXPECT_EQ(tween.Advance(c.dt), c.done);
    EXPECT_FLOAT_EQ(value, c.expected);
    EXPECT_EQ(widget.dirty, 1);
}

// A zero or negative duration ends on the first tick at the end value. A step past the duration is
// held at 20 and reports done.
INSTANTIATE_TEST_SUITE_P(Cases, PropertyTweenStep,
                         ::testing::Values(TweenCase{"QuarterWay", 4.0f, 1.0f, 12.5f, false},
                                           TweenCase{"NoDurationEndsAtTheFirstTick", 0.0f, 1.0f, 20.0f, true},
                                           TweenCase{"NegativeDurationEndsAtTheFirstTick", -3.0f, 1.0f, 20.0f, true},
                                           TweenCase{"OvershootStopsAtTheEnd", 2.0f, 5.0f, 20.0f, true},
                                           TweenCase{"ExactlyTheDuration", 2.0f, 2.0f, 20.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PropertyTween, CurveShapesEveryTargetAndOnlyNotifyingTweensFlag) {
    FakeWidget widget;
    float a = 0.0f, b = 100.0f;
    // With false the tween never notifies. At position 0.5, InQuad gives 0.25: a = 0 + 0.25 * 8 =
    // 2 and b = 100 + 0.25 * (0 - 100) = 75.
    PropertyTween tween(std::make_unique<InQuad>(), &widget, {{&a, 0.0f, 8.0f}, {&b, 100.0f, 0.0f}}, 2.0f, false);
    EXPECT_FALSE(tween.Advance(1.0f));  // position 0.5, curve 0.25
    EXPECT_FLOAT_EQ(a, 2.0f);
    EXPECT_FLOAT_EQ(b, 75.0f);
    EXPECT_EQ(widget.dirty, 0);
}

struct PushCase {
    const char* name;
    float rate;
};

void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }

class KeyframeTweenRate : public ::testing::TestWithParam<PushCase> {};

// On the straight line the push moves its amount per unit of time whatever the rate.
TEST_P(KeyframeTweenRate, PushesByTheAmountPerUnitOfTime) {
    float value = 5.0f;
    // The push adds its 10 per unit of time as a change, not an absolute value. 5 becomes 15, then
    // after the outside +100, half a unit adds 5 more to give 120.
    KeyframeTween push(nullptr, GetParam().rate, 0.0f, Line(), {{&value, 10.0f}}, false);
    push.Advance(1.0f);
    EXPECT_FLOAT_EQ(value, 15.0f);
    value += 100.0f;  // something else moves the property: the push rides on top
    push.Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 120.0f);
}

INSTANTIATE_TEST_SUITE_P(Rates, KeyframeTweenRate,
                         ::testing::Values(PushCase{"One", 1.0f}, PushCase{"Two", 2.0f}, PushCase{"Hundredth", 0.01f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyframeTween, ARateOfZeroNeverMovesAndNeverDividesByZero) {
    float value = 1.0f;
    // Rate 0 with start position 0.5 and amount 4. The first Advance adds the start offset 0.5 * 4
    // = 2, giving 3, and later Advances add nothing.
    KeyframeTween push(nullptr, 0.0f, 0.5f, Line(), {{&value, 4.0f}}, false);
    push.Advance(1.0f);  // the offset at the start position, once
    EXPECT_FLOAT_EQ(value, 3.0f);
    push.Advance(1.0f);
    EXPECT_FLOAT_EQ(value, 3.0f);
}

// The counters are process-wide, so the test reads where they stand first.
TEST(OscillationTrack, UnnamedTracksCountUpAndClampsCountSeparately) {
    // Reads the number after the prefix. 12 is the length of "oscillation-" and 6 of "clamp-".
    auto number = [](const WString& name, size_t prefix) { return std::stoi(std::string(name.begin() + prefix, name.end())); };
    OscillationTrack first(nullptr, u"", 10.0, 0.0, nullptr, {}, false);
    ClampTrack firstClamp(nullptr, u"", {}, false);
    OscillationTrack second(nullptr, u"", 10.0, 0.0, nullptr, {}, false);
    ClampTrack secondClamp(nullptr, u"", {}, false);
    OscillationTrack named(nullptr, u"wobble", 10.0, 0.0, nullptr, {}, false);
    ASSERT_TRUE(first.GetName().starts_with(u"oscillation-"));
    ASSERT_TRUE(firstClamp.GetName().starts_with(u"clamp-"));
    // Only relative numbers are checked, and a clamp made in between does not advance the
    // oscillation counter.
    EXPECT_EQ(number(second.GetName(), 12), number(first.GetName(), 12) + 1);
    EXPECT_EQ(number(secondClamp.GetName(), 6), number(firstClamp.GetName(), 6) + 1);
    EXPECT_EQ(named.GetName(), u"wobble");
}

TEST(OscillationTrack, AddsTheWaveAndRebaseTakesItBack) {
    FakeWidget widget;
    float value = 3.0f;
    // Period 4 from phase 0: a quarter period later the sine is at its top.
    OscillationTrack track(&widget, u"o", 4.0, 0.0, std::make_unique<SineWave>(), {{&value, 2.0f}}, true);
    track.Advance(1.0);
    EXPECT_NEAR(value, 5.0f, 1e-5);
    EXPECT_DOUBLE_EQ(track.GetPosition(), 0.25);
    track.Rebase();
    EXPECT_FLOAT_EQ(value, 3.0f);
    track.Advance(2.0);  // three quarters: the bottom
    EXPECT_NEAR(value, 1.0f, 1e-5);
    // Two dirty marks for two Advances: Rebase did not mark the host.
    EXPECT_EQ(widget.dirty, 2);
}

TEST(OscillationTrack, APeriodOfZeroStandsStill) {
    float value = 0.0f;
    // With period 0 the position stays at the 0.25 phase, so the sine holds its top and adds the
    // full amplitude of 1.
    OscillationTrack track(nullptr, u"o", 0.0, 0.25, std::make_unique<SineWave>(), {{&value, 1.0f}}, false);
    track.Advance(5.0);
    EXPECT_NEAR(value, 1.0f, 1e-6);
    EXPECT_DOUBLE_EQ(track.GetPosition(), 0.25);
}

struct ClampCase {
    const char* name;
    float value, minimum, maximum, shown;
};

void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }

class ClampLimits : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampLimits, ShowsTheLimitedValueAndResetGivesTheOldOneBack) {
    const ClampCase& c = GetParam();
    float value = c.value;
    // Each limit is {property, minimum, maximum}. Advance writes the limited value, and Reset
    // restores what was there before.
    ClampTrack clamp(nullptr, u"c", {{&value, c.minimum, c.maximum}}, false);
    clamp.Advance();
    EXPECT_FLOAT_EQ(value, c.shown);
    clamp.Reset();
    EXPECT_FLOAT_EQ(value, c.value);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClampLimits,
                         ::testing::Values(ClampCase{"Above", 1.5f, 0.0f, 1.0f, 1.0f},
                                           ClampCase{"Below", -2.0f, 0.0f, 1.0f, 0.0f},
                                           ClampCase{"Inside", 0.5f, 0.0f, 1.0f, 0.5f},
                                           ClampCase{"MinimumAboveMaximumGivesTheMaximum", 0.5f, 3.0f, 2.0f, 2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The frame: withdraw the modifiers, move, apply them again. The tween sees the plain value,
// the oscillation rides on the tweened value, and the clamp limits the sum.
TEST(AnimationTracks, OscillationRidesOnTheTweenAndTheClampLimitsTheSum) {
    float x = 0.0f;
    AnimationTracks tracks;
    // A linear tween from 0 to 10 over 10 units of time.
    tracks.AddPropertyTween(std::make_unique<PropertyTween>(Line(), nullptr,
                                                            std::vector<PropertyTween::Target>{{&x, 0.0f, 10.0f}}, 10.0f,
                                                            false));
    // Zig-zag of period 4 and amplitude 2.
    tracks.AddOscillation(std::make_unique<OscillationTrack>(
        nullptr, u"o", 4.0, 0.0, std::make_unique<ZigZagWave>(), std::vector<OscillationTrack::Target>{{&x, 2.0f}}, false));
    // Only the upper limit of 4 matters here.
    tracks.AddClamp(std::make_unique<ClampTrack>(nullptr, u"c", std::vector<ClampTrack::Limit>{{&x, -100.0f, 4.0f}},
                                                 false));
    // Adding the tracks leaves x at 0: the tween starts at 0 and the zig-zag at position 0 adds
    // nothing.
    EXPECT_FLOAT_EQ(x, 0.0f);

    // Advance returns true while any track is still running.
    EXPECT_TRUE(tracks.Advance(1.0f));  // tween 1, zig-zag at 1/4: +2
    EXPECT_FLOAT_EQ(x, 3.0f);
    tracks.Advance(2.0f);  // tween 3, zig-zag at 3/4: -2
    EXPECT_FLOAT_EQ(x, 1.0f);
    tracks.Advance(3.0f);  // tween 6, zig-zag at 6/4: 0, clamped to 4
    EXPECT_FLOAT_EQ(x, 4.0f);
    tracks.RemoveModifiers();
    EXPECT_FLOAT_EQ(x, 6.0f);  // the underlying value moved on undisturbed
    tracks.ApplyModifiers(0.0f);

    tracks.Advance(4.0f);  // the tween arrives at 10 and is deleted
    EXPECT_TRUE(tracks.GetPropertyTweens().empty());
    // Undoing the clamp shows the plain sum: tween 10, and the zig-zag at 2.5 periods is at 0.
    EXPECT_TRUE(tracks.StopClamp(u"c", true));
    EXPECT_FLOAT_EQ(x, 10.0f);  // zig-zag at 10/4: 0
    EXPECT_TRUE(tracks.StopOscillation(u"o", true));
    EXPECT_FALSE(tracks.StopOscillation(u"o", true));
    // With every track gone, Advance returns false and leaves x alone.
    EXPECT_FALSE(tracks.Advance(1.0f));
    EXPECT_FLOAT_EQ(x, 10.0f);
}

TEST(AnimationTracks, StoppingWithoutUndoKeepsTheShownValue) {
    float y = 1.0f;
    AnimationTracks tracks;
    // Phase 0.25 puts the sine at its top, so 1 + 3 = 4 as soon as it is added.
    tracks.AddOscillation(std::make_unique<OscillationTrack>(nullptr, u"o", 4.0, 0.25, std::make_unique<SineWave>(),
                                                             std::vector<OscillationTrack::Target>{{&y, 3.0f}}, false));
    EXPECT_NEAR(y, 4.0f, 1e-5);  // shown at once
    // Stopping without undo leaves the offset in the property, and later Advances no longer change
    // it.
    tracks.StopOscillations(false);
    EXPECT_NEAR(y, 4.0f, 1e-5);
    tracks.Advance(1.0f);
    EXPECT_NEAR(y, 4.0f, 1e-5);
}

TEST(AnimationTracks, ATrackOfTheSameNameReplacesTheOldOneWithoutLeavingItsOffset) {
    float y = 0.0f;
    AnimationTracks tracks;
    auto add = [&](float amplitude) {
        tracks.AddOscillation(std::make_unique<OscillationTrack>(nullptr, u"same", 4.0, 0.25, std::make_unique<SineWave>(),
                                                                 std::vector<OscillationTrack::Target>{{&y, amplitude}},
                                                                 false));
    };
    add(3.0f);
    // The old track's +3 is withdrawn before the new +5 is applied, so y is 5 rather than 8.
    add(5.0f);
    EXPECT_EQ(tracks.GetOscillations().size(), 1u);
    EXPECT_NEAR(y, 5.0f, 1e-5);
}

TEST(AnimationTracks, TwoClampsOnOnePropertyGiveBackTheUnderlyingValue) {
    float v = 10.0f;
    AnimationTracks tracks;
    tracks.AddClamp(std::make_unique<ClampTrack>(nullptr, u"a", std::vector<ClampTrack::Limit>{{&v, 0.0f, 5.0f}}, false));
    tracks.AddClamp(std::make_unique<ClampTrack>(nullptr, u"b", std::vector<ClampTrack::Limit>{{&v, 0.0f, 2.0f}}, false));
    // Each clamp limits in turn: 10 to 5, then to 2.
    EXPECT_FLOAT_EQ(v, 2.0f);
    tracks.StopClamps(true);
    // Undoing both restores 10, not the 5 the first clamp had shown.
    EXPECT_FLOAT_EQ(v, 10.0f);
}

}  // namespace
