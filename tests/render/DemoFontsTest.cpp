// The demo's fonts as the build packs them: "fonts.xml" reads cleanly, the image font's sheets
// hold a glyph in every character's cell, and text draws with its fill over its outline.
#include "render/FontLayer.h"
#include "render/Fonts.h"
#include "render/ImageFont.h"
#include "render/SysFont.h"
#include "tests/render/FontFixture.h"
#include "tools/common/BuildPaths.h"

namespace {

// Runs each test from the demo's content folder, so font paths resolve the way the demo sees them.
class DemoFontsTest : public FontTest {
protected:
    void SetUp() override {
        FontTest::SetUp();
        demoCwd = std::make_unique<ScopedCwd>(kDemoContent);
        ASSERT_TRUE(demoCwd->ok());
    }
    // Clears the global font table before restoring the working folder, undoing SetUp in reverse
    // order, so later tests start with no fonts loaded.
    void TearDown() override {
        Fonts::ClearFontTable();
        demoCwd.reset();
        FontTest::TearDown();
    }
    std::unique_ptr<ScopedCwd> demoCwd;
};

TEST_F(DemoFontsTest, ReadCleanly) {
    // The first load reports 16. The second load must raise no error box.
    EXPECT_EQ(Fonts::Load(true), 16);
    Fonts::Load(false);
    // gtest streams the message only when the check fails, so boxes[0] is read only when a box
    // exists.
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes[0].text;
    auto* title = dynamic_cast<ImageFont*>(Fonts::GetFont(u"title"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->IsLoaded());
    EXPECT_EQ(title->GetActiveLayers().size(), 2u);
    EXPECT_EQ(title->GetPointSize(), 18);
    EXPECT_EQ(title->GetAscent(), 22);
    EXPECT_EQ(title->GetLineSpacing(), 29);
    // Two 16-pixel advances less one pixel.
    EXPECT_EQ(title->StringWidth(u"AV"), 16 + 16 - 1);
    auto* small = dynamic_cast<ImageFont*>(Fonts::GetFont(u"title-small"));
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->GetScale(), 0.5);
    EXPECT_NE(dynamic_cast<SysFont*>(Fonts::GetFont(u"body")), nullptr);
    EXPECT_NE(dynamic_cast<SysFont*>(Fonts::GetFont(u"button")), nullptr);
    EXPECT_NE(Fonts::GetFont(u"large"), nullptr);
    EXPECT_NE(Fonts::GetFont(u"small"), nullptr);
    // The screens' fonts: the push buttons' states, the name entry and the notices.
    for (const char16_t* name : {u"large_over", u"large_down", u"large_disabled", u"money"})
        EXPECT_NE(dynamic_cast<ImageFont*>(Fonts::GetFont(name)), nullptr);
    for (const char16_t* name : {u"tutorial", u"menu"}) EXPECT_NE(dynamic_cast<SysFont*>(Fonts::GetFont(name)), nullptr);
    // An empty name still yields an image font.
    EXPECT_NE(dynamic_cast<ImageFont*>(Fonts::GetFont(u"")), nullptr);
}

TEST_F(DemoFontsTest, EveryCharacterHasItsGlyph) {
    Fonts::Load(false);
    auto* title = dynamic_cast<ImageFont*>(Fonts::GetFont(u"title"));
    ASSERT_NE(title, nullptr);
    for (const ActiveFontLayer& layer : title->GetActiveLayers()) {
        Image* sheet = layer.GetImage();
        ASSERT_NE(sheet, nullptr);
        const uint32_t* bits = sheet->GetBits();
        ASSERT_NE(bits, nullptr);
        // Every printable ASCII character needs a cell on each layer's sheet. Texels with alpha
        // above 128 count as ink; the space must have none, and every character must have a
        // positive advance.
        for (WChar c = 32; c <= 126; ++c) {
            const Rect* r = layer.FindRect(c);
            ASSERT_NE(r, nullptr);
            int ink = 0;
            for (int y = r->y; y < r->y + r->h; ++y)
                for (int x = r->x; x < r->x + r->w; ++x) ink += (bits[size_t(y) * sheet->mWidth + x] >> 24) > 128;
            if (c == u' ') EXPECT_EQ(ink, 0);
            else EXPECT_GT(ink, 0) << "character " << char(c);
            EXPECT_GT(layer.mBaseFontLayer->FindCharData(c)->mWidth, 0);
        }
    }
}

TEST_F(DemoFontsTest, TextHasFillAndOutline) {
    Fonts::Load(false);
    Font* title = Fonts::GetFont(u"title");
    ASSERT_NE(title, nullptr);
    Image* target = MakeTarget(160, 40, 0xFF808080u);
    {
        Graphics g(target);
        g.SetFont(title);
        g.SetColor(gColorWhite);
        g.DrawString(u"Palmoria", 4, 28);
    }
    int fill = 0, outline = 0;
    for (uint32_t p : Pixels(target)) {
        // Only exact colour matches are counted, so blended edge pixels count as neither fill nor
        // outline.
        fill += p == 0xFFFFD660u;  // white glyphs tinted by the font's colour (255, 214, 96)
        outline += p == 0xFF000000u;
    }
    EXPECT_GT(fill, 50);
    EXPECT_GT(outline, 20);
}

}  // namespace
