#pragma once
// Values shared by the software graphics device and its users: result codes, formats, render
// states and vertex layouts. The numbers of the result codes are the ones the game checks and
// names (GetDirectXErrorString); the rest are our own.
#include <cstdint>

namespace platform {

using HResult = int32_t;

constexpr HResult kDeviceOk = 0;
constexpr HResult kDeviceErrNotFound = int32_t(0x88760866u);
constexpr HResult kDeviceErrDeviceLost = int32_t(0x88760868u);
constexpr HResult kDeviceErrNotAvailable = int32_t(0x8876086Au);
constexpr HResult kDeviceErrInvalidCall = int32_t(0x8876086Cu);

inline bool DeviceFailed(HResult hr) { return hr < 0; }

enum class DeviceFormat : uint32_t {
    Unknown = 0,
    A8R8G8B8 = 21,
    X8R8G8B8 = 22,
    R5G6B5 = 23,
    A4R4G4B4 = 26,
};

enum class ResourceType { Surface, Texture };
enum class MemoryPool { Default, Managed, SystemMem };

constexpr uint32_t kUsageRenderTarget = 1;
constexpr uint32_t kLockDiscard = 0x2000;
constexpr uint32_t kLockReadOnly = 0x10;
constexpr uint32_t kClearTarget = 1;

// Same layout as a Windows RECT: right and bottom are exclusive.
struct DeviceRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct DeviceViewport {
    uint32_t x = 0, y = 0, width = 0, height = 0;
};

struct LockedRect {
    int32_t pitch = 0;  // bytes per row
    void* bits = nullptr;
};

struct DisplayMode {
    uint32_t width = 0, height = 0, refreshRate = 0;
    DeviceFormat format = DeviceFormat::X8R8G8B8;
};

constexpr uint32_t kTextureCapsPow2 = 0x2;
constexpr uint32_t kTextureCapsNonPow2Conditional = 0x100;
constexpr uint32_t kDevCapsHwTransformAndLight = 0x10000;

inline constexpr uint32_t ShaderVersion(uint32_t major, uint32_t minor) { return (major << 8) | minor; }

struct DeviceCaps {
    uint32_t devCaps = kDevCapsHwTransformAndLight;
    uint32_t textureCaps = 0;
    uint32_t maxTextureWidth = 4096;
    uint32_t maxTextureHeight = 4096;
    uint32_t maxTextureAspectRatio = 0;  // 0: no limit
    uint32_t maxTextureBlendStages = 8;
    uint32_t pixelShaderVersion = ShaderVersion(2, 0);
    uint32_t vertexShaderVersion = ShaderVersion(2, 0);
};

enum class RenderState {
    AlphaBlendEnable,
    SeparateAlphaBlendEnable,
    BlendOp,
    BlendOpAlpha,
    SrcBlend,
    DestBlend,
    SrcBlendAlpha,
    DestBlendAlpha,
    CullMode,
    ScissorTestEnable,
    AntialiasedLineEnable,
    DitherEnable,
    SpecularEnable,
    ZEnable,
    ZWriteEnable,
    Lighting,
    Count
};

enum BlendFactor : uint32_t { kBlendZero = 1, kBlendOne = 2, kBlendSrcAlpha = 5, kBlendInvSrcAlpha = 6 };
enum BlendOperation : uint32_t { kBlendOpAdd = 1, kBlendOpSubtract = 2, kBlendOpRevSubtract = 3 };
enum CullMode : uint32_t { kCullNone = 1, kCullCW = 2, kCullCCW = 3 };

enum class StageState { ColorOp, ColorArg1, ColorArg2, AlphaOp, AlphaArg1, AlphaArg2, Count };
enum TextureOp : uint32_t { kTopDisable = 1, kTopSelectArg1 = 2, kTopModulate = 4 };
enum TextureArg : uint32_t { kTaDiffuse = 0, kTaCurrent = 1, kTaTexture = 2 };

enum class SamplerState { MagFilter, MinFilter, MipFilter, AddressU, AddressV, Count };
enum TextureFilter : uint32_t { kFilterNone = 0, kFilterPoint = 1, kFilterLinear = 2 };
enum TextureAddress : uint32_t { kAddressClamp = 3 };

enum class TransformKind { World, View };

enum class PrimitiveType { LineStrip = 3, TriangleList = 4, TriangleStrip = 5, TriangleFan = 6 };

// Vertex layout flags. Positions are render-target pixels with pixel centres on integer
// coordinates; the projection that maps them so on real hardware is built into the device.
constexpr uint32_t kFvfXyz = 0x002;
constexpr uint32_t kFvfNormal = 0x010;
constexpr uint32_t kFvfDiffuse = 0x040;
constexpr uint32_t kFvfTex1 = 0x100;
constexpr uint32_t kFvfTex2 = 0x200;

constexpr uint32_t kFvfStandard = kFvfXyz | kFvfDiffuse | kFvfTex1;
constexpr uint32_t kFvfTwoTextures = kFvfXyz | kFvfDiffuse | kFvfTex2;
constexpr uint32_t kFvfMesh = kFvfXyz | kFvfNormal | kFvfDiffuse | kFvfTex1;

// The three vertex records the game draws with (24, 32 and 36 bytes).
struct Vertex {
    float x, y, z;
    uint32_t color;
    float u, v;
};
struct Vertex2 {
    float x, y, z;
    uint32_t color;
    float u, v;
    float u2, v2;
};
struct MeshVertex {
    float x, y, z;
    float nx, ny, nz;
    uint32_t color;
    float u, v;
};
static_assert(sizeof(Vertex) == 24 && sizeof(Vertex2) == 32 && sizeof(MeshVertex) == 36);

}  // namespace platform
