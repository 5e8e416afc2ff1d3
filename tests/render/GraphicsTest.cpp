// The drawing context: clipping, batching, offscreen drawing, the image-draw family and text
// layout, checked through a recording target and through real pixels.
#include "render/Graphics.h"
#include "render/RectOps.h"
#include "core/Transform.h"
#include "tests/render/RenderFixture.h"
#include "tests/render/TestFont.h"

#include <limits>
#include <string>

namespace {

// Records the slot calls that batching and the draw family make.
class RecordingTarget : public ImageInterface {
public:
    RecordingTarget() {
        mWidth = 100;
        mHeight = 80;
    }
    void BltF(Image* source, float x, float y, const FRect& src, const FRect&, const Color&,
              const DrawState& state) override {
        calls.push_back(Call{"BltF", source, state.drawMode, x, y, src, 0});
    }
    void BltBatch(Image* source, const std::vector<QueuedQuad>& quads, const DrawState& state) override {
        calls.push_back(Call{"BltBatch", source, state.drawMode, quads[0].x, quads[0].y,
                             FRect{quads[0].srcX, quads[0].srcY, quads[0].srcW, quads[0].srcH}, int(quads.size())});
    }
    void BltBatchColor(Image* source, Image*, const std::vector<QueuedQuad>& quads, const DrawState& state) override {
        calls.push_back(Call{"BltBatchColor", source, state.drawMode, quads[0].x, quads[0].y, FRect{},
                             int(quads.size())});
    }
    void FillRect(const Rect& r, const Color&, const DrawState& state) override {
        calls.push_back(Call{"FillRect", nullptr, state.drawMode, float(r.x), float(r.y),
                             FRect{0, 0, float(r.w), float(r.h)}, 0});
    }
    struct Call {
        std::string slot;
        Image* image;
        int mode;
        float x, y;
        FRect src;
        int quads;
    };
    std::vector<Call> calls;
};

class GraphicsTest : public RenderTest {
protected:
    void TearDown() override {
        Graphics::ReleaseScratchImages();
        RenderTest::TearDown();
    }
    // An image of w x h whose pixel (x, y) is opaque and unique.
    Image* Pattern(int w, int h) {
        std::vector<uint32_t> px(size_t(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px[size_t(y) * w + x] = Pack(255, uint32_t(x * 9), uint32_t(y * 13), 77);
        return MakeImage(w, h, px);
    }
    uint32_t At(Image* image, int x, int y) { return image->GetBits()[size_t(y) * image->mWidth + x]; }
};

}  // namespace

TEST(RectOps, IntersectionsAndContainment) {
    EXPECT_EQ(FRectIntersection(FRect{0, 0, 10, 10}, FRect{5, 5, 10, 10}), (FRect{5, 5, 5, 5}));
    EXPECT_EQ(FRectIntersection(FRect{0, 0, 10, 10}, FRect{20, 0, 5, 5}), FRect{});
    EXPECT_EQ(IRectIntersection(Rect{-5, -5, 10, 10}, Rect{0, 0, 3, 100}), (Rect{0, 0, 3, 5}));
    EXPECT_TRUE(FRectContains(FRect{1, 1, 2, 2}, 1, 2.5f));
    EXPECT_FALSE(FRectContains(FRect{1, 1, 2, 2}, 3, 1));
}

TEST(Graphics, ClipRectsFollowTheTranslationAndOnlyNarrow) {
    RecordingTarget target;
    Graphics g(&target);
    EXPECT_EQ(g.GetClipRect(), (FRect{0, 0, 100, 80}));
    g.Translate(10, 20);
    g.ClipRect(0, 0, 50, 100);
    EXPECT_EQ(g.GetClipRect(), (FRect{10, 20, 50, 60}));
    g.ClipRect(-20, 0, 200, 200);  // never widens
    EXPECT_EQ(g.GetClipRect(), (FRect{10, 20, 50, 60}));
    g.SetClipRect(-20, 0, 200, 10);  // replaces, bounded by the destination
    EXPECT_EQ(g.GetClipRect(), (FRect{0, 20, 100, 10}));
    g.FillRect(-100, -100, 1000, 1000);
    ASSERT_EQ(target.calls.size(), 1u);
    EXPECT_EQ(target.calls[0].x, 0);
    EXPECT_EQ(target.calls[0].y, 20);
    EXPECT_EQ(target.calls[0].src.w, 100);
    EXPECT_EQ(target.calls[0].src.h, 10);
}

TEST_F(GraphicsTest, BatchFlushesByLayerThenModeThenImageThenColour) {
    Open();
    Image* a = Pattern(4, 4);
    Image* b = Pattern(4, 4);
    RecordingTarget target;
    {
        Graphics g(&target);
        g.SetBatching(true, 0);
        g.SetDrawMode(1);
        g.DrawImage(b, 0, 0);   // layer 0, mode 1
        g.SetDrawMode(0);
        g.DrawImage(b, 1, 0);   // layer 0, mode 0, image b first queued
        g.DrawImage(a, 2, 0);   // layer 0, mode 0, image a
        g.SetColorizeImages(true);
        g.SetColor(Color(255, 0, 0));
        g.DrawImage(b, 3, 0);   // coloured quad of b
        g.SetColorizeImages(false);
        g.DrawImage(b, 4, 0);   // plain quad of b, joins the first
        g.SetBatching(true, 5);  // a later layer
        g.DrawImage(a, 5, 0);
        EXPECT_TRUE(target.calls.empty());  // nothing drawn while queued
        g.SetBatching(false);
        EXPECT_EQ(g.GetDrawMode(), 0);  // restored after the flush
    }
    std::vector<std::string> order;
    for (const auto& c : target.calls)
        order.push_back(c.slot + (c.image == a ? " a" : " b") + " m" + std::to_string(c.mode) + " x" +
                        std::to_string(int(c.x)) + " n" + std::to_string(c.quads));
    EXPECT_EQ(order, (std::vector<std::string>{"BltBatch b m0 x1 n2", "BltBatchColor b m0 x3 n1", "BltBatch a m0 x2 n1",
                                               "BltBatch b m1 x0 n1", "BltBatch a m0 x5 n1"}));
}

TEST_F(GraphicsTest, BatchedQuadsAreClippedAndEmptyOnesDropped) {
    Open();
    Image* a = Pattern(10, 10);
    RecordingTarget target;
    Graphics g(&target);
    g.SetBatching(true);
    g.ClipRect(0, 0, 6, 100);
    g.DrawImage(a, 200, 0);  // wholly outside: nothing queued
    g.DrawImage(a, 2, 3);
    g.FlushBatch();
    ASSERT_EQ(target.calls.size(), 1u);
    EXPECT_EQ(target.calls[0].src, (FRect{0, 0, 4, 10}));
}

TEST_F(GraphicsTest, DrawImageCelPicksTheCelAndIgnoresCelsPastTheGrid) {
    Open();
    Image* a = Pattern(8, 4);
    a->mNumCols = 4;
    a->mNumRows = 2;
    EXPECT_EQ(a->GetCelRect(5), (Rect{2, 2, 2, 2}));
    RecordingTarget target;
    Graphics g(&target);
    g.DrawImageCel(a, 0, 0, 5);
    g.DrawImageCel(a, 0, 0, 8);   // past the last row
    g.DrawImageCel(a, 0, 0, -1);
    ASSERT_EQ(target.calls.size(), 1u);
    EXPECT_EQ(target.calls[0].src, (FRect{2, 2, 2, 2}));
}

TEST_F(GraphicsTest, DrawOffsetMovesPlainDraws) {
    Open();
    Image* a = Pattern(4, 4);
    a->SetDrawOffset(3, 5, 10, 12);
    RecordingTarget target;
    Graphics g(&target);
    g.Translate(1, 1);
    g.DrawImage(a, 10, 20);
    ASSERT_EQ(target.calls.size(), 1u);
    EXPECT_EQ(target.calls[0].x, 14);
    EXPECT_EQ(target.calls[0].y, 26);
}

TEST_F(GraphicsTest, DrawingIntoAnImageIsReadBackByGetBits) {
    Open();
    Image* canvas = MakeImage(8, 6, std::vector<uint32_t>(48, 0xFF000000u));
    Image* sprite = Pattern(3, 2);
    {
        Graphics g(canvas);
        g.Translate(2, 1);
        g.DrawImage(sprite, 1, 1);
        g.SetColor(Color(0, 0, 255));
        g.FillRect(-2, -1, 1, 1);
    }
    EXPECT_FALSE(canvas->HasBits());  // the surface holds the newer pixels
    EXPECT_EQ(At(canvas, 3, 2), At(sprite, 0, 0));
    EXPECT_EQ(At(canvas, 5, 3), At(sprite, 2, 1));
    EXPECT_EQ(At(canvas, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(At(canvas, 6, 3), 0xFF000000u);
}

TEST_F(GraphicsTest, DeviceLossKeepsThePixelsDrawnIntoAnImage) {
    Open();
    Image* canvas = MakeImage(8, 6, std::vector<uint32_t>(48, 0xFF102030u));
    Image* sprite = Pattern(3, 2);
    {
        Graphics g(canvas);
        g.DrawImage(sprite, 4, 3);
    }
    std::vector<uint32_t> before = Pixels(canvas);
    canvas->InvalidateBits();  // the pixels live on the device only
    Device().MakeLost();
    d3d->ReleaseAll();
    ASSERT_EQ(d3d->CreateDevice(nullptr, true, false), RESULT_OK);
    EXPECT_EQ(Pixels(canvas), before);
}

TEST_F(GraphicsTest, OffscreenDrawingRoundTrip) {
    Open();
    Image* canvas = MakeTarget(10, 8, 0xFF000000u);
    Image* sprite = Pattern(4, 4);
    Graphics g(canvas);
    g.SetDrawMode(0);
    g.SetOffscreen(true);
    EXPECT_EQ(g.GetDrawMode(), 1);
    EXPECT_NE(g.GetDestination(), canvas);
    g.SetDrawMode(5);  // ignored while offscreen
    EXPECT_EQ(g.GetDrawMode(), 1);
    g.DrawImage(sprite, 2, 1);
    EXPECT_EQ(At(canvas, 2, 1), 0xFF000000u);  // not on the canvas yet
    g.SetOffscreen(false);
    EXPECT_EQ(g.GetDestination(), canvas);
    EXPECT_EQ(g.GetDrawMode(), 0);
    EXPECT_EQ(At(canvas, 2, 1), At(sprite, 0, 0));
    EXPECT_EQ(At(canvas, 5, 4), At(sprite, 3, 3));
    EXPECT_EQ(At(canvas, 0, 0), 0xFF000000u);

    // The pooled scratch image comes back cleared.
    Image* scratch = Graphics::AcquireScratchImage(d3d.get(), 10, 8);
    EXPECT_EQ(At(scratch, 2, 1), 0u);
    Graphics::ReleaseScratchImage(scratch);
}

TEST_F(GraphicsTest, ScratchPoolIsEmptiedWithTheDeviceObjects) {
    Open();
    Image* scratch = Graphics::AcquireScratchImage(d3d.get(), 10, 8);
    Graphics::ReleaseScratchImage(scratch);
    ASSERT_TRUE(d3d->mTrackedImages.count(scratch));
    // Releasing the device (device loss) deletes the pooled image instead of keeping it.
    Device().MakeLost();
    d3d->ReleaseAll();
    EXPECT_FALSE(d3d->mTrackedImages.count(scratch));
    ASSERT_EQ(d3d->CreateDevice(nullptr, true, false), RESULT_OK);
    Image* fresh = Graphics::AcquireScratchImage(d3d.get(), 10, 8);
    EXPECT_EQ(fresh->mDevice, d3d.get());
    Graphics::ReleaseScratchImage(fresh);
}

TEST_F(GraphicsTest, StretchPathDrawsWithAndWithoutMask) {
    Open();
    Image* sprite = MakeImage(4, 2, std::vector<uint32_t>(8, 0xFFFFFFFFu));
    // A 2 x 1 mask stretched over the 4 x 2 sprite: left half kept, right half cleared.
    Image* mask = MakeImage(2, 1, {0xFFFFFFFFu, 0x00000000u});
    for (Image* m : {mask, static_cast<Image*>(nullptr)}) {
        Image* canvas = MakeTarget(8, 4, 0xFF000000u);
        Graphics g(canvas);
        g.DrawImageFEx(sprite, 2, 1, m, FRect{0, 0, 2, 1});
        EXPECT_EQ(At(canvas, 2, 1), 0xFFFFFFFFu) << (m ? "masked" : "plain");
        EXPECT_EQ(At(canvas, 5, 2), m ? 0xFF000000u : 0xFFFFFFFFu) << (m ? "masked" : "plain");
        EXPECT_EQ(At(canvas, 1, 1), 0xFF000000u);
    }
}

TEST_F(GraphicsTest, StretchedDrawsScaleAndOneToOneIsExact) {
    Open();
    Image* sprite = Pattern(4, 4);
    Image* canvas = MakeTarget(12, 12, 0xFF000000u);
    Graphics g(canvas);
    g.DrawImageStretched(sprite, 1, 2, 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) ASSERT_EQ(At(canvas, 1 + x, 2 + y), At(sprite, x, y)) << x << "," << y;
    Image* solid = MakeImage(2, 2, std::vector<uint32_t>(4, 0xFF00FF00u));
    g.DrawImageInRect(solid, Rect{6, 6, 6, 4}, Rect{0, 0, 2, 2});
    EXPECT_EQ(At(canvas, 6, 6), 0xFF00FF00u);
    EXPECT_EQ(At(canvas, 11, 9), 0xFF00FF00u);
    EXPECT_EQ(At(canvas, 11, 10), 0xFF000000u);
}

TEST_F(GraphicsTest, ColourMultiplierAndColorize) {
    Open();
    Image* white = MakeImage(1, 1, {0xFFFFFFFFu});
    Image* canvas = MakeTarget(3, 1, 0xFF000000u);
    Graphics g(canvas);
    g.SetColor(Color(255, 0, 0));
    g.DrawImage(white, 0, 0);  // colorize off: drawn white
    g.SetColorizeImages(true);
    g.DrawImage(white, 1, 0);
    g.SetColorMultiplierOn(true);
    g.SetColorMultiplier(Color(128, 128, 128));
    g.DrawImage(white, 2, 0);
    EXPECT_EQ(At(canvas, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(At(canvas, 1, 0), 0xFFFF0000u);
    EXPECT_EQ(At(canvas, 2, 0), 0xFF800000u);
}

// ---- Text layout ---------------------------------------------------------------------------

namespace {
struct WrapCase {
    const char16_t* text;
    int width;
    std::vector<std::u16string> lines;
};

std::vector<std::u16string> Lines(const TestFont& font) {
    std::vector<std::u16string> out;
    for (const auto& d : font.drawn) out.push_back(d.text);
    return out;
}
}  // namespace

TEST(GraphicsText, WordWrapCases) {
    const WrapCase cases[] = {
        {u"abcdef", 30, {u"abc", u"def"}},                  // a long word is cut between characters
        {u"abc", 5, {u"a", u"b", u"c"}},                    // at least one character a line
        {u"a-b", 20, {u"a-", u"b"}},                        // the hyphen stays on the line
        {u"a b", 12, {u"a", u"b"}},                         // the space is dropped
        {u"aa  bb", 22, {u"aa", u"bb"}},                    // following spaces too
        {u"a\n\nb", 100, {u"a", u"", u"b"}},                // an empty middle line
        {u"aa \nbb", 22, {u"aa", u"bb"}},                   // no empty line after a break at a space
        {u"a-\nb", 20, {u"a-", u"b"}},                      // nor after a hyphen
        {u"ab cd ef", 60, {u"ab cd", u"ef"}},
        {u"ab\U0001F600", 30, {u"ab", u"\U0001F600"}},  // a surrogate pair is never cut
        {u"\U0001F600a", 5, {u"\U0001F600", u"a"}},      // nor when it alone is too wide
        {u"", 50, {}},
    };
    for (const WrapCase& c : cases) {
        TestFont font;
        Graphics g(nullptr);
        g.SetFont(&font);
        g.WriteWordWrapped(Rect{0, 0, c.width, 0}, c.text, -1, -1);
        EXPECT_EQ(Lines(font), c.lines) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    }
}

TEST(GraphicsText, BaselinesHeightAndJustification) {
    TestFont font;
    RecordingTarget target;
    Graphics g(&target);
    g.SetFont(&font);
    int widest = 0;
    int h = g.WriteWordWrapped(&widest, Rect{10, 100, 30, 0}, u"ab cde", -1, 1);
    ASSERT_EQ(font.drawn.size(), 2u);
    EXPECT_EQ(font.drawn[0].y, 107);  // y + ascent - padding
    EXPECT_EQ(font.drawn[1].y, 121);  // plus the line spacing
    EXPECT_EQ(font.drawn[0].x, 20);   // right-justified in 30: "ab" is 20 wide
    EXPECT_EQ(font.drawn[1].x, 10);
    EXPECT_EQ(widest, 30);
    EXPECT_EQ(h, 4 + 121);            // descent + last baseline
    EXPECT_EQ(g.GetWordWrappedHeight(30, u"ab cde\n") - g.GetWordWrappedHeight(30, u"ab cde"), 14);
    EXPECT_EQ(g.GetWordWrappedHeight(30, u"ab cde"), 4 + 7 + 14);
}

// Text laid out at the ends of the int range (a script may place it there): its baselines and
// its justified place stay at the end of the range instead of wrapping round.
TEST(GraphicsText, ALayoutAtTheEndsOfTheRangeStaysThere) {
    TestFont font;
    RecordingTarget target;
    Graphics g(&target);
    g.SetFont(&font);
    const int top = std::numeric_limits<int>::max() - 1, bottom = std::numeric_limits<int>::min();
    EXPECT_EQ(g.WriteWordWrapped(Rect{0, top, 30, 0}, u"ab cde", -1, -1), std::numeric_limits<int>::max());
    ASSERT_EQ(font.drawn.size(), 2u);
    EXPECT_EQ(font.drawn[1].y, std::numeric_limits<int>::max());
    font.drawn.clear();
    g.WriteString(u"ab", bottom, 0, -1, 1);  // right-justified left of the smallest x
    g.WriteString(u"ab", std::numeric_limits<int>::max(), 0, std::numeric_limits<int>::max(), 0);
    g.WriteWordWrappedBaseline(u"ab", 0, bottom, 30, -1);
    ASSERT_EQ(font.drawn.size(), 3u);
    EXPECT_EQ(font.drawn[0].x, bottom);
    EXPECT_EQ(font.drawn[1].x, std::numeric_limits<int>::max());  // centred past the largest x: held there
    EXPECT_EQ(font.drawn[2].y, bottom + 7);
    // A fill translated past the range lands nowhere.
    g.Translate(3e9f, 3e9f);
    g.FillRect(0, 0, 10, 10);
    EXPECT_TRUE(target.calls.empty());
}

TEST(GraphicsText, WriteStringCentresAndMeasures) {
    TestFont font;
    Graphics g(nullptr);
    g.SetFont(&font);
    EXPECT_EQ(g.WriteString(u"abcd", 0, 0, 100, 0, false), 40);
    g.WriteString(u"abcd", 10, 5, 100, 0);
    g.WriteString(u"abcd", 50, 5, -1, 0);  // width -1: centred on x
    g.WriteString(u"abcd", 0, 5, 100, -1, true, 1, 2);
    ASSERT_EQ(font.drawn.size(), 3u);
    EXPECT_EQ(font.drawn[0].x, 40);
    EXPECT_EQ(font.drawn[1].x, 30);  // 50 + (-1 - 40) / 2, truncated toward zero
    EXPECT_EQ(font.drawn[2].text, u"bc");
}

TEST(GraphicsText, NoFontDrawsAndMeasuresNothing) {
    Graphics g(nullptr);
    EXPECT_EQ(g.WriteString(u"abc", 0, 0), 0);
    EXPECT_EQ(g.GetWordWrappedHeight(100, u"abc"), 0);
    g.DrawString(u"abc", 0, 0);
}

TEST(GraphicsText, BatchFontSwitchesBatchingOnForTheLayoutOnly) {
    TestFont font;
    font.mBatch = true;
    RecordingTarget target;
    Graphics g(&target);
    g.SetFont(&font);
    g.WriteWordWrapped(Rect{0, 0, 100, 0}, u"ab", -1, -1);
    EXPECT_FALSE(g.mBatching);
    EXPECT_EQ(font.drawn.size(), 1u);
}
