/*
 * Drives the software device for the drawing layer. CreateDevice picks display and texture
 * formats, sizes the display and the part of it the game is shown in, and builds three images: a
 * screen image over the back buffer, a draw buffer the game draws into, and a composite shown
 * under a software cursor. Each draw opens a scene on the current render target, sets blending
 * through a cache and hands geometry to the source image's texture data; Present copies the draw
 * buffer or composite to the screen image and adds the software cursor. CreateDevice and
 * ReleaseAll take mDeviceLock before mImageSetLock.
 */
#include "render/D3DInterface.h"

#include "platform/DebugOutput.h"
#include "platform/Presenter.h"
#include "render/CursorWidget.h"
#include "render/DeviceHost.h"
#include "render/DeviceLimits.h"
#include "render/DeviceResource.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/TextureData.h"
#include "core/DirectXErrors.h"
#include "core/StrFormat.h"

#include <algorithm>
#include <cmath>
#include <numeric>


// Texture and shader limits, rewritten by each successful CreateDevice from the device caps.
DeviceLimits gDeviceLimits;

namespace {

// Reduces w:h by their greatest common divisor, e.g. 1920x1080 gives 16:9; when both are 0 the
// divisor is 0 and the ratio comes out 0:0 instead of dividing by zero.
void Aspect(int w, int h, int* ax, int* ay) {
    int g = std::gcd(w, h);
    *ax = g ? w / g : 0;
    *ay = g ? h / g : 0;
}

// Copies m into out with rows and columns swapped, the form passed to SetTransform below.
void Transposed(const Matrix4& m, float out[16]) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out[c * 4 + r] = m.m[r * 4 + c];
}

// Setting name under which CheckResult stores the text of the last failed device call.
const char* kRuntimeErrorValue = "Test3D\\RuntimeError";

}  // namespace

// Any code not listed, including future ones, reads RESULT_UNKNOWN.
const char* DisplayResultName(int result) {
    switch (result) {
        case RESULT_OK: return "RESULT_OK";
        case RESULT_FAIL: return "RESULT_FAIL";
        case RESULT_DIRECTX_CREATE_FAIL: return "RESULT_DIRECTX_CREATE_FAIL";
        case RESULT_SURFACE_FAIL: return "RESULT_SURFACE_FAIL";
        case RESULT_EXCLUSIVE_FAIL: return "RESULT_EXCLUSIVE_FAIL";
        case RESULT_DISPCHANGE_FAIL: return "RESULT_DISPCHANGE_FAIL";
        case RESULT_INVALID_COLORDEPTH: return "RESULT_INVALID_COLORDEPTH";
        default: return "RESULT_UNKNOWN";
    }
}

D3DInterface::D3DInterface(DeviceHost* host) : mHost(host) {}

D3DInterface::~D3DInterface() {
    // The binder is handed null before the programs it might still hold are deleted.
    if (mShaderBinder) mShaderBinder(nullptr);
    // Programs still registered die with the interface they hold; each unregisters itself
    // while it is destroyed, so a copy of the set is walked.
    std::set<DeviceResource*> programs;
    {
        AutoCrit lock(mDeviceLock);
        programs = mShaderPrograms;
    }
    for (DeviceResource* program : programs) delete program;
    // Deletes the three built-in images and drops the device and the adapter before the tracked
    // images are detached.
    ReleaseDeviceObjects();
    // Images, fonts and programs that outlive the device must not reach back into it.
    AutoCrit lock(mImageSetLock);
    for (Image* image : mTrackedImages) image->mDevice = nullptr;
    mTrackedImages.clear();
}

// ---- Start-up --------------------------------------------------------------------------------

