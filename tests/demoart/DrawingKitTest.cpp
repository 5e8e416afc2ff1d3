// The drawing kit: anti-aliased coverage against a supersampled count, strokes, compositing,
// the 8-bit output and text outlines.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "tools/demoart/Canvas.h"
#include "tools/demoart/Mask.h"
#include "tools/demoart/OutlineFont.h"
#include "tools/demoart/Path.h"

using namespace demoart;

namespace {

// The share of a pixel inside a shape, counted on a 64 x 64 grid of points.
float Supersampled(const std::function<bool(double, double)>& inside, int px, int py) {
    int hits = 0;
    for (int j = 0; j < 64; ++j)
        for (int i = 0; i < 64; ++i) hits += inside(px + (i + 0.5) / 64, py + (j + 0.5) / 64);
    return float(hits) / 4096.0f;
}

struct CoverageCase {
    std::string name;
    std::function<Path()> shape;
    std::function<bool(double, double)> inside;
};

void PrintTo(const CoverageCase& c, std::ostream* os) { *os << c.name; }

class Coverage : public ::testing::TestWithParam<CoverageCase> {};

TEST_P(Coverage, EveryPixelMatchesTheAreaInsideTheShape) {
    const CoverageCase& c = GetParam();
    const Mask mask = Mask::Fill(c.shape(), 40, 40);
    float worst = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) worst = std::max(worst, std::abs(mask.At(x, y) - Supersampled(c.inside, x, y)));
    // The outline is flattened into short pieces, so edges may differ by a sliver.
    EXPECT_LT(worst, 0.03f);
}

bool InCircle(double x, double y) { return std::hypot(x - 20.0, y - 20.3) < 10.7; }
bool InTriangle(double x, double y) {
    // (3, 5), (35, 12), (10, 36): inside when on the same side of all three edges.
    auto side = [&](double ax, double ay, double bx, double by) { return (bx - ax) * (y - ay) - (by - ay) * (x - ax); };
    const double a = side(3, 5, 35, 12), b = side(35, 12, 10, 36), c = side(10, 36, 3, 5);
    return (a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0);
}
bool InRing(double x, double y) {
    const double d = std::hypot(x - 20.0, y - 20.0);
    return d < 15 && d > 7;
}
// A square reaching 20 pixels past the left edge and 10 past the top.
bool InOffCanvas(double x, double y) { return x >= -20 && x < 12.25 && y >= -10 && y < 17.5; }
// A slanted band running out of the right edge.
bool InSlant(double x, double y) { return y > 0.5 * x + 5 && y < 0.5 * x + 15 && x > 4; }

INSTANTIATE_TEST_SUITE_P(
    Shapes, Coverage,
    ::testing::Values(
        CoverageCase{"Circle", [] { return Path::Circle(20, 20.3f, 10.7f); }, InCircle},
        CoverageCase{"Triangle", [] { return Path::Polygon({{3, 5}, {35, 12}, {10, 36}}); }, InTriangle},
        // The hole runs the other way round, as in glyph outlines.
        CoverageCase{"RingWithAHole",
                     [] {
                         Path ring = Path::Circle(20, 20, 15);
                         Path hole = Path::Circle(20, 20, 7).Transformed(Affine::Scale(1, -1).Then(Affine::Translate(0, 40)));
                         return ring.Add(hole);
                     },
                     InRing},
        CoverageCase{"CrossingTheLeftAndTopEdges", [] { return Path::Rect(-20, -10, 32.25f, 27.5f); }, InOffCanvas},
        CoverageCase{"LeavingByTheRightEdge",
                     [] { return Path::Polygon({{4, 7}, {90, 50}, {90, 60}, {4, 17}}); }, InSlant}),
    [](const ::testing::TestParamInfo<CoverageCase>& info) { return info.param.name; });

TEST(Mask, AHalfCoveredColumnIsHalf) {
    const Mask mask = Mask::Fill(Path::Rect(2, 2, 8.5f, 6), 20, 20);
    EXPECT_FLOAT_EQ(mask.At(5, 4), 1.0f);
    EXPECT_NEAR(mask.At(10, 4), 0.5f, 1e-5f);
    EXPECT_EQ(mask.At(11, 4), 0.0f);
    EXPECT_EQ(mask.At(5, 8), 0.0f);
}

TEST(Mask, AnOutlinePointThatIsNotANumberIsSkipped) {
    // Its pieces are left out (they once indexed far outside the row); nothing is covered
    // outside the other points' box.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Mask mask = Mask::Fill(Path::Polygon({{10, 10}, {30, 12}, {nan, 20}, {12, 30}}), 40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (x < 9 || x > 31 || y < 9 || y > 31) {
                EXPECT_EQ(mask.At(x, y), 0.0f) << x << "," << y;
            }
}

