#include "render/PixelKernels.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Separable blending with premultiplied colours s, d (alphas sa, da, all 0..255):
// result = s (1 - da) + d (1 - sa) + sa da B(s / sa, d / da). `mixed` gives the last term
// scaled by 255 * 255; the sum is rounded once.
template <class Mixed>
uint32_t Composite(uint32_t src, uint32_t dst, Mixed mixed) {
    int sa = int(src >> 24), da = int(dst >> 24);
    uint32_t out = uint32_t(sa + da - (sa * da + 127) / 255) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        int s = int((src >> shift) & 255), d = int((dst >> shift) & 255);
        // Premultiplied channels never exceed their alpha; clamp malformed input.
        s = std::min(s, sa);
        d = std::min(d, da);
        int64_t sum = int64_t(s) * (255 - da) * 255 + int64_t(d) * (255 - sa) * 255 + mixed(s, sa, d, da);
        int64_t v = (sum + 255 * 255 / 2) / (255 * 255);
        out |= uint32_t(std::clamp<int64_t>(v, 0, 255)) << shift;
    }
    return out;
}

// sqrt(i / 4095) * 4095, for soft light's D(cb) above a quarter.
const std::array<uint16_t, 4096>& SqrtTable() {
    static const std::array<uint16_t, 4096> table = [] {
        std::array<uint16_t, 4096> t{};
        for (int i = 0; i < 4096; ++i) t[size_t(i)] = uint16_t(std::lround(std::sqrt(i / 4095.0) * 4095.0));
        return t;
    }();
    return table;
}

class FormulaKernel final : public platform::PixelKernel {
public:
    explicit FormulaKernel(uint32_t (*formula)(uint32_t, uint32_t)) : mFormula(formula) {}
    void Shade(uint32_t* dst, const uint32_t* src, int count) const override {
        for (int i = 0; i < count; ++i) dst[i] = mFormula(src[i], dst[i]);
    }

private:
    uint32_t (*mFormula)(uint32_t, uint32_t);
};

struct KernelEntry {
    std::string_view name;
    uint32_t (*formula)(uint32_t, uint32_t);
};

constexpr KernelEntry kKernels[] = {
    {"multiply", BlendMultiply},
    {"overlay", BlendOverlay},
    {"softlight", BlendSoftLight},
};

}  // namespace

uint32_t BlendMultiply(uint32_t src, uint32_t dst) {
    // sa da (s / sa)(d / da) = s d
    return Composite(src, dst, [](int s, int, int d, int) { return int64_t(s) * d * 255; });
}

uint32_t BlendOverlay(uint32_t src, uint32_t dst) {
    // Hard light with the roles swapped: the target decides between multiply and screen.
    return Composite(src, dst, [](int s, int sa, int d, int da) {
        int64_t term = 2 * d <= da ? 2 * int64_t(s) * d : int64_t(sa) * da - 2 * int64_t(sa - s) * (da - d);
        return term * 255;
    });
}

uint32_t BlendSoftLight(uint32_t src, uint32_t dst) {
    return Composite(src, dst, [](int s, int sa, int d, int da) -> int64_t {
        if (sa == 0 || da == 0) return 0;
        // Straight colours in 1/4095 steps.
        int64_t cs = (int64_t(s) * 4095 + sa / 2) / sa, cb = (int64_t(d) * 4095 + da / 2) / da;
        int64_t b;  // B(cs, cb) in 1/4095 steps
        if (2 * cs <= 4095) {
            // cb - (1 - 2 cs) cb (1 - cb)
            b = cb - (4095 - 2 * cs) * cb / 4095 * (4095 - cb) / 4095;
        } else {
            int64_t dcb;
            if (4 * cb <= 4095) {
                // ((16 cb - 12) cb + 4) cb
                dcb = ((16 * cb - 12 * 4095) * cb / 4095 + 4 * 4095) * cb / 4095;
            } else {
                dcb = SqrtTable()[size_t(cb)];
            }
            b = cb + (2 * cs - 4095) * (dcb - cb) / 4095;
        }
        b = std::clamp<int64_t>(b, 0, 4095);
        // sa da B, scaled to 255 * 255 units.
        return (int64_t(sa) * da * b * 255 + 2047) / 4095;
    });
}

std::unique_ptr<platform::PixelKernel> MakeBuiltInKernel(std::string_view name, const ShaderConstantTable*) {
    for (const KernelEntry& k : kKernels)
        if (k.name == name) return std::make_unique<FormulaKernel>(k.formula);
    return nullptr;
}

bool HasBuiltInKernel(std::string_view name) {
    return std::any_of(std::begin(kKernels), std::end(kKernels), [&](const KernelEntry& k) { return k.name == name; });
}