int D3DInterface::CreateDevice(platform::Presenter* window, bool windowed, bool stretchToFill) {
    // Both locks are held for the whole set-up so that no draw or image registration sees a
    // half-built device; mDeviceReady stays false until the last step.
    AutoCrit deviceLock(mDeviceLock);
    AutoCrit imageLock(mImageSetLock);
    mDeviceReady = false;
    mErrorText.clear();
    // A fresh adapter is made on every call, with the current mAdapterConfig, replacing any
    // earlier one.
    mD3D = std::make_unique<platform::SoftwareAdapter>(mAdapterConfig);
    // Records the reason in mErrorText and passes the code back, so every early return leaves a
    // readable cause.
    auto failed = [this](int result, const std::string& why) {
        mErrorText = why;
        return result;
    };

    bool found = false;
    // Search order: adapters in turn, then the display format X8R8G8B8 before R5G6B5, then the
    // texture format A8R8G8B8 before A4R4G4B4; the first display and texture pair the adapter
    // accepts wins.
    for (uint32_t adapter = 0; adapter < mD3D->GetAdapterCount() && !found; ++adapter)
        for (platform::DeviceFormat display : {platform::DeviceFormat::X8R8G8B8, platform::DeviceFormat::R5G6B5}) {
            if (platform::DeviceFailed(mD3D->CheckDeviceType(adapter, display, display, windowed))) continue;
            mDisplayFormat = display;
            for (platform::DeviceFormat texture : {platform::DeviceFormat::A8R8G8B8, platform::DeviceFormat::A4R4G4B4})
                if (!platform::DeviceFailed(
                        mD3D->CheckDeviceFormat(adapter, display, 0, platform::ResourceType::Surface, texture))) {
                    mTextureFormat = texture;
                    mAdapter = adapter;
                    found = true;
                    break;
                }
            // Leaves the display-format loop; the adapter loop then stops on its !found condition.
            if (found) break;
        }
    if (!found) return failed(RESULT_INVALID_COLORDEPTH, "no display format offers 32-bit or 16-bit surfaces");

    // Windowed with a window, the requested size is the window's client area; full screen, or
    // without a window, it is the host's game size.
    if (windowed && window) {
        window->ClientSize(mRequestedWidth, mRequestedHeight);
    } else {
        mRequestedWidth = mHost->GetWidth();
        mRequestedHeight = mHost->GetHeight();
    }
    Aspect(mRequestedWidth, mRequestedHeight, &mRequestedAspectX, &mRequestedAspectY);
    mDesktopWidth = int(mD3D->DesktopWidth());
    mDesktopHeight = int(mD3D->DesktopHeight());
    Aspect(mDesktopWidth, mDesktopHeight, &mDesktopAspectX, &mDesktopAspectY);
    mDisplayWidth = mRequestedWidth;
    mDisplayHeight = mRequestedHeight;
    mWindowed = windowed;
    mWindow = window;

    // When the desktop mode cannot be read, 60 Hz is assumed and the mode search below takes modes
    // of any refresh rate.
    bool desktopModeUnknown = false;
    platform::DisplayMode desktopMode;
    if (platform::DeviceFailed(mD3D->GetAdapterDisplayMode(mAdapter, &desktopMode))) {
        desktopModeUnknown = true;
        mRefreshRate = 60;
    } else {
        mRefreshRate = desktopMode.refreshRate;
    }

    // Full screen picks a mode in this order: exactly the desktop size; else the widest mode with
    // the desktop's aspect; else the fallback below. Example: desktop 1920x1080 not offered, modes
    // 1280x720, 1600x900, 1024x768: both 16:9 modes qualify and 1600x900 wins.
    if (!windowed) {
        mDisplayWidth = mDisplayHeight = 0;
        int bestW = 0, bestH = 0;
        uint32_t modes = mD3D->GetAdapterModeCount(mAdapter, mDisplayFormat);
        for (uint32_t i = 0; i < modes; ++i) {
            platform::DisplayMode mode;
            if (platform::DeviceFailed(mD3D->EnumAdapterModes(mAdapter, mDisplayFormat, i, &mode))) continue;
            // Compared with the desktop rate before the clamp below, so a 144 Hz desktop matches
            // only 144 Hz modes.
            if (mode.refreshRate != mRefreshRate && !desktopModeUnknown) continue;
            int w = int(mode.width), h = int(mode.height), ax, ay;
            // An exact desktop-size match ends the search at once.
            if (w == mDesktopWidth && h == mDesktopHeight) {
                mDisplayWidth = w;
                mDisplayHeight = h;
                break;
            }
            Aspect(w, h, &ax, &ay);
            if (ax == mDesktopAspectX && ay == mDesktopAspectY && w > mDisplayWidth) {
                mDisplayWidth = w;
                mDisplayHeight = h;
            }
            // The fallback takes a mode only when it is at least as large in both sizes as the
            // best so far, e.g. after 1024x768 a 1280x720 mode is not taken.
            if (w >= bestW && h >= bestH) {
                bestW = w;
                bestH = h;
            }
        }
        if (mDisplayWidth == 0) {
            mDisplayWidth = bestW;
            mDisplayHeight = bestH;
        }
    }
    Aspect(mDisplayWidth, mDisplayHeight, &mDisplayAspectX, &mDisplayAspectY);

    // Example: 144 Hz becomes 100 and mFrameTime = 1000 / 100 = 10 ms; 60 Hz gives 1000 / 60 = 16
    // ms.
    mRefreshRate = std::clamp<uint32_t>(mRefreshRate, 60, 100);
    // Our presents return at once instead of waiting for the display's vertical blank, so ticks
    // tied to presents would run as fast as frames can be made: the loop always keeps to its clock.
    mHost->SetPacingOff();
    mFrameTime = 1000 / mRefreshRate;

    // Caps are read before the device is made; two stages are required because stage 1 is set up
    // below to modulate by a second texture.
    if (const platform::HResult result = mD3D->GetDeviceCaps(mAdapter, &mCaps); platform::DeviceFailed(result))
        return failed(RESULT_DIRECTX_CREATE_FAIL, "GetDeviceCaps: " + GetDirectXErrorString(uint32_t(result)));
    if (mCaps.maxTextureBlendStages < 2)
        return failed(RESULT_DIRECTX_CREATE_FAIL, "the device has fewer than two texture stages");

    platform::PresentParameters params;
    // Negative sizes become 0 before the unsigned conversion.
    params.backBufferWidth = uint32_t(std::max(mDisplayWidth, 0));
    params.backBufferHeight = uint32_t(std::max(mDisplayHeight, 0));
    params.backBufferFormat = mDisplayFormat;
    params.window = window;
    params.windowed = windowed;
    if (const platform::HResult result = mD3D->CreateDevice(mAdapter, params, &mDevice);
        platform::DeviceFailed(result)) {
        // The pointer is reset so that later calls see no device after a failed creation.
        mDevice.reset();
        return failed(RESULT_DIRECTX_CREATE_FAIL, "CreateDevice: " + GetDirectXErrorString(uint32_t(result)));
    }
    platform::SoftwareDevice* dev = mDevice.get();
    // World and view start as identity; SetupDrawMode later replaces only the view transform.
    float identity[16];
    Transposed(Matrix4(), identity);
    dev->SetTransform(platform::TransformKind::World, identity);
    dev->SetTransform(platform::TransformKind::View, identity);

    // Shaders count as supported only when both the pixel and vertex shader versions reach 2.0.
    gDeviceLimits.shadersSupported = mCaps.pixelShaderVersion >= platform::ShaderVersion(2, 0) &&
                                     mCaps.vertexShaderVersion >= platform::ShaderVersion(2, 0);

    // The draw buffer takes the host's game size whatever display size was chosen above;
    // LogDisplayModes fits it into the display.
    mDrawBufferRect = Rect{0, 0, mHost->GetWidth(), mHost->GetHeight()};
    LogDisplayModes(stretchToFill);

    // Both stages filter linearly and clamp at the edges; stage 0 modulates alpha, and stage 1
    // multiplies the colour and alpha of the stage before by its own texture.
    for (uint32_t stage = 0; stage < 2; ++stage) {
        dev->SetSamplerState(stage, platform::SamplerState::MagFilter, platform::kFilterLinear);
        dev->SetSamplerState(stage, platform::SamplerState::MinFilter, platform::kFilterLinear);
        dev->SetSamplerState(stage, platform::SamplerState::MipFilter, platform::kFilterLinear);
        dev->SetSamplerState(stage, platform::SamplerState::AddressU, platform::kAddressClamp);
        dev->SetSamplerState(stage, platform::SamplerState::AddressV, platform::kAddressClamp);
        dev->SetTexture(stage, nullptr);
    }
    dev->SetTextureStageState(0, platform::StageState::AlphaOp, platform::kTopModulate);
    dev->SetTextureStageState(1, platform::StageState::ColorArg2, platform::kTaCurrent);
    dev->SetTextureStageState(1, platform::StageState::AlphaArg2, platform::kTaCurrent);
    dev->SetTextureStageState(1, platform::StageState::ColorArg1, platform::kTaTexture);
    dev->SetTextureStageState(1, platform::StageState::AlphaArg1, platform::kTaTexture);
    dev->SetTextureStageState(1, platform::StageState::ColorOp, platform::kTopModulate);
    dev->SetTextureStageState(1, platform::StageState::AlphaOp, platform::kTopModulate);

    for (platform::RenderState s :
         {platform::RenderState::DitherEnable, platform::RenderState::SpecularEnable,
          platform::RenderState::ZWriteEnable, platform::RenderState::ZEnable, platform::RenderState::Lighting})
        dev->SetRenderState(s, 0);
    // Dithering, specular, depth and lighting stay off, and no faces are culled until a draw state
    // asks for it.
    dev->SetRenderState(platform::RenderState::CullMode, platform::kCullNone);

    // The draw-state cache is made to match the device: mode -1 forces the first SetupDrawMode to
    // set blending, and the transform entry records the identity view set above.
    mCachedDrawMode = -1;
    mCachedCull = false;
    mCachedShader = nullptr;
    mCachedTransformSet = true;
    mCachedTransform = Matrix4();

    // Caps without a texture width fall back to 64x64 textures with aspect 1; otherwise textures
    // range from 2 to the caps size, and an aspect limit of 0 stands for 65536.
    if (mCaps.maxTextureWidth == 0) {
        gDeviceLimits.maxTextureWidth = gDeviceLimits.maxTextureHeight = 64;
        gDeviceLimits.minTextureWidth = gDeviceLimits.minTextureHeight = 64;
        gDeviceLimits.maxTextureAspect = 1;
    } else {
        gDeviceLimits.maxTextureWidth = int(mCaps.maxTextureWidth);
        gDeviceLimits.maxTextureHeight = int(mCaps.maxTextureHeight);
        gDeviceLimits.minTextureWidth = gDeviceLimits.minTextureHeight = 2;
        gDeviceLimits.maxTextureAspect = mCaps.maxTextureAspectRatio ? int(mCaps.maxTextureAspectRatio) : 65536;
    }
    // Power-of-two sizes are required only when the caps demand them without the conditional
    // non-power-of-two allowance.
    gDeviceLimits.pow2Textures = (mCaps.textureCaps & platform::kTextureCapsPow2) &&
                                 !(mCaps.textureCaps & platform::kTextureCapsNonPow2Conditional);

    // Without A8R8G8B8 textures nothing could ever be drawn: report it instead of success.
    if (platform::DeviceFailed(mD3D->CheckDeviceFormat(mAdapter, mDisplayFormat, 0, platform::ResourceType::Texture,
                                             platform::DeviceFormat::A8R8G8B8))) {
        mDevice.reset();
        return failed(RESULT_INVALID_COLORDEPTH, "the device has no A8R8G8B8 textures");
    }
    dev->SetFVF(platform::kFvfStandard);

    std::shared_ptr<platform::DeviceSurface> backBuffer;
    // CheckResult returns true on failure, so this branch is the error path.
    if (const platform::HResult result = dev->GetBackBuffer(&backBuffer); CheckResult("GetBackBuffer", result))
        return failed(RESULT_FAIL, "GetBackBuffer: " + GetDirectXErrorString(uint32_t(result)));

    // Images from an earlier device are deleted and made again: the screen image wraps the back
    // buffer, the composite and draw buffer take the draw-buffer size.
    delete mScreenImage;
    mScreenImage = new Image(this, false);
    mScreenImage->SetSurface(backBuffer);
    delete mCompositeImage;
    mCompositeImage = new Image(this, true);
    mCompositeImage->Create(mDrawBufferRect.w, mDrawBufferRect.h);
    delete mDrawBuffer;
    mDrawBuffer = new Image(this, true);
    mDrawBuffer->Create(mDrawBufferRect.w, mDrawBufferRect.h);
    // With this flag set, RecoverBits also refuses these three images.
    for (Image* image : {mScreenImage, mCompositeImage, mDrawBuffer}) image->mRenderTargetNotCreated = true;

    // Counts each device that reached this point.
    ++mDeviceGeneration;
    // Drawing goes to the draw buffer until another target is chosen.
    mCurrentRenderTarget = mDrawBuffer;
    mScissorOn = false;
    mDeviceReady = true;
    // Every tracked image is purged once the new device is ready, then Redraw presents a first
    // frame.
    for (Image* image : mTrackedImages) image->PurgeBits();
    Redraw();
    return RESULT_OK;
}

