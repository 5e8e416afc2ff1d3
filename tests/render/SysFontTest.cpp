// System fonts on FreeType with fontconfig, pinned to DejaVu Sans: the em from points and dots
// per inch, the face's ascent and height, ink where the text goes, the shadow, the underline,
// clipping, copies and measuring.
#include "render/SysFont.h"

#include <limits>

#include "tests/render/RenderFixture.h"
#include "render/Graphics.h"

namespace {

constexpr uint32_t kSysBlack = 0xFF000000u, kSysWhite = 0xFFFFFFFFu, kGrey = 0xFF808080u;

class SysFontTest : public RenderTest {
protected:
    void SetUp() override { Open(); }
    void TearDown() override {
        Graphics::ReleaseScratchImages();
        RenderTest::TearDown();
    }
    // Draws the text at (x, baseline y) in the colour on a filled target.
    Image* Draw(Font& font, const WString& text, int x, int y, uint32_t background = kSysBlack,
                const Color& color = gColorWhite, const Rect* clip = nullptr) {
        Image* target = MakeTarget(64, 48, background);
        Graphics g(target);
        if (clip) g.ClipRect(*clip);
        g.SetFont(&font);
        g.SetColor(color);
        g.DrawString(text, x, y);
        return target;
    }
    uint32_t At(Image* image, int x, int y) { return image->GetBits()[size_t(y) * image->mWidth + x]; }
    // The bounding box of every pixel that differs from the background; w = 0 when none does.
    Rect Ink(Image* image, uint32_t background = kSysBlack) {
        int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
        for (int y = 0; y < image->mHeight; ++y)
            for (int x = 0; x < image->mWidth; ++x)
                if (At(image, x, y) != background) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        return x1 < 0 ? Rect{} : Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
    // The fully covered pixel furthest right, and lowest among those.
    Point LastSolid(Image* image) {
        Point found{-1, -1};
        for (int y = 0; y < image->mHeight; ++y)
            for (int x = 0; x < image->mWidth; ++x)
                if (At(image, x, y) == kSysWhite && (x > found.x || (x == found.x && y > found.y))) found = Point{x, y};
        return found;
    }
};

TEST_F(SysFontTest, TwelvePointsAreASixteenPixelEm) {
    SysFont font("DejaVu Sans", 12);
    EXPECT_NE(font.GetFilePath().find("DejaVuSans"), std::string::npos) << font.GetFilePath();
    EXPECT_EQ(font.GetRequestedHeight(), -16);
    // DejaVu Sans: 2048 units to the em, Windows ascent 1901 and descent 483, rounded up at 16 px.
    EXPECT_EQ(font.GetAscent(), 15);
    EXPECT_EQ(font.GetHeight(), 19);
    EXPECT_EQ(font.GetDescent(), 4);
    EXPECT_EQ(SysFont(120, "DejaVu Sans", 12).GetRequestedHeight(), -20);
    EXPECT_EQ(SysFont("DejaVu Sans", 24).GetRequestedHeight(), -32);
}

// A text at the far ends of the int range, shadowed and underlined, lies nowhere on the target:
// nothing of its place wraps round onto it.
TEST_F(SysFontTest, TextAtTheEndsOfTheRangeDrawsNothing) {
    SysFont font("DejaVu Sans", 12);
    font.mShadow = true;
    font.mUnderline = true;
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    for (const Point& at : {Point{kMax, kMax}, Point{kMin, kMin}, Point{kMin, 30}, Point{10, kMax}}) {
        Image* target = Draw(font, u"H", at.x, at.y);
        EXPECT_EQ(Ink(target).w, 0) << at.x << ", " << at.y;
    }
    Image* target = MakeTarget(64, 48, kSysBlack);
    Graphics g(target);
    g.Translate(-3e9f, 3e9f);
    g.SetFont(&font);
    g.DrawString(u"H", 10, 30);
    EXPECT_EQ(Ink(target).w, 0);
}

TEST_F(SysFontTest, MeasuresByAdvances) {
    SysFont font("DejaVu Sans", 12);
    const int h = font.StringWidth(u"H");
    EXPECT_GE(h, 11);
    EXPECT_LE(h, 13);
    EXPECT_EQ(font.StringWidth(u"HH"), 2 * h);
    EXPECT_EQ(font.CharWidth(u'H'), h);
    EXPECT_EQ(font.StringWidth(u""), 0);
    EXPECT_LT(font.StringWidth(u"i"), h);
}

TEST_F(SysFontTest, InkLiesInsideTheTextBox) {
    SysFont font("DejaVu Sans", 12);
    Image* target = Draw(font, u"H", 10, 30);
    const Rect ink = Ink(target);
    ASSERT_GT(ink.w, 0);
    // The box's top is y - ascent + 1, so the baseline falls on y + 1: the cap height of H
    // (1493 / 2048 of the em, about 12 pixels) stands on it.
    const int baseline = 31;
    EXPECT_GE(ink.x, 10);
    EXPECT_LE(ink.x + ink.w, 10 + font.StringWidth(u"H"));
    EXPECT_EQ(ink.y + ink.h, baseline);
    EXPECT_GE(ink.h, 11);
    EXPECT_LE(ink.h, 13);
    // The stems are solid white.
    const Point solid = LastSolid(target);
    EXPECT_GE(solid.x, ink.x + ink.w - 3);
    EXPECT_EQ(solid.y, baseline - 1);
}

TEST_F(SysFontTest, ColourAndFontColourMultiply) {
    SysFont font("DejaVu Sans", 12);
    const Point solid = LastSolid(Draw(font, u"H", 10, 30));
    font.mColor = Color(255, 0, 255);
    Image* target = Draw(font, u"H", 10, 30, kSysBlack, Color(255, 255, 0));
    EXPECT_EQ(At(target, solid.x, solid.y), 0xFFFF0000u);
}

TEST_F(SysFontTest, ShadowIsOnePixelRightAndDown) {
    SysFont plain("DejaVu Sans", 12);
    SysFont shadowed("DejaVu Sans", 12);
    shadowed.mShadow = true;
    Image* a = Draw(plain, u"H", 10, 30, kGrey);
    Image* b = Draw(shadowed, u"H", 10, 30, kGrey);
    const Rect ink = Ink(a, kGrey);
    ASSERT_GT(ink.w, 0);
    const Point solid = LastSolid(a);
    const int right = solid.x, bottom = solid.y;
    ASSERT_GE(right, 0);
    EXPECT_EQ(At(a, right + 1, bottom + 1), kGrey);
    EXPECT_EQ(At(b, right + 1, bottom + 1), kSysBlack);
    EXPECT_EQ(At(b, right, bottom), kSysWhite);  // the text is drawn over its shadow
    EXPECT_EQ(Ink(b, kGrey), (Rect{ink.x, ink.y, ink.w + 1, ink.h + 1}));
}

TEST_F(SysFontTest, UnderlineRunsBelowTheBaseline) {
    SysFont font("DejaVu Sans", 12, false, false, true);
    Image* target = Draw(font, u"HH", 10, 30);
    const int width = font.StringWidth(u"HH");
    int row = -1;
    for (int y = 31; y < 36 && row < 0; ++y)
        if (At(target, 10, y) == kSysWhite && At(target, 10 + width - 1, y) == kSysWhite) row = y;
    EXPECT_GE(row, 31) << "no underline below the baseline";
    EXPECT_EQ(At(target, 10 + width, row), kSysBlack);
}

TEST_F(SysFontTest, ClippedToTheContextsClip) {
    SysFont font("DejaVu Sans", 12);
    const Rect clip{0, 0, 16, 48};
    Image* target = Draw(font, u"HHHH", 10, 30, kSysBlack, gColorWhite, &clip);
    const Rect ink = Ink(target);
    ASSERT_GT(ink.w, 0);
    EXPECT_LE(ink.x + ink.w, 16);
}

TEST_F(SysFontTest, NothingWithoutAnImageDestination) {
    SysFont font("DejaVu Sans", 12);
    Graphics g;  // measuring only
    g.SetFont(&font);
    g.DrawString(u"H", 10, 30);
    EXPECT_GT(g.WriteString(u"H", 0, 20, -1, -1, false), 0);
}

TEST_F(SysFontTest, CopiesDrawAlike) {
    SysFont font("DejaVu Sans", 14, true);
    font.mShadow = true;
    font.mColor = Color(10, 200, 30);
    std::unique_ptr<Font> copy(font.Duplicate());
    auto* sys = dynamic_cast<SysFont*>(copy.get());
    ASSERT_NE(sys, nullptr);
    EXPECT_TRUE(sys->mShadow);
    EXPECT_TRUE(sys->mBold);
    EXPECT_EQ(sys->GetAscent(), font.GetAscent());
    EXPECT_EQ(Pixels(Draw(*copy, u"Hi!", 4, 30, kGrey)), Pixels(Draw(font, u"Hi!", 4, 30, kGrey)));
}

TEST_F(SysFontTest, UnknownFacesStillDraw) {
    SysFont font("No Such Face At All", 12);
    EXPECT_FALSE(font.GetFilePath().empty());
    EXPECT_GT(font.GetHeight(), 0);
    EXPECT_GT(Ink(Draw(font, u"H", 10, 30)).w, 0);
}

TEST_F(SysFontTest, SurvivesTheDeviceItDrewOn) {
    SysFont font("DejaVu Sans", 12);
    Draw(font, u"H", 10, 30);
    images.clear();
    d3d.reset();
    Open();
    EXPECT_GT(Ink(Draw(font, u"H", 10, 30)).w, 0);
}

}  // namespace
