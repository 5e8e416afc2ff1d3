/*
 * Implements a device interface entirely in software on 32-bit surfaces: resource creation, copies
 * and fills, validated render, stage and sampler state, and triangle, rectangle and line drawing.
 * A draw goes through PrepareDraw, which checks the call and runs UpdateDrawState. Then ReadVertex
 * turns vertices into 24.8 fixed-point screen positions and texel coordinates, and DrawTriangle,
 * DrawRectangle or DrawLine cut the primitive into row spans for ShadeSpan. ShadeSpan samples and
 * modulates the spans and hands them to WriteSpan. Draws need BeginScene first, and Present needs
 * EndScene. FailNext makes chosen calls return an injected result for a set number of times.
 */
#include "platform/SoftwareDevice.h"

#include "platform/Presenter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// 2^20 pixels times 256 sub-pixel steps is 2^28. Vertex positions therefore fit in int32, and edge
// products such as dx * (256j - py) stay near 2^57, inside int64.
constexpr double kMaxCoordinate = 1 << 20;  // pixels; keeps the fixed-point edge maths in 64 bits

// Index i lies on the diagonal when i % 5 == 0, that is at 0, 5, 10 and 15.
void SetIdentity(float m[16]) {
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

// Row vectors: out = a x b.
void MultiplyRowMajor(const float a[16], const float b[16], float out[16]) {
    // A row vector multiplied by the result is transformed by a first and then by b.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a[r * 4 + k] * b[k * 4 + c];
            out[r * 4 + c] = sum;
        }
}

// C++ division truncates toward zero, so a negative quotient with a remainder is one too high. For
// example, FloorDiv(-3, 256) gives 0 - 1 = -1.
int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
    int64_t q = a / b;
    if ((a % b != 0) && (a < 0)) --q;
    return q;
}

// Computes the ceiling as the negated floor of the negated value: CeilDiv(-3, 256) = -FloorDiv(3,
// 256) = 0, and CeilDiv(3, 256) = 1.
int64_t CeilDiv(int64_t a, int64_t b) {  // b > 0
    return -FloorDiv(-a, b);
}

int64_t ToFixed16(double v) {
    // NaN fails both comparisons, so NaN and values beyond 1e12 become 0 and the int64 conversion
    // stays defined. Other values are rounded half away from zero, so 1.5 gives 98304.
    if (!(v > -1e12 && v < 1e12)) return 0;
    double f = v * 65536.0;
    return int64_t(f >= 0 ? f + 0.5 : f - 0.5);
}

// Bilinear, clamped, with texel centres at (i + 0.5); s and t are 16.16 texel coordinates. The
// sample position is rounded to 1/128 texel; each channel is the four taps weighted by products
// of 7-bit fractions (summing to 2^14), rounded: exact on texel centres.
struct Taps {
    // The taps are the texels at (x0, y0), (x1, y0), (x0, y1) and (x1, y1). fx and fy are the
    // 1/128 fractions toward x1 and y1.
    uint32_t c00, c10, c01, c11;
    int32_t fx, fy;  // 0..127
};

inline Taps Fetch(const uint32_t* base, int64_t w, int64_t h, int64_t s, int64_t t) {
    // Subtracting 32768 (half a texel) moves from texel centres to texel corners. Adding 256, half
    // of one 1/128 step of 512, rounds to the nearest 1/128. For example, s = 2.5 texels (163840)
    // gives sx = 131328, ix = 2 and fx = 0, which is exactly texel 2.
    int64_t sx = s - 32768 + 256, sy = t - 32768 + 256;
    int64_t ix = sx >> 16, iy = sy >> 16;
    // Clamping each tap to the edge makes coordinates outside the texture repeat the border
    // texels. A texture one texel wide uses its single column for both taps.
    int64_t x0 = std::clamp<int64_t>(ix, 0, w - 1), x1 = std::clamp<int64_t>(ix + 1, 0, w - 1);
    int64_t y0 = std::clamp<int64_t>(iy, 0, h - 1), y1 = std::clamp<int64_t>(iy + 1, 0, h - 1);
    const uint32_t* r0 = base + y0 * w;
    const uint32_t* r1 = base + y1 * w;
    return Taps{r0[x0], r0[x1], r1[x0], r1[x1], int32_t(sx >> 9) & 127, int32_t(sy >> 9) & 127};
}

inline uint32_t Filter(const Taps& p) {
    // The four weights always sum to 128 * 128 = 2^14. With fx = fy = 0, all the weight falls on
    // c00.
    int32_t w00 = (128 - p.fx) * (128 - p.fy), w10 = p.fx * (128 - p.fy), w01 = (128 - p.fx) * p.fy,
            w11 = p.fx * p.fy;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        int32_t v = int32_t((p.c00 >> shift) & 255) * w00 + int32_t((p.c10 >> shift) & 255) * w10 +
                    int32_t((p.c01 >> shift) & 255) * w01 + int32_t((p.c11 >> shift) & 255) * w11;
        // Adding 8192 rounds the 2^14-scaled sum to the nearest integer. Because the weights sum
        // to 2^14 and a channel is at most 255, no result exceeds 255 or spills into the next
        // channel.
        out |= uint32_t((v + 8192) >> 14) << shift;
    }
    return out;
}

inline uint32_t SampleBilinear(const DeviceSurface& tex, int64_t s, int64_t t) {
    return Filter(Fetch(tex.Pixels(), tex.Width(), tex.Height(), s, t));
}

// A span of bilinear samples along a line in texture space.
void SampleSpan(const DeviceSurface& tex, int64_t s, int64_t t, int64_t ds, int64_t dt, uint32_t* out, int n) {
    // s, t, ds and dt are 16.16 texel coordinates and steps; n filtered pixels are written to out.
    const uint32_t* base = tex.Pixels();
    const int64_t w = tex.Width(), h = tex.Height();
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i round = _mm_set1_epi32(8192);
    // Each call filters one pixel. top and bot hold the left and right texel of the upper and
    // lower row as 64 bits, with the left texel in the low half.
    auto filter = [&](uint64_t top, uint64_t bot, int32_t fx, int32_t fy) {
        __m128i t8 = _mm_cvtsi64_si128(int64_t(top)), b8 = _mm_cvtsi64_si128(int64_t(bot));
        // Interleaving the bytes of the left and right texel and widening them with zero gives a
        // 16-bit (left, right) pair for each of the four channels.
        __m128i t16 = _mm_unpacklo_epi8(_mm_unpacklo_epi8(t8, _mm_srli_si128(t8, 4)), zero);
        __m128i b16 = _mm_unpacklo_epi8(_mm_unpacklo_epi8(b8, _mm_srli_si128(b8, 4)), zero);
        int32_t w00 = (128 - fx) * (128 - fy), w10 = fx * (128 - fy), w01 = (128 - fx) * fy, w11 = fx * fy;
        // The weight pairs are broadcast so that _mm_madd_epi16 computes left * w00 + right * w10
        // for each channel. The largest weight, 16384, still fits a signed 16-bit lane.
        __m128i wt = _mm_set1_epi32(int(uint32_t(w00) | (uint32_t(w10) << 16)));
        __m128i wb = _mm_set1_epi32(int(uint32_t(w01) | (uint32_t(w11) << 16)));
        __m128i sum = _mm_add_epi32(_mm_madd_epi16(t16, wt), _mm_madd_epi16(b16, wb));
        // Uses the same rounding as Filter. No channel exceeds 255, so the two saturating packs
        // only narrow the sums back to bytes in their original order, and the result equals
        // Filter's.
        sum = _mm_srli_epi32(_mm_add_epi32(sum, round), 14);
        sum = _mm_packs_epi32(sum, sum);
        return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
    };
    if (dt == 0) {
        // Axis-aligned: both rows and the vertical weight hold for the whole span.
        int64_t sy = t - 32768 + 256, iy = sy >> 16;
        int32_t fy = int32_t(sy >> 9) & 127;
        const uint32_t* r0 = base + std::clamp<int64_t>(iy, 0, h - 1) * w;
        const uint32_t* r1 = base + std::clamp<int64_t>(iy + 1, 0, h - 1) * w;
        for (int i = 0; i < n; ++i, s += ds) {
            int64_t sx = s - 32768 + 256, ix = sx >> 16;
            int32_t fx = int32_t(sx >> 9) & 127;
            uint64_t top, bot;
            // The cast to unsigned turns a negative ix into a huge value. One comparison therefore
            // proves both ix >= 0 and ix + 1 <= w - 1, which allows reading two adjacent texels as
            // 8 bytes; otherwise each tap is clamped separately.
            if (uint64_t(ix) < uint64_t(w - 1)) {
                std::memcpy(&top, r0 + ix, 8);
                std::memcpy(&bot, r1 + ix, 8);
            } else {
                int64_t x0 = std::clamp<int64_t>(ix, 0, w - 1), x1 = std::clamp<int64_t>(ix + 1, 0, w - 1);
                top = r0[x0] | uint64_t(r0[x1]) << 32;
                bot = r1[x0] | uint64_t(r1[x1]) << 32;
            }
            out[i] = (top | bot) ? filter(top, bot, fx, fy) : 0;
        }
        return;
    }
    for (int i = 0; i < n; ++i, s += ds, t += dt) {
        int64_t sx = s - 32768 + 256, sy = t - 32768 + 256;
        int64_t ix = sx >> 16, iy = sy >> 16;
        int32_t fx = int32_t(sx >> 9) & 127, fy = int32_t(sy >> 9) & 127;
        uint64_t top, bot;  // the left and right taps of each row, as in memory
        // Both rows must be inside as well, so that the lower row p0 + w exists. A tap on or
        // beyond any edge goes through Fetch, which clamps.
        if (uint64_t(ix) < uint64_t(w - 1) && uint64_t(iy) < uint64_t(h - 1)) {
            const uint32_t* p0 = base + iy * w + ix;
            std::memcpy(&top, p0, 8);
            std::memcpy(&bot, p0 + w, 8);
        } else {
            Taps p = Fetch(base, w, h, s, t);
            top = p.c00 | uint64_t(p.c10) << 32;
            bot = p.c01 | uint64_t(p.c11) << 32;
        }
        // A transparent area of a sprite costs no filtering.
        out[i] = (top | bot) ? filter(top, bot, fx, fy) : 0;
    }
#else
    // Without SSE2, every pixel uses the scalar Fetch and Filter and has no zero-tap shortcut.
    for (int i = 0; i < n; ++i, s += ds, t += dt) out[i] = Filter(Fetch(base, w, h, s, t));
#endif
}

}  // namespace