// Logs the requested, window or desktop, display and draw-buffer sizes, and sets mDestRect, the
// part of the display the draw buffer is shown in, with the flags and host mapping that follow
// from it.
void D3DInterface::LogDisplayModes(bool stretchToFill) {
    platform::DebugOutput(StrFormat("Application requests %4lu x %4lu [%2d:%2d]\n", mRequestedWidth, mRequestedHeight,
                          mRequestedAspectX, mRequestedAspectY));
    // By default the draw buffer fills the whole display; a window is never given borders.
    mDestRect = Rect{0, 0, mDisplayWidth, mDisplayHeight};
    mStretchToFill = stretchToFill;
    if (mWindowed) {
        platform::DebugOutput(StrFormat("Window is            %4lu x %4lu [%2d:%2d]\n", mDisplayWidth, mDisplayHeight,
                              mDisplayAspectX, mDisplayAspectY));
    } else {
        platform::DebugOutput(StrFormat("Desktop is           %4lu x %4lu [%2d:%2d]\n", mDesktopWidth, mDesktopHeight,
                              mDesktopAspectX, mDesktopAspectY));
        platform::DebugOutput(StrFormat("Display is           %4lu x %4lu [%2d:%2d]\n", mDisplayWidth, mDisplayHeight,
                              mDisplayAspectX, mDisplayAspectY));
        int a, b;
        Aspect(mDrawBufferRect.w, mDrawBufferRect.h, &a, &b);
        int dw = mDesktopAspectX, dh = mDesktopAspectY;
        // The draw buffer's ratio a:b is compared with the desktop's ratio, while the rectangle is
        // sized from the display mode. Example: 640x480 (4:3) on a 16:9 desktop at 1920x1080: t =
        // 9*4/3 = 12 < 16, so w = 640*1080/480 = 1440 and x = (1920 - 1440) / 2 = 240.
        if (!stretchToFill && a > 0 && b > 0 && dw > 0 && dh > 0 && mDrawBufferRect.w > 0 && mDrawBufferRect.h > 0) {
            int t = dh * a / b;
            int u = dw * b / dh;
            if (t < dw || a < u) {
                int w = mDrawBufferRect.w * mDisplayHeight / mDrawBufferRect.h;
                mDestRect = Rect{(mDisplayWidth - w) / 2, 0, w, mDisplayHeight};
            } else if (a > u || t > dw) {
                int h = mDrawBufferRect.h * mDisplayWidth / mDrawBufferRect.w;
                mDestRect = Rect{0, (mDisplayHeight - h) / 2, mDisplayWidth, h};
            }
        }
    }
    platform::DebugOutput(StrFormat("Draw buffer is       %4lu x %4lu [%2d:%2d]\n", mDrawBufferRect.w,
                                    mDrawBufferRect.h, mRequestedAspectX, mRequestedAspectY));
    // mOffsetOrScaled makes Present clear the borders first; mScaled makes it draw through a scale
    // matrix instead of a plain copy.
    mOffsetOrScaled = !(mDestRect == mDrawBufferRect);
    mScaled = mDestRect.w != mDrawBufferRect.w || mDestRect.h != mDrawBufferRect.h;
    // The host gets both rectangles, the draw buffer's and where it lands on the display, to map
    // between them.
    mHost->SetCoordinateMapping(mDrawBufferRect, mDestRect);
}

