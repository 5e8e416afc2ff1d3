/*
 * Drives the device front end directly and reads real pixels back. It checks blend modes against a
 * reference formula, exact and bilinear texture sampling, masks, scissor and cull state, lines and
 * polygons, state caching, error recording and the tessellated mesh. Each test opens a device
 * through the RenderTest fixture and draws into an image made with MakeTarget or MakeImage. It
 * then calls InvalidateBits before Pixels, so the read-back takes the pixels the device holds.
 * Device() exposes the test device's render states, statistics and injected failures, and
 * host.settings receives any recorded runtime error.
 */
#include "RenderFixture.h"

#include <cmath>

using platform::Div255;

namespace {

constexpr uint32_t kBackground = 0xC0406080u;  // premultiplied, partly transparent
const Color kFill(200, 100, 50, 128);          // packs to 0x80643219

// Reference result per blend mode for a premultiplied source s over destination d. Channel index 3
// is alpha, since Pack takes out[3] first. Mode 0 is source-over, 1 a saturating add, 5
// destination minus source floored at 0, and 6 straight-alpha over for colour with mode 0's alpha;
// any other mode copies the source. For mode 5 with kFill over kBackground, blue is 0x80 - 0x19 =
// 103, red gives 0 because 0x64 > 0x40, and alpha is 0xC0 - 0x80 = 64.
uint32_t Expected(int mode, uint32_t s, uint32_t d) {
    uint32_t sa = s >> 24, out[4];
    for (int i = 0; i < 4; ++i) {
        uint32_t sc = Channel(s, i), dc = Channel(d, i);
        switch (mode) {
            case 0: out[i] = std::min(255u, sc + Div255(dc * (255 - sa))); break;
            case 1: out[i] = std::min(255u, sc + dc); break;
            case 5: out[i] = dc > sc ? dc - sc : 0; break;
            case 6:
                out[i] = i == 3 ? std::min(255u, sc + Div255(dc * (255 - sa)))
                                : std::min(255u, Div255(sc * sa) + Div255(dc * (255 - sa)));
                break;
            default: out[i] = sc; break;
        }
    }
    return Pack(out[3], out[2], out[1], out[0]);
}

}  // namespace

TEST_F(RenderTest, FillOverKnownBackgroundInEveryBlendMode) {
    Open();
    // The colour is premultiplied when packed: 200, 100 and 50 at alpha 128 become 100, 50 and 25,
    // that is 0x64, 0x32 and 0x19.
    ASSERT_EQ(kFill.ToInt(), 0x80643219u);
    // Each mode gets a fresh target. The fill covers x 2 to 4 and y 1 to 4, and every pixel
    // outside it must keep the background exactly.
    for (int mode : {0, 1, 5, 6, 7}) {
        SCOPED_TRACE(mode);
        Image* target = MakeTarget(8, 6, kBackground);
        DrawState state;
        state.drawMode = mode;
        d3d->FillRect(Rect{2, 1, 3, 4}, kFill, state, nullptr);
        target->InvalidateBits();
        auto px = Pixels(target);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) {
                bool inside = x >= 2 && x < 5 && y >= 1 && y < 5;
                EXPECT_EQ(px[size_t(y * 8 + x)], inside ? Expected(mode, 0x80643219u, kBackground) : kBackground)
                    << x << "," << y;
            }
    }
}

TEST_F(RenderTest, ShaderModesBlendLikeModeZero) {
    Open();
    Image* reference = MakeTarget(4, 4, kBackground);
    DrawState state;
    d3d->FillRect(Rect{0, 0, 4, 4}, kFill, state, nullptr);
    reference->InvalidateBits();
    // The reference is drawn with a default DrawState. Pixel 5 below is (1, 1), which lies inside
    // the second fill and outside the one-pixel mode 1 fill.
    uint32_t expected = Pixels(reference)[0];
    for (int mode : {2, 3, 4}) {
        Image* target = MakeTarget(4, 4, kBackground);
        state.drawMode = 1;  // leaves additive factors behind
        d3d->FillRect(Rect{0, 0, 1, 1}, kFill, state, nullptr);
        state.drawMode = mode;
        d3d->FillRect(Rect{1, 1, 2, 2}, kFill, state, nullptr);
        target->InvalidateBits();
        // If modes 2 to 4 kept the blend factors that mode 1 left on the device, pixel 5 would
        // come out added instead of blended.
        EXPECT_EQ(Pixels(target)[5], expected) << mode;
    }
}

