// How the scripted widget draws: the colour and passes of each cel (recorded at the drawing
// slots), the path a state takes (plain, through the matrix, masked, blended, tessellated), and
// frames through the software device: transforms, masks, clips, the recursive options and the
// render cache.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "anim/DynamicWidget.h"
#include "data/Constants.h"
#include "render/Graphics.h"
#include "render/ShaderProgram.h"
#include "tests/render/RenderFixture.h"
#include "tests/widgets/WidgetTestUtil.h"

namespace {

// Packed ARGB constants, compared directly against the colours that RecordingTarget records and
// against screen pixels.
constexpr uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kWhite = 0xFFFFFFFFu;

// A destination that records which slot each draw reached and with what colour.
class RecordingTarget : public ImageInterface {
public:
    // One recorded draw. The columns and rows stay 0 except for the "mesh" slot, which fills them
    // from the tessellated draw.
    struct Call {
        std::string slot;
        uint32_t color;
        int drawMode;
        FRect src;
        int columns = 0, rows = 0;
    };
    RecordingTarget() {
        mWidth = 200;
        mHeight = 200;
    }
    void BltF(Image*, float, float, const FRect& src, const FRect&, const Color& color,
              const DrawState& state) override {
        // Every non-matrix, unmasked draw lands here as "plain", so one entry is recorded per
        // pass.
        calls.push_back({"plain", color.ToInt(), state.drawMode, src});
    }
    void BltMatrix(Image*, float, float, const Matrix4&, const FRect&, const Color& color, const DrawState& state,
                   const FRect& src) override {
        calls.push_back({"matrix", color.ToInt(), state.drawMode, src});
    }
    void StretchBltClipped(Image*, float, float, const FRect& src, Image* mask, const FRect&, const Color& color,
                           const DrawState& state, const FRect&) override {
        // The same slot is recorded as "masked" when a mask image is passed and as "stretch"
        // otherwise, so a masked draw can be told apart from a clipped stretch.
        calls.push_back({mask ? "masked" : "stretch", color.ToInt(), state.drawMode, src});
    }
    void DrawImageMatrixEx(Image*, const Matrix4&, const FRect& src, const FRect&, const Color& color,
                           const DrawState& state, float, float, int columns, int rows) override {
        // The tessellated path is the only one that records columns and rows;
        // MeshHasTheGivenColumnsAndRows reads them.
        calls.push_back({"mesh", color.ToInt(), state.drawMode, src, columns, rows});
    }
    // Only the colours, in draw order, so a pass test can compare the whole sequence with a single
    // EXPECT_EQ.
    std::vector<uint32_t> Colors() const {
        std::vector<uint32_t> out;
        for (const Call& call : calls) out.push_back(call.color);
        return out;
    }