// Attribute planes of one primitive: value(x, y) = base + ddx * (x - x0) + ddy * (y - y0), in
// pixels. Attributes: alpha, red, green, blue (0..255), then s0, t0, s1, t1 (texels).
struct SoftwareDevice::Gradients {
    // x0 and y0 give the pixel position at which base holds; ShadeSpan evaluates each plane
    // relative to it.
    double x0 = 0, y0 = 0;
    double base[8] = {}, ddx[8] = {}, ddy[8] = {};
    int64_t step[8] = {};  // ddx in 16.16
    bool flatColor = true;
    uint32_t color = 0xFFFFFFFFu;

    // Must run after SetupGradients, because ShadeSpan adds these steps from pixel to pixel
    // instead of using ddx. DrawLine never calls it, and its one-pixel spans never step.
    void FixSteps() {
        for (int k = 0; k < 8; ++k) step[k] = ToFixed16(ddx[k]);
    }
};

namespace {

// Splits the ARGB colour into bytes with alpha first, matching the attribute order of Gradients.
// The texture coordinates are already in texels.
void Attributes(const SoftwareDevice::RasterVertex& v, double out[8]) {
    out[0] = double(v.color >> 24);
    out[1] = double((v.color >> 16) & 255);
    out[2] = double((v.color >> 8) & 255);
    out[3] = double(v.color & 255);
    out[4] = v.s0;
    out[5] = v.t0;
    out[6] = v.s1;
    out[7] = v.t1;
}

}  // namespace

SoftwareDevice::SoftwareDevice(const DeviceCaps& caps, const PresentParameters& params) : mCaps(caps), mParams(params) {
    // The back buffer is a default-pool render target of the requested size and format.
    mBackBuffer = std::make_shared<DeviceSurface>(params.backBufferWidth, params.backBufferHeight,
                                                  params.backBufferFormat, MemoryPool::Default, true);
    SetIdentity(mWorld);
    SetIdentity(mView);
    SetIdentity(mCombined);
    // By default blending is off, and the blend factors are one and zero with add, which amounts
    // to a plain copy. Counter-clockwise faces are culled.
    mRenderStates[size_t(RenderState::AlphaBlendEnable)] = 0;
    mRenderStates[size_t(RenderState::BlendOp)] = kBlendOpAdd;
    mRenderStates[size_t(RenderState::BlendOpAlpha)] = kBlendOpAdd;
    mRenderStates[size_t(RenderState::SrcBlend)] = kBlendOne;
    mRenderStates[size_t(RenderState::DestBlend)] = kBlendZero;
    mRenderStates[size_t(RenderState::SrcBlendAlpha)] = kBlendOne;
    mRenderStates[size_t(RenderState::DestBlendAlpha)] = kBlendZero;
    mRenderStates[size_t(RenderState::CullMode)] = kCullCCW;
    // Stage 0 modulates its texture by the current colour and stage 1 starts disabled. Both
    // samplers start linear and clamped, which are the only sampling modes ShadeSpan implements.
    for (int stage = 0; stage < 2; ++stage) {
        auto& s = mStageStates[size_t(stage)];
        s[size_t(StageState::ColorOp)] = stage == 0 ? kTopModulate : kTopDisable;
        s[size_t(StageState::AlphaOp)] = stage == 0 ? kTopModulate : kTopDisable;
        s[size_t(StageState::ColorArg1)] = s[size_t(StageState::AlphaArg1)] = kTaTexture;
        s[size_t(StageState::ColorArg2)] = s[size_t(StageState::AlphaArg2)] = kTaCurrent;
        auto& smp = mSamplerStates[size_t(stage)];
        smp[size_t(SamplerState::MagFilter)] = smp[size_t(SamplerState::MinFilter)] = kFilterLinear;
        smp[size_t(SamplerState::MipFilter)] = kFilterNone;
        smp[size_t(SamplerState::AddressU)] = smp[size_t(SamplerState::AddressV)] = kAddressClamp;
    }
    // Runs last, so the viewport and scissor start out covering the whole back buffer.
    SetRenderTarget(0, mBackBuffer);
}

// Arms a test hook: the next `times` calls of that kind return result. A later FailNext for the
// same call replaces both the result and the count.
void SoftwareDevice::FailNext(DeviceCall call, HResult result, int times) {
    mFailures[size_t(call)] = {result, times};
}

HResult SoftwareDevice::Injected(DeviceCall call) {
    auto& f = mFailures[size_t(call)];
    // Each checking call uses up one failure. Once the count is zero, or was never above zero, the
    // call proceeds normally.
    if (f.second <= 0) return kDeviceOk;
    --f.second;
    return f.first;
}

// ---- Resources -------------------------------------------------------------------------------

HResult SoftwareDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                      DeviceFormat format, MemoryPool pool, std::shared_ptr<DeviceTexture>* out) {
    if (!out) return kDeviceErrInvalidCall;
    // out is cleared before any check, so every failure leaves it null.
    out->reset();
    if (HResult hr = Injected(DeviceCall::CreateTexture)) return hr;
    // Accepts only one level (0 or 1) of a 32-bit format within the size limits of the caps.
    if (width == 0 || height == 0 || width > mCaps.maxTextureWidth || height > mCaps.maxTextureHeight ||
        levels > 1 || !IsDeviceFormat32(format))
        return kDeviceErrInvalidCall;
    // A render-target texture must be in the default pool.
    if ((usage & kUsageRenderTarget) && pool != MemoryPool::Default) return kDeviceErrInvalidCall;
    // Applies when the caps require powers of two without the conditional exception. x & (x - 1)
    // is non-zero for any other size: 96 & 95 = 64, so a width of 96 is refused, while 64 & 63 = 0
    // passes.
    if ((mCaps.textureCaps & kTextureCapsPow2) && !(mCaps.textureCaps & kTextureCapsNonPow2Conditional) &&
        ((width & (width - 1)) || (height & (height - 1))))
        return kDeviceErrInvalidCall;
    *out = std::make_shared<DeviceTexture>(width, height, usage, format, pool);
    return kDeviceOk;
}

