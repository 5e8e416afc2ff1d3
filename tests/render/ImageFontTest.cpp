// Image fonts: layer selection by point range and tags, metrics, kerning, layout and draw
// buckets, scaled layers (with the integer point quotient of drawing), pieces of layers larger
// than a texture, copies, and pixels drawn through a context.
#include "render/ImageFont.h"
#include "render/FontLayer.h"
#include "tests/render/FontFixture.h"

namespace {

// Opaque ARGB words painted into the sheet's cells in SetUp; drawn pixels are compared against
// them, and kBlack is the background every target starts from.
constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;

// Five glyph cells on one 16-pixel row of 'sheet' (A at x 0, V at 8, B at 16, space at 22, W at
// 26). Advances differ from cell widths, and a pen step adds spacing 1 plus −3 for the pair A then
// V. Descent and line spacing follow from the cell height 16: 16 − 12 = 4 and 16 + 2 = 18.
const char* kMain = R"(SetDefaultPointSize 12;
CreateLayer Main;
LayerSetImage Main 'sheet';
LayerSetImageMap Main ('A' 'V' 'B' ' ' 'W') ((0 0 8 16) (8 0 8 16) (16 0 6 16) (22 0 4 16) (26 0 8 16));
LayerSetCharWidths Main ('A' 'V' 'B' ' ' 'W') (9 9 7 5 9);
LayerSetAscent Main 12;
LayerSetLineSpacingOffset Main 2;
LayerSetKerningPairs Main ('AV') (-3);
LayerSetSpacing Main 1;
)";

class ImageFontTest : public FontTest {
protected:
    void SetUp() override {
        FontTest::SetUp();
        // The space cell (x 22 to 25) is left unpainted, and the sheet is wider than the five
        // cells.
        WriteSheet("fonts/sheet.png", 64, 16,
                   {{Rect{0, 0, 8, 16}, kRed}, {Rect{8, 0, 8, 16}, kGreen}, {Rect{16, 0, 6, 16}, kBlue},
                    {Rect{26, 0, 8, 16}, kWhite}});
    }
    // Each call rewrites the same descriptor path before constructing. A load failure prints the
    // first recorded message box, so a bad descriptor names its own error.
    std::unique_ptr<ImageFont> Make(const std::string& descriptor, bool batch = false, double scale = 1.0) {
        dir.Write("fonts/test.txt", descriptor);
        auto font = std::make_unique<ImageFont>("fonts/test.txt", batch, scale);
        EXPECT_TRUE(font->IsLoaded()) << (boxes.boxes.empty() ? "" : boxes.boxes[0].text);
        return font;
    }
    // The ascents of the active layers, which the tests use to tell layers apart.
    static std::vector<int> ActiveAscents(ImageFont& font) {
        // Prepare runs first so the list reflects tags and point sizes changed since the last
        // call.
        font.Prepare();
        std::vector<int> out;
        // kLayers gives each layer its own ascent, so the ascent identifies the layer.
        for (const ActiveFontLayer& layer : font.GetActiveLayers()) out.push_back(layer.mBaseFontLayer->mAscent);
        return out;
    }
    // Bits are row-major with no padding. The size_t cast keeps y * width from overflowing int.
    uint32_t At(Image* image, int x, int y) { return image->GetBits()[size_t(y) * image->mWidth + x]; }
    // Draws the text at (x, baseline y) with the colour into a black target.
    Image* DrawText(Font& font, const WString& text, int x, int y, const Color& color = gColorWhite) {
        // A fresh 80 x 40 black target per call, so earlier draws never show through.
        Image* target = MakeTarget(80, 40, kBlack);
        Graphics g(target);
        g.SetFont(&font);
        g.SetColor(color);
        g.DrawString(text, x, y);
        return target;
    }
};

TEST_F(ImageFontTest, MetricsComeFromTheActiveLayers) {
    auto font = Make(kMain);
    // Both sizes come from SetDefaultPointSize, since nothing has set a point size.
    EXPECT_EQ(font->GetPointSize(), 12);
    EXPECT_EQ(font->GetDefaultPointSize(), 12);
    EXPECT_EQ(font->GetAscent(), 12);
    EXPECT_EQ(font->GetHeight(), 16);
    EXPECT_EQ(font->GetDescent(), 4);
    EXPECT_EQ(font->GetLineSpacing(), 18);
}