TEST(Mask, AStrokeCoversItsWidthAroundTheLine) {
    const Mask mask = Mask::Stroke(Path().MoveTo(5, 10).LineTo(35, 10), 4, 40, 20);
    for (int y = 6; y <= 13; ++y) EXPECT_FLOAT_EQ(mask.At(20, y), y >= 8 && y <= 11 ? 1.0f : 0.0f) << "row " << y;
    // Round caps reach half the width past the ends.
    EXPECT_FLOAT_EQ(mask.At(35, 10), 1.0f);
    EXPECT_EQ(mask.At(38, 10), 0.0f);
}

TEST(Mask, BlurKeepsTheTotalAndSpreadsIt) {
    Mask mask = Mask::Fill(Path::Rect(20, 20, 10, 10), 60, 60);
    mask.Blur(4, 60, 60);
    float total = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) total += mask.At(x, y);
    EXPECT_NEAR(total, 100.0f, 0.5f);
    EXPECT_GT(mask.At(18, 25), 0.05f);
    EXPECT_LT(mask.At(25, 25), 1.0f);
}

TEST(Canvas, OverBlendingAndStraightOutput) {
    Canvas c(4, 1);
    c.Fill(Path::Rect(0, 0, 4, 1), Rgba::Hex(0x0000FF));
    c.Fill(Path::Rect(0, 0, 2, 1), Rgba::Hex(0xFF0000, 0.5f));
    c.Fill(Path::Rect(3, 0, 1, 1), Rgba::Hex(0x00FF00), 0);
    const std::vector<uint32_t> argb = c.ToArgb();
    EXPECT_EQ(argb[0] >> 24, 0xFFu);
    EXPECT_NEAR(int(argb[0] >> 16 & 255), 128, 1);
    EXPECT_NEAR(int(argb[0] & 255), 128, 1);
    EXPECT_EQ(argb[2], 0xFF0000FFu);
    EXPECT_EQ(argb[3], 0xFF0000FFu);  // nothing drawn at no opacity
}

TEST(Canvas, FlatColoursSurviveTheDither) {
    Canvas c(16, 16);
    c.Fill(Path::Rect(0, 0, 16, 16), Rgba::Hex(0x336699));
    c.Fill(Path::Rect(0, 8, 16, 8), Rgba::Hex(0x808080, 0.0f));
    for (uint32_t p : c.ToArgb()) EXPECT_EQ(p, 0xFF336699u);
    Canvas empty(2, 2);
    for (uint32_t p : empty.ToArgb()) EXPECT_EQ(p, 0u);
}

TEST(Canvas, FlipAndTurnMoveEveryPixel) {
    Canvas c(3, 2);
    c.At(0, 0) = Rgba::Hex(0xFFFFFF);
    EXPECT_EQ(c.FlippedX().At(2, 0).a, 1.0f);
    const Canvas turned = c.Rotated90(true);
    ASSERT_EQ(turned.Width(), 2);
    ASSERT_EQ(turned.Height(), 3);
    EXPECT_EQ(turned.At(1, 0).a, 1.0f);
    EXPECT_EQ(c.Rotated90(false).At(0, 2).a, 1.0f);
}

TEST(Canvas, AShrunkDrawAveragesItsSource) {
    // A 2 x 2 checker drawn at half size becomes one pixel of the mean colour.
    Canvas src(2, 2);
    src.At(0, 0) = src.At(1, 1) = Rgba::Hex(0xFFFFFF);
    src.At(1, 0) = src.At(0, 1) = Rgba::Hex(0x000000);
    Canvas dst(1, 1);
    dst.DrawTransformed(src, Affine::Scale(0.5, 0.5));
    EXPECT_NEAR(dst.At(0, 0).r, 0.5f, 0.02f);
    EXPECT_NEAR(dst.At(0, 0).a, 1.0f, 0.02f);
}

TEST(OutlineFont, TextBecomesOutlinesOfTheRightSize) {
    const OutlineFont font(OutlineFont::DejaVu("DejaVuSans-Bold.ttf"));
    ASSERT_TRUE(font.Ok()) << font.Error();
    float x0, y0, x1, y1;
    font.Text("H", 100, 10, 120).Bounds(x0, y0, x1, y1);
    // DejaVu's capitals stand 0.73 em tall, on the baseline.
    EXPECT_NEAR(y1, 120, 0.5f);
    EXPECT_NEAR(y1 - y0, 72.9f, 1.5f);
    EXPECT_NEAR(font.Width("HH", 100), 2 * font.Width("H", 100), 0.01f);
    const Mask mask = Mask::Fill(font.Text("O", 60, 0, 60), 80, 80);
    float x0o, y0o, x1o, y1o;
    font.Text("O", 60, 0, 60).Bounds(x0o, y0o, x1o, y1o);
    // The counter of the O is a hole.
    EXPECT_LT(mask.At(int((x0o + x1o) / 2), int((y0o + y1o) / 2)), 1e-4f);
}

TEST(OutlineFont, AMissingFaceSaysSoAndDrawsNothing) {
    const OutlineFont font("/nonexistent/face.ttf");
    EXPECT_FALSE(font.Ok());
    EXPECT_NE(font.Error().find("/nonexistent/face.ttf"), std::string::npos);
    EXPECT_TRUE(font.Text("abc", 20, 0, 20).Empty());
}

}  // namespace
