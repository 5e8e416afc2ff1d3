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
// Four pixels: src + round(dst * (255 - srcA) / 255), saturated. The target's channels are
// taken as two sets of 16-bit lanes (blue and red, green and alpha), so nothing is unpacked;
// round(x / 255) is (x + 128) * 257 >> 16 for x <= 65025, the same value as Div255.
inline __m128i Over4(__m128i s, __m128i d) {
    const __m128i lowBytes = _mm_set1_epi16(0x00FF), half = _mm_set1_epi16(128), m257 = _mm_set1_epi16(257);
    __m128i ia = _mm_srli_epi32(_mm_xor_si128(s, _mm_set1_epi32(-1)), 24);
    ia = _mm_or_si128(ia, _mm_slli_epi32(ia, 16));
    __m128i br = _mm_and_si128(d, lowBytes), ga = _mm_srli_epi16(d, 8);
    br = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(br, ia), half), m257);
    ga = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(ga, ia), half), m257);
    return _mm_adds_epu8(s, _mm_or_si128(br, _mm_slli_epi16(ga, 8)));
}

inline __m128i Load4(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store4(uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

void OverSpanSse2(uint32_t* dst, const uint32_t* src, int count) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(int(0xFF000000u));
    int i = 0;
    // Sprites are mostly runs of transparent and of opaque pixels: eight at a time settle
    // such runs with one test each, and mispredict less often at their ends than four.
    for (; i + 8 <= count; i += 8) {
        __m128i s0 = Load4(src + i), s1 = Load4(src + i + 4);
        __m128i alpha = _mm_and_si128(_mm_and_si128(s0, s1), alphaMask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xFFFF) {
            Store4(dst + i, s0);
            Store4(dst + i + 4, s1);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(s0, s1), zero)) == 0xFFFF) continue;
        Store4(dst + i, Over4(s0, Load4(dst + i)));
        Store4(dst + i + 4, Over4(s1, Load4(dst + i + 4)));
    }
    for (; i + 4 <= count; i += 4) Store4(dst + i, Over4(Load4(src + i), Load4(dst + i)));
    for (; i < count; ++i) dst[i] = OverPixel(dst[i], src[i]);
}

// Four pixels of straight (not premultiplied) alpha over the target, each product rounded as
// GenericPixel rounds it: colour round(src * srcA / 255) + round(dst * (255 - srcA) / 255),
// alpha srcA + round(dstA * (255 - srcA) / 255), saturated.
inline __m128i StraightOver4(__m128i s, __m128i d) {
    const __m128i lowBytes = _mm_set1_epi16(0x00FF), half = _mm_set1_epi16(128), m257 = _mm_set1_epi16(257);
    const __m128i sa = _mm_srli_epi32(s, 24);
    const __m128i ia = _mm_sub_epi32(_mm_set1_epi32(255), sa);
    const __m128i srcBR = _mm_or_si128(sa, _mm_slli_epi32(sa, 16));
    const __m128i srcGA = _mm_or_si128(sa, _mm_set1_epi32(255 << 16));
    const __m128i dstF = _mm_or_si128(ia, _mm_slli_epi32(ia, 16));
    auto scale = [&](__m128i v, __m128i f) {
        return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(v, f), half), m257);
    };
    __m128i br = _mm_add_epi16(scale(_mm_and_si128(s, lowBytes), srcBR), scale(_mm_and_si128(d, lowBytes), dstF));
    __m128i ga = _mm_add_epi16(scale(_mm_srli_epi16(s, 8), srcGA), scale(_mm_srli_epi16(d, 8), dstF));
    br = _mm_min_epi16(br, lowBytes);
    ga = _mm_min_epi16(ga, lowBytes);
    return _mm_or_si128(br, _mm_slli_epi16(ga, 8));
}