TEST_F(ImageFontTest, KerningAndSpacing) {
    auto font = Make(kMain);
    EXPECT_EQ(font->CharWidth(u'A'), 9);
    EXPECT_EQ(font->StringWidth(u"A"), 9);
    // w(A) + w(V) + kerning (-3) + spacing (1).
    EXPECT_EQ(font->StringWidth(u"AV"), 9 + 9 - 2);
    // No pair is listed for V then A, so only spacing applies: 9 + 9 + 1.
    EXPECT_EQ(font->StringWidth(u"VA"), 9 + 9 + 1);
    // The pair is found with the second argument as the preceding character (A then V): 9 − 3 + 1.
    EXPECT_EQ(font->CharWidthKern(u'V', u'A'), 9 - 2);
    EXPECT_EQ(font->StringWidth(u"x"), 0);  // not in the font

    Image* target = MakeTarget(80, 40, kBlack);
    Graphics g(target);
    std::vector<Rect> rects;
    int width = -1;
    font->DrawStringEx(g, 10, 20, u"AV", gColorWhite, g.GetClipRect(), &rects, &width);
    // The reported width equals StringWidth("AV"). Rects use the 8-pixel image cells at y = 20 −
    // ascent 12. V's rect starts at 10 + 9 − 3 + 1 = 17.
    EXPECT_EQ(width, 16);
    EXPECT_EQ(rects, (std::vector<Rect>{{10, 8, 8, 16}, {17, 8, 8, 16}}));
}

TEST_F(ImageFontTest, HugeDescriptorValuesSaturateInsteadOfWrapping) {
    auto font = Make(std::string(kMain) + R"(LayerSetCharWidths Main ('A' 'V') (2147483647 2147483647);
LayerSetKerningPairs Main ('AV') (2147483647); LayerSetSpacing Main 2147483647;
LayerSetCharOffsets Main ('B') ((2147483647 2147483647)); LayerSetBaseOrder Main 2147483647;)");
    // Four advances, two kernings and three spacings would exceed INT_MAX; the sum stops at
    // INT_MAX.
    EXPECT_EQ(font->StringWidth(u"AVAV"), 2147483647);
    EXPECT_EQ(font->CharWidthKern(u'V', u'A'), 2147483647);
    Image* target = MakeTarget(80, 40, kBlack);
    Graphics g(target);
    std::vector<Rect> rects;
    int width = -1;
    font->DrawStringEx(g, 10, 20, u"AB", gColorWhite, g.GetClipRect(), &rects, &width);
    EXPECT_EQ(width, 2147483647);
    ASSERT_EQ(rects.size(), 2u);
    // B's pen position plus its huge offset stops at INT_MAX in both x and y.
    EXPECT_EQ(rects[1].x, 2147483647);
    EXPECT_EQ(rects[1].y, 2147483647);
}

TEST_F(ImageFontTest, DrawsCharactersAtTheirPlaces) {
    auto font = Make(kMain);
    Image* target = DrawText(*font, u"AB", 10, 20);
    // A's cell covers x 10 to 17 and y 8 to 23 (baseline 20 minus ascent 12).
    EXPECT_EQ(At(target, 10, 8), kRed);
    EXPECT_EQ(At(target, 17, 23), kRed);
    // Columns 18 and 19 lie between A's 8-pixel cell and B's start at 20, so they stay black.
    EXPECT_EQ(At(target, 18, 8), kBlack);
    EXPECT_EQ(At(target, 10, 7), kBlack);
    EXPECT_EQ(At(target, 10, 24), kBlack);
    EXPECT_EQ(At(target, 20, 8), kBlue);  // 9 advance + 1 spacing
    EXPECT_EQ(At(target, 25, 23), kBlue);
    EXPECT_EQ(At(target, 26, 8), kBlack);
}

TEST_F(ImageFontTest, ColoursMultiply) {
    auto font = Make(kMain);
    // W's cell is white, so the drawn pixel is exactly the colour it is multiplied by.
    EXPECT_EQ(At(DrawText(*font, u"W", 0, 20, Color(0, 255, 0)), 4, 10), kGreen);
    font->mColor = Color(255, 0, 0);
    // The font's own colour multiplies with the context's white.
    EXPECT_EQ(At(DrawText(*font, u"W", 0, 20), 4, 10), kRed);
    // Red from the font times blue from the context shares no channel, so the result is black.
    EXPECT_EQ(At(DrawText(*font, u"W", 0, 20, Color(0, 0, 255)), 4, 10), kBlack);
}