// ---- Presenting and the cursor ---------------------------------------------------------------

bool D3DInterface::Redraw() {
    AutoCrit lock(mDeviceLock);
    // Nothing is drawn without a device, nor full screen while the host is suspended.
    if (!mDeviceReady || !(mWindowed || !mHost->IsSuspended())) return false;
    // With a software cursor the draw buffer is first copied unblended (mode 7) into the
    // composite, which Present then shows in its place.
    if (mSoftwareCursor && mCompositeImage && mDrawBuffer->CheckTextures() && mCompositeImage->SetAsRenderTarget()) {
        DrawState copy;
        copy.drawMode = 7;
        Blt(mDrawBuffer, FRect{0, 0, float(mDrawBufferRect.w), float(mDrawBufferRect.h)}, 0, 0, gColorWhite, copy,
            nullptr);
        mCompositeImage->InvalidateBits();
    }
    // True when the present succeeded.
    return !platform::DeviceFailed(Present());
}

platform::HResult D3DInterface::Present() {
    AutoCrit lock(mDeviceLock);
    // -1 stands for failure while no device is ready.
    if (!mDeviceReady) return -1;
    Image* source = mSoftwareCursor ? mCompositeImage : mDrawBuffer;
    // The source is copied to the screen image: unscaled at mDestRect's corner, or scaled about
    // mDestRect's centre by its size over the source size, e.g. 640x480 into 1440x1080 scales by
    // 2.25 both ways.
    if (mScreenImage->SetAsRenderTarget()) {
        // Borders outside mDestRect are cleared only when the frame is offset or scaled.
        if (mOffsetOrScaled) CheckResult("Clear", mDevice->Clear(0, nullptr, platform::kClearTarget, 0, 0.0f, 0));
        DrawState state;
        state.drawMode = 7;
        FRect src{float(mDrawBufferRect.x), float(mDrawBufferRect.y), float(mDrawBufferRect.w),
                  float(mDrawBufferRect.h)};
        if (source->CheckTextures()) {
            if (!mScaled) {
                Blt(source, src, float(mDestRect.x), float(mDestRect.y), gColorWhite, state, nullptr);
            } else {
                Matrix4 scale;
                scale.Scale(float(mDestRect.w) / src.w, float(mDestRect.h) / src.h, 1.0f);
                BltMatrix(source, scale, src, float(mDestRect.x) + float(mDestRect.w) / 2,
                          float(mDestRect.y) + float(mDestRect.h) / 2, gColorWhite, state, nullptr, true);
            }
        }
        // The cursor position used is recorded as drawn; a picture is placed by its hot spot, a
        // widget at the position itself, both blended in mode 0 over the frame.
        if (mSoftwareCursor) {
            mCursorDrawnX = mCursorX.load(std::memory_order_relaxed);
            mCursorDrawnY = mCursorY.load(std::memory_order_relaxed);
            state.drawMode = 0;
            if (mCursorImage) {
                if (mCursorImage->CheckTextures())
                    Blt(mCursorImage, FRect{0, 0, float(mCursorImage->mWidth), float(mCursorImage->mHeight)},
                        float(mCursorDrawnX - mCursorHotSpot.x), float(mCursorDrawnY - mCursorHotSpot.y), gColorWhite,
                        state, nullptr);
            } else if (mCursorWidget) {
                mCursorWidget->DrawCursor(*mScreenImage, mCursorDrawnX, mCursorDrawnY);
            }
        }
        mScreenImage->InvalidateBits();
    }
    // The scene is closed before presenting, even when the screen image could not become the
    // target.
    EndScene();
    return mDevice->Present();
}

