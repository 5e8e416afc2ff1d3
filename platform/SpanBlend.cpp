#include "platform/SpanBlend.h"

#include "platform/DeviceTypes.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

inline uint32_t OverPixel(uint32_t d, uint32_t s) {
    uint32_t ia = 255 - (s >> 24);
    uint32_t r = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t c = ((s >> shift) & 255) + Div255(((d >> shift) & 255) * ia);
        r |= std::min(c, 255u) << shift;
    }
    return r;
}

inline uint32_t AddPixel(uint32_t d, uint32_t s) {
    uint32_t r = 0;
    for (int shift = 0; shift < 32; shift += 8)
        r |= std::min(((s >> shift) & 255) + ((d >> shift) & 255), 255u) << shift;
    return r;
}

inline uint32_t RevSubPixel(uint32_t d, uint32_t s) {
    uint32_t r = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        int c = int((d >> shift) & 255) - int((s >> shift) & 255);
        r |= uint32_t(std::max(c, 0)) << shift;
    }
    return r;
}

inline uint32_t Factor(uint32_t factor, uint32_t srcA) {
    switch (factor) {
        case kBlendZero: return 0;
        case kBlendOne: return 255;
        case kBlendSrcAlpha: return srcA;
        case kBlendInvSrcAlpha: return 255 - srcA;
        default: return 0;
    }
}

inline uint32_t Combine(uint32_t op, uint32_t s, uint32_t d) {
    int v;
    switch (op) {
        case kBlendOpSubtract: v = int(s) - int(d); break;
        case kBlendOpRevSubtract: v = int(d) - int(s); break;
        default: v = int(s + d); break;
    }
    return uint32_t(std::clamp(v, 0, 255));
}

inline uint32_t GenericPixel(uint32_t d, uint32_t s, const BlendParams& p) {
    uint32_t sa = s >> 24;
    uint32_t r = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        uint32_t sc = (s >> shift) & 255, dc = (d >> shift) & 255;
        r |= Combine(p.opColor, Div255(sc * Factor(p.srcColor, sa)), Div255(dc * Factor(p.dstColor, sa))) << shift;
    }
    uint32_t da = d >> 24;
    r |= Combine(p.opAlpha, Div255(sa * Factor(p.srcAlpha, sa)), Div255(da * Factor(p.dstAlpha, sa))) << 24;
    return r;
}

#if defined(__SSE2__)
// Two pixels widened to 16-bit lanes: src + round(dst * (255 - srcA) / 255), saturated.
inline __m128i Over2(__m128i s16, __m128i d16) {
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
    __m128i ia = _mm_xor_si128(a, _mm_set1_epi16(0x00FF));
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(d16, ia), _mm_set1_epi16(128));
    t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    return _mm_add_epi16(s16, t);
}

void OverSpanSse2(uint32_t* dst, const uint32_t* src, int count) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(int(0xFF000000u));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        // Four transparent pixels change nothing; four opaque ones replace the target.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) continue;
        __m128i alpha = _mm_and_si128(s, alphaMask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i lo = Over2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        __m128i hi = Over2(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
    for (; i < count; ++i) dst[i] = OverPixel(dst[i], src[i]);
}
#endif

}  // namespace

void BlendSpan(uint32_t* dst, const uint32_t* src, int count, const BlendParams& params) {
    if (count <= 0) return;
    switch (params.kind) {
        case BlendKind::Copy: std::memcpy(dst, src, size_t(count) * 4); return;
        case BlendKind::PremulOver:
#if defined(__SSE2__)
            OverSpanSse2(dst, src, count);
#else
            for (int i = 0; i < count; ++i) dst[i] = OverPixel(dst[i], src[i]);
#endif
            return;
        case BlendKind::Add: {
            int i = 0;
#if defined(__SSE2__)
            for (; i + 4 <= count; i += 4) {
                __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
                __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_adds_epu8(d, s));
            }
#endif
            for (; i < count; ++i) dst[i] = AddPixel(dst[i], src[i]);
            return;
        }
        case BlendKind::RevSubtract: {
            int i = 0;
#if defined(__SSE2__)
            for (; i + 4 <= count; i += 4) {
                __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
                __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_subs_epu8(d, s));
            }
#endif
            for (; i < count; ++i) dst[i] = RevSubPixel(dst[i], src[i]);
            return;
        }
        case BlendKind::Generic:
            for (int i = 0; i < count; ++i) dst[i] = GenericPixel(dst[i], src[i], params);
            return;
    }
}

void BlendConstantSpan(uint32_t* dst, uint32_t color, int count, const BlendParams& params) {
    if (count <= 0) return;
    if (params.kind == BlendKind::Copy || (params.kind == BlendKind::PremulOver && (color >> 24) == 255)) {
        std::fill_n(dst, count, color);
        return;
    }
    if (params.kind == BlendKind::PremulOver && color == 0) return;
    uint32_t chunk[256];
    std::fill_n(chunk, 256, color);
    for (int done = 0; done < count; done += 256) BlendSpan(dst + done, chunk, std::min(256, count - done), params);
}

}  // namespace platform