TEST_F(ImageFontTest, BatchedDrawingMatchesAndEndsWithTheContext) {
    auto plain = Make(kMain, false);
    auto batched = Make(kMain, true);
    Image* a = DrawText(*plain, u"AVB W", 3, 18);
    Image* target = MakeTarget(80, 40, kBlack);
    {
        Graphics g(target);
        g.SetFont(batched.get());
        g.SetColor(gColorWhite);
        g.DrawString(u"AVB W", 3, 18);
        EXPECT_FALSE(g.mBatching);
        EXPECT_EQ(g.mBatchLayer, 0);
    }
    // Batched and immediate drawing must give identical pixels for the same string.
    EXPECT_EQ(Pixels(a), Pixels(target));
    EXPECT_EQ(At(target, 3, 6), kRed);
    // V starts at 3 + 9 − 3 + 1 = 10; both glyphs start at y 18 − 12 = 6.
    EXPECT_EQ(At(target, 3 + 9 - 2, 6), kGreen);
}

// A −1 bound leaves that end of the point range open. At the default 12, Main (up to 15) applies
// and Big (from 20) does not. Bold needs a tag, and NoSmall applies until 'small' is added.
const char* kLayers = R"(CreateLayer Main; LayerSetAscent Main 10; LayerPointRange Main -1 15;
CreateLayer Big; LayerSetAscent Big 20; LayerPointRange Big 20 -1;
CreateLayer Bold; LayerSetAscent Bold 30; LayerRequireTags Bold ('bold');
CreateLayer NoSmall; LayerSetAscent NoSmall 40; LayerExcludeTags NoSmall ('small');
SetDefaultPointSize 12;
)";

TEST_F(ImageFontTest, LayersApplyByPointRangeAndTags) {
    auto font = Make(kLayers);
    // Bold lacks its tag, so only Main and NoSmall are active at size 12.
    EXPECT_EQ(ActiveAscents(*font), (std::vector<int>{10, 40}));
    EXPECT_TRUE(font->AddTag(u"bold"));
    // Tags compare without case: adding a duplicate in another case fails, and lookups ignore
    // case.
    EXPECT_FALSE(font->AddTag(u"BOLD"));
    EXPECT_TRUE(font->HasTag(u"Bold"));
    EXPECT_EQ(ActiveAscents(*font), (std::vector<int>{10, 30, 40}));
    // With ascents 10, 30 and 40 active, the font reports the largest.
    EXPECT_EQ(font->GetAscent(), 40);
    EXPECT_TRUE(font->AddTag(u"Small"));
    EXPECT_EQ(ActiveAscents(*font), (std::vector<int>{10, 30}));
    EXPECT_TRUE(font->RemoveTag(u"SMALL"));
    EXPECT_FALSE(font->RemoveTag(u"small"));
    // Both ends of a range are inclusive: 20 admits Big and drops Main.
    font->SetPointSize(20);  // above Main's maximum, at Big's minimum
    EXPECT_EQ(ActiveAscents(*font), (std::vector<int>{20, 30, 40}));
    font->SetPointSize(15);
    EXPECT_EQ(ActiveAscents(*font), (std::vector<int>{10, 30, 40}));
}

TEST_F(ImageFontTest, DrawOrderBuckets) {
    // Under is created first but its A has order 5 (bucket 4): it is drawn after Over's.
    auto font = Make(R"(CreateLayer Under; LayerSetImage Under 'sheet'; LayerSetImageMap Under ('A') ((0 0 8 16));
LayerSetCharWidths Under ('A') (9); LayerSetCharOrders Under ('A') (5);
CreateLayer Over; LayerSetImage Over 'sheet'; LayerSetImageMap Over ('A') ((8 0 8 16));
LayerSetCharWidths Over ('A') (9);
)");
    // Over's cell is green, but Under's red A is drawn last because of its order bucket, so red
    // shows.
    EXPECT_EQ(At(DrawText(*font, u"A", 0, 0), 4, 10), kRed);

    auto lowered = Make(R"(CreateLayer Under; LayerSetImage Under 'sheet'; LayerSetImageMap Under ('A') ((0 0 8 16));
LayerSetBaseOrder Under -9;
CreateLayer Over; LayerSetImage Over 'sheet'; LayerSetImageMap Over ('A') ((8 0 8 16)); LayerSetBaseOrder Over -1;
)");
    // With base orders −9 and −1, Over's higher order draws it last, and its green wins.
    EXPECT_EQ(At(DrawText(*lowered, u"A", 0, 0), 4, 10), kGreen);
}

TEST_F(ImageFontTest, LayerDrawModeOrTheContexts) {
    const std::string desc = std::string(kMain) + "LayerSetDrawMode Main 1;";
    auto additive = Make(desc);
    // The 0x20 grey background makes additive drawing visible: red added to it gives 0xFFFF2020.
    Image* target = MakeTarget(40, 40, 0xFF202020u);
    Graphics g(target);
    g.SetFont(additive.get());
    g.SetColor(gColorWhite);
    g.DrawString(u"A", 0, 20);
    EXPECT_EQ(At(target, 4, 10), 0xFFFF2020u);
    // After drawing, the context's draw mode is back at 0; the layer mode applied only during the
    // glyphs.
    EXPECT_EQ(g.GetDrawMode(), 0);
}

