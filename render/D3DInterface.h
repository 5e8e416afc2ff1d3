#pragma once
// The device of the process: start-up (adapter, formats, full-screen mode, caps), the screen
// images, presenting with letterbox or pillarbox bars, the software cursor, the registries of
// everything that holds device objects, device loss by release-and-recreate, the draw-state
// cache and the drawing front ends every pixel goes through.
#include "platform/DeviceTypes.h"
#include "platform/SoftwareAdapter.h"
#include "platform/SoftwareDevice.h"
#include "render/Color.h"
#include "render/DrawRecords.h"
#include "render/Rect.h"
#include "core/CritSect.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CursorWidget;
class DeviceHost;
class DeviceResource;
class Image;
class ShaderProgram;

namespace platform {
class Presenter;
}

enum DeviceResult {
    RESULT_OK = 0,
    RESULT_FAIL = 1,
    RESULT_DIRECTX_CREATE_FAIL = 2,
    RESULT_SURFACE_FAIL = 3,
    RESULT_EXCLUSIVE_FAIL = 4,
    RESULT_DISPCHANGE_FAIL = 5,
    RESULT_INVALID_COLORDEPTH = 6,
};

const char* DisplayResultName(int result);

class D3DInterface {
public:
    explicit D3DInterface(DeviceHost* host);
    // Deletes the shader programs still registered, then releases the device objects.
    virtual ~D3DInterface();
    D3DInterface(const D3DInterface&) = delete;
    D3DInterface& operator=(const D3DInterface&) = delete;

    // The adapter the next CreateDevice opens (the window layer fills in the real display).
    void SetAdapterConfig(const platform::AdapterConfig& config) { mAdapterConfig = config; }
    const platform::AdapterConfig& GetAdapterConfig() const { return mAdapterConfig; }

    // window: where frames go (null: headless, frames are dropped); its client size is the
    // requested size when windowed.
    int CreateDevice(platform::Presenter* window, bool windowed, bool stretchToFill);
    // Why the last CreateDevice failed, in words (the call and the device's error text); empty
    // after a success.
    const std::string& GetErrorText() const { return mErrorText; }
    void LogDisplayModes(bool stretchToFill);
    void ReleaseAll();
    void ReleaseDeviceObjects();
    bool Redraw();
    platform::HResult Present();

    // Called by the cursor-poll thread without the device lock.
    void SetCursorPos(int x, int y) {
        mCursorX.store(x, std::memory_order_relaxed);
        mCursorY.store(y, std::memory_order_relaxed);
    }
    void SetCursorImage(Image* image, bool* softwareCursor = nullptr);
    void SetSoftwareCursor(CursorWidget* widget);
    Image* CaptureScreenImage();

    void TrackResourceA(Image* image);
    void UntrackImage(Image* image);
    void TrackResourceB(DeviceResource* font);
    void UntrackFont(DeviceResource* font);
    void AddShaderProgram(DeviceResource* program);
    void RemoveShaderProgram(DeviceResource* program);
    // The shader layer installs how a program is bound (null: unbind).
    void SetShaderBinder(std::function<void(ShaderProgram*)> binder) { mShaderBinder = std::move(binder); }

    platform::SoftwareDevice* GetDisplayDevice() const { return mDevice.get(); }
    platform::HResult CreateRenderTargetSurface(int width, int height, platform::DeviceFormat format,
                                                std::shared_ptr<platform::DeviceSurface>* out);

    // Front ends (Part of every draw). The caller holds the device lock and has made the
    // target image the render target.
    bool BeginSceneIfNeeded();
    void EndScene();
    void SetupDrawMode(Image* source, const DrawState& state);
    void SetClipRect(const FRect* rect);
    bool CheckResult(const char* callName, platform::HResult result);