    std::vector<Call> calls;
};

// Builds an image that lives only in memory, filled opaque white, with the given number of
// columns. With the defaults used here (8 x 4, two columns) each cel is 4 x 4, so frame 1 starts
// at source x 4.
std::unique_ptr<Image> BitsImage(int w, int h, int columns = 1) {
    auto image = std::make_unique<Image>(nullptr);
    std::vector<uint32_t> pixels(size_t(w) * size_t(h), kWhite);
    image->SetBits(w, h, false, pixels.data());
    image->mNumCols = columns;
    return image;
}

class DynamicWidgetColorTest : public ::testing::Test {
protected:
    // Sets the opacity threshold before any widget is built, so every widget in these tests reads
    // the same value.
    DynamicWidgetColorTest() { gConstants.Set(u"opacity_threshold", 100); }
    // Draws the widget once into a fresh recording target. The target is discarded afterwards, so
    // the returned copy of the calls is all that is left.
    std::vector<RecordingTarget::Call> DrawOnce(DynamicWidget& widget) {
        RecordingTarget target;
        Graphics g(&target);
        widget.Draw(g);
        return target.calls;
    }
    // Shared 8 x 4 image with two 4 x 4 cels, used by every colour and path test.
    std::unique_ptr<Image> image = BitsImage(8, 4, 2);
};

// ---- Colour and passes ------------------------------------------------------------------------------

struct PassCase {
    const char* name;
    float opacity, alpha, red, green, blue;
    std::vector<uint32_t> colors;  // packed, premultiplied, one per pass
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

class PassTest : public DynamicWidgetColorTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassTest, EachPassCarriesItsPremultipliedColour) {
    const PassCase& c = GetParam();
    // The fourth constructor argument is the opacity. The alpha and colour members are then
    // written directly, so the values are used without any tween.
    DynamicWidget widget(0, 0, image.get(), c.opacity);
    widget.mAlpha = c.alpha;
    widget.mRed = c.red;
    widget.mGreen = c.green;
    widget.mBlue = c.blue;
    RecordingTarget target;
    Graphics g(&target);
    widget.Draw(g);
    // Worked case, OpacityTwoAndAHalfDrawsThreePasses: opacity 2.5 gives one plain pass at full
    // strength, an additive pass at 1.0 (0x00FFFFFF) and a last one at the leftover 0.5
    // (0x00808080). Tinted keeps alpha 0xFF, red 0xFF and green at half (0x7F).
    EXPECT_EQ(target.Colors(), c.colors);
}

INSTANTIATE_TEST_SUITE_P(
    Colors, PassTest,
    ::testing::Values(
        PassCase{"FullIsPlain", 1, 1, 1, 1, 1, {0xFFFFFFFFu}},
        PassCase{"HalfOpacity", 0.5f, 1, 1, 1, 1, {0x80808080u}},
        // 2.5: once plainly, then additively (alpha 0) at full and at half strength.
        PassCase{"OpacityTwoAndAHalfDrawsThreePasses", 2.5f, 1, 1, 1, 1, {0xFFFFFFFFu, 0x00FFFFFFu, 0x00808080u}},
        PassCase{"OpacityOneAndAQuarter", 1.25f, 1, 1, 1, 1, {0xFFFFFFFFu, 0x00404040u}},
        PassCase{"AlphaLowersOnlyTheAlphaChannel", 1, 0.5f, 1, 1, 1, {0x80FFFFFFu}},
        PassCase{"AlphaZeroAdds", 1, 0, 1, 1, 1, {0x00FFFFFFu}},
        PassCase{"Tinted", 1, 1, 1, 0.5f, 0, {0xFFFF7F00u}},
        // Colours tweened beyond 0..1 are limited before they are packed.
        PassCase{"ColoursAboveOneAreClamped", 0.5f, 1, 3, 0.5f, -1, {0x80804000u}},
        PassCase{"AlphaAboveOneIsClamped", 0.5f, 4, 0.5f, 1, 1, {0x80408080u}}),
    [](const auto& info) { return std::string(info.param.name); });

// Opacity 1e9 must not produce a billion draws: the count is bounded at 256 passes.
TEST_F(DynamicWidgetColorTest, HugeOpacityStopsAddingOnceEveryChannelIsFull) {
    DynamicWidget widget(0, 0, image.get(), 1e9f);
    EXPECT_EQ(DrawOnce(widget).size(), 256u);
}

TEST_F(DynamicWidgetColorTest, CrossFadeDrawsThePreviousFrameUnderTheCurrent) {
    DynamicWidget widget(0, 0, image.get(), 1);
    // Frame 1 with a fade length of 4, so each tick of 1 lowers the blend by a quarter, from 1 to
    // 0.75.
    widget.StartFrameSequence(1, 4, nullptr);
    widget.UpdateF(1);  // blend 0.75
    auto calls = DrawOnce(widget);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].src.x, 0);  // frame 0 at 0.75
    // Frame 0 is the previous frame, drawn first at 0.75 strength (0xBF per channel). The current
    // frame follows at 0.25 (0x40).
    EXPECT_EQ(calls[0].color, 0xBFBFBFBFu);
    EXPECT_EQ(calls[1].src.x, 4);  // frame 1 at 0.25
    EXPECT_EQ(calls[1].color, 0x40404040u);

    // Dropping the attachments ends the cross-fade, so only the current frame (source x 4) is
    // drawn.
    widget.ClearAttachments();
    calls = DrawOnce(widget);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].src.x, 4);
}

