/*
 * Exercises the software rendering device through its adapter: each DeviceTest fixture creates a
 * 16x16 device presenting to an in-memory window, binds a fresh A8R8G8B8 render target and opens a
 * scene, and tests then draw, clear, copy or lock surfaces and read pixels back through At. The
 * span blender is checked against per-channel formulas written out in the tests. A randomized
 * comparison draws each sprite twice, once with general spans forced, and requires identical
 * targets. Order matters throughout: draws need an open scene, and changing the render target
 * resets viewport and scissor.
 */
#include "platform/MemoryPresenter.h"
#include "platform/SoftwareAdapter.h"
#include "platform/SoftwareDevice.h"
#include "platform/SpanBlend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace platform;

namespace {

class DeviceTest : public ::testing::Test {
protected:
    // Every fixture test starts with the target bound as render target 0, inside BeginScene and
    // with culling off, so a test that needs scene-less behaviour must call EndScene itself, as
    // RejectsBadDraws and LostDeviceDropsDrawsAndFailsPresent do.
    void SetUp() override {
        PresentParameters params;
        params.backBufferWidth = 16;
        params.backBufferHeight = 16;
        params.window = &window;
        ASSERT_EQ(adapter.CreateDevice(0, params, &device), kDeviceOk);
        ASSERT_EQ(device->CreateRenderTarget(16, 16, DeviceFormat::A8R8G8B8, &target), kDeviceOk);
        ASSERT_EQ(device->SetRenderTarget(0, target), kDeviceOk);
        ASSERT_EQ(device->BeginScene(), kDeviceOk);
        device->SetRenderState(RenderState::CullMode, kCullNone);  // the default culls counter-clockwise
    }
    // With source and destination factors both one, each hit adds the vertex colour to the pixel;
    // with V's default colour 0x01010101 a pixel drawn twice reads 0x02020202, which is how the
    // coverage tests catch overlap.
    void Additive() {
        device->SetRenderState(RenderState::AlphaBlendEnable, 1);
        device->SetRenderState(RenderState::SrcBlend, kBlendOne);
        device->SetRenderState(RenderState::DestBlend, kBlendOne);
    }
    // Indexes the row pointer directly, so x and y must stay inside the 16x16 target.
    uint32_t At(int x, int y) const { return target->Row(uint32_t(y))[x]; }

    // Declared before adapter and device, so it is built before SetUp stores its address in
    // params.window and destroyed after the device that presents to it.
    MemoryPresenter window{16, 16};
    SoftwareAdapter adapter;
    std::shared_ptr<SoftwareDevice> device;
    std::shared_ptr<DeviceSurface> target;
};

// z and both texture coordinates are zero; the default colour adds one to every channel under
// Additive blending.
Vertex V(float x, float y, uint32_t color = 0x01010101u) { return Vertex{x, y, 0, color, 0, 0}; }

}  // namespace

// Any pixel drawn by two neighbouring triangles would read 0x02020202 and fail the exact check,
// and more than 150 covered pixels shows the outline's area was really filled rather than left
// blank.
TEST_F(DeviceTest, SharedEdgesAreFilledExactlyOnce) {
    Additive();
    // A fan of triangles with fractional corners around an inner point; every pixel of the
    // outline's area is hit once, whatever the edges' directions.
    const float cx = 7.3f, cy = 8.1f;
    const float ring[][2] = {{1.2f, 1.7f}, {6.6f, 0.9f}, {14.1f, 2.3f}, {15.2f, 9.5f}, {12.4f, 15.1f},
                             {5.5f, 14.3f}, {0.6f, 10.8f}};
    std::vector<Vertex> fan = {V(cx, cy)};
    for (const auto& p : ring) fan.push_back(V(p[0], p[1]));
    // Repeating the first ring point closes the fan: 1 centre + 7 ring + 1 = 9 vertices give 9 - 2
    // = 7 triangles.
    fan.push_back(V(ring[0][0], ring[0][1]));
    ASSERT_EQ(device->DrawPrimitiveUP(PrimitiveType::TriangleFan, uint32_t(fan.size() - 2), fan.data(), sizeof(Vertex)),
              kDeviceOk);
    int covered = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            uint32_t p = At(x, y);
            ASSERT_TRUE(p == 0 || p == 0x01010101u) << x << "," << y << " = " << std::hex << p;
            covered += p != 0;
        }
    EXPECT_GT(covered, 150);
}