HResult SoftwareDevice::CreateRenderTarget(uint32_t width, uint32_t height, DeviceFormat format,
                                           std::shared_ptr<DeviceSurface>* out) {
    if (!out) return kDeviceErrInvalidCall;
    out->reset();
    if (HResult hr = Injected(DeviceCall::CreateRenderTarget)) return hr;
    if (width == 0 || height == 0 || width > 16384 || height > 16384 || !IsDeviceFormat32(format))
        return kDeviceErrInvalidCall;
    *out = std::make_shared<DeviceSurface>(width, height, format, MemoryPool::Default, true);
    return kDeviceOk;
}

HResult SoftwareDevice::CreateOffscreenPlainSurface(uint32_t width, uint32_t height, DeviceFormat format,
                                                    MemoryPool pool, std::shared_ptr<DeviceSurface>* out) {
    if (!out) return kDeviceErrInvalidCall;
    out->reset();
    if (HResult hr = Injected(DeviceCall::CreateOffscreenPlainSurface)) return hr;
    // Offscreen plain surfaces may be in the default or system pool, never the managed one, and
    // are created as non-render-targets.
    if (width == 0 || height == 0 || width > 16384 || height > 16384 || !IsDeviceFormat32(format) ||
        pool == MemoryPool::Managed)
        return kDeviceErrInvalidCall;
    *out = std::make_shared<DeviceSurface>(width, height, format, pool, false);
    return kDeviceOk;
}

HResult SoftwareDevice::GetBackBuffer(std::shared_ptr<DeviceSurface>* out) {
    if (!out) return kDeviceErrInvalidCall;
    // The caller receives a second shared reference to the back buffer itself.
    if (HResult hr = Injected(DeviceCall::GetBackBuffer)) return hr;
    *out = mBackBuffer;
    return kDeviceOk;
}

// ---- Copies ----------------------------------------------------------------------------------

namespace {
bool ValidRect(const DeviceRect& r, const DeviceSurface& s) {
    return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom && uint32_t(r.right) <= s.Width() &&
           uint32_t(r.bottom) <= s.Height();
}
DeviceRect WholeRect(const DeviceSurface& s) { return {0, 0, int32_t(s.Width()), int32_t(s.Height())}; }
}  // namespace

HResult SoftwareDevice::StretchRect(DeviceSurface* src, const DeviceRect* srcRect, DeviceSurface* dst,
                                    const DeviceRect* dstRect, TextureFilter filter) {
    if (HResult hr = Injected(DeviceCall::StretchRect)) return hr;
    // The two surfaces must differ, be unlocked and lie outside system memory. Only none or point
    // filtering is accepted, because the copy below always picks the nearest pixels.
    if (!src || !dst || src == dst || src->IsLocked() || dst->IsLocked() || dst->Pool() == MemoryPool::SystemMem ||
        src->Pool() == MemoryPool::SystemMem || (filter != kFilterNone && filter != kFilterPoint))
        return kDeviceErrInvalidCall;
    DeviceRect s = srcRect ? *srcRect : WholeRect(*src);
    DeviceRect d = dstRect ? *dstRect : WholeRect(*dst);
    if (!ValidRect(s, *src) || !ValidRect(d, *dst)) return kDeviceErrInvalidCall;
    int32_t sw = s.right - s.left, sh = s.bottom - s.top, dw = d.right - d.left, dh = d.bottom - d.top;
    for (int32_t y = 0; y < dh; ++y) {
        // Samples the nearest source row at each destination pixel centre, top + floor((2y + 1) *
        // sh / (2 dh)). Stretching 2 rows to 4 picks rows 0, 0, 1, 1, and shrinking 4 rows to 2
        // picks rows 1 and 3.
        int32_t sy = s.top + int32_t((int64_t(2 * y + 1) * sh) / (2 * int64_t(dh)));
        const uint32_t* in = src->Row(uint32_t(sy)) + s.left;
        uint32_t* outRow = dst->Row(uint32_t(d.top + y)) + d.left;
        // Equal widths copy the row unscaled; otherwise the same centre formula picks the columns.
        if (sw == dw) {
            std::memcpy(outRow, in, size_t(dw) * 4);
        } else {
            for (int32_t x = 0; x < dw; ++x) outRow[x] = in[(int64_t(2 * x + 1) * sw) / (2 * int64_t(dw))];
        }
    }
    return kDeviceOk;
}

HResult SoftwareDevice::ColorFill(DeviceSurface* surface, const DeviceRect* rect, uint32_t color) {
    if (HResult hr = Injected(DeviceCall::ColorFill)) return hr;
    // Fills only unlocked default-pool surfaces. The rectangle must lie wholly inside the surface,
    // because it is refused rather than clipped.
    if (!surface || surface->IsLocked() || surface->Pool() != MemoryPool::Default) return kDeviceErrInvalidCall;
    DeviceRect r = rect ? *rect : WholeRect(*surface);
    if (!ValidRect(r, *surface)) return kDeviceErrInvalidCall;
    for (int32_t y = r.top; y < r.bottom; ++y)
        std::fill(surface->Row(uint32_t(y)) + r.left, surface->Row(uint32_t(y)) + r.right, color);
    return kDeviceOk;
}

HResult SoftwareDevice::GetRenderTargetData(DeviceSurface* renderTarget, DeviceSurface* systemMem) {
    if (HResult hr = Injected(DeviceCall::GetRenderTargetData)) return hr;
    // Copies the whole target in one block, so the two surfaces must have the same size.
    if (!renderTarget || !systemMem || !renderTarget->IsRenderTarget() ||
        systemMem->Pool() != MemoryPool::SystemMem || systemMem->IsLocked() ||
        renderTarget->Width() != systemMem->Width() || renderTarget->Height() != systemMem->Height())
        return kDeviceErrInvalidCall;
    std::memcpy(systemMem->Pixels(), renderTarget->Pixels(), size_t(renderTarget->Width()) * renderTarget->Height() * 4);
    return kDeviceOk;
}

HResult SoftwareDevice::UpdateSurface(DeviceSurface* src, const DeviceRect* srcRect, DeviceSurface* dst,
                                      int32_t dstX, int32_t dstY) {
    if (HResult hr = Injected(DeviceCall::UpdateSurface)) return hr;
    if (!src || !dst || src->Pool() != MemoryPool::SystemMem || dst->Pool() != MemoryPool::Default ||
        src->IsLocked() || dst->IsLocked())
        return kDeviceErrInvalidCall;
    DeviceRect s = srcRect ? *srcRect : WholeRect(*src);
    if (!ValidRect(s, *src)) return kDeviceErrInvalidCall;
    // The destination rectangle has the source's size and starts at (dstX, dstY). ValidRect
    // refuses it when any part falls off the destination; nothing is clipped.
    DeviceRect d{dstX, dstY, dstX + (s.right - s.left), dstY + (s.bottom - s.top)};
    if (!ValidRect(d, *dst)) return kDeviceErrInvalidCall;
    for (int32_t y = 0; y < s.bottom - s.top; ++y)
        std::memcpy(dst->Row(uint32_t(d.top + y)) + d.left, src->Row(uint32_t(s.top + y)) + s.left,
                    size_t(s.right - s.left) * 4);
    return kDeviceOk;
}

// ---- State -----------------------------------------------------------------------------------

HResult SoftwareDevice::SetRenderTarget(uint32_t index, const std::shared_ptr<DeviceSurface>& surface) {
    if (HResult hr = Injected(DeviceCall::SetRenderTarget)) return hr;
    // Only target 0 exists. Setting it resets the viewport and scissor to the full surface, so
    // they must be set again after switching targets.
    if (index != 0 || !surface || !surface->IsRenderTarget()) return kDeviceErrInvalidCall;
    mRenderTarget = surface;
    mViewport = DeviceViewport{0, 0, surface->Width(), surface->Height()};
    mScissor = WholeRect(*surface);
    return kDeviceOk;
}