TEST_F(ImageFontTest, ScaledLayersMeasureByTheFactorAndDrawByTheIntegerQuotient) {
    auto font = Make(std::string(kMain) + "LayerSetPointSize Main 10;");
    font->SetPointSize(15);
    // Measuring: 15 / 10 = 1.5.
    EXPECT_EQ(font->CharWidth(u'A'), 13);
    // 12 × 1.5 = 18 and 16 × 1.5 = 24.
    EXPECT_EQ(font->GetAscent(), 18);
    EXPECT_EQ(font->GetHeight(), 24);
    ASSERT_EQ(font->GetActiveLayers().size(), 1u);
    const ActiveFontLayer& layer = font->GetActiveLayers().front();
    ASSERT_NE(layer.mOwnedImage, nullptr);
    // Side by side in character order: the space, A, B, V, W.
    EXPECT_EQ(layer.mCharRects.at(u'A'), (Rect{6, 0, 12, 24}));
    EXPECT_EQ(layer.mCharRects.at(u'B'), (Rect{18, 0, 9, 24}));
    EXPECT_EQ(layer.mOwnedImage->mWidth, 6 + 12 + 9 + 12 + 12);
    EXPECT_EQ(layer.mOwnedImage->mHeight, 24);
    // Drawing: 15 / 10 = 1, so the pen moves by the unscaled advance, from the stretched image.
    Image* target = MakeTarget(80, 40, kBlack);
    Graphics g(target);
    std::vector<Rect> rects;
    int width = 0;
    font->DrawStringEx(g, 10, 30, u"AB", gColorWhite, g.GetClipRect(), &rects, &width);
    // Unscaled advances: 9 + spacing 1 + 7.
    EXPECT_EQ(width, 9 + 1 + 7);
    // Rects are the stretched 12 x 24 and 9 x 24 cells. The top is 30 − unscaled ascent 12 = 18,
    // and B starts at 10 + 9 + 1.
    EXPECT_EQ(rects, (std::vector<Rect>{{10, 18, 12, 24}, {20, 18, 9, 24}}));
    // (12, 25) lies in A's stretched rect; (25, 25) lies in B's, which spans x 20 to 28.
    EXPECT_EQ(At(target, 12, 25), kRed);
    EXPECT_EQ(At(target, 25, 25), kBlue);
}

TEST_F(ImageFontTest, ScaleWithoutLayerPointSize) {
    auto font = Make(kMain, false, 2.0);
    EXPECT_EQ(font->CharWidth(u'A'), 18);
    // Kerning and spacing scale too: −3 × 2 + 1 × 2 = −4.
    EXPECT_EQ(font->StringWidth(u"AV"), 18 + 18 - 4);
    Image* target = MakeTarget(80, 40, kBlack);
    Graphics g(target);
    std::vector<Rect> rects;
    int width = 0;
    font->DrawStringEx(g, 0, 36, u"AV", gColorWhite, g.GetClipRect(), &rects, &width);
    EXPECT_EQ(width, 32);
    // With an integer factor of 2, drawing scales as well. The top is 36 − 24 = 12, cells are 16 x
    // 32, and V starts at 18 − 6 + 2 = 14.
    EXPECT_EQ(rects, (std::vector<Rect>{{0, 12, 16, 32}, {14, 12, 16, 32}}));
    font->SetScale(1.0);
    EXPECT_EQ(font->CharWidth(u'A'), 9);
    // Back at scale 1 the layer draws from the sheet itself and owns no stretched image.
    EXPECT_EQ(font->GetActiveLayers().front().mOwnedImage, nullptr);
}

