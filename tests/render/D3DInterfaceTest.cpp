/*
 * Drives D3DInterface against a fake host and an adapter configuration the test supplies. Startup
 * cases pick the display mode, refresh rate, letterbox rectangle, texture format and failure
 * codes. RenderTest cases cover device loss and recovery, software and hardware cursors, the
 * cursor widget and screen capture. StartupTest builds a fresh interface per start, and every
 * frame check reads pixels back from an in-memory presenter.
 */
#include "RenderFixture.h"

#include "platform/MemoryPresenter.h"
#include "render/CursorWidget.h"

using platform::AdapterConfig;
using platform::DisplayMode;

namespace {

// Builds an adapter whose desktop mode is w x h at the given refresh, plus the list of full-screen
// modes it offers.
AdapterConfig Desktop(uint32_t w, uint32_t h, uint32_t refresh, std::vector<DisplayMode> modes) {
    AdapterConfig config;
    config.desktop = DisplayMode{w, h, refresh};
    config.modes = std::move(modes);
    return config;
}

class StartupTest : public ::testing::Test {
protected:
    // Replaces any previous interface, so each call starts from a device that was never created. A
    // null presenter is passed to CreateDevice.
    int Start(const AdapterConfig& config, bool windowed = false, bool stretch = false) {
        d3d = std::make_unique<D3DInterface>(&host);
        d3d->SetAdapterConfig(config);
        return d3d->CreateDevice(nullptr, windowed, stretch);
    }
    FakeHost host;
    std::unique_ptr<D3DInterface> d3d;
};

}  // namespace

// A 1024x768 game on 1280x1024 scales by 1.25 to 1280x960, leaving (1024 - 960) / 2 = 32 rows
// above. On 1920x1080 it scales by 1080 / 768 to 1440x1080, leaving (1920 - 1440) / 2 = 240
// columns each side. Stretch fills the whole screen.
TEST_F(StartupTest, LetterboxAndPillarbox) {
    host.width = 1024;
    host.height = 768;
    struct Case {
        uint32_t w, h;
        bool stretch;
        Rect dest;
    } cases[] = {
        {1280, 1024, false, {0, 32, 1280, 960}},
        {1920, 1080, false, {240, 0, 1440, 1080}},
        {1920, 1080, true, {0, 0, 1920, 1080}},
        {1024, 768, false, {0, 0, 1024, 768}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Start(Desktop(c.w, c.h, 60, {{800, 600, 60}, {c.w, c.h, 60}}), false, c.stretch), RESULT_OK);
        EXPECT_EQ(d3d->mDestRect, c.dest) << c.w << "x" << c.h;
        EXPECT_EQ(host.mappedWindow, c.dest);
        EXPECT_EQ(host.mappedGame, (Rect{0, 0, 1024, 768}));
        // Scaling is flagged whenever the desktop width differs from the game's 1024.
        EXPECT_EQ(d3d->mScaled, c.w != 1024);
    }
}

// The 8x6 game fits the 16x6 window at scale 1, centred at x = (16 - 8) / 2 = 4. Every pixel
// outside columns 4 to 11 must be black.
TEST_F(StartupTest, PresentedFrameHasBlackBarsAroundTheGame) {
    host.width = 8;
    host.height = 6;
    platform::MemoryPresenter window(16, 6);
    d3d = std::make_unique<D3DInterface>(&host);
    d3d->SetAdapterConfig(Desktop(16, 6, 60, {{16, 6, 60}}));
    ASSERT_EQ(d3d->CreateDevice(&window, false, false), RESULT_OK);
    EXPECT_EQ(d3d->mDestRect, (Rect{4, 0, 8, 6}));
    ASSERT_TRUE(d3d->mDrawBuffer->SetAsRenderTarget());
    DrawState copy;
    copy.drawMode = 7;
    d3d->FillRect(Rect{0, 0, 8, 6}, Color(0xFF336699u), copy, nullptr);
    // Invalidating the draw buffer's bits makes the next read take the GPU-side contents, not a
    // stale CPU copy.
    d3d->mDrawBuffer->InvalidateBits();
    ASSERT_TRUE(d3d->Redraw());
    ASSERT_EQ(window.FrameWidth(), 16);
    const auto& frame = window.Frame();
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(frame[size_t(y * 16 + x)], (x >= 4 && x < 12) ? 0xFF336699u : 0u) << x << "," << y;
}