void StraightOverSpanSse2(uint32_t* dst, const uint32_t* src, int count, const BlendParams& params) {
    const __m128i alphaMask = _mm_set1_epi32(int(0xFF000000u));
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i s = Load4(src + i);
        const __m128i alpha = _mm_and_si128(s, alphaMask);
        const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask));
        if (opaque == 0xFFFF) {
            Store4(dst + i, s);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;  // leaves the target as it is
        Store4(dst + i, StraightOver4(s, Load4(dst + i)));
    }
    for (; i < count; ++i) dst[i] = GenericPixel(dst[i], src[i], params);
}

// Horizontal weights (128 - fx, fx) for each 7-bit fraction, four channel pairs wide.
struct WeightTable {
    alignas(16) uint16_t w[128][8] = {};
    constexpr WeightTable() {
        for (int fx = 0; fx < 128; ++fx)
            for (int k = 0; k < 8; k += 2) {
                w[fx][k] = uint16_t(128 - fx);
                w[fx][k + 1] = uint16_t(fx);
            }
    }
};
constexpr WeightTable kWeights;

// Vertically blended columns carry this in each channel: 64 * 128 is the 8192 that rounds the
// final division by 2^14, so the horizontal step needs no separate rounding.
constexpr int16_t kColumnBias = 64;

// Columns lo..hi of the two rows (clamped to the row), each channel c0 * (128 - fy) + c1 * fy +
// the bias, as four 16-bit lanes per column.
void BlendColumns(const AxisSpan& span, int64_t lo, int64_t hi, uint64_t* out) {
    const uint32_t* row0 = span.row0;
    const uint32_t* row1 = span.row1;
    const int64_t width = span.width;
    const __m128i zero = _mm_setzero_si128();
    const __m128i w0 = _mm_set1_epi16(int16_t(128 - span.fy)), w1 = _mm_set1_epi16(int16_t(span.fy));
    const __m128i bias = _mm_set1_epi16(kColumnBias);
    auto blend = [&](__m128i a, __m128i b) {
        return _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), w0),
                                           _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), w1)),
                             bias);
    };
    auto column = [&](int64_t x) {
        uint64_t v;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(&v),
                         blend(_mm_cvtsi32_si128(int(row0[x])), _mm_cvtsi32_si128(int(row1[x]))));
        return v;
    };
    int64_t x = lo;
    if (x < 0) {
        uint64_t edge = column(0);
        for (; x <= hi && x < 0; ++x) *out++ = edge;
    }
    int64_t inner = std::min(hi, width - 1);
    for (; x + 3 <= inner; x += 4, out += 4) {
        __m128i a = Load4(row0 + x), b = Load4(row1 + x);
        Store4(reinterpret_cast<uint32_t*>(out), blend(a, b));
        Store4(reinterpret_cast<uint32_t*>(out + 2), blend(_mm_srli_si128(a, 8), _mm_srli_si128(b, 8)));
    }
    for (; x <= inner; ++x) *out++ = column(x);
    if (x <= hi) {
        uint64_t edge = column(width - 1);
        for (; x <= hi; ++x) *out++ = edge;
    }
}

// The first texel in left..right that is not transparent black in either row (right + 1: none).
int64_t FirstUsedTexel(const AxisSpan& span, int64_t left, int64_t right) {
    const __m128i zero = _mm_setzero_si128();
    int64_t x = left;
    for (; x + 3 <= right; x += 4)
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(Load4(span.row0 + x), Load4(span.row1 + x)), zero)) != 0xFFFF)
            break;
    while (x <= right && (span.row0[x] | span.row1[x]) == 0) ++x;
    return x;
}

// The last such texel in first..right, where texel first is one.
int64_t LastUsedTexel(const AxisSpan& span, int64_t first, int64_t right) {
    const __m128i zero = _mm_setzero_si128();
    int64_t x = right;
    for (; x - 3 >= first; x -= 4)
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(Load4(span.row0 + x - 3), Load4(span.row1 + x - 3)),
                                              zero)) != 0xFFFF)
            break;
    while ((span.row0[x] | span.row1[x]) == 0) --x;
    return x;
}