// A stretched layer larger than the device's largest texture is drawn in pieces; the result is
// the same picture.
TEST_F(ImageFontTest, OversizedScaledLayerIsDrawnInPieces) {
    const std::string desc = std::string(kMain) + "LayerSetPointSize Main 10;";
    auto whole = Make(desc);
    whole->SetPointSize(15);
    whole->Prepare();
    const std::vector<uint32_t> expected = Pixels(whole->GetActiveLayers().front().mOwnedImage.get());
    // The reference layer is 51 x 24, larger than 32 x 16 both ways, so the second device must
    // split it.
    ASSERT_EQ(expected.size(), size_t(51 * 24));
    whole.reset();

    // Cached assets, scratch images and the device are released before reopening, so nothing from
    // the large-texture device is reused.
    Assets::ReleaseAll();
    Graphics::ReleaseScratchImages();
    d3d.reset();
    platform::AdapterConfig small;
    small.caps.maxTextureWidth = 32;
    small.caps.maxTextureHeight = 16;
    OpenDevice(small);
    auto pieces = Make(desc);
    pieces->SetPointSize(15);
    pieces->Prepare();
    Image* image = pieces->GetActiveLayers().front().mOwnedImage.get();
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->IsRenderTargetImage());
    EXPECT_EQ(Pixels(image), expected);
    EXPECT_EQ(At(image, 32, 16), kGreen);  // V lies across both piece edges
    // And it draws.
    EXPECT_EQ(At(DrawText(*pieces, u"W", 0, 30), 6, 20), kWhite);
}

TEST_F(ImageFontTest, CopiesShareTheDescriptorAndOwnTheirImages) {
    auto font = Make(std::string(kMain) + "LayerSetPointSize Main 10; Define Answer 42;");
    font->SetPointSize(15);
    font->AddTag(u"x");
    font->Prepare();
    std::unique_ptr<Font> copy(font->Duplicate());
    // Duplicate returns the base type; the cast checks that the copy is still an image font.
    auto* imageCopy = dynamic_cast<ImageFont*>(copy.get());
    ASSERT_NE(imageCopy, nullptr);
    EXPECT_EQ(imageCopy->GetPointSize(), 15);
    EXPECT_TRUE(imageCopy->HasTag(u"X"));
    // Define names are looked up without case, and an unknown name yields an empty string.
    EXPECT_EQ(imageCopy->GetDefine(u"answer"), u"42");
    EXPECT_EQ(imageCopy->GetDefine(u"question"), u"");
    const ActiveFontLayer& a = font->GetActiveLayers().front();
    const ActiveFontLayer& b = imageCopy->GetActiveLayers().front();
    ASSERT_NE(b.mOwnedImage, nullptr);
    // The copy has its own stretched image with the same pixels.
    EXPECT_NE(b.mOwnedImage.get(), a.mOwnedImage.get());
    EXPECT_EQ(Pixels(b.mOwnedImage.get()), Pixels(a.mOwnedImage.get()));
    font.reset();  // the copy keeps the shared descriptor alive
    // 13 is the 1.5-scaled width of A at size 15, so the copy kept its point size after the
    // original was freed.
    EXPECT_EQ(copy->CharWidth(u'A'), 13);
    EXPECT_EQ(Pixels(DrawText(*copy, u"AB", 10, 30)).size(), size_t(80 * 40));
}

TEST_F(ImageFontTest, LayoutStopsWhenTheRecordsRunOut) {
    auto font = Make(kMain);
    Image* target = MakeTarget(16, 16, kBlack);
    Graphics g(target);
    std::vector<Rect> rects;
    int width = 0;
    font->DrawStringEx(g, 0, 12, WString(5000, u'A'), gColorWhite, g.GetClipRect(), &rects, &width);
    // Only 4096 glyph records are produced from 5000 characters. Each of them advances 9 + 1, with
    // no kerning between A and A.
    EXPECT_EQ(rects.size(), 4096u);
    EXPECT_EQ(width, 4096 * 10);
}

TEST_F(ImageFontTest, AFontThatDidNotLoadDrawsNothing) {
    // An unknown command makes loading fail.
    dir.Write("fonts/test.txt", std::string(kMain) + "Nonsense;");
    ImageFont font("fonts/test.txt", false, 1.0);
    EXPECT_FALSE(font.IsLoaded());
    EXPECT_EQ(boxes.boxes.size(), 1u);
    Image* target = MakeTarget(16, 16, kBlack);
    Graphics g(target);
    int width = -1;
    // A null rect list is accepted, and the width is still written.
    font.DrawStringEx(g, 0, 12, u"A", gColorWhite, g.GetClipRect(), nullptr, &width);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(font.StringWidth(u"A"), 0);
    EXPECT_EQ(At(target, 2, 2), kBlack);
}

TEST_F(ImageFontTest, CharacterMapAppliesToLayoutAndDrawing) {
    auto font = Make(std::string(kMain) + "SetCharMap ('a') ('A');");
    // The map applies before kerning: 'a' becomes A, so "aV" measures like "AV" (9 + 9 − 3 + 1).
    EXPECT_EQ(font->StringWidth(u"aV"), 16);
    EXPECT_EQ(At(DrawText(*font, u"a", 0, 20), 4, 10), kRed);
}

}  // namespace