HResult SoftwareDevice::SetViewport(const DeviceViewport& viewport) {
    if (HResult hr = Injected(DeviceCall::SetViewport)) return hr;
    // The sums are taken in 64 bits, so a large x plus width cannot wrap around and pass the
    // check.
    if (!mRenderTarget || uint64_t(viewport.x) + viewport.width > mRenderTarget->Width() ||
        uint64_t(viewport.y) + viewport.height > mRenderTarget->Height())
        return kDeviceErrInvalidCall;
    mViewport = viewport;
    return kDeviceOk;
}

HResult SoftwareDevice::SetScissorRect(const DeviceRect& rect) {
    if (HResult hr = Injected(DeviceCall::SetScissorRect)) return hr;
    // An empty scissor (left == right) is accepted, and DrawClip then finds nothing to draw while
    // scissor testing is on. The scissor is not cut to the target here; DrawClip does that.
    if (rect.left > rect.right || rect.top > rect.bottom) return kDeviceErrInvalidCall;
    mScissor = rect;
    return kDeviceOk;
}

HResult SoftwareDevice::SetRenderState(RenderState state, uint32_t value) {
    if (HResult hr = Injected(DeviceCall::SetRenderState)) return hr;
    if (size_t(state) >= size_t(RenderState::Count)) return kDeviceErrInvalidCall;
    switch (state) {
        case RenderState::SrcBlend:
        case RenderState::DestBlend:
        case RenderState::SrcBlendAlpha:
        case RenderState::DestBlendAlpha:
            // Only the zero, one, source-alpha and inverse-source-alpha factors are accepted.
            if (value != kBlendZero && value != kBlendOne && value != kBlendSrcAlpha && value != kBlendInvSrcAlpha)
                return kDeviceErrInvalidCall;
            break;
        case RenderState::BlendOp:
        case RenderState::BlendOpAlpha:
            if (value < kBlendOpAdd || value > kBlendOpRevSubtract) return kDeviceErrInvalidCall;
            break;
        case RenderState::CullMode:
            if (value < kCullNone || value > kCullCCW) return kDeviceErrInvalidCall;
            break;
        default: break;
    }
    uint32_t& slot = mRenderStates[size_t(state)];
    // Only a real change is counted, so setting a state to its current value leaves
    // renderStateChanges alone.
    if (slot != value) ++mStats.renderStateChanges;
    slot = value;
    return kDeviceOk;
}

HResult SoftwareDevice::SetTextureStageState(uint32_t stage, StageState state, uint32_t value) {
    // No injected failure applies to this call.
    if (stage > 1 || size_t(state) >= size_t(StageState::Count)) return kDeviceErrInvalidCall;
    bool isOp = state == StageState::ColorOp || state == StageState::AlphaOp;
    // Stage 0 always modulates texture by diffuse; stage 1 modulates by its texture or is off.
    if (isOp && value != kTopModulate && !(stage == 1 && value == kTopDisable)) return kDeviceErrInvalidCall;
    // Argument values above kTaTexture are refused.
    if (!isOp && value > kTaTexture) return kDeviceErrInvalidCall;
    mStageStates[stage][size_t(state)] = value;
    return kDeviceOk;
}

HResult SoftwareDevice::SetSamplerState(uint32_t stage, SamplerState state, uint32_t value) {
    if (stage > 1 || size_t(state) >= size_t(SamplerState::Count)) return kDeviceErrInvalidCall;
    // Only bilinear clamped sampling exists.
    bool ok = state == SamplerState::MipFilter ? (value == kFilterNone || value == kFilterLinear || value == kFilterPoint)
              : (state == SamplerState::AddressU || state == SamplerState::AddressV) ? value == kAddressClamp
                                                                                      : value == kFilterLinear;
    // The mip filter may be none, linear or point, since every texture has a single level.
    // Addressing must be clamp, and the magnification and minification filters must be linear.
    if (!ok) return kDeviceErrInvalidCall;
    mSamplerStates[stage][size_t(state)] = value;
    return kDeviceOk;
}

HResult SoftwareDevice::SetTexture(uint32_t stage, const std::shared_ptr<DeviceTexture>& texture) {
    if (HResult hr = Injected(DeviceCall::SetTexture)) return hr;
    if (stage > 1) return kDeviceErrInvalidCall;
    // A null texture is allowed and stops sampling on that stage. UpdateDrawState rereads
    // mTextures at every draw.
    mTextures[stage] = texture;
    return kDeviceOk;
}

HResult SoftwareDevice::SetFVF(uint32_t fvf) {
    // Only three vertex layouts are accepted. ReadVertex and PrepareDraw derive offsets and the
    // minimum stride from the flags.
    if (fvf != kFvfStandard && fvf != kFvfTwoTextures && fvf != kFvfMesh) return kDeviceErrInvalidCall;
    mFvf = fvf;
    return kDeviceOk;
}

HResult SoftwareDevice::SetTransform(TransformKind kind, const float matrix[16]) {
    if (!matrix) return kDeviceErrInvalidCall;
    std::memcpy(kind == TransformKind::World ? mWorld : mView, matrix, sizeof mWorld);
    // The product is recomputed on every set as world times view, the order in which a row vector
    // passes through them. There is no projection, so the view output is already in pixels.
    MultiplyRowMajor(mWorld, mView, mCombined);
    return kDeviceOk;
}

// ---- Scenes, clears, present -----------------------------------------------------------------

HResult SoftwareDevice::SetPixelShader(const PixelKernel* kernel) {
    // The kernel pointer is only stored here, never freed. While it is set, it replaces blending
    // in WriteSpan.
    mPixelShader = kernel;
    return kDeviceOk;
}

HResult SoftwareDevice::SetVertexShader(const VertexProgram* program) {
    mVertexShader = program;
    return kDeviceOk;
}

HResult SoftwareDevice::BeginScene() {
    if (HResult hr = Injected(DeviceCall::BeginScene)) return hr;
    // Scenes do not nest: a second BeginScene without an EndScene fails, and every draw requires
    // an open scene.
    if (mSceneOpen) return kDeviceErrInvalidCall;
    mSceneOpen = true;
    return kDeviceOk;
}

HResult SoftwareDevice::EndScene() {
    if (!mSceneOpen) return kDeviceErrInvalidCall;
    mSceneOpen = false;
    return kDeviceOk;
}

bool SoftwareDevice::DrawClip(Clip* out) const {
    if (!mRenderTarget) return false;
    // The viewport gives the drawable area, cut to the render target. The scissor narrows it only
    // while ScissorTestEnable is set.
    Clip c{int32_t(mViewport.x), int32_t(mViewport.y), int32_t(mViewport.x + mViewport.width),
           int32_t(mViewport.y + mViewport.height)};
    c.right = std::min<int32_t>(c.right, int32_t(mRenderTarget->Width()));
    c.bottom = std::min<int32_t>(c.bottom, int32_t(mRenderTarget->Height()));
    if (mRenderStates[size_t(RenderState::ScissorTestEnable)]) {
        c.left = std::max(c.left, mScissor.left);
        c.top = std::max(c.top, mScissor.top);
        c.right = std::min(c.right, mScissor.right);
        c.bottom = std::min(c.bottom, mScissor.bottom);
    }
    *out = c;
    // Every clear and draw treats a false result, meaning an empty area, as nothing to do.
    return c.left < c.right && c.top < c.bottom;
}

