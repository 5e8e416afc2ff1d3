#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "resort/walk/Horiz.h"
#include "resort/walk/Vert.h"
#include "tests/resort/FakeWalker.h"

namespace {

struct StepCase {
    const char* name;
    bool vertical;
    float from;
    float to;
    float speed;
    std::vector<float> dts;
    std::vector<float> results;  // what each Step returns
    Facing facing;               // of every move
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class MotionStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(MotionStepTest, StepsAndArrival) {
    const StepCase& c = GetParam();
    FakeWalker walker(c.vertical ? 50.0f : c.from, c.vertical ? c.from : 50.0f, c.speed);
    std::unique_ptr<Motion> motion;
    if (c.vertical) motion = std::make_unique<Vert>(walker, c.to);
    else motion = std::make_unique<Horiz>(walker, c.to);
    EXPECT_EQ(motion->IsVertical(), c.vertical);
    for (size_t i = 0; i < c.dts.size(); ++i) EXPECT_FLOAT_EQ(motion->Step(c.dts[i]), c.results[i]) << "step " << i;
    EXPECT_EQ(c.vertical ? walker.mY : walker.mX, c.to);  // exactly
    EXPECT_EQ(c.vertical ? walker.mX : walker.mY, 50.0f);
    EXPECT_TRUE(motion->IsDone());
    ASSERT_FALSE(walker.mMoves.empty());
    for (const FakeWalker::Move& move : walker.mMoves) {
        EXPECT_EQ(move.vertical, c.vertical);
        EXPECT_EQ(move.facing, c.facing);
    }
}

const StepCase kStepCases[] = {
    {"DownTwoStepsThenArrivesWithHalfATickLeft", true, 0, 5, 2, {1, 1, 1}, {0, 0, 0.5f}, Facing::Down},
    // Landing exactly on the target from above is not yet arrival: the next step arrives without
    // moving and hands back the whole tick.
    {"UpLandingOnTheTargetFinishesOnTheNextStep", true, 10, 6, 2, {1, 1, 1}, {0, 0, 1}, Facing::Up},
    {"RightArrivesWithinAStep", false, 0, 3, 2, {1, 1}, {0, 0.5f}, Facing::Right},
    {"LeftArrivesWithinALongStep", false, 10, 7, 2, {2}, {0.5f}, Facing::Left},
    {"ZeroLengthReturnsTheWholeTime", true, 5, 5, 2, {0.75f}, {0.75f}, Facing::Up},
};

INSTANTIATE_TEST_SUITE_P(Cases, MotionStepTest, ::testing::ValuesIn(kStepCases),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST(MotionTest, TheSpeedIsReadOncePerSegment) {
    FakeWalker walker(0, 0, 2);
    Horiz motion(walker, 10);
    motion.Step(1);
    walker.mSpeed = 100;
    EXPECT_EQ(motion.Step(1), 0.0f);
    EXPECT_EQ(walker.mX, 4.0f);
}

TEST(MotionTest, ArrivalLandsExactlyAndUsesNoMoreTime) {
    // Adding the rounded distance to 4.44 misses -5 by one unit of float precision, below the
    // target: a walker left there would arrive again on the next step and count that time twice.
    FakeWalker walker(0, 4.44f, 20);
    Vert motion(walker, -5);
    const float rest = motion.Step(1);
    EXPECT_NEAR(rest, 0.528f, 1e-5f);
    EXPECT_EQ(walker.mY, -5.0f);
    EXPECT_TRUE(motion.IsDone());
    const size_t moves = walker.mMoves.size();
    EXPECT_EQ(motion.Step(1), 1.0f);
    EXPECT_EQ(walker.mMoves.size(), moves);
    EXPECT_EQ(walker.mY, -5.0f);
}

TEST(MotionTest, DoneBeforeAnyStepOnlyOnTheTarget) {
    FakeWalker walker(7, 9);
    EXPECT_TRUE(Horiz(walker, 7).IsDone());
    EXPECT_FALSE(Horiz(walker, 8).IsDone());
    EXPECT_FALSE(Vert(walker, 7).IsDone());
}

}  // namespace