// Strip order (2,3),(2,6),(5,3),(5,6) gives two triangles sharing the diagonal from (2,6) to
// (5,3); the expected 3x3 block at x 2..4, y 3..5 means centres on left or top edges count and
// those on right or bottom edges do not, and Additive blending would expose any diagonal pixel
// drawn by both triangles.
TEST_F(DeviceTest, TopLeftRuleOnRectangles) {
    Additive();
    // Corners exactly on pixel centres: left and top columns in, right and bottom out.
    Vertex quad[4] = {V(2, 3), V(2, 6), V(5, 3), V(5, 6)};
    ASSERT_EQ(device->DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, quad, sizeof(Vertex)), kDeviceOk);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(At(x, y), (x >= 2 && x < 5 && y >= 3 && y < 6) ? 0x01010101u : 0u) << x << "," << y;
}

// Binding the 10x12 target is expected to replace the 8x8 viewport with the target's full size and
// widen the scissor to the target's right and bottom edges, discarding the earlier (1,1,3,3)
// rectangle.
TEST_F(DeviceTest, RenderTargetChangeResetsViewportAndScissor) {
    device->SetRenderState(RenderState::ScissorTestEnable, 1);
    ASSERT_EQ(device->SetScissorRect(DeviceRect{1, 1, 3, 3}), kDeviceOk);
    ASSERT_EQ(device->SetViewport(DeviceViewport{0, 0, 8, 8}), kDeviceOk);
    std::shared_ptr<DeviceSurface> other;
    ASSERT_EQ(device->CreateRenderTarget(10, 12, DeviceFormat::A8R8G8B8, &other), kDeviceOk);
    ASSERT_EQ(device->SetRenderTarget(0, other), kDeviceOk);
    EXPECT_EQ(device->GetViewport().width, 10u);
    EXPECT_EQ(device->GetViewport().height, 12u);
    DeviceRect s = device->GetScissorRect();
    EXPECT_EQ(s.right, 10);
    EXPECT_EQ(s.bottom, 12);
}

// Clear rectangles are cut by the scissor: of {2,2,6,6} only the 2x2 block at x and y 2..3 lies
// inside {0,0,4,4}, and {10,10,12,12} lies wholly outside, so it clears nothing.
TEST_F(DeviceTest, ClearHonoursTheScissor) {
    device->SetRenderState(RenderState::ScissorTestEnable, 1);
    device->SetScissorRect(DeviceRect{0, 0, 4, 4});
    DeviceRect rects[2] = {{2, 2, 6, 6}, {10, 10, 12, 12}};
    ASSERT_EQ(device->Clear(2, rects, kClearTarget, 0xFFABCDEFu, 0, 0), kDeviceOk);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(At(x, y), (x >= 2 && x < 4 && y >= 2 && y < 4) ? 0xFFABCDEFu : 0u) << x << "," << y;
}

// src is filled through Pixels() as one contiguous run, so row 1 starts at 0xFF000004. The first
// copy is one-for-one at offset (1,1); the second stretches 4x2 into 8x2, where nearest-texel
// sampling gives each source column two destination columns, so row 9 reads row 1 as 4 + x / 2. A
// copy from a surface onto itself and a source rectangle past the source's edge are both expected
// to be refused.
TEST_F(DeviceTest, StretchRectCopiesAndScalesByNearestTexel) {
    std::shared_ptr<DeviceSurface> src;
    ASSERT_EQ(device->CreateRenderTarget(4, 2, DeviceFormat::A8R8G8B8, &src), kDeviceOk);
    for (uint32_t i = 0; i < 8; ++i) src->Pixels()[i] = 0xFF000000u + i;
    DeviceRect whole{0, 0, 4, 2}, copy{1, 1, 5, 3}, wide{0, 8, 8, 10};
    ASSERT_EQ(device->StretchRect(src.get(), &whole, target.get(), &copy, kFilterNone), kDeviceOk);
    ASSERT_EQ(device->StretchRect(src.get(), &whole, target.get(), &wide, kFilterPoint), kDeviceOk);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(At(1 + i, 1), 0xFF000000u + uint32_t(i));
    for (int x = 0; x < 8; ++x) EXPECT_EQ(At(x, 9), 0xFF000004u + uint32_t(x / 2));
    EXPECT_EQ(device->StretchRect(target.get(), nullptr, target.get(), nullptr, kFilterNone), kDeviceErrInvalidCall);
    DeviceRect outside{0, 0, 5, 2};
    EXPECT_EQ(device->StretchRect(src.get(), &outside, target.get(), nullptr, kFilterNone), kDeviceErrInvalidCall);
}