TEST_F(RenderTest, OneToOneQuadReproducesTextureExactly) {
    for (bool pow2 : {false, true}) {
        SCOPED_TRACE(pow2);
        platform::AdapterConfig config;
        // With power-of-two textures the 7 x 5 image sits in a larger texture, so exact output
        // also shows that the texture coordinates span only the image's part of it.
        if (pow2) config.caps.textureCaps = platform::kTextureCapsPow2;
        Open(config);
        std::vector<uint32_t> texels(35);
        // The 35 words are all different, so a sample taken one texel off, or blended between
        // texels, would fail.
        for (size_t i = 0; i < texels.size(); ++i) texels[i] = 0x01000000u * uint32_t(37 * i + 11) | uint32_t(i * 0x030507u);
        Image* source = MakeImage(7, 5, texels);
        source->mPremultiplyOnStore = true;  // the words are drawn as premultiplied pixels
        for (int mode : {7, 0}) {
            // Over a zero target, mode 0's source-over reduces to the source, so both modes expect
            // the texels unchanged. Mode 7 gets a non-zero background so that pixels outside the
            // quad can be seen to stay put.
            Image* target = MakeTarget(12, 9, mode == 7 ? 0xFF112233u : 0u);
            Draw(target, source, 3, 2, mode);
            auto px = Pixels(target);
            for (int y = 0; y < 9; ++y)
                for (int x = 0; x < 12; ++x) {
                    bool inside = x >= 3 && x < 10 && y >= 2 && y < 7;
                    uint32_t want = inside ? texels[size_t((y - 2) * 7 + x - 3)] : (mode == 7 ? 0xFF112233u : 0u);
                    ASSERT_EQ(px[size_t(y * 12 + x)], want) << "mode " << mode << " at " << x << "," << y;
                }
        }
        // This pass's images are dropped before the next pass opens a device with the other
        // configuration.
        images.clear();
    }
}

TEST_F(RenderTest, BilinearMidpointsAndClampedEdgesAtTwiceTheSize) {
    Open();
    const uint32_t a = 0xFF0000FFu, b = 0xFFFF0000u;
    Image* source = MakeImage(2, 1, {a, b});
    ASSERT_TRUE(source->CheckTextures());
    Image* target = MakeTarget(4, 2, 0);
    DrawState copy;
    copy.drawMode = 7;
    Matrix4 scale;
    scale.Scale(2, 2, 1);
    d3d->BltMatrix(source, scale, FRect{0, 0, 2, 1}, 0, 0, gColorWhite, copy, nullptr, false);
    target->InvalidateBits();
    auto px = Pixels(target);
    // Pixel centres fall on texel coordinates -0.25, 0.25, 0.75, 1.25: clamp, 1/4, 3/4, clamp.
    // A quarter of 255 is 63.75: rounded channels 64 and 191.
    const uint32_t want[4] = {a, 0xFF4000BFu, 0xFFBF0040u, b};
    // The source has one row, so both target rows expect the same four pixels.
    for (int row = 0; row < 2; ++row)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(px[size_t(row * 4 + x)], want[x]) << x << "," << row;
}

TEST_F(RenderTest, ScaledImageDoesNotFadeAtRightAndBottomEdges) {
    platform::AdapterConfig config;
    config.caps.textureCaps = platform::kTextureCapsPow2;  // 3 x 3 lives in a 4 x 4 texture
    Open(config);
    Image* source = MakeImage(3, 3, std::vector<uint32_t>(9, 0xFF808080u));
    ASSERT_TRUE(source->CheckTextures());
    Image* target = MakeTarget(9, 9, 0);
    DrawState copy;
    copy.drawMode = 7;
    Matrix4 scale;
    scale.Scale(3, 3, 1);
    d3d->BltMatrix(source, scale, FRect{0, 0, 3, 3}, 0, 0, gColorWhite, copy, nullptr, false);
    target->InvalidateBits();
    // A uniform source can only change at its edges if the filter reaches the texture padding past
    // column 2 or row 2. For that reason all 81 pixels must stay grey.
    for (uint32_t p : Pixels(target)) EXPECT_EQ(p, 0xFF808080u);
}