void D3DInterface::SetCursorImage(Image* image, bool* softwareCursor) {
    AutoCrit lock(mDeviceLock);
    // The same image again only reports the current mode.
    if (image == mCursorImage) {
        if (softwareCursor) *softwareCursor = mSoftwareCursor;
        return;
    }
    mCursorImage = image;
    // Null drops the picture and turns the software flag off; the value reported is the mode
    // before that.
    if (!image) {
        if (softwareCursor) *softwareCursor = mSoftwareCursor;
        mSoftwareCursor = false;
        return;
    }
    // A picture replaces any cursor widget. A hot spot known to the host makes a hardware cursor;
    // otherwise the picture is drawn in software centred on the pointer, e.g. a 32x32 picture gets
    // hot spot 16,16.
    mCursorWidget = nullptr;
    Point hotSpot;
    if (mHost->FindCursorHotSpot(image->mName, &hotSpot)) {
        mSoftwareCursor = false;
        mCursorHotSpot = hotSpot;
    } else {
        mSoftwareCursor = true;
        mCursorHotSpot = Point{image->mWidth / 2, image->mHeight / 2};
    }
    if (softwareCursor) *softwareCursor = mSoftwareCursor;
    // A hardware cursor goes to the host; a software cursor needs a new present to show.
    if (!mSoftwareCursor) mHost->SetHardwareCursor(image, mCursorHotSpot);
    else Redraw();
}

void D3DInterface::SetSoftwareCursor(CursorWidget* widget) {
    AutoCrit lock(mDeviceLock);
    mCursorWidget = widget;
    // A widget becomes the cursor and is hidden from normal drawing; null turns the software
    // cursor off but leaves mCursorImage as it was.
    mSoftwareCursor = widget != nullptr;
    if (widget) {
        widget->SetVisible(false);
        mCursorImage = nullptr;
    }
    Redraw();
}

// Returns a new image holding a copy of the draw buffer, so neither the software cursor nor the
// borders are in it; when the copy cannot run the image comes back created but unfilled.
Image* D3DInterface::CaptureScreenImage() {
    AutoCrit lock(mDeviceLock);
    // Without a device or draw buffer there is nothing to copy and null is returned.
    if (!mDeviceReady || !mDrawBuffer) return nullptr;
    auto* capture = new Image(this, false);
    capture->Create(mDrawBufferRect.w, mDrawBufferRect.h);
    if (mDrawBuffer->CheckTextures() && capture->SetAsRenderTarget()) {
        DrawState copy;
        copy.drawMode = 7;
        Blt(mDrawBuffer, FRect{0, 0, float(mDrawBufferRect.w), float(mDrawBufferRect.h)}, 0, 0, gColorWhite, copy,
            nullptr);
        capture->InvalidateBits();
    }
    return capture;
}

// ---- Registries and device loss --------------------------------------------------------------

void D3DInterface::TrackResourceA(Image* image) {
    // Images register under the image-set lock only.
    AutoCrit lock(mImageSetLock);
    mTrackedImages.insert(image);
}

// An image going away first stops being the render target (its scene closed first) or the cursor
// picture under the device lock, then leaves the tracked set under the image-set lock.
void D3DInterface::UntrackImage(Image* image) {
    {
        AutoCrit lock(mDeviceLock);
        if (mCurrentRenderTarget == image) {
            EndScene();
            mCurrentRenderTarget = nullptr;
        }
        if (mCursorImage == image) mCursorImage = nullptr;
    }
    AutoCrit lock(mImageSetLock);
    mTrackedImages.erase(image);
}

void D3DInterface::TrackResourceB(DeviceResource* font) {
    // Fonts and shader programs are kept under the device lock, not the image-set lock.
    AutoCrit lock(mDeviceLock);
    mTrackedFonts.insert(font);
}

void D3DInterface::UntrackFont(DeviceResource* font) {
    AutoCrit lock(mDeviceLock);
    mTrackedFonts.erase(font);
}

void D3DInterface::AddShaderProgram(DeviceResource* program) {
    AutoCrit lock(mDeviceLock);
    mShaderPrograms.insert(program);
}

void D3DInterface::RemoveShaderProgram(DeviceResource* program) {
    AutoCrit lock(mDeviceLock);
    mShaderPrograms.erase(program);
}

// Releases the device objects of tracked images, fonts and programs, then the device itself; all
// of them stay registered. The three built-in images are skipped here because ReleaseDeviceObjects
// deletes them.
void D3DInterface::ReleaseAll() {
    AutoCrit deviceLock(mDeviceLock);
    AutoCrit imageLock(mImageSetLock);
    mDeviceReady = false;
    EndScene();
    mCurrentRenderTarget = nullptr;
    for (Image* image : mTrackedImages)
        if (image != mScreenImage && image != mDrawBuffer && image != mCompositeImage) image->ReleaseDeviceObjects();
    for (DeviceResource* font : mTrackedFonts) font->ReleaseDeviceObjects();
    // The binder is cleared before the programs release their device objects.
    if (mShaderBinder) mShaderBinder(nullptr);
    for (DeviceResource* program : mShaderPrograms) program->ReleaseDeviceObjects();
    ReleaseDeviceObjects();
}