HResult SoftwareDevice::Clear(uint32_t rectCount, const DeviceRect* rects, uint32_t flags, uint32_t color, float,
                              uint32_t) {
    if (HResult hr = Injected(DeviceCall::Clear)) return hr;
    // A clear must include the target flag. The depth and stencil arguments are ignored.
    if ((rectCount > 0 && !rects) || !(flags & kClearTarget) || !mRenderTarget || mRenderTarget->IsLocked())
        return kDeviceErrInvalidCall;
    // A lost device reports success but leaves the pixels untouched, as the draw calls do.
    if (mLost) return kDeviceOk;
    Clip clip;
    if (!DrawClip(&clip)) return kDeviceOk;
    auto fill = [&](int32_t l, int32_t t, int32_t r, int32_t b) {
        l = std::max(l, clip.left);
        t = std::max(t, clip.top);
        r = std::min(r, clip.right);
        b = std::min(b, clip.bottom);
        for (int32_t y = t; y < b && l < r; ++y) std::fill(mRenderTarget->Row(uint32_t(y)) + l, mRenderTarget->Row(uint32_t(y)) + r, color);
    };
    // No rectangles means the whole clip area. Each listed rectangle is cut to the clip area, and
    // one that misses it writes nothing.
    if (rectCount == 0) fill(clip.left, clip.top, clip.right, clip.bottom);
    for (uint32_t i = 0; i < rectCount; ++i) fill(rects[i].left, rects[i].top, rects[i].right, rects[i].bottom);
    return kDeviceOk;
}

HResult SoftwareDevice::Present() {
    if (HResult hr = Injected(DeviceCall::Present)) return hr;
    // Device loss is reported here, while Clear and the draw calls succeed without drawing.
    if (mLost) return kDeviceErrDeviceLost;
    if (mSceneOpen) return kDeviceErrInvalidCall;
    ++mStats.presents;
    // Without a window the frame is counted but dropped. The pitch passed is width * 4 bytes.
    if (mParams.window)
        mParams.window->ShowFrame(mBackBuffer->Pixels(), int(mBackBuffer->Width()), int(mBackBuffer->Height()),
                                  int(mBackBuffer->Width() * 4));
    return kDeviceOk;
}

// ---- Drawing ---------------------------------------------------------------------------------

bool SoftwareDevice::ReadVertex(const uint8_t* data, RasterVertex* out) const {
    // The vertex layout is three floats of position, then three floats of normal when kFvfNormal
    // is set. A 32-bit colour follows when kFvfDiffuse is set, then one or two pairs of texture
    // coordinates. Without a diffuse colour, the vertex is opaque white.
    float pos[3];
    std::memcpy(pos, data, 12);
    size_t offset = 12;
    if (mFvf & kFvfNormal) offset += 12;
    uint32_t color = 0xFFFFFFFFu;
    if (mFvf & kFvfDiffuse) {
        std::memcpy(&color, data + offset, 4);
        offset += 4;
    }
    float uv[4] = {0, 0, 0, 0};
    int sets = (mFvf & kFvfTex2) ? 2 : (mFvf & kFvfTex1) ? 1 : 0;
    std::memcpy(uv, data + offset, size_t(sets) * 8);
    // With a single coordinate set, stage 1 uses the same coordinates as stage 0.
    if (sets == 1) {
        uv[2] = uv[0];
        uv[3] = uv[1];
    }
    const float* m = mCombined;
    double x = pos[0], y = pos[1], z = pos[2];
    // Transforms x and y as a row vector times mCombined. z takes part in the sums, but no depth
    // is kept.
    double tx = x * m[0] + y * m[4] + z * m[8] + m[12];
    double ty = x * m[1] + y * m[5] + z * m[9] + m[13];
    // The negated test also rejects NaN. Such a vertex is marked invalid, and every primitive that
    // uses it is skipped.
    if (!(std::fabs(tx) < kMaxCoordinate && std::fabs(ty) < kMaxCoordinate)) return false;
    // Positions are stored in 24.8 fixed point, so 10.5 pixels becomes 2688.
    out->x = int32_t(std::llround(tx * 256.0));
    out->y = int32_t(std::llround(ty * 256.0));
    out->color = color;
    const DeviceSurface* t0 = mSampled[0];
    const DeviceSurface* t1 = mSampled[1];
    // Normalised coordinates are scaled to texels by the surfaces UpdateDrawState chose, so that
    // function must run before this one. A stage with no texture gets coordinates of 0.
    out->s0 = t0 ? double(uv[0]) * t0->Width() : 0.0;
    out->t0 = t0 ? double(uv[1]) * t0->Height() : 0.0;
    out->s1 = t1 ? double(uv[2]) * t1->Width() : 0.0;
    out->t1 = t1 ? double(uv[3]) * t1->Height() : 0.0;
    return std::isfinite(out->s0) && std::isfinite(out->t0) && std::isfinite(out->s1) && std::isfinite(out->t1);
}

void SoftwareDevice::UpdateDrawState() {
    const auto& rs = mRenderStates;
    // The blend is rebuilt at every draw from the current render states.
    mBlend = BlendParams{};
    if (!rs[size_t(RenderState::AlphaBlendEnable)]) {
        mBlend.kind = BlendKind::Copy;
    } else {
        uint32_t op = rs[size_t(RenderState::BlendOp)], src = rs[size_t(RenderState::SrcBlend)],
                 dst = rs[size_t(RenderState::DestBlend)];
        bool separate = rs[size_t(RenderState::SeparateAlphaBlendEnable)] != 0;
        mBlend.opColor = op;
        mBlend.srcColor = src;
        mBlend.dstColor = dst;
        mBlend.opAlpha = separate ? rs[size_t(RenderState::BlendOpAlpha)] : op;
        mBlend.srcAlpha = separate ? rs[size_t(RenderState::SrcBlendAlpha)] : src;
        mBlend.dstAlpha = separate ? rs[size_t(RenderState::DestBlendAlpha)] : dst;
        mBlend.kind = BlendKind::Generic;
        // The fast kinds need the same factors for colour and alpha and a source factor of one.
        // Add with inverse source alpha is premultiplied over, add with one is additive, and
        // reverse-subtract with one subtracts.
        if (!separate && src == kBlendOne) {
            if (op == kBlendOpAdd && dst == kBlendInvSrcAlpha) mBlend.kind = BlendKind::PremulOver;
            else if (op == kBlendOpAdd && dst == kBlendOne) mBlend.kind = BlendKind::Add;
            else if (op == kBlendOpRevSubtract && dst == kBlendOne) mBlend.kind = BlendKind::RevSubtract;
        }
        // Straight (not premultiplied) alpha over the target, the way most pictures are drawn.
        if (src == kBlendSrcAlpha && dst == kBlendInvSrcAlpha && op == kBlendOpAdd && mBlend.opAlpha == kBlendOpAdd &&
            mBlend.srcAlpha == kBlendOne && mBlend.dstAlpha == kBlendInvSrcAlpha)
            mBlend.kind = BlendKind::StraightOver;
    }
    mSampled[0] = mTextures[0] ? &mTextures[0]->Surface() : nullptr;
    // Stage 1 is sampled only when its colour op is modulate and it has a texture; stage 0 is
    // sampled whenever it has one.
    bool stage1 = mStageStates[1][size_t(StageState::ColorOp)] == kTopModulate && mTextures[1];
    mSampled[1] = stage1 ? &mTextures[1]->Surface() : nullptr;
    uint32_t cull = rs[size_t(RenderState::CullMode)];
    // kCullNone leaves both flags false, so no face is culled.
    mCullClockwise = cull == kCullCW;
    mCullCounter = cull == kCullCCW;
}

HResult SoftwareDevice::PrepareDraw(PrimitiveType type, uint32_t primitiveCount, uint32_t stride,
                                    uint32_t vertexCount) {
    // Every draw needs an open scene, an unlocked target and at least one primitive.
    if (!mSceneOpen || !mRenderTarget || mRenderTarget->IsLocked() || primitiveCount == 0) return kDeviceErrInvalidCall;
    if (type != PrimitiveType::LineStrip && type != PrimitiveType::TriangleList &&
        type != PrimitiveType::TriangleStrip && type != PrimitiveType::TriangleFan)
        return kDeviceErrInvalidCall;
    // The minimum stride counts 12 bytes of position, 12 of normal when present, 4 of colour, and
    // 8 or 16 of texture coordinates. The 2^24 vertex cap bounds the scratch arrays.
    size_t size = 12 + ((mFvf & kFvfNormal) ? 12 : 0) + 4 + ((mFvf & kFvfTex2) ? 16 : 8);
    if (stride < size || vertexCount > (1u << 24)) return kDeviceErrInvalidCall;
    // A locked texture cannot be sampled.
    for (auto& t : mTextures)
        if (t && t->Surface().IsLocked()) return kDeviceErrInvalidCall;
    // Must run before any vertex is read, because ReadVertex scales coordinates by the surfaces
    // chosen here.
    UpdateDrawState();
    return kDeviceOk;
}