TEST_F(RenderTest, MaskOnStageOneMultipliesColourAndAlpha) {
    Open();
    std::vector<uint32_t> src = {0xFFFFFFFFu, 0xFF804020u, 0xC0C0C0C0u, 0xFF00FF00u};
    std::vector<uint32_t> mask = {0xFFFFFFFFu, 0x80808080u, 0x00000000u, 0x40404040u};
    Image* source = MakeImage(2, 2, src);
    Image* maskImage = MakeImage(2, 2, mask);
    ASSERT_TRUE(source->CheckTextures());
    ASSERT_TRUE(maskImage->CheckTextures());
    Image* target = MakeTarget(2, 2, 0xFF123456u);
    DrawState copy;
    // Mode 7 copies, so the 0xFF123456 background plays no part and each result is the masked
    // source alone. The all-zero mask at index 2 would show a source alpha that was kept.
    copy.drawMode = 7;
    d3d->BltMasked(source, FRect{0, 0, 2, 2}, 0, 0, maskImage, FRect{0, 0, 2, 2}, gColorWhite, copy, nullptr);
    target->InvalidateBits();
    auto px = Pixels(target);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(px[i], platform::ModulateArgb(src[i], mask[i])) << i;
}

TEST_F(RenderTest, ScissorClipsAndIsResetWhenTheTargetChanges) {
    Open();
    Image* target = MakeTarget(8, 8, 0);
    Image* other = MakeTarget(4, 4, 0);
    ASSERT_TRUE(target->SetAsRenderTarget());
    DrawState state;
    const Color white(0xFFFFFFFFu);
    FRect clip{2.7f, 3.2f, 3.9f, 2.0f};  // truncated to (2, 3)-(6, 5)
    // Each edge is truncated: left 2.7 to 2, top 3.2 to 3, right 2.7 + 3.9 = 6.6 to 6, bottom 3.2
    // + 2.0 = 5.2 to 5.
    d3d->FillRect(Rect{0, 0, 8, 8}, white, state, &clip);
    ASSERT_TRUE(other->SetAsRenderTarget());
    ASSERT_TRUE(target->SetAsRenderTarget());
    // The device forgot the scissor rectangle with the target change; so did the cache.
    d3d->FillRect(Rect{0, 7, 8, 1}, white, state, nullptr);
    target->InvalidateBits();
    auto px = Pixels(target);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // The clipped fill lights 4 x 2 pixels. The unclipped row 7 proves that the second
            // fill was not held to the old scissor rectangle.
            bool lit = (x >= 2 && x < 6 && y >= 3 && y < 5) || y == 7;
            EXPECT_EQ(px[size_t(y * 8 + x)], lit ? 0xFFFFFFFFu : 0u) << x << "," << y;
        }
}

TEST_F(RenderTest, FullTargetClipTurnsTheScissorOff) {
    Open();
    Image* target = MakeTarget(8, 8, 0);
    ASSERT_TRUE(target->SetAsRenderTarget());
    DrawState state;
    FRect almost{0, 0, 8, 7}, full{0, 0, 8, 8};
    d3d->FillRect(Rect{0, 0, 1, 1}, gColorWhite, state, &almost);
    // A clip one row short of the 8 x 8 target enables the scissor test; a clip equal to the
    // target turns it off again.
    EXPECT_EQ(Device().GetRenderState(platform::RenderState::ScissorTestEnable), 1u);
    d3d->FillRect(Rect{0, 0, 1, 1}, gColorWhite, state, &full);
    EXPECT_EQ(Device().GetRenderState(platform::RenderState::ScissorTestEnable), 0u);
}

TEST_F(RenderTest, CullingDropsClockwiseTrianglesOnlyWhenAsked) {
    Open();
    const Point clockwise[3] = {{0, 0}, {8, 0}, {0, 8}};
    const Point counter[3] = {{0, 0}, {0, 8}, {8, 0}};
    for (bool cull : {false, true})
        for (const Point* tri : {clockwise, counter}) {
            Image* target = MakeTarget(8, 8, 0);
            DrawState state;
            state.cull = cull;
            d3d->FillPoly(tri, 3, 0, 0, gColorWhite, state, nullptr);
            target->InvalidateBits();
            // Pixel (1, 1) lies inside both triangles. With y growing downwards, the first vertex
            // order is the clockwise one, and it alone is dropped, and only when cull is set.
            bool drawn = Pixels(target)[size_t(1 * 8 + 1)] != 0;
            EXPECT_EQ(drawn, !(cull && tri == clockwise)) << cull;
        }
}