int64_t SpanFloorDiv(int64_t a, int64_t b) {  // b > 0
    int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

int64_t SpanCeilDiv(int64_t a, int64_t b) { return -SpanFloorDiv(-a, b); }  // b > 0

// The horizontal step for one pixel: the two columns at `rel` (16.16, from the first column),
// weighted by the 7-bit fraction and divided by 2^14, as four 32-bit channels.
inline __m128i FilterColumns(const uint64_t* columns, int64_t rel) {
    const uint64_t* p = columns + (rel >> 16);
    __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i mixed = _mm_unpacklo_epi16(pair, _mm_srli_si128(pair, 8));
    __m128i w = _mm_load_si128(reinterpret_cast<const __m128i*>(kWeights.w[(rel >> 9) & 127]));
    return _mm_srli_epi32(_mm_madd_epi16(mixed, w), 14);
}

template <BlendKind kKind, bool kModulate>
void AxisSpanLoop(uint32_t* dst, int first, int end, const uint64_t* columns, int64_t rel, int64_t ds,
                  uint32_t color) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i color16 = _mm_unpacklo_epi8(_mm_set1_epi32(int(color)), zero);
    auto modulate = [&](__m128i v16) {
        if constexpr (!kModulate) return v16;
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(v16, color16), _mm_set1_epi16(128));
        return _mm_mulhi_epu16(t, _mm_set1_epi16(257));
    };
    auto blend = [&](__m128i lo16, __m128i hi16, __m128i d) {
        __m128i s = _mm_packus_epi16(modulate(lo16), modulate(hi16));
        if constexpr (kKind == BlendKind::PremulOver) {
            // Opaque pixels cover the target: the inside of a sprite needs no blending.
            const __m128i alphaMask = _mm_set1_epi32(int(0xFF000000u));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaMask), alphaMask)) == 0xFFFF) return s;
            return Over4(s, d);
        }
        if constexpr (kKind == BlendKind::Add) return _mm_adds_epu8(d, s);
        if constexpr (kKind == BlendKind::RevSubtract) return _mm_subs_epu8(d, s);
        return s;
    };
    int i = first;
    for (; i + 4 <= end; i += 4) {
        __m128i p0 = FilterColumns(columns, rel);
        __m128i p1 = FilterColumns(columns, rel + ds);
        __m128i p2 = FilterColumns(columns, rel + 2 * ds);
        __m128i p3 = FilterColumns(columns, rel + 3 * ds);
        rel += 4 * ds;
        __m128i d = kKind == BlendKind::Copy ? zero : Load4(dst + i);
        Store4(dst + i, blend(_mm_packs_epi32(p0, p1), _mm_packs_epi32(p2, p3), d));
    }
    if (i < end) {
        // The last one to three pixels go through the same arithmetic in a copy.
        uint32_t in[4] = {0, 0, 0, 0}, out[4];
        __m128i p[4] = {zero, zero, zero, zero};
        int n = end - i;
        for (int k = 0; k < n; ++k, rel += ds) {
            p[k] = FilterColumns(columns, rel);
            in[k] = dst[i + k];
        }
        Store4(out, blend(_mm_packs_epi32(p[0], p[1]), _mm_packs_epi32(p[2], p[3]), Load4(in)));
        for (int k = 0; k < n; ++k) dst[i + k] = out[k];
    }
}

template <BlendKind kKind>
void AxisSpanKind(uint32_t* dst, int first, int end, const uint64_t* columns, int64_t rel, int64_t ds,
                  uint32_t color) {
    if (color == 0xFFFFFFFFu) AxisSpanLoop<kKind, false>(dst, first, end, columns, rel, ds, color);
    else AxisSpanLoop<kKind, true>(dst, first, end, columns, rel, ds, color);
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
        case BlendKind::StraightOver:
#if defined(__SSE2__)
            StraightOverSpanSse2(dst, src, count, params);
            return;
#endif
        case BlendKind::Generic:
            for (int i = 0; i < count; ++i) dst[i] = GenericPixel(dst[i], src[i], params);
            return;
    }
}

