/*
 * Exercises WalkGrid's text reader: parameterized tables feed grid text to ReadText and compare
 * the parsed points, rendered by Describe as space-separated "x,y:ways" in file order, with "-"
 * for a point that opens no way. A second table tries each direction character alone. A third
 * holds malformed files, which must make ReadText return false, keep no points, make FindPoint
 * miss and log a message naming the file and line. The WalkGridTest fixture collects logged lines
 * in mProblems, queried through HasProblem and Problems. Further tests cover reserved lines, the
 * point limit, the size limit and loading by resort name from a folder or a mounted archive.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "data/PakInterface.h"
#include "data/PakWriter.h"
#include "resort/walk/WalkGrid.h"
#include "tests/resort/WalkGridTestUtil.h"
#include "tests/support/TempDir.h"

namespace {
using walkgrid_test::Describe;
using walkgrid_test::WalkGridTest;

// Shared by the three instantiations so each test is named after its case's name field; gtest
// accepts only letters, digits and underscores there, which every case name keeps to.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

struct ReadCase {
    const char* name;
    std::string text;
    const char* points;
};
// Makes gtest print just the case name in failure output instead of the struct's raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class WalkGridReadCases : public WalkGridTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(WalkGridReadCases, Points) {
    WalkGrid grid;
    EXPECT_TRUE(grid.ReadText(GetParam().text, "grid.txt"));
    EXPECT_EQ(Describe(grid), GetParam().points);
}

// Traced from the text: in ALaterLineOnlyNarrows the "|" line repeats (100, 200) and the later "+"
// line cannot widen it back past UD; in DotAsFirstCharacterRepeats a field starting with '.'
// repeats the x above; in CarriageReturnsBlanksAndSigns the '\r', spaces and '+' sign are dropped;
// in ALongLineIsOneLine 200 unknown characters before 'v' still leave a single point opening D.
const ReadCase kReadCases[] = {
    // "." names no way out and repeats the x above: down from the first point, never back.
    {"DotRepeatsTheField", "+\t100\t200\n.\t.\t300\n", "100,200:UDLR 100,300:-"},
    {"ALaterLineOnlyNarrows", "+\t100\t200\n|\t.\t.\n+\t100\t200\n", "100,200:UD"},
    {"DotAsFirstCharacterRepeats", "+\t100\t200\n+\t.5\t300\n", "100,200:UDLR 100,300:UDLR"},
    {"DotsBeforeAnyLineAreZeroAndIgnored", ".\t.\t.\n+\t100\t200\n", "100,200:UDLR"},
    {"RemarksAndBlankLines", "walk grid\n\n+\t100\t200\n# remark\n", "100,200:UDLR"},
    {"AThirdTabStartsARemark", "+\t100\t200\tthe door\t9\n", "100,200:UDLR"},
    {"CarriageReturnsBlanksAndSigns", "+\t 100 \t+200 \r\n-\t-50\t300\r\n", "100,200:UDLR -50,300:LR"},
    {"FileOrderIsKept", "+\t300\t100\n+\t100\t100\n+\t200\t50\n", "300,100:UDLR 100,100:UDLR 200,50:UDLR"},
    {"ALongLineIsOneLine", std::string(200, 'x') + "v\t100\t200\n", "100,200:D"},
    {"NoFinalNewline", "+\t100\t200", "100,200:UDLR"},
    {"EmptyFile", "", ""},
};
INSTANTIATE_TEST_SUITE_P(Cases, WalkGridReadCases, ::testing::ValuesIn(kReadCases), CaseName<ReadCase>);

// The direction field is placed before a fixed "\t100\t200" line, so each case makes exactly one
// point.
struct DirectionCase {
    const char* name;
    const char* directions;
    const char* ways;
};
void PrintTo(const DirectionCase& c, std::ostream* os) { *os << c.name; }

class WalkGridDirectionCases : public WalkGridTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(WalkGridDirectionCases, Ways) {
    WalkGrid grid;
    // ASSERT because a failed read would leave nothing meaningful for Describe to compare.
    ASSERT_TRUE(grid.ReadText(std::string(GetParam().directions) + "\t100\t200\n", "grid.txt"));
    EXPECT_EQ(Describe(grid), std::string("100,200:") + GetParam().ways);
}

// Directions combine as a set printed in UDLR order, so "<^v" gives UDL; matching is
// case-sensitive, and an empty or unknown field still makes a point, only with no way out.
const DirectionCase kDirectionCases[] = {
    {"Plus", "+", "UDLR"},   {"Minus", "-", "LR"},     {"Bar", "|", "UD"},       {"Less", "<", "L"},
    {"Greater", ">", "R"},   {"Caret", "^", "U"},      {"Vee", "v", "D"},        {"Combined", "<^v", "UDL"},
    {"Unknown", "x", "-"},   {"CapitalVee", "V", "-"}, {"Empty", "", "-"},
};
INSTANTIATE_TEST_SUITE_P(Cases, WalkGridDirectionCases, ::testing::ValuesIn(kDirectionCases),
                         CaseName<DirectionCase>);

// Some expected problems are only part of the logged line, without the file name or the range.
struct RefuseCase {
    const char* name;
    std::string text;
    const char* problem;
};
void PrintTo(const RefuseCase& c, std::ostream* os) { *os << c.name; }

class WalkGridRefuseCases : public WalkGridTest, public ::testing::WithParamInterface<RefuseCase> {};

// One bad line refuses the whole file: points from the good lines before it are dropped too.
TEST_P(WalkGridRefuseCases, TheWholeFileIsRefusedWithTheLine) {
    WalkGrid grid;
    EXPECT_FALSE(grid.ReadText(GetParam().text, "grid.txt"));
    EXPECT_TRUE(grid.GetPoints().empty());
    EXPECT_EQ(grid.FindPoint(100, 200), -1);
    EXPECT_TRUE(HasProblem(GetParam().problem)) << Problems();
}

// Numbers are whole, optionally signed and within -100000..100000; line numbers count every line,
// remarks included, so in NoYField the bad line is the third; a number too long for any integer is
// reported as outside, its text shortened with "...".
const RefuseCase kRefuseCases[] = {
    {"XNotANumber", "+\t100\t200\n+\t10a\t200\n", "grid.txt line 2: x '10a' is not a whole number"},
    {"EmptyY", "+\t100\t200\n+\t100\t\n", "grid.txt line 2: y '' is not a whole number"},
    {"SignWithoutDigits", "+\t-\t200\n", "grid.txt line 1: x '-' is not a whole number"},
    {"NoYField", "remark\n+\t100\t200\n+\t100\n", "grid.txt line 3: no y field"},
    {"XOutOfRange", "+\t100001\t200\n", "grid.txt line 1: x '100001' is outside -100000..100000"},
    {"NegativeYOutOfRange", "+\t100\t200\n+\t100\t-100001\n", "line 2: y '-100001' is outside"},
    {"NumberPastAnyInteger", "+\t100\t" + std::string(40, '9') + "\n", "line 1: y '999999999999999999999999...' is outside"},
};
INSTANTIATE_TEST_SUITE_P(Cases, WalkGridRefuseCases, ::testing::ValuesIn(kRefuseCases), CaseName<RefuseCase>);

// A coordinate of 0 on either axis drops that point with a logged line, yet the read still
// succeeds, unlike the refusals above.
TEST_F(WalkGridTest, PointsOnTheReservedLinesAreIgnoredWithALogLine) {
    WalkGrid grid;
    EXPECT_TRUE(grid.ReadText("+\t0\t200\n+\t100\t0\n+\t100\t200\n", "grid.txt"));
    EXPECT_EQ(Describe(grid), "100,200:UDLR");
    EXPECT_TRUE(HasProblem("grid.txt line 1: (0, 200) lies on a reserved line")) << Problems();
    EXPECT_TRUE(HasProblem("grid.txt line 2: (100, 0) lies on a reserved line")) << Problems();
}

// Fills exactly kMaxPoints distinct points on a block 32 wide from (10, 10); for example i = 33
// gives (11, 11).
TEST_F(WalkGridTest, MoreThanTheLimitOfPointsIsRefused) {
    std::string text;
    for (int i = 0; i < int(WalkGrid::kMaxPoints); ++i)
        text += "+\t" + std::to_string(10 + i % 32) + "\t" + std::to_string(10 + i / 32) + "\n";
    text += "|\t10\t10\n";  // the last line repeats a point: no new one
    {
        WalkGrid grid;
        EXPECT_TRUE(grid.ReadText(text, "grid.txt"));
        EXPECT_EQ(grid.GetPoints().size(), WalkGrid::kMaxPoints);
        // At exactly the limit nothing at all is logged.
        EXPECT_TRUE(mProblems.empty()) << Problems();
    }
    // This is the file's 1026th line: 1024 point lines, the repeat, then this new point, matching
    // the expected message.
    text += "+\t500\t500\n";
    WalkGrid grid;
    EXPECT_FALSE(grid.ReadText(text, "grid.txt"));
    EXPECT_TRUE(grid.GetPoints().empty());
    EXPECT_TRUE(HasProblem("grid.txt line 1026: more than 1024 points")) << Problems();
}

TEST_F(WalkGridTest, TheResortsFileIsReadFromTheDataFolder) {
    TempDir data;
    data.Write("lagoon.txt", "+\t100\t200\n+\t300\t200\n");
    // The folder is joined straight to the name, hence the appended "/" before lagoon.txt.
    WalkGrid grid(u"lagoon", data.path() + "/");
    EXPECT_EQ(Describe(grid), "100,200:UDLR 300,200:UDLR");
    EXPECT_TRUE(mProblems.empty()) << Problems();
}

// The pack holds properties/Lagoon.txt and is published so WalkGrid can reach it through
// GetPakInterface; the grid below is given no folder.
TEST_F(WalkGridTest, TheArchiveIsReadBeforeTheDisk) {
    TempDir dir;
    const std::string text = "+\t100\t200\n+\t100\t400\n";
    PakWriter writer;
    std::string error;
    ASSERT_TRUE(writer.AddFile("properties/Lagoon.txt", std::vector<uint8_t>(text.begin(), text.end()), 0, error));
    ASSERT_TRUE(writer.Write(dir / "main.pak", error)) << error;
    PakInterface pak;
    ASSERT_TRUE(pak.MountPak(dir / "main.pak"));
    PublishPakInterface(&pak);
    ASSERT_EQ(GetPakInterface(), &pak);
    {
        WalkGrid grid(u"lagoon");  // archive names match in any case
        EXPECT_EQ(Describe(grid), "100,200:UDLR 100,400:UDLR");
    }
    // Withdrawn before pak leaves scope, so no published pointer outlives the object.
    WithdrawPakInterface(&pak);
    EXPECT_TRUE(mProblems.empty()) << Problems();
}

// A missing file leaves an empty grid; after Reset no route exists even from a point to itself.
TEST_F(WalkGridTest, AMissingFileGivesAnEmptyGridAndALogLine) {
    TempDir data;
    WalkGrid grid(u"nowhere", data.path() + "/");
    EXPECT_TRUE(grid.GetPoints().empty());
    EXPECT_TRUE(HasProblem("nowhere.txt: cannot open the file")) << Problems();
    grid.Reset();
    std::vector<WalkLeg> legs;
    EXPECT_FALSE(grid.PlanRoute(100, 200, false, 100, 200, legs));
}

TEST_F(WalkGridTest, AnOversizedFileIsRefused) {
    TempDir data;
    // The valid first line followed by kMaxFileBytes of '#' puts the file over the limit, so it
    // gives no point.
    data.Write("big.txt", "+\t100\t200\n" + std::string(WalkGrid::kMaxFileBytes, '#'));
    WalkGrid grid(u"big", data.path() + "/");
    EXPECT_TRUE(grid.GetPoints().empty());
    EXPECT_TRUE(HasProblem("big.txt: larger than 1048576 bytes")) << Problems();
}

}  // namespace