void D3DInterface::ReleaseDeviceObjects() {
    // The lock is taken again while callers such as ReleaseAll already hold it.
    AutoCrit lock(mDeviceLock);
    EndScene();
    TextureData::ReleaseDynamicBuffers();
    Graphics::ReleaseScratchImages();
    mDeviceReady = false;
    // The three built-in images are deleted, not only released; CreateDevice makes them again.
    for (Image** image : {&mDrawBuffer, &mCompositeImage, &mScreenImage}) {
        delete *image;
        *image = nullptr;
    }
    mCurrentRenderTarget = nullptr;
    mDevice.reset();
    mD3D.reset();
    // The flag is left set after a release, and CreateDevice does not clear it.
    mSoftwareCursor = true;
}

platform::HResult D3DInterface::CreateRenderTargetSurface(int width, int height, platform::DeviceFormat format,
                                                          std::shared_ptr<platform::DeviceSurface>* out) {
    // Without a device the call reports not found; negative sizes become 0.
    if (!mDevice) return platform::kDeviceErrNotFound;
    return mDevice->CreateRenderTarget(uint32_t(std::max(width, 0)), uint32_t(std::max(height, 0)), format, out);
}

// ---- Front ends ------------------------------------------------------------------------------

bool D3DInterface::CheckResult(const char* callName, platform::HResult result) {
    // Returns true on failure; each failure overwrites the runtime-error setting with the call
    // name and error text, e.g. "BeginScene: " followed by the error string.
    if (!platform::DeviceFailed(result)) return false;
    if (mHost)
        mHost->WriteSettingString(kRuntimeErrorValue,
                                  std::string(callName) + ": " + GetDirectXErrorString(uint32_t(result)));
    return true;
}

void D3DInterface::ResetScissor() {
    mScissorOn = false;
    // Leaves mScissorOn false even without a device, so the next clip is sent again.
    if (mDevice) CheckResult("Set Scissor Test", mDevice->SetRenderState(platform::RenderState::ScissorTestEnable, 0));
}

// Opens a scene on the current render target once and returns whether drawing may go ahead.
bool D3DInterface::BeginSceneIfNeeded() {
    if (!mDevice) return false;
    // While minimised, drawing into the draw buffer is dropped; other targets still draw.
    if (mHost->IsMinimized() && mCurrentRenderTarget && mCurrentRenderTarget == mDrawBuffer) return false;
    if (!mSceneOpen) {
        // A scene needs a target with a surface; when SetRenderTarget fails no scene is opened and
        // the draw is dropped.
        if (!mCurrentRenderTarget) return false;
        std::shared_ptr<platform::DeviceSurface> surface = mCurrentRenderTarget->GetSurface();
        if (!surface || CheckResult("SetRenderTarget", mDevice->SetRenderTarget(0, surface))) return false;
        // A target change resets the device's viewport and scissor: bring both back in line.
        platform::DeviceViewport vp{0, 0, uint32_t(mCurrentRenderTarget->mWidth),
                                    uint32_t(mCurrentRenderTarget->mHeight)};
        CheckResult("SetViewport", mDevice->SetViewport(vp));
        ResetScissor();
        if (CheckResult("BeginScene", mDevice->BeginScene())) return false;
        mSceneOpen = true;
    }
    return true;
}

void D3DInterface::EndScene() {
    // Repeated calls do nothing until a scene opens again; the target is set only when a scene
    // opens, so a change of target has to close the scene first.
    if (!mSceneOpen) return;
    if (mDevice) mDevice->EndScene();
    mSceneOpen = false;
}

void D3DInterface::SetupDrawMode(Image* source, const DrawState& state) {
    // Modes: 1 additive, 5 subtracts the source from the target, 6 straight alpha with separate
    // alpha blending, 7 no blending, any other premultiplied over. A source not stored
    // premultiplied turns mode 0 into 6.
    int effective = state.drawMode;
    if (source && !source->mPremultiplyOnStore && state.drawMode == 0) effective = 6;
    // The device is left alone only when mode, cull, shader and transform all match the cache and
    // the mode was not remapped.
    bool sameTransform = mCachedTransformSet == state.transformSet &&
                         (!state.transformSet || mCachedTransform.Equals(state.transform));
    if (mCachedDrawMode == state.drawMode && mCachedCull == state.cull && mCachedShader == state.shader &&
        sameTransform && effective == state.drawMode)
        return;
    if (!sameTransform) {
        float m[16];
        // A state without a transform means identity.
        Transposed(state.transformSet ? state.transform : Matrix4(), m);
        CheckResult("SetTransform", mDevice->SetTransform(platform::TransformKind::View, m));
    }
    mCachedCull = state.cull;
    mCachedShader = state.shader;
    mCachedTransformSet = state.transformSet;
    mCachedTransform = state.transform;
    // The cache keeps the remapped mode, not the requested one.
    mCachedDrawMode = effective;

    platform::SoftwareDevice* dev = mDevice.get();
    // Every mode starts from add blending with alpha blending on and separate alpha off, then
    // changes what it needs.
    dev->SetRenderState(platform::RenderState::AlphaBlendEnable, 1);
    dev->SetRenderState(platform::RenderState::SeparateAlphaBlendEnable, 0);
    dev->SetRenderState(platform::RenderState::BlendOp, platform::kBlendOpAdd);
    dev->SetRenderState(platform::RenderState::CullMode, state.cull ? platform::kCullCW : platform::kCullNone);
    switch (effective) {
        case 1:
            dev->SetRenderState(platform::RenderState::SrcBlend, platform::kBlendOne);
            dev->SetRenderState(platform::RenderState::DestBlend, platform::kBlendOne);
            break;
        case 5:
            dev->SetRenderState(platform::RenderState::BlendOp, platform::kBlendOpRevSubtract);
            dev->SetRenderState(platform::RenderState::SrcBlend, platform::kBlendOne);
            dev->SetRenderState(platform::RenderState::DestBlend, platform::kBlendOne);
            break;
        case 6:
            dev->SetRenderState(platform::RenderState::SeparateAlphaBlendEnable, 1);
            dev->SetRenderState(platform::RenderState::BlendOpAlpha, platform::kBlendOpAdd);
            dev->SetRenderState(platform::RenderState::SrcBlend, platform::kBlendSrcAlpha);
            dev->SetRenderState(platform::RenderState::SrcBlendAlpha, platform::kBlendOne);
            dev->SetRenderState(platform::RenderState::DestBlend, platform::kBlendInvSrcAlpha);
            dev->SetRenderState(platform::RenderState::DestBlendAlpha, platform::kBlendInvSrcAlpha);
            break;
        case 7:
            dev->SetRenderState(platform::RenderState::AlphaBlendEnable, 0);
            break;
        default:
            // Mode 0, and the shader modes 2-4: their effect comes from the shader kernel, the
            // blending is the normal premultiplied one.
            dev->SetRenderState(platform::RenderState::SrcBlend, platform::kBlendOne);
            dev->SetRenderState(platform::RenderState::DestBlend, platform::kBlendInvSrcAlpha);
            break;
    }
    // The binder gets the state's shader only when shader version 2.0 was found.
    if (gDeviceLimits.shadersSupported && mShaderBinder) mShaderBinder(state.shader);
}