// Three ways to draw nothing: zero opacity, no image, and a clip with zero width. In each case
// nothing at all reaches the target, not even an empty draw.
TEST_F(DynamicWidgetColorTest, NothingIsDrawnWithoutImageOpacityOrClip) {
    DynamicWidget faded(0, 0, image.get(), 0);
    EXPECT_TRUE(DrawOnce(faded).empty());
    DynamicWidget bare(0, 0, nullptr, 1);
    EXPECT_TRUE(DrawOnce(bare).empty());
    DynamicWidget clipped(10, 10, image.get(), 1);
    // Relative clip given in parent coordinates. With x1 equal to x2 at 12, the width is zero.
    clipped.SetClipRect(false, 12, 10, 12, 14);  // zero width
    EXPECT_TRUE(DrawOnce(clipped).empty());
}

struct PathCase {
    const char* name;
    // Puts the widget into one state. It receives a mask image that the test owns, for the masked
    // case.
    std::function<void(DynamicWidget&, Image*)> setup;
    std::string slot;
    int drawMode;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class PathTest : public DynamicWidgetColorTest, public ::testing::WithParamInterface<PathCase> {};

// Each state must lead to exactly one draw, through the expected slot, with the expected draw mode
// (0 normal, 1 additive, 2 multiply, as the cases below use them).
TEST_P(PathTest, StateChoosesTheDrawingPath) {
    const PathCase& c = GetParam();
    // The mask outlives DrawOnce because it is held by this scope; SetMaskImage in the setup only
    // keeps the pointer.
    auto mask = BitsImage(8, 4, 2);
    DynamicWidget widget(0, 0, image.get(), 1);
    c.setup(widget, mask.get());
    const auto calls = DrawOnce(widget);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].slot, c.slot);
    EXPECT_EQ(calls[0].drawMode, c.drawMode);
}

INSTANTIATE_TEST_SUITE_P(
    States, PathTest,
    ::testing::Values(
        PathCase{"Plain", [](DynamicWidget&, Image*) {}, "plain", 0},
        PathCase{"Rotated", [](DynamicWidget& w, Image*) { w.Rotate(30, 0); }, "matrix", 0},
        PathCase{"Scaled", [](DynamicWidget& w, Image*) { w.SetScale(2, 2); }, "matrix", 0},
        PathCase{"Deep", [](DynamicWidget& w, Image*) {
                     // Only z is set, to 5. A nonzero depth alone is enough to send the draw down
                     // the matrix path.
                     w.StartTween(DynamicWidget::kNotGiven, DynamicWidget::kNotGiven, 5, 0, 0, 0, false, 0);
                 },
                 "matrix", 0},
        PathCase{"RecursiveTransformDrawsAtTheOrigin",
                 [](DynamicWidget& w, Image*) {
                     // With the recursive transform on, the rotation is applied to the graphics as
                     // a whole. The cel itself is then drawn plainly at the origin.
                     w.Rotate(30, 0);
                     w.SetRecursiveTransform(true);
                 },
                 "plain", 0},
        PathCase{"Masked",
                 [](DynamicWidget& w, Image* mask) {
                     w.Rotate(30, 0);
                     w.SetMaskImage(mask);
                 },
                 "masked", 0},
        PathCase{"Additive", [](DynamicWidget& w, Image*) { w.SetBlendMode(DynamicWidget::kBlendAdditive); }, "plain",
                 1},
        // Without a shader program the blend modes draw plainly in their mode.
        PathCase{"MultiplyWithoutShader",
                 [](DynamicWidget& w, Image*) { w.SetBlendMode(DynamicWidget::kBlendMultiply); }, "plain", 2},
        PathCase{"Tessellated", [](DynamicWidget& w, Image*) { w.SetTesselation(3, 2); }, "mesh", 0},
        PathCase{"OneByOneIsNotTessellated", [](DynamicWidget& w, Image*) { w.SetTesselation(1, 1); }, "plain", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DynamicWidgetColorTest, MeshHasTheGivenColumnsAndRows) {
    DynamicWidget widget(0, 0, image.get(), 1);
    // The first argument is the row count and the second the column count: (3, 2) gives a mesh of
    // 2 columns by 3 rows.
    widget.SetTesselation(3, 2);
    const auto calls = DrawOnce(widget);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].columns, 2);
    EXPECT_EQ(calls[0].rows, 3);
}