namespace {
uint32_t VerticesFor(PrimitiveType type, uint32_t primitives) {
    switch (type) {
        // A line strip of n segments has n + 1 vertices, a list of n triangles has 3n, and strips
        // and fans have n + 2.
        case PrimitiveType::LineStrip: return primitives + 1;
        case PrimitiveType::TriangleList: return primitives * 3;
        default: return primitives + 2;
    }
}
}  // namespace

HResult SoftwareDevice::DrawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* vertices,
                                        uint32_t stride) {
    if (HResult hr = Injected(DeviceCall::DrawPrimitive)) return hr;
    // At most 2^22 primitives are allowed, so even a list of 3 * 2^22 vertices stays below
    // PrepareDraw's 2^24 cap and no count overflows.
    if (!vertices || primitiveCount > (1u << 22)) return kDeviceErrInvalidCall;
    uint32_t count = VerticesFor(type, primitiveCount);
    if (HResult hr = PrepareDraw(type, primitiveCount, stride, count)) return hr;
    // Statistics count the draw even on a lost device, which then draws nothing.
    ++mStats.drawCalls;
    mStats.primitives += primitiveCount;
    if (mLost) return kDeviceOk;
    mVerts.resize(count);
    std::vector<uint8_t> valid(count);
    const uint8_t* data = static_cast<const uint8_t*>(vertices);
    // Each vertex is read once. valid marks the vertices a primitive may use.
    for (uint32_t i = 0; i < count; ++i) valid[i] = ReadVertex(data + size_t(i) * stride, &mVerts[i]);
    const auto& v = mVerts;
    switch (type) {
        case PrimitiveType::LineStrip:
            for (uint32_t i = 0; i + 1 < count; ++i)
                if (valid[i] && valid[i + 1]) DrawLine(v[i], v[i + 1]);
            break;
        case PrimitiveType::TriangleStrip:
            // A two-triangle strip in the order tl, bl, tr, br that forms an axis-aligned,
            // single-coloured rectangle goes to DrawRectangle, which needs no edge stepping.
            if (primitiveCount == 2 && valid[0] && valid[1] && valid[2] && valid[3] && IsAxisRect(v[0], v[1], v[2], v[3])) {
                DrawRectangle(v[0], v[1], v[2], v[3]);
                break;
            }
            for (uint32_t i = 0; i < primitiveCount; ++i) {
                if (!valid[i] || !valid[i + 1] || !valid[i + 2]) continue;
                // Odd strip triangles swap their first two vertices, so every triangle keeps the
                // winding of the first one, which culling depends on.
                if (i & 1) DrawTriangle(v[i + 1], v[i], v[i + 2], true);
                else DrawTriangle(v[i], v[i + 1], v[i + 2], true);
            }
            break;
        case PrimitiveType::TriangleFan:
            for (uint32_t i = 0; i < primitiveCount; ++i)
                if (valid[0] && valid[i + 1] && valid[i + 2]) DrawTriangle(v[0], v[i + 1], v[i + 2], true);
            break;
        case PrimitiveType::TriangleList:
            for (uint32_t i = 0; i < primitiveCount; ++i)
                if (valid[3 * i] && valid[3 * i + 1] && valid[3 * i + 2])
                    DrawTriangle(v[3 * i], v[3 * i + 1], v[3 * i + 2], true);
            break;
    }
    return kDeviceOk;
}

HResult SoftwareDevice::DrawIndexedPrimitiveUP(PrimitiveType type, uint32_t minIndex, uint32_t vertexCount,
                                               uint32_t primitiveCount, const uint16_t* indices,
                                               const void* vertices, uint32_t stride) {
    if (HResult hr = Injected(DeviceCall::DrawIndexedPrimitive)) return hr;
    if (!vertices || !indices || primitiveCount > (1u << 22)) return kDeviceErrInvalidCall;
    uint32_t indexCount = VerticesFor(type, primitiveCount);
    // Only vertices minIndex to limit - 1 are read. PrepareDraw caps that count, and every index
    // is checked against the range before anything is drawn.
    uint32_t limit = minIndex + vertexCount;
    if (HResult hr = PrepareDraw(type, primitiveCount, stride, limit)) return hr;
    for (uint32_t i = 0; i < indexCount; ++i)
        if (indices[i] < minIndex || indices[i] >= limit) return kDeviceErrInvalidCall;
    ++mStats.drawCalls;
    mStats.primitives += primitiveCount;
    if (mLost) return kDeviceOk;
    // The arrays are sized to limit so vertices can be looked up by index directly. Entries below
    // minIndex stay unread and invalid.
    mVerts.resize(limit);
    std::vector<uint8_t> valid(limit);
    const uint8_t* data = static_cast<const uint8_t*>(vertices);
    for (uint32_t i = minIndex; i < limit; ++i) valid[i] = ReadVertex(data + size_t(i) * stride, &mVerts[i]);
    const auto& v = mVerts;
    auto ok = [&](uint32_t a, uint32_t b, uint32_t c) { return valid[a] && valid[b] && valid[c]; };
    switch (type) {
        case PrimitiveType::LineStrip:
            for (uint32_t i = 0; i + 1 < indexCount; ++i)
                if (valid[indices[i]] && valid[indices[i + 1]]) DrawLine(v[indices[i]], v[indices[i + 1]]);
            break;
        case PrimitiveType::TriangleList:
            for (uint32_t i = 0; i < primitiveCount; ++i) {
                const uint16_t* t = indices + 3 * i;
                // Quads are sent as (tl, bl, tr), (tr, bl, br): draw an axis-aligned one at once.
                if (i + 1 < primitiveCount) {
                    const uint16_t* n = t + 3;
                    if (n[0] == t[2] && n[1] == t[1] && ok(t[0], t[1], t[2]) && valid[n[2]] &&
                        IsAxisRect(v[t[0]], v[t[1]], v[t[2]], v[n[2]])) {
                        DrawRectangle(v[t[0]], v[t[1]], v[t[2]], v[n[2]]);
                        // Both triangles went into the rectangle, so the loop also steps past the
                        // second one.
                        ++i;
                        continue;
                    }
                }
                if (ok(t[0], t[1], t[2])) DrawTriangle(v[t[0]], v[t[1]], v[t[2]], true);
            }
            break;
        case PrimitiveType::TriangleStrip:
            for (uint32_t i = 0; i < primitiveCount; ++i) {
                uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
                if (!ok(a, b, c)) continue;
                if (i & 1) DrawTriangle(v[b], v[a], v[c], true);
                else DrawTriangle(v[a], v[b], v[c], true);
            }
            break;
        case PrimitiveType::TriangleFan:
            for (uint32_t i = 0; i < primitiveCount; ++i)
                if (ok(indices[0], indices[i + 1], indices[i + 2]))
                    DrawTriangle(v[indices[0]], v[indices[i + 1]], v[indices[i + 2]], true);
            break;
    }
    return kDeviceOk;
}

bool SoftwareDevice::IsAxisRect(const RasterVertex& tl, const RasterVertex& bl, const RasterVertex& tr,
                                const RasterVertex& br) const {
    // The left and right edges must be vertical, the top and bottom edges horizontal, and width
    // and height non-zero. All four colours must be equal, so no colour interpolation is needed.
    if (tl.x != bl.x || tr.x != br.x || tl.y != tr.y || bl.y != br.y || tl.x == tr.x || tl.y == bl.y) return false;
    if (tl.color != bl.color || tl.color != tr.color || tl.color != br.color) return false;
    // Texture coordinates must follow x along the rows and y down the columns.
    return tl.s0 == bl.s0 && tr.s0 == br.s0 && tl.t0 == tr.t0 && bl.t0 == br.t0 && tl.s1 == bl.s1 &&
           tr.s1 == br.s1 && tl.t1 == tr.t1 && bl.t1 == br.t1;
}

