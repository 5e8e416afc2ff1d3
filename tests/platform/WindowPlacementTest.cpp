/*
 * Checks where PlaceWindow puts a window inside a screen work area and when IsFullScreenForced
 * demands full screen, using two tables of cases run as parameterized gtest suites. A preferred x
 * of -1 asks for centring; otherwise the preferred corner is kept four pixels inside the work
 * area, and the right and bottom edges win when the window cannot fit. Each row of the first table
 * carries a name, and PrintTo and the instantiation's name generator both use it, so a failing
 * case is reported by name.
 */
#include "platform/WindowPlacement.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using platform::ScreenRect;

// One placement case: the requested corner, the window size, the work area and the expected
// corner. Centring: x = (1280 - 1030) / 2 = 125. The vertical position sits above the middle (86
// rather than 113), and the cases fix it exactly. The four-pixel margin: 1280 - 1030 - 4 = 246 and
// 1024 - 798 - 4 = 222; an oversized window gives 1280 - 1400 - 4 = -124.
struct PlaceCase {
    const char* name;
    int preferredX, preferredY, width, height;
    ScreenRect work;
    int x, y;
};

// The INT_MAX and INT_MIN rows must land on the same margins as ordinary values, so the pull-back
// arithmetic must not overflow.
const PlaceCase kPlaceCases[] = {
    {"Centred", -1, -1, 1030, 798, {0, 0, 1280, 1024}, 125, 86},
    {"CentredWhateverY", -1, 500, 1030, 798, {0, 0, 1280, 1024}, 125, 86},
    {"CentredInAnOffsetWorkArea", -1, -1, 1030, 798, {0, 30, 1920, 1080}, 445, 126},
    {"CentredLargerThanTheWorkArea", -1, -1, 1400, 1100, {0, 0, 1280, 1024}, -60, -29},
    {"PreferredInside", 100, 200, 1030, 798, {0, 0, 1280, 1024}, 100, 200},
    {"PreferredKeptFourInsideTopLeft", -50, 0, 640, 480, {10, 20, 1280, 1024}, 14, 24},
    {"PreferredPulledBackFromRightAndBottom", 1000, 900, 1030, 798, {0, 0, 1280, 1024}, 246, 222},
    {"RightAndBottomWinWhenTooLarge", 0, 0, 1400, 1100, {0, 0, 1280, 1024}, -124, -80},
    {"JustInsideTheMarginStays", 245, 100, 1030, 798, {0, 0, 1280, 1024}, 245, 100},
    {"OneMoreIsPast", 247, 100, 1030, 798, {0, 0, 1280, 1024}, 246, 100},
    {"NearTheLargestIntegerPulledBack", INT_MAX, INT_MAX - 500, 1030, 798, {0, 0, 1280, 1024}, 246, 222},
    {"TheSmallestIntegerKeptInside", INT_MIN, INT_MIN, 1030, 798, {0, 0, 1280, 1024}, 4, 4},
};

// Without this overload gtest would print the case as raw bytes; printing the name keeps failure
// output readable.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class PlaceWindowCases : public testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceWindowCases, Lands) {
    const PlaceCase& c = GetParam();
    platform::WindowPosition p = platform::PlaceWindow(c.preferredX, c.preferredY, c.width, c.height, c.work);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
}

// The name generator turns each row's name into the test's suffix, so the names must be unique
// valid identifiers.
INSTANTIATE_TEST_SUITE_P(WindowPlacement, PlaceWindowCases, testing::ValuesIn(kPlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One full-screen case for a 1024x768 game: the desktop size and whether full screen is forced.
// Full screen is forced when either dimension leaves 10 pixels or less to spare: 1920x778 is
// forced because 778 - 10 = 768.
struct ForcedCase {
    int fullWidth, fullHeight;
    bool forced;
};

const ForcedCase kForcedCases[] = {
    {1030, 900, true},    // 1030 - 10 <= 1024
    {1034, 900, true},    // exactly 10 larger
    {1035, 779, false},   // 11 larger both ways
    {1920, 778, true},    // height decides alone
    {1920, 1040, false},
    {800, 600, true},     // smaller than the game
};

void PrintTo(const ForcedCase& c, std::ostream* os) { *os << c.fullWidth << "x" << c.fullHeight; }

class FullScreenForcedCases : public testing::TestWithParam<ForcedCase> {};

TEST_P(FullScreenForcedCases, ForAGameOf1024x768) {
    const ForcedCase& c = GetParam();
    EXPECT_EQ(platform::IsFullScreenForced(1024, 768, c.fullWidth, c.fullHeight), c.forced)
        << c.fullWidth << " x " << c.fullHeight;
}

// Suffixes such as "1030x900" are unique only because no two rows share a desktop size.
INSTANTIATE_TEST_SUITE_P(WindowPlacement, FullScreenForcedCases, testing::ValuesIn(kForcedCases), [](const auto& info) {
    return std::to_string(info.param.fullWidth) + "x" + std::to_string(info.param.fullHeight);
});

}  // namespace