void D3DInterface::SetClipRect(const FRect* rect) {
    // A clip equal to the whole target counts as none.
    if (rect && mCurrentRenderTarget &&
        *rect == FRect{0, 0, float(mCurrentRenderTarget->mWidth), float(mCurrentRenderTarget->mHeight)})
        rect = nullptr;
    // Scissor state is sent only on a change: no clip while off, or the same rectangle again,
    // costs nothing.
    if (!mScissorOn && !rect) return;
    if (mScissorOn && rect && *rect == mScissorRect) return;
    mScissorOn = rect != nullptr;
    CheckResult("Set Scissor Test",
                mDevice->SetRenderState(platform::RenderState::ScissorTestEnable, mScissorOn ? 1 : 0));
    if (mScissorOn) {
        mScissorRect = *rect;
        // Edges are truncated to integers; a negative width or height collapses to an empty
        // rectangle, e.g. x 10.7 and width -3 give left 10 and right 7, raised to 10.
        platform::DeviceRect r{int32_t(rect->x), int32_t(rect->y), int32_t(rect->x + rect->w),
                               int32_t(rect->y + rect->h)};
        r.right = std::max(r.right, r.left);
        r.bottom = std::max(r.bottom, r.top);
        CheckResult("SetScissorRect", mDevice->SetScissorRect(r));
    }
}

void D3DInterface::DrawLine(const float* points, int pointCount, const Color& color, const DrawState& state,
                            const FRect* clip) {
    // A strip needs two points for its first segment.
    if (!points || pointCount < 2) return;
    if (!BeginSceneIfNeeded()) return;
    SetupDrawMode(nullptr, state);
    SetClipRect(clip);
    uint32_t c = color.ToInt();
    // The vertex array is kept between calls and grows to the largest count seen.
    if (mLineVerts.size() < size_t(pointCount)) mLineVerts.resize(size_t(pointCount));
    for (int i = 0; i < pointCount; ++i)
        mLineVerts[size_t(i)] = platform::Vertex{points[2 * i], points[2 * i + 1], 0, c, 0, 0};
    // Untextured draws unbind stage 0 first.
    CheckResult("SetTexture NULL", mDevice->SetTexture(0, nullptr));
    CheckResult("DrawPrimitive (Line)",
                mDevice->DrawPrimitiveUP(platform::PrimitiveType::LineStrip, uint32_t(pointCount - 1),
                                         mLineVerts.data(), sizeof(platform::Vertex)));
}

void D3DInterface::FillRect(const Rect& rect, const Color& color, const DrawState& state, const FRect* clip) {
    if (!BeginSceneIfNeeded()) return;
    SetupDrawMode(nullptr, state);
    SetClipRect(clip);
    uint32_t c = color.ToInt();
    // Edges are moved half a pixel up and left, e.g. rect {0,0,2,2} spans -0.5..1.5; the four
    // corners are in triangle-strip order.
    float x = float(rect.x) - 0.5f, y = float(rect.y) - 0.5f, w = float(rect.w), h = float(rect.h);
    platform::Vertex quad[4] = {
        {x, y, 0, c, 0, 0}, {x, y + h, 0, c, 0, 0}, {x + w, y, 0, c, 0, 0}, {x + w, y + h, 0, c, 0, 0}};
    CheckResult("SetTexture NULL", mDevice->SetTexture(0, nullptr));
    CheckResult("DrawPrimitive (Rect)",
                mDevice->DrawPrimitiveUP(platform::PrimitiveType::TriangleStrip, 2, quad, sizeof(platform::Vertex)));
}