    void DrawLine(const float* points, int pointCount, const Color& color, const DrawState& state,
                  const FRect* clip);
    void FillRect(const Rect& rect, const Color& color, const DrawState& state, const FRect* clip);
    void FillPoly(const Point* points, int count, int offsetX, int offsetY, const Color& color,
                  const DrawState& state, const FRect* clip);
    void ClearRect(const Rect& rect);
    void Blt(Image* source, const FRect& srcRect, float x, float y, const Color& color, const DrawState& state,
             const FRect* clip);
    void BltMatrix(Image* source, const Matrix4& matrix, const FRect& srcRect, float x, float y, const Color& color,
                   const DrawState& state, const FRect* clip, bool centred);
    void BltMasked(Image* source, const FRect& srcRect, float x, float y, Image* mask, const FRect& maskRect,
                   const Color& color, const DrawState& state, const FRect* clip);
    void BltBatch(Image* source, const std::vector<QueuedQuad>& quads, const DrawState& state, const FRect* clip);
    void BltBatchMasked(Image* source, Image* mask, const std::vector<QueuedQuad>& quads, const DrawState& state,
                        const FRect* clip);
    void BltTriangles(Image* source, const TriVertex (*triangles)[3], int count, const Color& color, float x,
                      float y, const DrawState& state);
    void BltTessellated(Image* source, const Matrix4& matrix, const FRect& srcRect, int columns, int rows, float x,
                        float y, const Color& color, const DrawState& state, const FRect* clip);
    bool RecoverBits(Image* image);

    // Fields (read by images and texture grids under the device lock).
    DeviceHost* mHost;
    std::string mErrorText;
    CritSect mDeviceLock;
    CritSect mImageSetLock;
    platform::AdapterConfig mAdapterConfig;
    std::unique_ptr<platform::SoftwareAdapter> mD3D;
    uint32_t mAdapter = 0;
    std::shared_ptr<platform::SoftwareDevice> mDevice;
    platform::DeviceCaps mCaps;
    platform::DeviceFormat mDisplayFormat = platform::DeviceFormat::Unknown;
    platform::DeviceFormat mTextureFormat = platform::DeviceFormat::Unknown;
    Image* mScreenImage = nullptr;
    Image* mCompositeImage = nullptr;
    Image* mDrawBuffer = nullptr;
    Image* mCurrentRenderTarget = nullptr;
    int mRequestedWidth = 0, mRequestedHeight = 0, mRequestedAspectX = 0, mRequestedAspectY = 0;
    int mDesktopWidth = 0, mDesktopHeight = 0, mDesktopAspectX = 0, mDesktopAspectY = 0;
    int mDisplayWidth = 0, mDisplayHeight = 0, mDisplayAspectX = 0, mDisplayAspectY = 0;
    Rect mDrawBufferRect;
    Rect mDestRect;
    bool mScaled = false;
    bool mStretchToFill = false;
    bool mScissorOn = false;
    FRect mScissorRect;
    uint32_t mRefreshRate = 60;
    uint32_t mFrameTime = 16;
    bool mDeviceReady = false;
    platform::Presenter* mWindow = nullptr;
    bool mWindowed = false;
    std::set<Image*> mTrackedImages;
    std::set<DeviceResource*> mTrackedFonts;
    std::set<DeviceResource*> mShaderPrograms;
    int mDeviceGeneration = 0;
    bool mSceneOpen = false;
    bool mOffsetOrScaled = false;
    std::atomic<int> mCursorX{0}, mCursorY{0};
    int mCursorDrawnX = 0, mCursorDrawnY = 0;
    Image* mCursorImage = nullptr;
    CursorWidget* mCursorWidget = nullptr;
    bool mSoftwareCursor = false;
    Point mCursorHotSpot;
    // Draw-state cache.
    int mCachedDrawMode = -1;
    bool mCachedCull = false;
    ShaderProgram* mCachedShader = nullptr;
    bool mCachedTransformSet = true;
    Matrix4 mCachedTransform;

private:
    void ResetScissor();
    std::function<void(ShaderProgram*)> mShaderBinder;
    std::vector<platform::Vertex> mLineVerts;
};
