#pragma once
// The software graphics device: the slice of a Direct3D 9 device that the game draws with,
// computed on the CPU with integer and fixed-point arithmetic, so every frame is the same on
// every machine.
//
// Rasterisation follows the hardware rules the game's geometry is written for: pixel centres on
// integer coordinates, texel centres at (i + 0.5) / size, the top-left fill rule, bilinear
// clamped sampling with 8-bit weights. Positions are render-target pixels transformed by the
// world and view matrices (row-vector layout, translation in elements 12 and 13).
#include "platform/DeviceTexture.h"
#include "platform/DeviceTypes.h"
#include "platform/PixelKernel.h"
#include "platform/SoftwareAdapter.h"
#include "platform/SpanBlend.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// Calls a test can make fail (SoftwareDevice::FailNext).
enum class DeviceCall {
    CreateTexture,
    CreateRenderTarget,
    CreateOffscreenPlainSurface,
    SetRenderTarget,
    SetViewport,
    SetScissorRect,
    SetRenderState,
    SetTexture,
    BeginScene,
    Clear,
    ColorFill,
    StretchRect,
    GetRenderTargetData,
    UpdateSurface,
    DrawPrimitive,
    DrawIndexedPrimitive,
    GetBackBuffer,
    Present,
    Count
};

struct DeviceStats {
    uint64_t renderStateChanges = 0;  // SetRenderState calls that changed a value
    uint64_t drawCalls = 0;
    uint64_t primitives = 0;
    uint64_t presents = 0;
};

class SoftwareDevice {
public:
    SoftwareDevice(const DeviceCaps& caps, const PresentParameters& params);

    // Resources.
    HResult CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, DeviceFormat format,
                          MemoryPool pool, std::shared_ptr<DeviceTexture>* out);
    HResult CreateRenderTarget(uint32_t width, uint32_t height, DeviceFormat format,
                               std::shared_ptr<DeviceSurface>* out);
    HResult CreateOffscreenPlainSurface(uint32_t width, uint32_t height, DeviceFormat format, MemoryPool pool,
                                        std::shared_ptr<DeviceSurface>* out);
    HResult GetBackBuffer(std::shared_ptr<DeviceSurface>* out);

    // Copies between surfaces.
    HResult StretchRect(DeviceSurface* src, const DeviceRect* srcRect, DeviceSurface* dst, const DeviceRect* dstRect,
                        TextureFilter filter);
    HResult ColorFill(DeviceSurface* surface, const DeviceRect* rect, uint32_t color);
    HResult GetRenderTargetData(DeviceSurface* renderTarget, DeviceSurface* systemMem);
    HResult UpdateSurface(DeviceSurface* src, const DeviceRect* srcRect, DeviceSurface* dst, int32_t dstX,
                          int32_t dstY);

    // State. Setting a render target resets the viewport and the scissor rectangle to it.
    HResult SetRenderTarget(uint32_t index, const std::shared_ptr<DeviceSurface>& surface);
    HResult SetViewport(const DeviceViewport& viewport);
    DeviceViewport GetViewport() const { return mViewport; }
    HResult SetScissorRect(const DeviceRect& rect);
    DeviceRect GetScissorRect() const { return mScissor; }
    HResult SetRenderState(RenderState state, uint32_t value);
    uint32_t GetRenderState(RenderState state) const { return mRenderStates[size_t(state)]; }
    HResult SetTextureStageState(uint32_t stage, StageState state, uint32_t value);
    HResult SetSamplerState(uint32_t stage, SamplerState state, uint32_t value);
    HResult SetTexture(uint32_t stage, const std::shared_ptr<DeviceTexture>& texture);
    HResult SetFVF(uint32_t fvf);
    uint32_t GetFVF() const { return mFvf; }
    HResult SetTransform(TransformKind kind, const float matrix[16]);
    // Shader stand-ins (null: none). A pixel kernel takes over the blending of every draw.
    HResult SetPixelShader(const PixelKernel* kernel);
    HResult SetVertexShader(const VertexProgram* program);
    const PixelKernel* GetPixelShader() const { return mPixelShader; }
    const VertexProgram* GetVertexShader() const { return mVertexShader; }

    // Drawing.
    HResult BeginScene();
    HResult EndScene();
    HResult Clear(uint32_t rectCount, const DeviceRect* rects, uint32_t flags, uint32_t color, float z,
                  uint32_t stencil);
    HResult DrawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* vertices, uint32_t stride);
    HResult DrawIndexedPrimitiveUP(PrimitiveType type, uint32_t minIndex, uint32_t vertexCount,
                                   uint32_t primitiveCount, const uint16_t* indices, const void* vertices,
                                   uint32_t stride);
    HResult Present();

    // Test hooks.
    void MakeLost() { mLost = true; }
    void FailNext(DeviceCall call, HResult result, int times = 1);
    const DeviceStats& Stats() const { return mStats; }
    const DeviceCaps& Caps() const { return mCaps; }
    // Draws every span pixel by pixel, as the reference the fast span paths are checked against.
    void UseGeneralSpansOnly(bool on) { mGeneralSpansOnly = on; }

    // One vertex after transformation: fixed-point position (1/256 pixel) and attributes.
    struct RasterVertex {
        int32_t x, y;
        uint32_t color;
        double s0, t0, s1, t1;  // texel units of the bound textures
    };