TEST_F(RenderTest, LineStripPixelsAreExact) {
    Open();
    Image* target = MakeTarget(8, 4, 0);
    DrawState state;
    // The image layer's line: through the end point and half a pixel beyond, so it is drawn.
    const float line[] = {1, 1, 5, 1, 5.5f, 1.5f};
    d3d->DrawLine(line, 3, gColorWhite, state, nullptr);
    const float diagonal[] = {0, 2, 4, 4};  // x-major: rows round to the nearest centre
    d3d->DrawLine(diagonal, 2, Color(0xFF00FF00u), state, nullptr);
    target->InvalidateBits();
    auto px = Pixels(target);
    // Every one of the 32 pixels is checked, so an extra lit pixel fails just as a missing one
    // does.
    std::vector<std::pair<int, int>> white = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}};
    std::vector<std::pair<int, int>> green = {{0, 2}, {1, 3}, {2, 3}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            uint32_t want = 0;
            for (auto [wx, wy] : white)
                if (wx == x && wy == y) want = 0xFFFFFFFFu;
            for (auto [gx, gy] : green)
                if (gx == x && gy == y) want = 0xFF00FF00u;
            EXPECT_EQ(px[size_t(y * 8 + x)], want) << x << "," << y;
        }
}

TEST_F(RenderTest, LineWithFewerThanTwoPointsNeverReachesTheDevice) {
    Open();
    MakeTarget(4, 4, 0);
    uint64_t draws = Device().Stats().drawCalls;
    const float one[] = {1, 1};
    d3d->DrawLine(one, 1, gColorWhite, DrawState{}, nullptr);
    d3d->DrawLine(nullptr, 0, gColorWhite, DrawState{}, nullptr);
    EXPECT_EQ(Device().Stats().drawCalls, draws);
    // Nothing reached the device, so no runtime error was recorded in the host settings.
    EXPECT_TRUE(host.settings.empty());
}

TEST_F(RenderTest, PolygonFanDrawsInOneCall) {
    Open();
    MakeTarget(8, 8, 0);
    uint64_t draws = Device().Stats().drawCalls;
    const Point two[2] = {{0, 0}, {4, 4}};
    d3d->FillPoly(two, 2, 0, 0, gColorWhite, DrawState{}, nullptr);
    EXPECT_EQ(Device().Stats().drawCalls, draws);
    std::vector<Point> ring;
    // 150 steps of 0.0419 radians come to about 6.285, a full turn. The rounded radius-3 ring
    // repeats points, yet its 148 fan triangles must still go in one call.
    for (int i = 0; i < 150; ++i)
        ring.push_back(Point{4 + int(std::lround(3 * std::cos(i * 0.0419))), 4 + int(std::lround(3 * std::sin(i * 0.0419)))});
    d3d->FillPoly(ring.data(), 150, 0, 0, gColorWhite, DrawState{}, nullptr);
    EXPECT_EQ(Device().Stats().drawCalls, draws + 1);
}

TEST_F(RenderTest, IdenticalStateIsAppliedOnce) {
    Open();
    MakeTarget(4, 4, 0);
    DrawState state;
    d3d->FillRect(Rect{0, 0, 1, 1}, gColorWhite, state, nullptr);
    // Counted after the first fill, so the second, identical fill must add no state change.
    uint64_t changes = Device().Stats().renderStateChanges;
    d3d->FillRect(Rect{1, 1, 1, 1}, gColorWhite, state, nullptr);
    EXPECT_EQ(Device().Stats().renderStateChanges, changes);
}

TEST_F(RenderTest, StraightAlphaImageInModeZeroBlendsAsModeSix) {
    Open();
    // Straight red at alpha 128 is drawn over opaque blue. Mode 0 weights red by 128/255 to 0x80,
    // keeps 127/255 of the blue as 0x7F, and sums alpha to 128 + 127 = 255. Mode 1 adds the
    // channels unweighted.
    Image* straight = MakeImage(1, 1, {0x80FF0000u}, false);
    straight->mPremultiplyOnStore = false;
    for (int mode : {0, 1}) {
        Image* target = MakeTarget(1, 1, 0xFF0000FFu);
        Draw(target, straight, 0, 0, mode);
        uint32_t want = mode == 0 ? 0xFF80007Fu : 0xFFFF00FFu;  // 255*128/255 + 255*127/255 ; additive
        EXPECT_EQ(Pixels(target)[0], want) << mode;
    }
}