// locked.pitch is in bytes, so 3 * pitch / 4 is the index of row 3's first 32-bit pixel; with a
// 64-byte pitch that is 48, plus 4 gives 52. A second lock on a locked surface and a read-back
// into a smaller 8x8 surface are both expected to fail.
TEST_F(DeviceTest, ReadBackAndLocks) {
    target->Row(3)[4] = 0x12345678u;
    std::shared_ptr<DeviceSurface> sys;
    ASSERT_EQ(device->CreateOffscreenPlainSurface(16, 16, DeviceFormat::A8R8G8B8, MemoryPool::SystemMem, &sys), kDeviceOk);
    ASSERT_EQ(device->GetRenderTargetData(target.get(), sys.get()), kDeviceOk);
    LockedRect locked;
    ASSERT_EQ(sys->LockRect(&locked, nullptr, kLockReadOnly), kDeviceOk);
    EXPECT_EQ(static_cast<const uint32_t*>(locked.bits)[3 * locked.pitch / 4 + 4], 0x12345678u);
    EXPECT_EQ(sys->LockRect(&locked, nullptr, 0), kDeviceErrInvalidCall);  // already locked
    ASSERT_EQ(sys->UnlockRect(), kDeviceOk);
    std::shared_ptr<DeviceSurface> small;
    device->CreateOffscreenPlainSurface(8, 8, DeviceFormat::A8R8G8B8, MemoryPool::SystemMem, &small);
    EXPECT_EQ(device->GetRenderTargetData(target.get(), small.get()), kDeviceErrInvalidCall);
}

// After one successful Present the window counts one frame; once MakeLost is called, draws still
// report kDeviceOk but leave pixel (1,1) at zero, and Present reports the loss without adding a
// frame.
TEST_F(DeviceTest, LostDeviceDropsDrawsAndFailsPresent) {
    device->EndScene();
    EXPECT_EQ(device->Present(), kDeviceOk);
    EXPECT_EQ(window.FrameCount(), 1);
    device->MakeLost();
    device->BeginScene();
    Vertex quad[4] = {V(0, 0, 0xFFFFFFFFu), V(0, 4, 0xFFFFFFFFu), V(4, 0, 0xFFFFFFFFu), V(4, 4, 0xFFFFFFFFu)};
    EXPECT_EQ(device->DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, quad, sizeof(Vertex)), kDeviceOk);
    EXPECT_EQ(At(1, 1), 0u);
    device->EndScene();
    EXPECT_EQ(device->Present(), kDeviceErrDeviceLost);
    EXPECT_EQ(window.FrameCount(), 1);
}

// Three draws are expected to be refused: index 3 reaches past the three vertices declared by the
// 0 and 3 arguments, a 12-byte stride is given in place of sizeof(Vertex), and a well-formed draw
// comes after EndScene.
TEST_F(DeviceTest, RejectsBadDraws) {
    Vertex tri[3] = {V(0, 0), V(4, 0), V(0, 4)};
    uint16_t bad[3] = {0, 1, 3};
    EXPECT_EQ(device->DrawIndexedPrimitiveUP(PrimitiveType::TriangleList, 0, 3, 1, bad, tri, sizeof(Vertex)),
              kDeviceErrInvalidCall);
    EXPECT_EQ(device->DrawPrimitiveUP(PrimitiveType::TriangleList, 1, tri, 12), kDeviceErrInvalidCall);
    device->EndScene();
    EXPECT_EQ(device->DrawPrimitiveUP(PrimitiveType::TriangleList, 1, tri, sizeof(Vertex)), kDeviceErrInvalidCall);
}