private:
    struct Clip {
        int32_t left, top, right, bottom;  // pixels, right and bottom exclusive
    };

    HResult Injected(DeviceCall call);
    bool ReadVertex(const uint8_t* data, RasterVertex* out) const;
    HResult PrepareDraw(PrimitiveType type, uint32_t primitiveCount, uint32_t stride, uint32_t vertexCount);
    void UpdateDrawState();
    bool DrawClip(Clip* out) const;
    void DrawTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, bool cullable);
    void DrawRectangle(const RasterVertex& tl, const RasterVertex& bl, const RasterVertex& tr,
                       const RasterVertex& br);
    void DrawLine(const RasterVertex& a, const RasterVertex& b);
    bool IsAxisRect(const RasterVertex& tl, const RasterVertex& bl, const RasterVertex& tr,
                    const RasterVertex& br) const;

    struct Gradients;
    void ShadeSpan(const Gradients& g, int32_t y, int32_t x0, int32_t x1);
    void WriteSpan(uint32_t* dst, const uint32_t* src, int count);

    DeviceCaps mCaps;
    PresentParameters mParams;
    std::shared_ptr<DeviceSurface> mBackBuffer;
    std::shared_ptr<DeviceSurface> mRenderTarget;
    DeviceViewport mViewport;
    DeviceRect mScissor;
    std::array<uint32_t, size_t(RenderState::Count)> mRenderStates{};
    std::array<std::array<uint32_t, size_t(StageState::Count)>, 2> mStageStates{};
    std::array<std::array<uint32_t, size_t(SamplerState::Count)>, 2> mSamplerStates{};
    std::array<std::shared_ptr<DeviceTexture>, 2> mTextures;
    uint32_t mFvf = kFvfStandard;
    float mWorld[16];
    float mView[16];
    float mCombined[16];
    bool mSceneOpen = false;
    bool mLost = false;
    std::array<std::pair<HResult, int>, size_t(DeviceCall::Count)> mFailures{};
    DeviceStats mStats;

    // Per-draw derived state.
    BlendParams mBlend;
    const DeviceSurface* mSampled[2] = {nullptr, nullptr};
    bool mCullClockwise = false, mCullCounter = false;
    std::vector<uint32_t> mSpan;
    std::vector<uint64_t> mColumns;  // vertically blended texture columns of an axis-aligned span
    bool mGeneralSpansOnly = false;
    std::vector<RasterVertex> mVerts;
    const PixelKernel* mPixelShader = nullptr;
    const VertexProgram* mVertexShader = nullptr;
};

}  // namespace platform