bool BlendAxisSpan(uint32_t* dst, int count, const AxisSpan& span, const BlendParams& params,
                   std::vector<uint64_t>& scratch) {
#if defined(__SSE2__)
    BlendKind kind = params.kind;
    // Straight alpha keeps the pixel-by-pixel path: the filtered columns are premultiplied.
    if (kind == BlendKind::Generic || kind == BlendKind::StraightOver || span.width <= 0) return false;
    if (count <= 0) return true;
    // Only spans that reach at most about two texels per pixel: a stronger reduction would blend
    // more columns than it draws pixels.
    constexpr int64_t kMaxStep = int64_t(1) << 32, kMaxCount = 1 << 24;  // keeps positions in 64 bits
    if (span.ds >= kMaxStep || span.ds <= -kMaxStep || count > kMaxCount) return false;
    int64_t last = span.sx + span.ds * (count - 1);
    int64_t lo = std::min(span.sx, last) >> 16, hi = (std::max(span.sx, last) >> 16) + 1;
    int64_t reach = hi - lo + 1;
    if (reach > 2 * int64_t(count) + 16) return false;
    int first = 0, end = count;
    if (kind != BlendKind::Copy) {
        // Blending transparent black changes nothing, so the pixels whose taps are all
        // transparent are left out: a sprite's transparent margins cost no filtering.
        int64_t left = std::clamp<int64_t>(lo, 0, span.width - 1), right = std::clamp<int64_t>(hi, 0, span.width - 1);
        int64_t used0 = FirstUsedTexel(span, left, right);
        if (used0 > right) return true;
        int64_t used1 = LastUsedTexel(span, used0, right);
        // In column numbers: a used edge texel also stands for the clamped columns beyond it.
        if (used0 == 0) used0 = lo;
        if (used1 == span.width - 1) used1 = hi;
        // Pixel i is drawn when its taps c, c + 1 meet [used0, used1], that is when
        // (used0 - 1) * 2^16 <= sx + i * ds < (used1 + 1) * 2^16.
        int64_t from = (used0 - 1) * 65536 - span.sx, to = (used1 + 1) * 65536 - span.sx;
        int64_t a = 0, b = count;
        if (span.ds > 0) {
            a = SpanCeilDiv(from, span.ds);
            b = SpanCeilDiv(to, span.ds);
        } else if (span.ds < 0) {
            a = SpanFloorDiv(-to, -span.ds) + 1;
            b = SpanFloorDiv(-from, -span.ds) + 1;
        } else if (from > 0 || to <= 0) {
            return true;
        }
        first = int(std::clamp<int64_t>(a, 0, count));
        end = int(std::clamp<int64_t>(b, 0, count));
        if (first >= end) return true;
        // Only the drawn pixels' columns are needed.
        int64_t c0 = (span.sx + span.ds * first) >> 16, c1 = (span.sx + span.ds * (end - 1)) >> 16;
        lo = std::min(c0, c1);
        hi = std::max(c0, c1) + 1;
        reach = hi - lo + 1;
    }
    if (scratch.size() < size_t(reach)) scratch.resize(size_t(reach));
    uint64_t* columns = scratch.data();
    BlendColumns(span, lo, hi, columns);
    int64_t rel = span.sx + span.ds * first - lo * 65536;  // counted from column lo
    switch (kind) {
        case BlendKind::Copy: AxisSpanKind<BlendKind::Copy>(dst, first, end, columns, rel, span.ds, span.color); break;
        case BlendKind::PremulOver:
            AxisSpanKind<BlendKind::PremulOver>(dst, first, end, columns, rel, span.ds, span.color);
            break;
        case BlendKind::Add: AxisSpanKind<BlendKind::Add>(dst, first, end, columns, rel, span.ds, span.color); break;
        case BlendKind::RevSubtract:
            AxisSpanKind<BlendKind::RevSubtract>(dst, first, end, columns, rel, span.ds, span.color);
            break;
        case BlendKind::StraightOver:
        case BlendKind::Generic: return false;
    }
    return true;
#else
    (void)dst, (void)count, (void)span, (void)params, (void)scratch;
    return false;
#endif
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
