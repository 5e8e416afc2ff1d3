#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "resort/walk/WalkGrid.h"
#include "tests/resort/FakeWalker.h"
#include "tests/resort/WalkGridTestUtil.h"

namespace {
using walkgrid_test::Describe;
using walkgrid_test::WalkGridTest;

// A square of four corners, every way open.
const char kSquare[] = "+\t100\t100\n+\t300\t100\n+\t100\t300\n+\t300\t300\n";

struct RouteCase {
    const char* name;
    const char* grid;
    float fromX, fromY;
    bool onVertical;
    int toX, toY;
    bool found;
    const char* legs;
};
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class WalkGridRouteCases : public WalkGridTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(WalkGridRouteCases, Route) {
    const RouteCase& c = GetParam();
    WalkGrid grid;
    ASSERT_TRUE(grid.ReadText(c.grid, "grid.txt"));
    grid.Reset();
    std::vector<WalkLeg> legs{WalkLeg{true, 12345}};  // a stale entry must not survive
    EXPECT_EQ(grid.PlanRoute(c.fromX, c.fromY, c.onVertical, c.toX, c.toY, legs), c.found);
    EXPECT_EQ(Describe(legs), c.legs);
}

const RouteCase kRouteCases[] = {
    {"DirectEdge", kSquare, 100, 100, false, 300, 100, true, "h300"},
    // Both corners give 401; the one found first (lower index) stays.
    {"CornerTieKeepsTheFirstFound", kSquare, 100, 100, false, 300, 300, true, "h300 v300"},
    {"CornerTieBackwards", kSquare, 300, 300, false, 100, 100, true, "v100 h100"},
    {"AlreadyThere", kSquare, 100, 100, false, 100, 100, true, ""},
    {"AStraightRunIsOneSegment", "+\t100\t100\n+\t200\t100\n+\t300\t100\n", 100, 100, false, 300, 100, true, "h300"},
    // The middle point does not let a walker on to the right, so the run ends there.
    {"APointWithoutTheWayEndsTheRun", "+\t100\t100\n|\t200\t100\n+\t300\t100\n", 100, 100, false, 300, 100, false,
     ""},
    {"OneWayDown", "+\t100\t200\n.\t.\t300\n", 100, 200, false, 100, 300, true, "v300"},
    {"OneWayNeverBack", "+\t100\t200\n.\t.\t300\n", 100, 300, false, 100, 200, false, ""},
    {"DownAndUpBothWays", "v\t100\t200\n^\t100\t300\n", 100, 300, false, 100, 200, true, "v200"},
    {"DownOnlyWhenTheLowerHasNoUp", "v\t100\t200\n-\t100\t300\n", 100, 300, false, 100, 200, false, ""},
    // Equal lengths: the staircase (three points on the way) loses to the corner (one), though
    // its points come first in the file.
    {"FewerPointsWinOnEqualLength",
     "+\t100\t100\n+\t200\t100\n+\t200\t200\n+\t300\t200\n+\t300\t300\n+\t100\t300\n", 100, 100, false, 300, 300,
     true, "v300 h300"},
    {"DestinationOffTheGridStays", kSquare, 100, 100, false, 150, 100, false, ""},
    {"UnreachablePartStays", "+\t100\t100\n+\t300\t100\n+\t900\t900\n", 100, 100, false, 900, 900, false, ""},
    // Between two points of a column: onto the one with the smaller remaining cost.
    {"ColumnSnapsUpToTheCheaper", kSquare, 100, 200, true, 300, 100, true, "v100 h300"},
    {"ColumnSnapsDownToTheCheaper", kSquare, 100, 200, true, 300, 300, true, "v300 h300"},
    {"ColumnTieGoesToTheLowerPoint", "+\t100\t100\n+\t100\t300\n+\t300\t100\n+\t300\t300\n+\t300\t200\n", 100, 200,
     true, 300, 200, true, "v300 h300 v200"},
    {"RowTieGoesToTheRightPoint", "+\t100\t100\n+\t300\t100\n+\t100\t300\n+\t300\t300\n+\t200\t300\n", 200, 100,
     false, 200, 300, true, "h300 v300 h200"},
    {"BetweenPointsToTheStartIsOneSegment", kSquare, 100, 250.5f, true, 100, 100, true, "v100"},
    {"AboveTheTopmostPointOntoIt", kSquare, 100, 50, true, 300, 300, true, "v100 h300 v300"},
    {"BelowTheLowestPointOntoIt", kSquare, 100, 350, true, 100, 100, true, "v300 v100"},
    {"RightOfTheRightmostPointOntoIt", kSquare, 350, 300, false, 100, 300, true, "h300 h100"},
    // The flag says vertical, but no column runs through x 200: the walker is on a row.
    {"NotOnAColumnTriesTheRow", kSquare, 200, 100, true, 300, 100, true, "h300"},
    {"OffEveryLineHasNoRoute", kSquare, 200, 200, false, 100, 100, false, ""},
    {"SnappedButUnreachableHasNoSegments", "+\t100\t100\n+\t100\t300\n+\t900\t900\n", 100, 200, true, 900, 900, false,
     ""},
};
INSTANTIATE_TEST_SUITE_P(Cases, WalkGridRouteCases, ::testing::ValuesIn(kRouteCases),
                         [](const ::testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

TEST_F(WalkGridTest, RouteCostsAreTheLengthPlusOnePerPointPassed) {
    WalkGrid grid;
    ASSERT_TRUE(grid.ReadText("+\t100\t100\n+\t200\t100\n+\t300\t100\n+\t300\t250\n.\t50\t250\n", "grid.txt"));
    grid.Reset();
    const int a = grid.FindPoint(100, 100), b = grid.FindPoint(200, 100), c = grid.FindPoint(300, 100);
    const int d = grid.FindPoint(300, 250), e = grid.FindPoint(50, 250);
    struct Expect {
        int from, to;
        int32_t cost;
        int next;
    };
    const Expect expected[] = {
        {a, a, 0, -1},  {a, b, 100, b}, {a, c, 200, c},  // through b without stopping: no extra unit
        {a, d, 351, c}, {a, e, 602, c}, {d, a, 351, c},
        {e, a, WalkGrid::kNoRoute, -1},  // (50, 250) has no way out
    };
    for (const Expect& x : expected) {
        EXPECT_EQ(grid.GetRouteCost(x.from, x.to), x.cost) << x.from << " -> " << x.to;
        EXPECT_EQ(grid.GetNextPoint(x.from, x.to), x.next) << x.from << " -> " << x.to;
    }
}

TEST_F(WalkGridTest, NoRoutesBeforeReset) {
    WalkGrid grid;
    ASSERT_TRUE(grid.ReadText(kSquare, "grid.txt"));
    std::vector<WalkLeg> legs;
    EXPECT_FALSE(grid.PlanRoute(100, 100, false, 300, 100, legs));
    EXPECT_EQ(grid.GetRouteCost(0, 1), WalkGrid::kNoRoute);
    grid.Reset();
    EXPECT_TRUE(grid.PlanRoute(100, 100, false, 300, 100, legs));
}

// Runs a motion queue the way a walking action does: finished segments are dropped, the front
// one steps with the time the last one left over.
void WalkPath(WalkGrid::MotionQueue& path, float dt, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        float left = dt;
        for (;;) {
            while (!path.empty() && path.front()->IsDone()) path.pop_front();
            if (path.empty() || left == 0.0f) break;
            left = path.front()->Step(left);
        }
    }
}

TEST_F(WalkGridTest, AWalkerFollowsTheRouteOntoTheDestinationExactly) {
    WalkGrid grid;
    ASSERT_TRUE(grid.ReadText(kSquare, "grid.txt"));
    grid.Reset();
    FakeWalker walker(100, 183.7f, 3.3f);
    walker.mOnVertical = true;
    WalkGrid::MotionQueue path = WalkGrid::FindPathFor(walker, 300, 300);
    ASSERT_EQ(path.size(), 2u);
    EXPECT_TRUE(path[0]->IsVertical());
    EXPECT_EQ(path[0]->GetTarget(), 300.0f);
    EXPECT_FALSE(path[1]->IsVertical());
    EXPECT_EQ(path[1]->GetTarget(), 300.0f);
    WalkPath(path, 1.7f, 60);  // 60 x 1.7 x 3.3 pixels: more than the 316.3 of the route
    EXPECT_TRUE(path.empty());
    EXPECT_EQ(walker.mX, 300.0f);
    EXPECT_EQ(walker.mY, 300.0f);
    EXPECT_EQ(walker.mMoves.front().facing, Facing::Down);
    EXPECT_EQ(walker.mMoves.back().facing, Facing::Right);
}

TEST_F(WalkGridTest, TheNewestGridIsTheCurrentOneUntilItGoes) {
    FakeWalker walker(100, 100);
    EXPECT_TRUE(WalkGrid::FindPathFor(walker, 300, 100).empty());  // no grid
    {
        WalkGrid grid;
        EXPECT_EQ(gWalkGrid, &grid);
        ASSERT_TRUE(grid.ReadText(kSquare, "grid.txt"));
        grid.Reset();
        EXPECT_EQ(WalkGrid::FindPathFor(walker, 300, 100).size(), 1u);
    }
    EXPECT_EQ(gWalkGrid, nullptr);
    EXPECT_TRUE(WalkGrid::FindPathFor(walker, 300, 100).empty());
}

}  // namespace