namespace {

bool SetupGradients(const SoftwareDevice::RasterVertex& a, const SoftwareDevice::RasterVertex& b,
                    const SoftwareDevice::RasterVertex& c, double base[8], double ddx[8], double ddy[8], double* x0,
                    double* y0) {
    // Positions are converted to pixels and taken relative to a, so the planes are solved from b -
    // a and c - a.
    double ax = a.x / 256.0, ay = a.y / 256.0;
    double bx = b.x / 256.0 - ax, by = b.y / 256.0 - ay;
    double cx = c.x / 256.0 - ax, cy = c.y / 256.0 - ay;
    // det is twice the signed area in square pixels. Zero means the vertices are collinear, so no
    // plane exists and the primitive is skipped.
    double det = bx * cy - cx * by;
    if (det == 0.0) return false;
    double va[8], vb[8], vc[8];
    Attributes(a, va);
    Attributes(b, vb);
    Attributes(c, vc);
    for (int i = 0; i < 8; ++i) {
        double db = vb[i] - va[i], dc = vc[i] - va[i];
        base[i] = va[i];
        // Cramer's rule for ddx * bx + ddy * by = db and ddx * cx + ddy * cy = dc. With a = (0,
        // 0), b = (1, 0) and c = (0, 1), det = 1, ddx = db and ddy = dc.
        ddx[i] = (db * cy - dc * by) / det;
        ddy[i] = (dc * bx - db * cx) / det;
    }
    *x0 = ax;
    *y0 = ay;
    return true;
}

}  // namespace

void SoftwareDevice::DrawTriangle(const RasterVertex& a0, const RasterVertex& b0, const RasterVertex& c0, bool cullable) {
    // Twice the signed area in squared 24.8 units. It is an integer, so degenerate triangles are
    // detected exactly.
    int64_t area = int64_t(b0.x - a0.x) * (c0.y - a0.y) - int64_t(c0.x - a0.x) * (b0.y - a0.y);
    if (area == 0) return;
    // Positive area is clockwise on a y-down screen.
    if (cullable && ((mCullClockwise && area > 0) || (mCullCounter && area < 0))) return;
    const RasterVertex* v[3] = {&a0, &b0, &c0};
    // After the swap the vertices always run clockwise (positive area), so one inside test serves
    // every triangle.
    if (area < 0) std::swap(v[1], v[2]);
    Clip clip;
    if (!DrawClip(&clip)) return;

    Gradients g;
    if (!SetupGradients(*v[0], *v[1], *v[2], g.base, g.ddx, g.ddy, &g.x0, &g.y0)) return;
    g.FixSteps();
    g.flatColor = a0.color == b0.color && a0.color == c0.color;
    g.color = a0.color;

    int64_t minY = std::min({a0.y, b0.y, c0.y}), maxY = std::max({a0.y, b0.y, c0.y});
    int64_t minX = std::min({a0.x, b0.x, c0.x}), maxX = std::max({a0.x, b0.x, c0.x});
    // Pixel (i, j) is sampled at (256i, 256j), which is at integer pixel coordinates. The first
    // row is the ceiling of the lowest y and the last row is the floor of the highest, both cut to
    // the clip; y from 128 to 1000 gives rows 1 to 3.
    int64_t rowFirst = std::max<int64_t>(CeilDiv(minY, 256), clip.top);
    int64_t rowLast = std::min<int64_t>(FloorDiv(maxY, 256), clip.bottom - 1);
    int64_t colFirst = std::max<int64_t>(CeilDiv(minX, 256), clip.left);
    int64_t colLast = std::min<int64_t>(FloorDiv(maxX, 256), clip.right - 1);
    if (rowFirst > rowLast) return;

    // Pixel (i, j) is inside an edge p -> q when dx * (256j - py) - dy * (256i - px) >= bias,
    // bias 0 on top and left edges, 1 elsewhere. Per row that bounds i by floor(k / (256|dy|));
    // the quotient is stepped from row to row without dividing.
    struct Edge {
        int64_t dy;
        int64_t k;          // dx * (256j - py) + dy * px - bias, for dy == 0
        int64_t kStep;      // 256 * dx
        int64_t q, r, d;    // floor(k / d) and remainder, d = 256|dy|
        int64_t qStep, rStep;
    } edges[3];
    for (int i = 0; i < 3; ++i) {
        const RasterVertex& p = *v[i];
        const RasterVertex& q = *v[(i + 1) % 3];
        Edge& e = edges[i];
        int64_t dx = int64_t(q.x) - p.x;
        e.dy = int64_t(q.y) - p.y;
        // On a clockwise triangle, upward edges (dy < 0) are left edges and rightward horizontal
        // edges are top edges. They get bias 0 and own the pixels lying on them. All other edges
        // get bias 1, so a pixel on an edge shared by two triangles is drawn once.
        int64_t bias = (e.dy < 0 || (e.dy == 0 && dx > 0)) ? 0 : 1;
        // k is evaluated at the first row. For an edge from (0, 0) to (0, 2560): dx = 0, dy =
        // 2560, bias 1, so k = -1 and q = floor(-1 / 655360) = -1, which leaves column 0 on this
        // right edge outside.
        e.k = dx * (rowFirst * 256 - p.y) + e.dy * p.x - bias;
        e.kStep = 256 * dx;
        if (e.dy != 0) {
            e.d = 256 * (e.dy < 0 ? -e.dy : e.dy);
            e.q = FloorDiv(e.k, e.d);
            e.r = e.k - e.q * e.d;
            // The row step of k is split the same way, so the per-row update below only adds and
            // carries instead of dividing.
            e.qStep = FloorDiv(e.kStep, e.d);
            e.rStep = e.kStep - e.qStep * e.d;
        }
    }
    for (int64_t j = rowFirst; j <= rowLast; ++j) {
        int64_t lo = colFirst, hi = colLast;
        for (Edge& e : edges) {
            if (e.dy == 0) {
                // A horizontal edge does not bound the columns. When its test fails for this row,
                // the whole row is empty.
                if (e.k < 0) hi = lo - 1;
                e.k += e.kStep;
                continue;
            }
            // For dy > 0 the inside test reads 256|dy| i <= k, so i <= q. For dy < 0 it reads i >=
            // -k / d, whose ceiling is -q.
            if (e.dy > 0) hi = std::min(hi, e.q);
            else lo = std::max(lo, -e.q);
            e.q += e.qStep;
            e.r += e.rStep;
            // Keeps 0 <= r < d, so that q remains exactly floor(k / d) after each step.
            if (e.r >= e.d) {
                e.r -= e.d;
                ++e.q;
            }
        }
        // ShadeSpan takes a span whose end is exclusive.
        if (lo <= hi) ShadeSpan(g, int32_t(j), int32_t(lo), int32_t(hi + 1));
    }
}

void SoftwareDevice::DrawRectangle(const RasterVertex& tl, const RasterVertex& bl, const RasterVertex& tr,
                                   const RasterVertex& br) {
    // Culling uses the winding of tl, bl and tr.
    int64_t area = int64_t(bl.x - tl.x) * (tr.y - tl.y) - int64_t(tr.x - tl.x) * (bl.y - tl.y);
    if ((mCullClockwise && area > 0) || (mCullCounter && area < 0)) return;
    (void)br;
    Clip clip;
    if (!DrawClip(&clip)) return;
    Gradients g;
    if (!SetupGradients(tl, bl, tr, g.base, g.ddx, g.ddy, &g.x0, &g.y0)) return;
    g.FixSteps();
    g.flatColor = true;
    g.color = tl.color;
    // Top-left rule on a rectangle: left and top edges inside, right and bottom outside.
    int64_t x0 = std::min(tl.x, tr.x), x1 = std::max(tl.x, tr.x);
    int64_t y0 = std::min(tl.y, bl.y), y1 = std::max(tl.y, bl.y);
    // A column is inside when x0 <= 256i < x1; x0 = 0 and x1 = 2560 give columns 0 to 9. Rows
    // follow the same rule.
    int64_t colFirst = std::max<int64_t>(CeilDiv(x0, 256), clip.left);
    int64_t colEnd = std::min<int64_t>(CeilDiv(x1, 256), clip.right);
    int64_t rowFirst = std::max<int64_t>(CeilDiv(y0, 256), clip.top);
    int64_t rowEnd = std::min<int64_t>(CeilDiv(y1, 256), clip.bottom);
    if (colFirst >= colEnd) return;
    for (int64_t j = rowFirst; j < rowEnd; ++j) ShadeSpan(g, int32_t(j), int32_t(colFirst), int32_t(colEnd));
}