// Each triangle in tris has one unusable corner, x of 1e30 or NaN, and the draw must still return
// kDeviceOk. The quad reaching to plus and minus 1e5 is finite and covers the whole target, so it
// must still be filled.
TEST_F(DeviceTest, HugeAndNonFiniteCoordinatesAreSkipped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Vertex tris[6] = {V(0, 0, 0xFFFFFFFFu), V(1e30f, 0, 0xFFFFFFFFu), V(0, 4, 0xFFFFFFFFu),
                      V(nan, 0, 0xFFFFFFFFu), V(4, 0, 0xFFFFFFFFu), V(0, 4, 0xFFFFFFFFu)};
    EXPECT_EQ(device->DrawPrimitiveUP(PrimitiveType::TriangleList, 2, tris, sizeof(Vertex)), kDeviceOk);
    Vertex big[4] = {V(-1e5f, -1e5f, 0xFFFFFFFFu), V(-1e5f, 1e5f, 0xFFFFFFFFu), V(1e5f, -1e5f, 0xFFFFFFFFu),
                     V(1e5f, 1e5f, 0xFFFFFFFFu)};
    EXPECT_EQ(device->DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, big, sizeof(Vertex)), kDeviceOk);
    EXPECT_EQ(At(15, 15), 0xFFFFFFFFu);  // large but valid: clipped to the target
}

// Stage 1 modulates by a texture that is not bound; reading it as opaque white leaves the vertex
// colour 0xFF804020 unchanged. The quad from -0.5 to 1.5 covers pixels 0 and 1 in both directions.
TEST_F(DeviceTest, UnboundStageReadsOpaqueWhite) {
    device->SetTextureStageState(1, StageState::ColorOp, kTopModulate);
    device->SetTextureStageState(1, StageState::AlphaOp, kTopModulate);
    device->SetTexture(1, nullptr);
    Vertex quad[4] = {V(-0.5f, -0.5f, 0xFF804020u), V(-0.5f, 1.5f, 0xFF804020u), V(1.5f, -0.5f, 0xFF804020u),
                      V(1.5f, 1.5f, 0xFF804020u)};
    ASSERT_EQ(device->DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, quad, sizeof(Vertex)), kDeviceOk);
    EXPECT_EQ(At(0, 0), 0xFF804020u);
    EXPECT_EQ(At(1, 1), 0xFF804020u);
}

// A device from an adapter reporting kTextureCapsPow2 refuses width 6 and accepts 8x8; 8192 is a
// power of two yet is refused as well, so being a power of two alone does not make a size
// acceptable.
TEST_F(DeviceTest, PowerOfTwoDevicesRefuseOtherTextureSizes) {
    AdapterConfig config;
    config.caps.textureCaps = kTextureCapsPow2;
    SoftwareAdapter pow2(config);
    PresentParameters params;
    params.backBufferWidth = params.backBufferHeight = 4;
    std::shared_ptr<SoftwareDevice> dev;
    ASSERT_EQ(pow2.CreateDevice(0, params, &dev), kDeviceOk);
    std::shared_ptr<DeviceTexture> tex;
    EXPECT_EQ(dev->CreateTexture(6, 8, 1, 0, DeviceFormat::A8R8G8B8, MemoryPool::Managed, &tex), kDeviceErrInvalidCall);
    EXPECT_EQ(dev->CreateTexture(8, 8, 1, 0, DeviceFormat::A8R8G8B8, MemoryPool::Managed, &tex), kDeviceOk);
    EXPECT_EQ(dev->CreateTexture(8192, 8, 1, 0, DeviceFormat::A8R8G8B8, MemoryPool::Managed, &tex), kDeviceErrInvalidCall);
}