void D3DInterface::FillPoly(const Point* points, int count, int offsetX, int offsetY, const Color& color,
                            const DrawState& state, const FRect* clip) {
    // A fan over count points gives count - 2 triangles, so fewer than 3 points draw nothing; the
    // fan covers the polygon only when every vertex is visible from the first one, as in a convex
    // polygon.
    if (!points || count < 3) return;
    if (!BeginSceneIfNeeded()) return;
    SetupDrawMode(nullptr, state);
    SetClipRect(clip);
    uint32_t c = color.ToInt();
    std::vector<platform::Vertex> verts(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        verts[size_t(i)] = platform::Vertex{float(points[i].x + offsetX), float(points[i].y + offsetY), 0, c, 0, 0};
    CheckResult("SetTexture NULL", mDevice->SetTexture(0, nullptr));
    CheckResult("DrawPrimitive (FillPoly)",
                mDevice->DrawPrimitiveUP(platform::PrimitiveType::TriangleFan, uint32_t(count - 2), verts.data(),
                                         sizeof(platform::Vertex)));
}

void D3DInterface::ClearRect(const Rect& rect) {
    if (!BeginSceneIfNeeded()) return;
    // Width and height become right and bottom edges; no draw state or clip is set for a clear.
    platform::DeviceRect r{rect.x, rect.y, rect.x + rect.w, rect.y + rect.h};
    CheckResult("Clear Rect", mDevice->Clear(1, &r, platform::kClearTarget, 0, 0.0f, 0));
}

void D3DInterface::Blt(Image* source, const FRect& srcRect, float x, float y, const Color& color,
                       const DrawState& state, const FRect* clip) {
    // Each textured draw returns quietly when the image has no texture data or no scene can be
    // opened; the texture data builds the geometry.
    if (!source || !source->mTextureData || !BeginSceneIfNeeded()) return;
    SetupDrawMode(source, state);
    SetClipRect(clip);
    source->mTextureData->Blt(*this, srcRect, x, y, color);
}

void D3DInterface::BltMatrix(Image* source, const Matrix4& matrix, const FRect& srcRect, float x, float y,
                             const Color& color, const DrawState& state, const FRect* clip, bool centred) {
    if (!source || !source->mTextureData || !BeginSceneIfNeeded()) return;
    SetupDrawMode(source, state);
    SetClipRect(clip);
    source->mTextureData->BltMatrix(*this, matrix, srcRect, x, y, color, centred);
}

void D3DInterface::BltMasked(Image* source, const FRect& srcRect, float x, float y, Image* mask,
                             const FRect& maskRect, const Color& color, const DrawState& state, const FRect* clip) {
    // Without a mask this is a plain single-texture draw.
    if (!mask) return Blt(source, srcRect, x, y, color, state, clip);
    // Both images need texture data; the draw state follows the source, not the mask.
    if (!source || !source->mTextureData || !mask->mTextureData || !BeginSceneIfNeeded()) return;
    SetupDrawMode(source, state);
    SetClipRect(clip);
    source->mTextureData->BltMasked(*this, srcRect, x, y, *mask->mTextureData, maskRect, color);
}

void D3DInterface::BltBatch(Image* source, const std::vector<QueuedQuad>& quads, const DrawState& state,
                            const FRect* clip) {
    if (!source || !source->mTextureData || !BeginSceneIfNeeded()) return;
    SetupDrawMode(source, state);
    SetClipRect(clip);
    source->mTextureData->BltTransformed(*this, quads);
}

void D3DInterface::BltBatchMasked(Image* source, Image* mask, const std::vector<QueuedQuad>& quads,
                                  const DrawState& state, const FRect* clip) {
    if (!mask) return BltBatch(source, quads, state, clip);
    // The batched masked draw takes only a mask held in a single texture piece; a mask in several
    // pieces draws nothing.
    if (!source || !source->mTextureData || !mask->mTextureData ||
        mask->mTextureData->mPieces.size() != 1 || !BeginSceneIfNeeded())
        return;
    SetupDrawMode(source, state);
    SetClipRect(clip);
    source->mTextureData->BltBatchMasked(*this, quads, *mask->mTextureData);
}

void D3DInterface::BltTriangles(Image* source, const TriVertex (*triangles)[3], int count, const Color& color,
                                float x, float y, const DrawState& state) {
    if (!source || !source->mTextureData || !triangles || !BeginSceneIfNeeded()) return;
    SetupDrawMode(source, state);
    // Triangle draws never clip: any scissor is turned off.
    SetClipRect(nullptr);
    source->mTextureData->BltTriangles(*this, triangles, count, color, x, y);
}

void D3DInterface::BltTessellated(Image* source, const Matrix4& matrix, const FRect& srcRect, int columns, int rows,
                                  float x, float y, const Color& color, const DrawState& state, const FRect* clip) {
    if (!source || !source->mTextureData || !BeginSceneIfNeeded()) return;
    SetupDrawMode(source, state);
    SetClipRect(clip);
    source->mTextureData->BltTessellated(*this, matrix, srcRect, columns, rows, x, y, color);
}

// Copies each texture piece back into the image's pixels. It refuses a render-target-not-created
// image, a render target with a surface, one whose change count differs from its textures', one
// without pixels, and one with cel streams.
bool D3DInterface::RecoverBits(Image* image) {
    TextureData* grid = image ? image->mTextureData.get() : nullptr;
    if (!grid || image->mRenderTargetNotCreated || (image->IsRenderTargetImage() && image->mSurface) ||
        grid->mChangeCount != image->mChangeCount || !image->HasBits() || !image->mCelStreams.empty())
        return false;
    for (int row = 0; row < grid->mRows; ++row)
        for (int col = 0; col < grid->mColumns; ++col) {
            // Pieces lie in row-major order at column * pieceWidth, row * pieceHeight; edge pieces
            // are cut to the image, e.g. a 300-pixel-wide image in 256-wide pieces leaves the
            // second column 300 - 256 = 44 pixels.
            TextureData::Piece& piece = grid->mPieces[size_t(row * grid->mColumns + col)];
            if (!piece.texture) continue;
            platform::LockedRect locked;
            // A piece that cannot be locked is skipped with its pixels left as they were, and the
            // call still returns true.
            if (CheckResult("RecoverBits::LockRect",
                            piece.texture->LockRect(0, &locked, nullptr, platform::kLockReadOnly)))
                continue;
            int x0 = col * grid->mPieceWidth, y0 = row * grid->mPieceHeight;
            int w = std::min(piece.width, image->mWidth - x0), h = std::min(piece.height, image->mHeight - y0);
            // Rows are read at the lock's pitch, which may exceed w * 4 bytes, and written mWidth
            // pixels apart in the image.
            for (int y = 0; y < h && w > 0; ++y)
                std::copy_n(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.bits) +
                                                              size_t(y) * size_t(locked.pitch)),
                            w, image->mBits.data() + size_t(y0 + y) * image->mWidth + x0);
            CheckResult("RecoverBits::UnlockRect", piece.texture->UnlockRect(0));
        }
    return true;
}