void SoftwareDevice::DrawLine(const RasterVertex& a, const RasterVertex& b) {
    int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
    if (dx == 0 && dy == 0) return;
    Clip clip;
    if (!DrawClip(&clip)) return;
    double va[8], vb[8];
    Attributes(a, va);
    Attributes(b, vb);
    // The longer axis is stepped one pixel at a time, so the line has no gaps. A 45-degree line is
    // stepped along x.
    bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    int64_t start = xMajor ? a.x : a.y, delta = xMajor ? dx : dy;
    int64_t other = xMajor ? a.y : a.x, otherDelta = xMajor ? dy : dx;
    // Pixel centres from the start (inside) to the end (outside) along the major axis.
    int64_t first, last;
    // From a.x = 0 to b.x = 768 this gives pixels 0, 1 and 2. The end pixel is excluded, so joined
    // strip segments do not draw their shared vertex twice.
    if (delta > 0) {
        first = CeilDiv(start, 256);
        last = CeilDiv(start + delta, 256) - 1;
    } else {
        first = FloorDiv(start + delta, 256) + 1;
        last = FloorDiv(start, 256);
    }
    Gradients g;
    for (int64_t i = first; i <= last; ++i) {
        int64_t along = i * 256 - start;
        double tpar = double(along) / double(delta);
        // The minor coordinate is interpolated in 24.8 and rounded to the nearest pixel by adding
        // half a pixel (128) before flooring.
        int64_t minorFixed = other + std::llround(double(along) * double(otherDelta) / double(delta));
        int64_t minor = FloorDiv(minorFixed + 128, 256);
        int64_t px = xMajor ? i : minor, py = xMajor ? minor : i;
        if (px < clip.left || px >= clip.right || py < clip.top || py >= clip.bottom) continue;
        // Attributes are interpolated linearly and stored as base at this pixel, so each pixel is
        // shaded as a one-pixel span with no stepping.
        for (int k = 0; k < 8; ++k) g.base[k] = va[k] + (vb[k] - va[k]) * tpar;
        g.x0 = double(px);
        g.y0 = double(py);
        g.flatColor = a.color == b.color;
        g.color = a.color;
        ShadeSpan(g, int32_t(py), int32_t(px), int32_t(px + 1));
    }
}

void SoftwareDevice::ShadeSpan(const Gradients& g, int32_t y, int32_t x0, int32_t x1) {
    int n = x1 - x0;
    if (n <= 0) return;
    uint32_t* dst = mRenderTarget->Row(uint32_t(y)) + x0;
    const DeviceSurface* tex0 = mSampled[0];
    const DeviceSurface* tex1 = mSampled[1];
    // With no texture, a single colour and no pixel kernel, the constant colour is blended
    // directly, unless mGeneralSpansOnly is set.
    if (!tex0 && !tex1 && g.flatColor && !mPixelShader && !mGeneralSpansOnly) {
        BlendConstantSpan(dst, g.color, n, mBlend);
        return;
    }
    // The first pixel's values are the plane base plus the gradients times the pixel's offset from
    // the plane origin. Later pixels add the 16.16 steps.
    double ox = double(x0) - g.x0, oy = double(y) - g.y0;
    auto at = [&](int k) { return ToFixed16(g.base[k] + g.ddx[k] * ox + g.ddy[k] * oy); };
    auto step = [&](int k) { return g.step[k]; };
    int64_t s0 = tex0 ? at(4) : 0, t0 = tex0 ? at(5) : 0, ds0 = step(4), dt0 = step(5);
    // The scratch buffer only grows and is reused by every span.
    if (mSpan.size() < size_t(n)) mSpan.resize(size_t(n));
    uint32_t* out = mSpan.data();
    if (tex0 && !tex1 && g.flatColor && !mGeneralSpansOnly) {
        // 0x8000 in the low 16 bits is a texel centre (i + 0.5). With a step of 65536, every pixel
        // lands on the next centre, where Filter would put all the weight on one texel.
        if (g.color == 0xFFFFFFFFu && ds0 == 65536 && dt0 == 0 && (s0 & 0xFFFF) == 0x8000 &&
            (t0 & 0xFFFF) == 0x8000) {
            // Texel centres land on pixel centres: a straight copy of texels.
            int64_t sx = s0 >> 16, ty = t0 >> 16;
            // Applies only when the whole run of texels lies inside the texture. Otherwise the
            // clamped sampling below handles the borders.
            if (sx >= 0 && sx + n <= int64_t(tex0->Width()) && ty >= 0 && ty < int64_t(tex0->Height())) {
                WriteSpan(dst, tex0->Row(uint32_t(ty)) + sx, n);
                return;
            }
        }
        if (dt0 == 0 && !mPixelShader) {
            // Along a texture row: filter and blend in one pass.
            int64_t sy = t0 - 32768 + 256, iy = sy >> 16, h = tex0->Height();
            AxisSpan span;
            // The rows and fy come from the same half-texel shift and 1/128 rounding as Fetch,
            // clamped to the texture.
            span.row0 = tex0->Row(uint32_t(std::clamp<int64_t>(iy, 0, h - 1)));
            span.row1 = tex0->Row(uint32_t(std::clamp<int64_t>(iy + 1, 0, h - 1)));
            span.width = tex0->Width();
            span.fy = int32_t(sy >> 9) & 127;
            span.sx = s0 - 32768 + 256;
            span.ds = ds0;
            span.color = g.color;
            // When BlendAxisSpan returns false, the span is sampled and blended in two passes
            // below.
            if (BlendAxisSpan(dst, n, span, mBlend, mColumns)) return;
        }
        SampleSpan(*tex0, s0, t0, ds0, dt0, out, n);
        if (g.color != 0xFFFFFFFFu)
            for (int i = 0; i < n; ++i) out[i] = ModulateArgb(out[i], g.color);
        WriteSpan(dst, out, n);
        return;
    }
    int64_t s1 = tex1 ? at(6) : 0, t1 = tex1 ? at(7) : 0, ds1 = step(6), dt1 = step(7);
    bool flat = g.flatColor;
    // Colour channels are interpolated in 16.16 only when the vertex colours differ.
    int64_t ca = flat ? 0 : at(0), cr = flat ? 0 : at(1), cg = flat ? 0 : at(2), cb = flat ? 0 : at(3);
    int64_t dca = step(0), dcr = step(1), dcg = step(2), dcb = step(3);
    // Rounds a 16.16 channel to the nearest integer and clamps it to 0..255, so values stepped
    // past the range cannot wrap into another channel.
    auto clamp8 = [](int64_t v) { return uint32_t(std::clamp<int64_t>((v + 32768) >> 16, 0, 255)); };
    for (int i = 0; i < n; ++i) {
        uint32_t color = g.flatColor ? g.color
                                     : (clamp8(ca) << 24) | (clamp8(cr) << 16) | (clamp8(cg) << 8) | clamp8(cb);
        uint32_t px = color;
        if (tex0) {
            uint32_t texel = SampleBilinear(*tex0, s0, t0);
            px = color == 0xFFFFFFFFu ? texel : ModulateArgb(texel, color);
        }
        // The second stage modulates the result by its own texel.
        if (tex1) px = ModulateArgb(px, SampleBilinear(*tex1, s1, t1));
        out[i] = px;
        s0 += ds0;
        t0 += dt0;
        s1 += ds1;
        t1 += dt1;
        ca += dca;
        cr += dcr;
        cg += dcg;
        cb += dcb;
    }
    WriteSpan(dst, out, n);
}

void SoftwareDevice::WriteSpan(uint32_t* dst, const uint32_t* src, int count) {
    // When a pixel kernel is set, it takes over combining the span with the target; otherwise the
    // current blend parameters apply.
    if (mPixelShader) mPixelShader->Shade(dst, src, count);
    else BlendSpan(dst, src, count, mBlend);
}

}  // namespace platform
