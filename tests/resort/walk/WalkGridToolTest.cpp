/*
 * Drives RunWalkGridTool as the command line would, with string streams in place of standard
 * output and error, against the demo island grid in the source tree. The tool returns 0 on
 * success, 1 when the file has problems or no route exists, and 2 for wrong usage. With a file
 * alone it lists the points and their ways; with four numbers more it plans a route, and
 * --vertical marks the start as lying on a column.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/TempDir.h"
#include "tools/walkgrid/WalkGridTool.h"
#include "tools/common/BuildPaths.h"

namespace {

// Read in place; the expected points and costs below depend on this file's contents.
const std::string kDemoGrid = std::string(kSourceDir) + "/demo/properties/island.txt";

TEST(WalkGridToolTest, TheDemoGridListsItsPointsWithoutProblems) {
    std::ostringstream out, problems;
    EXPECT_EQ(RunWalkGridTool({kDemoGrid}, out, problems), 0) << problems.str();
    const std::string text = out.str();
    for (const char* expected : {"island.txt: 22 points", "  0  (120, 600)  up down left right", "  11  (204, 460)  left right",
                                 "  3  (120, 420)  up down", "  4  (860, 640)  up", "  9  (760, 340)  down"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

TEST(WalkGridToolTest, PrintsTheRouteWithItsCost) {
    std::ostringstream out, problems;
    // From the heroine's start to the cabana's door.
    EXPECT_EQ(RunWalkGridTool({kDemoGrid, "512", "600", "760", "340"}, out, problems), 0) << problems.str();
    // Cost 510: 240 up, 248 right and 20 up make 508, plus one for each of the two points where
    // the route turns.
    EXPECT_NE(out.str().find("route from (512, 600) to (760, 340): 3 segments, cost 510 from (512, 600)\n"
                             "  up to y 360  (512, 360)\n"
                             "  right to x 760  (760, 360)\n"
                             "  up to y 340  (760, 340)\n"),
              std::string::npos)
        << out.str();
}

TEST(WalkGridToolTest, AStartBetweenPointsAndADestinationOffTheGrid) {
    std::ostringstream out, problems;
    // (512, 500.5) lies between points of column x 512 and snaps down to (512, 600), which is
    // already the destination, so one segment of cost 0.
    EXPECT_EQ(RunWalkGridTool({kDemoGrid, "512", "500.5", "512", "600", "--vertical"}, out, problems), 0);
    EXPECT_NE(out.str().find("1 segment, cost 0 from (512, 600)\n  down to y 600  (512, 600)"), std::string::npos)
        << out.str();
    // out still holds the first run's text, so find still works; (500, 500) is no point of the
    // grid, hence exit code 1.
    EXPECT_EQ(RunWalkGridTool({kDemoGrid, "512", "600", "500", "500"}, out, problems), 1);
    EXPECT_NE(out.str().find("none (the destination is not a point of the grid)"), std::string::npos) << out.str();
}

TEST(WalkGridToolTest, ProblemsAndUsage) {
    TempDir data;
    data.Write("bad.txt", "+\t100\t200\n+\tten\t200\n");
    std::ostringstream out, problems;
    // The bad line refuses the whole file, so the listing shows 0 points and the tool exits 1; no
    // arguments, or a coordinate that is not a number, is a usage error, 2.
    EXPECT_EQ(RunWalkGridTool({data / "bad.txt"}, out, problems), 1);
    EXPECT_NE(problems.str().find("bad.txt line 2: x 'ten' is not a whole number"), std::string::npos)
        << problems.str();
    EXPECT_NE(out.str().find("bad.txt: 0 points"), std::string::npos) << out.str();
    EXPECT_EQ(RunWalkGridTool({}, out, problems), 2);
    EXPECT_EQ(RunWalkGridTool({data / "bad.txt", "1", "2", "x", "4"}, out, problems), 2);
    EXPECT_NE(problems.str().find("usage: walkgrid FILE"), std::string::npos);
}

}  // namespace