// Lengths 1, 3, 4, 7, 64 and 101 cover spans shorter than four and ones that do not divide by
// four. Sources keep each colour channel at most alpha; every fifth pixel is opaque and every
// seventh clear, and at i = 0 both apply, so it ends clear. The expected value per channel is
// premultiplied over, dst * (255 - srcA) / 255 + src; Add, dst + src; or RevSubtract, dst - src;
// each clamped to 0..255.
TEST(SpanBlend, VectorPathMatchesTheFormula) {
    std::mt19937 rng(7);
    for (int count : {1, 3, 4, 7, 64, 101}) {
        std::vector<uint32_t> src(static_cast<size_t>(count)), dst(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            uint32_t a = rng() & 255;
            if (i % 5 == 0) a = 255;
            if (i % 7 == 0) a = 0;
            uint32_t p = a << 24;
            for (int s = 0; s < 24; s += 8) p |= (a ? (rng() % (a + 1)) : 0) << s;  // premultiplied
            src[size_t(i)] = p;
            dst[size_t(i)] = rng();
        }
        for (BlendKind kind : {BlendKind::PremulOver, BlendKind::Add, BlendKind::RevSubtract}) {
            std::vector<uint32_t> out = dst;
            BlendParams params;
            params.kind = kind;
            BlendSpan(out.data(), src.data(), count, params);
            for (int i = 0; i < count; ++i) {
                uint32_t s = src[size_t(i)], d = dst[size_t(i)], want = 0;
                for (int sh = 0; sh < 32; sh += 8) {
                    int sc = int((s >> sh) & 255), dc = int((d >> sh) & 255), c;
                    if (kind == BlendKind::PremulOver) c = sc + int(Div255(uint32_t(dc) * (255 - (s >> 24))));
                    else if (kind == BlendKind::Add) c = sc + dc;
                    else c = dc - sc;
                    want |= uint32_t(std::clamp(c, 0, 255)) << sh;
                }
                ASSERT_EQ(out[size_t(i)], want) << int(kind) << " " << i;
            }
        }
    }
}

// Straight alpha over the target (colour by srcA and 1 - srcA, alpha by 1 and 1 - srcA) gives
// what the per-channel formula gives, on the vector path and at the ends.
TEST(SpanBlend, StraightOverMatchesTheGenericFormula) {
    // straight is a copy of generic with only kind changed, so the two runs differ in nothing but
    // the blend path chosen.
    std::mt19937 rng(11);
    BlendParams generic;
    generic.kind = BlendKind::Generic;
    generic.opColor = generic.opAlpha = kBlendOpAdd;
    generic.srcColor = kBlendSrcAlpha;
    generic.dstColor = generic.dstAlpha = kBlendInvSrcAlpha;
    generic.srcAlpha = kBlendOne;
    BlendParams straight = generic;
    straight.kind = BlendKind::StraightOver;
    for (int count : {1, 3, 4, 9, 64, 101}) {
        std::vector<uint32_t> src(static_cast<size_t>(count)), dst(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            src[size_t(i)] = rng();
            // At i = 0, 35 and 70 both conditions apply and the pixel ends clear.
            if (i % 5 == 0) src[size_t(i)] |= 0xFF000000u;
            if (i % 7 == 0) src[size_t(i)] &= 0x00FFFFFFu;
            dst[size_t(i)] = rng();
        }
        // Runs of four all opaque and all clear, which the vector path settles at once.
        if (count >= 64) {
            // For counts 64 and 101 these runs sit inside the span, away from its ends.
            for (int i = 8; i < 12; ++i) src[size_t(i)] |= 0xFF000000u;
            for (int i = 12; i < 16; ++i) src[size_t(i)] &= 0x00FFFFFFu;
        }
        std::vector<uint32_t> want = dst, got = dst;
        BlendSpan(want.data(), src.data(), count, generic);
        BlendSpan(got.data(), src.data(), count, straight);
        ASSERT_EQ(got, want) << count;
    }
}

// Covers every product of two bytes, 0..65025; for example 128 must give 1 and 127 must give 0. No
// product lies exactly halfway, since x / 255 = k + 0.5 would need 2x = 255(2k + 1), an odd
// number, so lround's tie rule never matters.
TEST(SpanBlend, Div255IsExactRounding) {
    for (uint32_t a = 0; a < 256; ++a)
        for (uint32_t b = 0; b < 256; ++b)
            ASSERT_EQ(Div255(a * b), uint32_t(std::lround(double(a * b) / 255.0))) << a << "*" << b;
}

