// Easing curves, waves and the curve factory.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <type_traits>

#include "anim/CurveFactory.h"
#include "anim/OscillatingCurve.h"
#include "anim/ParabolicCurve.h"
#include "anim/ScriptAttributeSource.h"

namespace {
// An attribute source backed by a fixed map with no variables, for giving curve parameters to the
// factory; std::less<> lets FindAttribute look up a WStringView without building a WString.
class Attributes : public ScriptAttributeSource {
public:
    Attributes(std::initializer_list<std::pair<const WString, WString>> values) : mValues(values) {}
    const WString* FindAttribute(WStringView name) const override {
        auto it = mValues.find(name);
        return it == mValues.end() ? nullptr : &it->second;
    }
    const WString* FindVariable(WStringView) const override { return nullptr; }

private:
    std::map<WString, WString, std::less<>> mValues;
};

// Test names may hold only letters, digits and '_': each other character becomes '_', so "in-quad"
// gives "in_quad", and the empty name gives "empty".
std::string Readable(std::u16string_view name) {
    std::string out;
    for (char16_t c : name) out += std::isalnum(int(c)) ? char(c) : '_';
    return out.empty() ? "empty" : out;
}

struct CurveCase {
    const char16_t* name;
    float t;
    float expected;
};

// gtest uses this to print a case in failure messages, rather than the raw bytes of the struct.
void PrintTo(const CurveCase& c, std::ostream* os) { *os << Readable(c.name) << " at " << c.t; }

class NamedCurve : public ::testing::TestWithParam<CurveCase> {};

// Each case names a curve, a time and the expected value, within 1e-4.
TEST_P(NamedCurve, EvaluatesItsFormula) {
    const CurveCase& c = GetParam();
    const EasingCurvePtr curve = MakeEasingCurve(c.name);
    ASSERT_NE(curve, nullptr);
    EXPECT_NEAR(curve->Evaluate(c.t), c.expected, 1e-4);
}

// The empty name gives the straight line. For wrapped names: in-out-quad at 0.25 is in-quad(0.5)/2
// = 0.125, and out-in-quad at 0.25 is out-quad(0.5)/2 = 0.75/2 = 0.375. A case is named from its
// time, e.g. "in_quad_at_50".
INSTANTIATE_TEST_SUITE_P(
    Values, NamedCurve,
    ::testing::Values(CurveCase{u"", 0.3f, 0.3f}, CurveCase{u"linear", 0.7f, 0.7f}, CurveCase{u"in-quad", 0.5f, 0.25f},
                      CurveCase{u"in-cubic", 0.5f, 0.125f}, CurveCase{u"in-quart", 0.5f, 0.0625f},
                      CurveCase{u"in-quint", 0.5f, 0.03125f}, CurveCase{u"in-sine", 0.5f, 1.0f - std::cos(0.25f * 3.1415925f)},
                      CurveCase{u"in-expo", 0.5f, (std::sqrt(10.0f) - 1.0f) / 9.0f},
                      CurveCase{u"in-circ", 0.5f, std::sqrt(0.75f)}, CurveCase{u"in-back", 0.5f, -0.125f},
                      CurveCase{u"in-bounce", 1.0f, 1.0f}, CurveCase{u"in-bounce", 0.0f, -0.0021f},
                      CurveCase{u"in-bounce", 0.46967f, 0.25f}, CurveCase{u"in-elastic", 1.0f, 1.0f},
                      CurveCase{u"out-quad", 0.5f, 0.75f}, CurveCase{u"in-out-quad", 0.25f, 0.125f},
                      CurveCase{u"in-out-quad", 0.75f, 0.875f}, CurveCase{u"out-in-quad", 0.25f, 0.375f},
                      CurveCase{u"out-in-quad", 0.75f, 0.625f}, CurveCase{u"out-in-out-quad", 0.5f, 0.5f}),
    [](const auto& info) { return Readable(info.param.name) + "_at_" + std::to_string(int(info.param.t * 100)); });

// Every curve starts at 0 and arrives at 1 (the bounce within its constants' precision).
TEST(EasingCurve, EveryNamedCurveRunsFromZeroToOne) {
    for (const char16_t* name : {u"in-quad", u"in-cubic", u"in-quart", u"in-quint", u"in-sine", u"in-expo", u"in-circ",
                                 u"in-back", u"in-elastic", u"in-bounce", u"out-cubic", u"in-out-sine", u"out-in-circ"}) {
        const EasingCurvePtr curve = MakeEasingCurve(name);
        // The start is allowed 0.003 because in-bounce begins slightly below zero, at about
        // -0.0021.
        EXPECT_NEAR(curve->Evaluate(0.0f), 0.0f, 0.003) << Readable(name);
        EXPECT_NEAR(curve->Evaluate(1.0f), 1.0f, 1e-5) << Readable(name);
    }
}

TEST(EasingCurve, UnknownNamesGiveTheStraightLineAtEveryLevelOfWrapping) {
    // Names are matched case-sensitively, so "IN-QUAD" is unknown, and a bare "out-" wraps
    // nothing; each must still give a usable curve.
    for (const char16_t* name : {u"quad", u"in-nothing", u"out-nothing", u"in-out-nothing", u"out-in-nothing",
                                 u"out-in-out-nothing", u"IN-QUAD", u"out-"}) {
        const EasingCurvePtr curve = MakeEasingCurve(name);
        ASSERT_NE(curve, nullptr) << Readable(name);
        for (float t : {0.0f, 0.2f, 0.5f, 0.9f, 1.0f}) EXPECT_NEAR(curve->Evaluate(t), t, 1e-6) << Readable(name);
    }
}

TEST(EasingCurve, WrappingNestsOnlySoDeep) {
    WString name;
    // 100000 nested "out-" prefixes make one name of some 400000 characters.
    for (int i = 0; i < 100000; ++i) name += u"out-";
    name += u"quad";
    const EasingCurvePtr curve = MakeEasingCurve(name);  // would otherwise recurse 100000 levels
    EXPECT_TRUE(std::isfinite(curve->Evaluate(0.3f)));
}

TEST(EasingCurve, ParametersComeFromTheCommandWithTheirDefaults) {
    // With base 4, in-expo at 0.5 gives 1/3, which fits (4^0.5 - 1)/(4 - 1).
    const Attributes expo{{u"base", u"4"}};
    EXPECT_NEAR(MakeEasingCurve(u"in-expo", &expo)->Evaluate(0.5f), 1.0f / 3.0f, 1e-6);
    // An accel of 0 turns in-back into t³: 0.5³ = 0.125, and out-back mirrors it to 1 - 0.125 =
    // 0.875.
    const Attributes back{{u"accel", u"0"}};
    EXPECT_NEAR(MakeEasingCurve(u"in-back", &back)->Evaluate(0.5f), 0.125f, 1e-6);
    EXPECT_NEAR(MakeEasingCurve(u"out-back", &back)->Evaluate(0.5f), 0.875f, 1e-6);
    // No swing: the plain exponential rise.
    const Attributes elastic{{u"base", u"4"}, {u"fraction", u"0"}, {u"period", u"3"}};
    EXPECT_NEAR(MakeEasingCurve(u"in-elastic", &elastic)->Evaluate(0.5f), 1.0f / 3.0f, 1e-6);
    // Full swing with the default frequency 5 x 2.5 x pi.
    const Attributes swing{{u"base", u"4"}};
    EXPECT_NEAR(MakeEasingCurve(u"in-elastic", &swing)->Evaluate(0.5f), std::sin(6.25f * 3.1415925f) / 3.0f, 1e-5);
}

TEST(EasingCurve, InBackDipsBelowZeroBeforeRising) {
    const InBack back(2.0f);
    // With 2 as the parameter, the value at 0.44 is below -0.13 and below its neighbours at 0.3
    // and 0.6, so the dip lies between them.
    EXPECT_LT(back.Evaluate(0.44f), -0.13f);
    EXPECT_LT(back.Evaluate(0.44f), back.Evaluate(0.3f));
    EXPECT_LT(back.Evaluate(0.44f), back.Evaluate(0.6f));
}

TEST(EasingCurve, ABaseOfOneIsTheStraightLineNotADivisionByZero) {
    // A base of 1 must give the line t; the test name says this must come without a division by
    // zero.
    EXPECT_FLOAT_EQ(InExpo(1.0f).Evaluate(0.4f), 0.4f);
    EXPECT_FLOAT_EQ(InElastic(1.0f, 10.0f, 0.0f).Evaluate(0.4f), 0.4f);
}

// A power of a negative base is no number; of 0 a step (or infinite before t = 0).
TEST(EasingCurve, ABaseThatIsNotPositiveIsTheStraightLine) {
    for (const float base : {-2.0f, 0.0f}) {
        // The time -1 also checks that the fallback holds outside 0 to 1.
        for (const float t : {-1.0f, 0.4f, 1.0f}) {
            EXPECT_FLOAT_EQ(InExpo(base).Evaluate(t), t) << base;
            EXPECT_FLOAT_EQ(InElastic(base, 10.0f, 0.0f).Evaluate(t), t) << base;
        }
    }
}

TEST(EasingCurve, AParabolaOfZeroOneZeroIsTheIdentity) {
    const ParabolicCurve line(0.0f, 1.0f, 0.0f);
    // The identity must hold past 1 as well. The second check fits a·t² + b·t + c: -4·0.25 + 4·0.5
    // + 1 = 2.
    for (float t : {0.0f, 0.25f, 1.0f, 2.0f}) EXPECT_FLOAT_EQ(line.Evaluate(t), t);
    EXPECT_FLOAT_EQ(ParabolicCurve(-4.0f, 4.0f, 1.0f).Evaluate(0.5f), 2.0f);
}

TEST(Waves, ZigZagIsATriangleOfPeriodOne) {
    const ZigZagWave zigzag;
    // The wave peaks at 1 at a quarter period and -1 at three quarters; 1.125 is 0.125 into the
    // next period, so 0.5.
    const double points[][2] = {{0.0, 0.0}, {0.25, 1.0}, {0.5, 0.0}, {0.75, -1.0}, {1.0, 0.0}, {1.125, 0.5}, {2.875, -0.5}};
    for (const auto& [t, expected] : points) EXPECT_NEAR(zigzag.Evaluate(t), expected, 1e-12) << t;
}

TEST(Waves, ZigZagKeepsItsShapeAndRangeForNegativePhases) {
    const ZigZagWave zigzag;
    // Negative phases mirror the positive ones (-0.25 gives -1), and a phase as tiny as -1e-300
    // must still give 0, not land elsewhere on the wave.
    const double points[][2] = {{-0.25, -1.0}, {-0.5, 0.0}, {-0.75, 1.0}, {-0.1, -0.4}, {-2.875, 0.5}, {-1e-300, 0.0}};
    for (const auto& [t, expected] : points) EXPECT_NEAR(zigzag.Evaluate(t), expected, 1e-12) << t;
}

TEST(Waves, SineHasPeriodOne) {
    const SineWave sine;
    // Peaks of 1 at 0.25 and -1 at 0.75, repeated at 3.25, show a period of one.
    EXPECT_NEAR(sine.Evaluate(0.25), 1.0, 1e-6);
    EXPECT_NEAR(sine.Evaluate(0.75), -1.0, 1e-6);
    EXPECT_NEAR(sine.Evaluate(3.25), 1.0, 1e-6);
}

// Tracks own their waves through the base.
static_assert(std::has_virtual_destructor_v<OscillatingCurve>);

}  // namespace