// Presents never wait for the vertical blank, so every device turns the loop's pacing off.
TEST_F(StartupTest, RefreshRateClampsAndFrameTime) {
    // Rates outside 60..100 are clamped, and the frame time is 1000 / rate truncated: 1000 / 75 =
    // 13.3 gives 13. Each start resets pacingOff first, so it must be switched off again every
    // time.
    struct Case {
        uint32_t refresh;
        uint32_t used, frameTime;
    } cases[] = {{50, 60, 16}, {120, 100, 10}, {75, 75, 13}, {60, 60, 16}};
    for (const auto& c : cases) {
        host.pacingOff = false;
        ASSERT_EQ(Start(Desktop(1024, 768, c.refresh, {{1024, 768, c.refresh}}), true), RESULT_OK);
        EXPECT_EQ(d3d->mRefreshRate, c.used);
        EXPECT_EQ(d3d->mFrameTime, c.frameTime);
        EXPECT_TRUE(host.pacingOff) << c.refresh;
    }
    // When the display mode cannot be read, the device still starts, at 60 Hz.
    AdapterConfig failing;
    failing.displayModeFails = true;
    host.pacingOff = false;
    ASSERT_EQ(Start(failing, true), RESULT_OK);
    EXPECT_TRUE(host.pacingOff);
    EXPECT_EQ(d3d->mRefreshRate, 60u);
}

// The desktop's own size wins if it is offered. Otherwise the widest mode with the desktop's
// aspect is taken, and failing that the largest mode. Only modes at the desktop's refresh rate
// count: 1600x900 at 75 Hz is passed over for 1280x720 at 60.
TEST_F(StartupTest, FullScreenModeChoice) {
    struct Case {
        const char* name;
        std::vector<DisplayMode> modes;
        int w, h;
    } cases[] = {
        {"desktop size", {{800, 600, 60}, {1600, 900, 60}, {1920, 1080, 60}, {2048, 1536, 60}}, 1920, 1080},
        {"widest of the desktop aspect", {{1280, 720, 60}, {1600, 900, 60}, {2048, 1536, 60}}, 1600, 900},
        {"largest", {{1024, 768, 60}, {1280, 1024, 60}, {1280, 800, 60}}, 1280, 1024},
        {"other refresh rates do not count", {{1600, 900, 75}, {1280, 720, 60}}, 1280, 720},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Start(Desktop(1920, 1080, 60, c.modes)), RESULT_OK) << c.name;
        EXPECT_EQ(d3d->mDisplayWidth, c.w) << c.name;
        EXPECT_EQ(d3d->mDisplayHeight, c.h) << c.name;
    }
}

// Each configuration changes one thing from the defaults, so the code returned is due to that
// change alone.
TEST_F(StartupTest, FailureCodes) {
    AdapterConfig noDisplay;
    noDisplay.displayFormats.clear();
    EXPECT_EQ(Start(noDisplay), RESULT_INVALID_COLORDEPTH);

    AdapterConfig oneStage;
    oneStage.caps.maxTextureBlendStages = 1;
    EXPECT_EQ(Start(oneStage), RESULT_DIRECTX_CREATE_FAIL);

    AdapterConfig noDevice;
    noDevice.createDeviceFails = true;
    EXPECT_EQ(Start(noDevice), RESULT_DIRECTX_CREATE_FAIL);

    // Without A8R8G8B8 textures nothing could be drawn: an error, not success.
    AdapterConfig noTextures;
    noTextures.textureFormats = {platform::DeviceFormat::X8R8G8B8};
    EXPECT_EQ(Start(noTextures), RESULT_INVALID_COLORDEPTH);
    // After this failure the device is not ready and Redraw refuses to present.
    EXPECT_FALSE(d3d->mDeviceReady);
    EXPECT_FALSE(d3d->Redraw());

    // With only a 16-bit surface format available, the texture format follows it and startup still
    // succeeds.
    AdapterConfig only16;
    only16.surfaceFormats = {platform::DeviceFormat::A4R4G4B4};
    EXPECT_EQ(Start(only16), RESULT_OK);
    EXPECT_EQ(d3d->mTextureFormat, platform::DeviceFormat::A4R4G4B4);

    EXPECT_STREQ(DisplayResultName(RESULT_DIRECTX_CREATE_FAIL), "RESULT_DIRECTX_CREATE_FAIL");
    // Codes with no name map to "RESULT_UNKNOWN" instead of failing.
    EXPECT_STREQ(DisplayResultName(42), "RESULT_UNKNOWN");
}

// A reported maximum texture width of 0 falls back to 64 with aspect 1. The second configuration
// replaces the whole config so the zero width does not carry over.
TEST_F(StartupTest, TextureLimitsFromCaps) {
    AdapterConfig config;
    config.caps.maxTextureWidth = 0;
    ASSERT_EQ(Start(config), RESULT_OK);
    EXPECT_EQ(gDeviceLimits.maxTextureWidth, 64);
    EXPECT_EQ(gDeviceLimits.maxTextureAspect, 1);
    config = AdapterConfig{};
    config.caps.textureCaps = platform::kTextureCapsPow2 | platform::kTextureCapsNonPow2Conditional;
    config.caps.pixelShaderVersion = platform::ShaderVersion(1, 4);
    ASSERT_EQ(Start(config), RESULT_OK);
    EXPECT_FALSE(gDeviceLimits.pow2Textures);
    EXPECT_FALSE(gDeviceLimits.shadersSupported);
    EXPECT_EQ(gDeviceLimits.maxTextureAspect, 65536);
}