namespace {

// One blend configuration for the randomized comparison: whether alpha blending is on, the source
// and destination factors, and the blend operation.
struct BlendSetup {
    const char* name;
    bool enable;
    uint32_t src, dst, op;
};

// "over" uses One and InvSrcAlpha, suited to premultiplied sources, while "straight alpha" scales
// the source colour by its alpha.
constexpr BlendSetup kBlendSetups[] = {
    {"off", false, kBlendOne, kBlendZero, kBlendOpAdd},
    {"over", true, kBlendOne, kBlendInvSrcAlpha, kBlendOpAdd},
    {"add", true, kBlendOne, kBlendOne, kBlendOpAdd},
    {"reverse subtract", true, kBlendOne, kBlendOne, kBlendOpRevSubtract},
    {"straight alpha", true, kBlendSrcAlpha, kBlendInvSrcAlpha, kBlendOpAdd},
};

}  // namespace

// The fast span paths (texel copies, filtering and blending in one pass along texture rows)
// against the pixel-by-pixel path, on random sprites, placements, scales, colours and blends.
TEST(SpanPaths, FastPathsMatchThePixelByPixelPath) {
    // Both targets are 64x48, and placements below let sprites overhang every edge by up to 20
    // pixels.
    constexpr int kW = 64, kH = 48;
    SoftwareAdapter adapter;
    PresentParameters params;
    params.backBufferWidth = kW;
    params.backBufferHeight = kH;
    std::shared_ptr<SoftwareDevice> device;
    ASSERT_EQ(adapter.CreateDevice(0, params, &device), kDeviceOk);
    std::shared_ptr<DeviceSurface> fast, general;
    ASSERT_EQ(device->CreateRenderTarget(kW, kH, DeviceFormat::A8R8G8B8, &fast), kDeviceOk);
    ASSERT_EQ(device->CreateRenderTarget(kW, kH, DeviceFormat::A8R8G8B8, &general), kDeviceOk);
    ASSERT_EQ(device->BeginScene(), kDeviceOk);
    device->SetRenderState(RenderState::CullMode, kCullNone);

    // A fixed seed makes every round repeatable, so the round number printed on failure is enough
    // to replay it.
    std::mt19937 rng(20240611);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto pick = [&](int n) { return int(rng() % uint32_t(n)); };
    for (int round = 0; round < 3000; ++round) {
        // A sprite: a soft disc (transparent corners, opaque middle), random noise, or an
        // opaque block; sometimes with colour above alpha, which blending must saturate.
        int tw = 1 + pick(40), th = 1 + pick(40), pattern = pick(3);
        std::shared_ptr<DeviceTexture> texture;
        ASSERT_EQ(device->CreateTexture(uint32_t(tw), uint32_t(th), 1, 0, DeviceFormat::A8R8G8B8, MemoryPool::Managed,
                                        &texture),
                  kDeviceOk);
        // One texture in eight stores colour channels unrelated to alpha; the rest keep each
        // channel at most alpha.
        bool straight = pick(8) == 0;
        for (int y = 0; y < th; ++y)
            for (int x = 0; x < tw; ++x) {
                // d is the distance from the texture centre divided by half the longer side; the
                // disc maps it through (1 - d) * 3, so alpha is 255 up to d = 2/3 and falls to 0
                // at d = 1, with d = 0.9 giving about 0.3 * 255, roughly 76. In the noise pattern
                // a third of texels are clear, a third opaque and a third random.
                float d = std::hypot(x - (tw - 1) / 2.0f, y - (th - 1) / 2.0f) / (std::max(tw, th) / 2.0f);
                uint32_t a = pattern == 0   ? uint32_t(std::clamp((1.0f - d) * 3.0f, 0.0f, 1.0f) * 255)
                             : pattern == 1 ? (pick(3) == 0 ? 0 : pick(2) == 0 ? 255 : rng() & 255)
                                            : 255;
                uint32_t p = a << 24;
                for (int shift = 0; shift < 24; shift += 8)
                    p |= (straight ? rng() & 255 : a ? rng() % (a + 1) : 0) << shift;
                texture->Surface().Row(uint32_t(y))[x] = p;
            }

        // Placement: on texel centres (the copy path), on 1/8 pixels, or anywhere; scale one,
        // up, down, far down (beyond the one-pass reach) or mirrored; texture coordinates
        // inside or past the edges (clamped), or one column stretched across.
        float x = float(pick(kW + 40) - 20) - 0.5f, y = float(pick(kH + 40) - 20) - 0.5f;
        int placement = pick(3);
        if (placement == 1) {
            x += float(pick(8)) / 8;
            y += float(pick(8)) / 8;
        } else if (placement == 2) {
            x += uniform(0, 1);
            y += uniform(0, 1);
        }
        // A negative entry mirrors; sy reuses sx half the time, so equal scales on both axes come
        // up often.
        float scales[] = {1.0f, uniform(1.0f, 4.0f), uniform(0.5f, 1.0f), uniform(0.05f, 0.5f), -uniform(0.5f, 2.0f)};
        float sx = scales[pick(5)], sy = pick(2) ? sx : scales[pick(5)];
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        if (pick(4) == 0) {
            u0 = uniform(-0.5f, 0.5f);
            v0 = uniform(-0.5f, 0.5f);
            u1 = uniform(0.5f, 1.5f);
            v1 = uniform(0.5f, 1.5f);
        }
        if (pick(10) == 0) u1 = u0;  // one column stretched across
        // A negative sx puts x1 left of x and mirrors the quad horizontally; for a negative sy the
        // height stays positive and the v swap below flips the texture vertically instead.
        float x1 = x + float(tw) * sx, y1 = y + float(th) * std::fabs(sy);
        if (sy < 0) std::swap(v0, v1);
        uint32_t color = pick(2) ? 0xFFFFFFFFu : uint32_t(rng());
        const BlendSetup& blend = kBlendSetups[pick(int(std::size(kBlendSetups)))];
        Vertex quad[4] = {{x, y, 0, color, u0, v0}, {x, y1, 0, color, u0, v1},
                          {x1, y, 0, color, u1, v0}, {x1, y1, 0, color, u1, v1}};
        bool scissor = pick(4) == 0;
        // right runs from left to kW and bottom from top to kH, so empty scissor rectangles are
        // included.
        DeviceRect cut{pick(kW), pick(kH), 0, 0};
        cut.right = cut.left + pick(kW - cut.left + 1);
        cut.bottom = cut.top + pick(kH - cut.top + 1);

        // Both targets start from the same random pixels, so blended results can be compared
        // exactly.
        std::vector<uint32_t> before(size_t(kW) * kH);
        for (uint32_t& p : before) p = rng();
        // Both draws get identical state, and only UseGeneralSpansOnly differs, so any mismatch
        // comes from the fast span paths. SetScissorRect must follow SetRenderTarget because
        // binding a target resets the scissor to the whole target.
        for (const auto& target : {fast, general}) {
            std::copy(before.begin(), before.end(), target->Pixels());
            ASSERT_EQ(device->SetRenderTarget(0, target), kDeviceOk);
            device->UseGeneralSpansOnly(target == general);
            device->SetRenderState(RenderState::ScissorTestEnable, scissor ? 1 : 0);
            device->SetScissorRect(cut);
            device->SetRenderState(RenderState::AlphaBlendEnable, blend.enable ? 1 : 0);
            device->SetRenderState(RenderState::SrcBlend, blend.src);
            device->SetRenderState(RenderState::DestBlend, blend.dst);
            device->SetRenderState(RenderState::BlendOp, blend.op);
            device->SetTexture(0, texture);
            ASSERT_EQ(device->DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, quad, sizeof(Vertex)), kDeviceOk);
        }
        // The failure message carries size, placement, scale, blend and colour, enough to rebuild
        // the failing sprite.
        for (int py = 0; py < kH; ++py)
            for (int px = 0; px < kW; ++px) {
                uint32_t want = general->Row(uint32_t(py))[px], got = fast->Row(uint32_t(py))[px];
                ASSERT_EQ(got, want) << "round " << round << ", pixel " << px << "," << py << ": " << tw << "x" << th
                                     << " texture at " << x << "," << y << " scaled " << sx << "," << sy
                                     << ", blend " << blend.name << ", colour " << std::hex << color;
            }
    }
}