TEST_F(RenderTest, CheckResultRecordsTheFailingCall) {
    Open();
    Image* target = MakeTarget(8, 8, 0);
    ASSERT_TRUE(target->SetAsRenderTarget());
    // The clip below needs a scissor rectangle, so the injected invalid-call failure hits this
    // draw. The front end stores the failing call's name and the error text under the host
    // setting.
    Device().FailNext(platform::DeviceCall::SetScissorRect, platform::kDeviceErrInvalidCall);
    FRect clip{1, 1, 2, 2};
    d3d->FillRect(Rect{0, 0, 8, 8}, gColorWhite, DrawState{}, &clip);
    EXPECT_EQ(host.settings["Test3D\\RuntimeError"],
              "SetScissorRect: The method call is invalid. For example, a method's parameter may have an invalid value.");
}

TEST_F(RenderTest, MinimizedWindowSkipsTheDrawBufferOnly) {
    Open();
    host.minimized = true;
    // With the window minimized and the draw buffer current, BeginSceneIfNeeded declines to start
    // a scene.
    d3d->mCurrentRenderTarget = d3d->mDrawBuffer;
    d3d->EndScene();
    EXPECT_FALSE(d3d->BeginSceneIfNeeded());
    Image* offscreen = MakeTarget(2, 2, 0);
    // MakeTarget's image receives this fill, and it is drawn in full while the window is
    // minimized.
    d3d->FillRect(Rect{0, 0, 2, 2}, gColorWhite, DrawState{}, nullptr);
    offscreen->InvalidateBits();
    EXPECT_EQ(Pixels(offscreen)[0], 0xFFFFFFFFu);
}

TEST_F(RenderTest, ReadBackAfterDrawingIntoAPlainImage) {
    Open();
    Image* plain = MakeImage(4, 4, std::vector<uint32_t>(16, 0xFF000000u));
    ASSERT_TRUE(plain->SetAsRenderTarget());
    d3d->FillRect(Rect{1, 1, 2, 2}, Color(0xFF00FF00u), DrawState{}, nullptr);
    plain->InvalidateBits();
    auto px = Pixels(plain);
    // The 2 x 2 fill at (1, 1) covers indices 5, 6, 9 and 10 of the 4 x 4 image, so corners 0 and
    // 15 stay black.
    EXPECT_EQ(px[0], 0xFF000000u);
    EXPECT_EQ(px[5], 0xFF00FF00u);
    EXPECT_EQ(px[10], 0xFF00FF00u);
    EXPECT_EQ(px[15], 0xFF000000u);
}

TEST_F(RenderTest, TessellatedMeshReproducesTextureAtOneToOne) {
    Open();
    std::vector<uint32_t> texels(35);
    // The words are opaque and distinct, so a mesh vertex off by a pixel, or a blended sample,
    // fails the whole-image comparison.
    for (size_t i = 0; i < texels.size(); ++i) texels[i] = 0xFF000000u | uint32_t(i * 0x071317u);
    Image* source = MakeImage(7, 5, texels);
    ASSERT_TRUE(source->CheckTextures());
    Image* target = MakeTarget(7, 5, 0);
    DrawState copy;
    copy.drawMode = 7;
    uint64_t draws = Device().Stats().drawCalls;
    // The mesh is centred on (x, y): the centre of the 7 x 5 image puts it at the origin.
    d3d->BltTessellated(source, Matrix4(), FRect{0, 0, 7, 5}, 3, 2, 3.5f, 2.5f, gColorWhite, copy, nullptr);
    EXPECT_EQ(Device().Stats().drawCalls, draws + 1);
    EXPECT_EQ(Device().GetFVF(), platform::kFvfStandard);  // restored after the mesh format
    target->InvalidateBits();
    // The 7 x 5 target must equal the source word for word, with no shift and no filtering.
    EXPECT_EQ(Pixels(target), texels);
}