// Recovery must restore two kinds of content: an image held only in its texture, and a render
// target drawn on the GPU.
TEST_F(RenderTest, LostDeviceIsRecoveredWithEveryImagesPixels) {
    Open();
    std::vector<uint32_t> texels(20 * 10);
    // Multiplying by 7919 makes neighbouring texels differ, while OR-ing in 0xFF000000 keeps every
    // texel opaque.
    for (size_t i = 0; i < texels.size(); ++i) texels[i] = 0xFF000000u | uint32_t(i * 7919u);
    Image* plain = MakeImage(20, 10, texels);
    plain->PurgeBits();
    ASSERT_TRUE(plain->CheckTextures());
    ASSERT_FALSE(plain->HasBits());  // its pixels now live only in the texture
    Image* target = MakeTarget(20, 10, 0xFF000000u);
    Draw(target, plain, 0, 0, 7);
    DrawState state;
    d3d->FillRect(Rect{0, 0, 5, 5}, Color(0xFFFF0000u), state, nullptr);
    target->InvalidateBits();
    std::vector<uint32_t> drawn = texels;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) drawn[size_t(y * 20 + x)] = 0xFFFF0000u;

    // A lost device fails Redraw; ReleaseAll drops it, and CreateDevice must rebuild every image's
    // texture from the pixels saved for it.
    Device().MakeLost();
    EXPECT_FALSE(d3d->Redraw());
    d3d->ReleaseAll();
    EXPECT_EQ(d3d->GetDisplayDevice(), nullptr);
    ASSERT_EQ(d3d->CreateDevice(nullptr, true, false), RESULT_OK);
    EXPECT_EQ(Pixels(plain), texels);
    EXPECT_EQ(Pixels(target), drawn);
    // Both draw again on the new device.
    Image* check = MakeTarget(20, 10, 0);
    Draw(check, target, 0, 0, 7);
    EXPECT_EQ(Pixels(check), drawn);
    EXPECT_TRUE(d3d->Redraw());
}

TEST_F(RenderTest, SoftwareCursorIsDrawnCentredAtTheGivenPosition) {
    host.width = 16;
    host.height = 16;
    platform::MemoryPresenter window(16, 16);
    d3d = std::make_unique<D3DInterface>(&host);
    ASSERT_EQ(d3d->CreateDevice(&window, true, false), RESULT_OK);
    Image* cursor = MakeImage(2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu));
    cursor->mName = u"pointer";
    // The position is set before the image, so the first software draw already uses (5, 7).
    d3d->SetCursorPos(5, 7);
    bool software = false;
    d3d->SetCursorImage(cursor, &software);
    EXPECT_TRUE(software);
    const auto& frame = window.Frame();
    ASSERT_EQ(frame.size(), 256u);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            bool lit = x >= 4 && x < 6 && y >= 6 && y < 8;  // hotspot is the centre (1, 1)
            EXPECT_EQ(frame[size_t(y * 16 + x)], lit ? 0xFFFFFFFFu : 0u) << x << "," << y;
        }
    // The draw buffer itself never holds the cursor.
    EXPECT_EQ(Pixels(d3d->mDrawBuffer)[size_t(6 * 16 + 4)], 0u);

    Image* arrow = MakeImage(2, 2, std::vector<uint32_t>(4, 0xFF00FF00u));
    arrow->mName = u"arrow";
    // A registered hot spot for the image's name makes the host take it as a hardware cursor, and
    // the software flag clears.
    host.hotSpots[u"arrow"] = Point{0, 0};
    d3d->SetCursorImage(arrow, &software);
    EXPECT_FALSE(software);
    EXPECT_EQ(host.hardwareCursor, arrow);
}

TEST_F(RenderTest, CursorWidgetIsDrawnAtTheMouse) {
    struct Dragged : CursorWidget {
        void SetVisible(bool v) override { visible = v; }
        void DrawCursor(Image&, int x, int y) override { at = Point{x, y}; }
        bool visible = true;
        Point at{-1, -1};
    } widget;
    Open();
    d3d->SetCursorPos(3, 4);
    // Installing the widget hides it and draws it at the position already set.
    d3d->SetSoftwareCursor(&widget);
    EXPECT_FALSE(widget.visible);
    EXPECT_EQ(widget.at, (Point{3, 4}));
    EXPECT_TRUE(d3d->mSoftwareCursor);
}

TEST_F(RenderTest, CaptureScreenImageCopiesTheDrawBuffer) {
    Open();
    ASSERT_TRUE(d3d->mDrawBuffer->SetAsRenderTarget());
    // Only pixel (1, 1) is filled, so the capture must hold that colour there and black at the
    // origin.
    d3d->FillRect(Rect{1, 1, 1, 1}, Color(0xFF102030u), DrawState{}, nullptr);
    d3d->mDrawBuffer->InvalidateBits();
    std::unique_ptr<Image> shot(d3d->CaptureScreenImage());
    ASSERT_TRUE(shot);
    auto px = Pixels(shot.get());
    EXPECT_EQ(px[size_t(1 * host.width + 1)], 0xFF102030u);
    EXPECT_EQ(px[0], 0u);
}