// ---- Frames through the software device ------------------------------------------------------

class DynamicWidgetDrawTest : public RenderTest {
protected:
    // The opacity threshold is set before Open(), as in the colour tests. The screen target and
    // the widget manager's coordinate mapping both match the host size, so pixel coordinates equal
    // widget coordinates.
    void SetUp() override {
        gConstants.Set(u"opacity_threshold", 100);
        Open();
        app.width = host.width;
        app.height = host.height;
        screen = MakeTarget(host.width, host.height, 0);
        manager = std::make_unique<WidgetManager>();
        manager->SetCoordinateMapping(Rect{0, 0, host.width, host.height}, Rect{0, 0, host.width, host.height});
        manager->mScreenImage = screen;
    }
    // The manager goes first, then the app's pending deletions, then the scratch images, all
    // before the base fixture tears the device down.
    void TearDown() override {
        manager.reset();
        app.DeletePending();
        Graphics::ReleaseScratchImages();
        RenderTest::TearDown();
    }
    // Stored premultiplied, as the game's images are.
    Image* Solid(int w, int h, uint32_t argb) {
        // Every pixel gets the same ARGB value. The final argument of MakeImage is passed as true
        // for the premultiplied storage.
        return MakeImage(w, h, std::vector<uint32_t>(size_t(w) * h, argb), true);
    }
    // Left half one colour, right half the other.
    Image* Halves(int w, int h, uint32_t left, uint32_t right) {
        // Splits at w / 2, so for width 8, columns 0..3 take the left colour and 4..7 the right
        // one.
        std::vector<uint32_t> pixels(size_t(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixels[size_t(y) * w + x] = x < w / 2 ? left : right;
        return MakeImage(w, h, pixels, true);
    }
    DynamicWidget* Add(WidgetContainer* parent, float x, float y, Image* image, float opacity = 1) {
        // The position is truncated to int by the constructor. The parent takes the new widget as
        // a child.
        auto* widget = new DynamicWidget(int(x), int(y), image, opacity);
        parent->AddChild(widget);
        return widget;
    }
    uint32_t Pixel(int x, int y) {
        uint32_t* bits = screen->GetBits();
        // When the screen has no readable bits, this returns a fixed value that matches no
        // expected colour, so the test fails instead of reading through a null pointer.
        return bits ? bits[size_t(y) * size_t(screen->mWidth) + size_t(x)] : 0xDEADBEEFu;
    }
    void Frame() {
        // Marks the screen dirty first so DrawScreen redraws even when nothing changed since the
        // last frame. The assertion fails the test if the draw did not run.
        manager->SetDirty();
        ASSERT_TRUE(manager->DrawScreen());
    }
    // Counts every pixel that is not zero, i.e. not fully clear.
    int CountLit() {
        int lit = 0;
        for (int y = 0; y < screen->mHeight; ++y)
            for (int x = 0; x < screen->mWidth; ++x) lit += Pixel(x, y) != 0;
        return lit;
    }

    FakeAppHost app;
    Image* screen = nullptr;
    std::unique_ptr<WidgetManager> manager;
};

// Compares all four channels separately within the tolerance and prints both packed values in hex
// when one is off.
void ExpectNear(uint32_t actual, uint32_t expected, int tolerance = 2) {
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(int(Channel(actual, c)), int(Channel(expected, c)), tolerance)
            << std::hex << "actual " << actual << " expected " << expected << " channel " << c;
}

TEST_F(DynamicWidgetDrawTest, OpacityTwoAndAHalfBrightensThreeTimes) {
    // Worked numbers: grey 100 is drawn plainly (100), then additively at full strength (+100) and
    // at the remaining half (+50). That gives 250, which is 0xFA per channel.
    Add(manager.get(), 10, 10, Solid(4, 4, 0xFF646464u), 2.5f);  // grey 100
    Frame();
    // 100 plainly, then + 100 and + 50 additively.
    ExpectNear(Pixel(11, 11), 0xFFFAFAFAu, 1);
}

TEST_F(DynamicWidgetDrawTest, ImageWithoutColumnsOrRowsDrawsWhole) {
    Image* image = Halves(8, 4, kRed, kBlue);
    // Zero columns and rows must act as one cel covering the whole 8 x 4 image: red on the left,
    // blue on the right, and 32 lit pixels.
    image->mNumCols = 0;
    image->mNumRows = 0;
    Add(manager.get(), 10, 10, image);
    Frame();
    EXPECT_EQ(Pixel(10, 10), kRed);
    EXPECT_EQ(Pixel(17, 13), kBlue);
    EXPECT_EQ(CountLit(), 32);
}

TEST_F(DynamicWidgetDrawTest, ZeroClipHidesTheWidgetAndItsHits) {
    DynamicWidget* widget = Add(manager.get(), 10, 10, Solid(8, 8, kRed));
    Frame();
    EXPECT_EQ(Pixel(12, 12), kRed);
    EXPECT_EQ(manager->GetWidgetAt(12, 12), widget);
    // An absolute clip whose corners coincide at (14, 14) has no area. It removes the drawing, and
    // it stops the widget being found by GetWidgetAt, even at the corner itself.
    widget->SetClipRect(true, 14, 14, 14, 14);
    Frame();
    EXPECT_EQ(CountLit(), 0);
    EXPECT_EQ(manager->GetWidgetAt(12, 12), nullptr);
    EXPECT_EQ(manager->GetWidgetAt(14, 14), nullptr);
}

TEST_F(DynamicWidgetDrawTest, ClipCutsTheCelInTheParentsCoordinates) {
    DynamicWidget* widget = Add(manager.get(), 10, 10, Solid(8, 8, kRed));
    // Absolute clip starting at x 14, with the other three corners far outside the screen. The
    // 8-pixel cel at x 10..17 loses columns 10..13.
    widget->SetClipRect(true, 14, -1000000, 1000000, 1000000);  // from x 14 on
    Frame();
    EXPECT_EQ(Pixel(13, 12), 0u);
    EXPECT_EQ(Pixel(14, 12), kRed);
    // After the move the cel spans x 20..27, all right of 14, so its first column shows.
    widget->MoveTo(20, 10);  // the absolute clip stays where it is
    Frame();
    EXPECT_EQ(Pixel(20, 12), kRed);
}

TEST_F(DynamicWidgetDrawTest, RotationTurnsTheCelAboutItsMiddle) {
    DynamicWidget* widget = Add(manager.get(), 20, 20, Halves(8, 4, kRed, kBlue));
    widget->Rotate(90, 0);
    Frame();
    // Middle (24, 22); the right half (blue) turns to the top.
    EXPECT_EQ(Pixel(24, 19), kBlue);
    EXPECT_EQ(Pixel(24, 25), kRed);
    EXPECT_EQ(Pixel(21, 22), 0u);  // outside the turned cel
    // The hit test uses the same turned shape, so the lit pixel hits and the pixel outside the
    // turned cel does not.
    EXPECT_EQ(manager->GetWidgetAt(24, 25), widget);
    EXPECT_EQ(manager->GetWidgetAt(21, 22), nullptr);

    widget->SetCenter(0, 0, DynamicWidget::kNotGiven);  // now about the top-left corner (20, 20)
    Frame();
    // Turned about (20, 20), the right (blue) half now lies above the corner, around y 12..16, and
    // the red half below it, up to y 20.
    EXPECT_EQ(Pixel(21, 14), kBlue);
    EXPECT_EQ(Pixel(21, 18), kRed);
}

TEST_F(DynamicWidgetDrawTest, WhatIsDrawnIsWhatIsHit) {
    DynamicWidget* widget = Add(manager.get(), 16, 12, Solid(14, 8, kRed));
    widget->Rotate(30, 0);
    widget->SetScale(1.5f, 1.2f);
    widget->SetCenter(3, 2, DynamicWidget::kNotGiven);
    Frame();
    // Visits every pixel on the host screen. A pixel that is lit but not hit, or hit but not lit,
    // counts as a mismatch.
    int lit = 0, mismatched = 0;
    for (int y = 0; y < host.height; ++y)
        for (int x = 0; x < host.width; ++x) {
            const bool drawn = Pixel(x, y) != 0;
            lit += drawn;
            mismatched += drawn != (manager->GetWidgetAt(x, y) == widget);
        }
    // Requires more than 100 lit pixels so that an empty frame can't pass the comparison
    // trivially.
    EXPECT_GT(lit, 100);
    EXPECT_EQ(mismatched, 0) << lit;
}

TEST_F(DynamicWidgetDrawTest, MaskLetsThroughWhereItsCelIsOpaque) {
    // Mask with two 4 x 4 cels. Frame 0 (x 0..3) stays fully clear. In frame 1, columns 4 and 5
    // are opaque white and columns 6 and 7 are at half alpha.
    std::vector<uint32_t> maskPixels(8 * 4, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x) maskPixels[size_t(y) * 8 + size_t(x)] = x < 6 ? kWhite : 0x80FFFFFFu;
    Image* mask = MakeImage(8, 4, maskPixels, true);
    mask->mNumCols = 2;
    DynamicWidget* widget = Add(manager.get(), 10, 10, Solid(4, 4, kRed));
    widget->SetMaskImage(mask);
    Frame();
    EXPECT_EQ(CountLit(), 0);  // mask frame 0 is clear
    widget->SetMaskFrame(1);
    Frame();
    EXPECT_EQ(Pixel(11, 11), kRed);
    // Widget column 3 falls on the mask's half-alpha column, so the red comes out at half
    // strength, premultiplied.
    ExpectNear(Pixel(13, 11), 0x80800000u);
    // The rectangle (0, 0, 4, 4) covers the mask's clear first cel, so nothing shows even though
    // the mask frame is still 1.
    widget->SetMaskRect(true, 0, 0, 4, 4);  // the rectangle overrides the frame
    Frame();
    EXPECT_EQ(CountLit(), 0);
}

TEST_F(DynamicWidgetDrawTest, TessellationDrawsTheSameShape) {
    DynamicWidget* widget = Add(manager.get(), 20, 10, Halves(16, 8, kRed, kBlue));
    widget->Rotate(30, 0);
    widget->SetScale(1.5f, 1.5f);
    Frame();
    // Pixels(screen) takes a copy, so the first frame can be compared with the second after the
    // screen is redrawn.
    const std::vector<uint32_t> whole = Pixels(screen);
    widget->SetTesselation(4, 4);
    Frame();
    const std::vector<uint32_t> mesh = Pixels(screen);
    ASSERT_EQ(whole.size(), mesh.size());
    int differing = 0, lit = 0;
    for (size_t i = 0; i < whole.size(); ++i) {
        lit += whole[i] != 0;
        differing += whole[i] != mesh[i];
    }
    EXPECT_GT(lit, 200);
    // Fewer than one in twenty of the lit pixels may differ between the whole-cel draw and the 4 x
    // 4 mesh.
    EXPECT_LT(differing, lit / 20);  // only rounding along the mesh's inner edges
}

TEST_F(DynamicWidgetDrawTest, AdditiveBlendAddsToWhatIsBelow) {
    // A full-size backdrop widget, added first so that it is drawn under the top widget.
    Add(manager.get(), 0, 0, Solid(20, 20, 0xFF402000u));
    DynamicWidget* top = Add(manager.get(), 5, 5, Solid(4, 4, 0xFF204080u));
    top->SetBlendMode(DynamicWidget::kBlendAdditive);
    Frame();
    // Worked numbers: the channels add, 0x40 + 0x20 = 0x60 for red and 0x20 + 0x40 = 0x60 for
    // green, with blue taken from the top (0x80). Outside the top widget the backdrop is
    // unchanged.
    EXPECT_EQ(Pixel(6, 6), 0xFF606080u);
    EXPECT_EQ(Pixel(1, 1), 0xFF402000u);
}

TEST_F(DynamicWidgetDrawTest, MultiplyGoesThroughTheShaderKernel) {
    // A program named "multiply" is built on the test device from a minimal vertex and pixel
    // shader pair.
    ShaderProgram multiply(d3d.get(), "multiply",
                           "float4 PS(float2 uv : TEXCOORD0) : COLOR0 { return 0; }\n"
                           "float4 VS(float4 p : POSITION) : POSITION { return p; }\n",
                           "");
    // Installs the program for the multiply mode. It is removed again right after the frame,
    // before the local program goes out of scope at the end of the test.
    SetBlendModeShader(DynamicWidget::kBlendMultiply, &multiply);
    Add(manager.get(), 0, 0, Solid(40, 20, 0xFF4080FFu));
    DynamicWidget* plain = Add(manager.get(), 4, 4, Solid(6, 6, 0xFF808080u));
    DynamicWidget* turned = Add(manager.get(), 20, 4, Solid(6, 6, 0xFF808080u));
    plain->SetBlendMode(DynamicWidget::kBlendMultiply);
    turned->SetBlendMode(DynamicWidget::kBlendMultiply);
    // The second widget is rotated so that the matrix path is also tested with the shader.
    turned->Rotate(90, 0);
    Frame();
    SetBlendModeShader(DynamicWidget::kBlendMultiply, nullptr);
    // Each channel of the backdrop times one half, not grey over it.
    ExpectNear(Pixel(6, 6), 0xFF204080u, 1);
    ExpectNear(Pixel(22, 6), 0xFF204080u, 1);
    // At (2, 2), outside both multiplying widgets, the backdrop is unchanged.
    EXPECT_EQ(Pixel(2, 2), 0xFF4080FFu);
}

TEST_F(DynamicWidgetDrawTest, RecursiveColourFadesTheWholeSubtreeAsOne) {
    // The parent is at half opacity and the child fully opaque. Drawn separately, the child's blue
    // covers the parent's red completely.
    DynamicWidget* parent = Add(manager.get(), 10, 10, Solid(8, 8, kRed), 0.5f);
    Add(parent, 2, 2, Solid(4, 4, kBlue));
    Frame();
    ExpectNear(Pixel(13, 13), kBlue);  // each draws alone: the child is opaque
    parent->SetRecursiveColor(true);
    Frame();
    // Red under blue, then the picture at half: the red does not show through.
    ExpectNear(Pixel(13, 13), 0x80000080u);
    ExpectNear(Pixel(11, 11), 0x80800000u);
}

TEST_F(DynamicWidgetDrawTest, RecursiveTransformAndClippingReachTheChildren) {
    DynamicWidget* parent = Add(manager.get(), 20, 20, Solid(8, 8, kRed));
    Add(parent, 0, 0, Solid(2, 2, kBlue));
    // The parent turns 180 degrees. Without the recursive option its child stays put at (20, 20).
    parent->Rotate(180, 0);
    Frame();
    EXPECT_EQ(Pixel(20, 20), kBlue);  // the child is not turned
    parent->SetRecursiveTransform(true);
    Frame();
    EXPECT_EQ(Pixel(20, 20), kRed);
    // The recursive rotation turns the whole subtree about the parent's middle (24, 24). The
    // child's 2 x 2 square at 20..21 lands at 26..27, and the parent's red now covers (20, 20).
    EXPECT_EQ(Pixel(27, 27), kBlue);  // turned about the parent's middle (24, 24)

    // A widget without an image, used only for its clip. Its 8-pixel child spans x 40..47.
    DynamicWidget* clipper = Add(manager.get(), 40, 10, nullptr);
    Add(clipper, 0, 0, Solid(8, 8, kRed));
    // Relative clip given in parent coordinates, x 40..44.
    clipper->SetClipRect(false, 40, 10, 44, 18);
    Frame();
    EXPECT_EQ(Pixel(46, 12), kRed);  // the clip is the clipper's own
    clipper->SetRecursiveClipping(true);
    Frame();
    // With recursive clipping the clipper's clip also cuts the child: column 43 still shows and
    // column 46 does not.
    EXPECT_EQ(Pixel(43, 12), kRed);
    EXPECT_EQ(Pixel(46, 12), 0u);
}

TEST_F(DynamicWidgetDrawTest, CacheHoldsTheSubtreeUntilSomethingChanges) {
    DynamicWidget* parent = Add(manager.get(), 10, 10, Solid(8, 8, kRed));
    Add(parent, 2, 2, Solid(4, 4, kBlue));
    parent->SetCache(true);
    // Turning the cache on allocates a cache image at once, as wide as the host screen.
    ASSERT_NE(parent->mCacheImage, nullptr);
    EXPECT_EQ(parent->mCacheImage->mWidth, host.width);
    // For kCacheDelay - 1 frames the cache stays unfilled, and the subtree is drawn directly.
    for (int i = 1; i < DynamicWidget::kCacheDelay; ++i) {
        Frame();
        EXPECT_FALSE(parent->mCacheFilled);
    }
    Frame();  // the thirtieth draw fills the cache and draws from it
    EXPECT_TRUE(parent->mCacheFilled);
    EXPECT_EQ(Pixel(11, 11), kRed);
    // After the cache is filled, the frame drawn from it must look the same: red parent, blue
    // child, and nothing outside at (9, 9).
    EXPECT_EQ(Pixel(13, 13), kBlue);
    EXPECT_EQ(Pixel(9, 9), 0u);
    const uint32_t* cached = parent->mCacheImage->GetBits();
    ASSERT_NE(cached, nullptr);
    // The cache holds screen coordinates: the child's pixel (13, 13) sits at that same index in
    // the cache image.
    EXPECT_EQ(cached[size_t(13) * size_t(host.width) + 13], kBlue);

    // Setting the frame the widget already shows is not a change, so the filled cache is kept.
    parent->SetFrame(0);  // no change: the cache stands
    EXPECT_TRUE(parent->mCacheFilled);
    // A redraw request from a child invalidates the parent's cache and restarts the countdown at
    // kCacheDelay.
    parent->mChildren.front()->RequestRedraw();
    EXPECT_FALSE(parent->mCacheFilled);
    EXPECT_EQ(parent->mCacheCountdown, DynamicWidget::kCacheDelay);
    parent->SetCache(false);
    // With the cache off, the next frame draws the subtree directly and must still show the child.
    Frame();
    EXPECT_EQ(Pixel(13, 13), kBlue);
}

TEST_F(DynamicWidgetDrawTest, BobMovesWhereTheWidgetIsDrawnAndHit) {
    DynamicWidget* widget = Add(manager.get(), 10, 10, Solid(4, 4, kRed));
    // Amplitude 6 across, over 10 ticks. After 5 ticks of sub-frame time the offset is at its
    // peak, +6.
    widget->Bob(6, 0, 10, 0, 0, false, -1);
    manager->SubFrameUpdate(5);  // half a bob: +6
    Frame();
    // The 4-pixel cel has moved from x 10..13 to 16..19, and the hit test follows the drawn place,
    // not the stored position.
    EXPECT_EQ(Pixel(11, 11), 0u);
    EXPECT_EQ(Pixel(17, 11), kRed);
    EXPECT_EQ(manager->GetWidgetAt(17, 11), widget);
    EXPECT_EQ(manager->GetWidgetAt(11, 11), nullptr);
}

}  // namespace
