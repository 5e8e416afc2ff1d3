/*
 * Paints onto a grid of premultiplied Rgba pixels. Fills, strokes and shadows first turn a path
 * into a coverage Mask, then composite paint scaled by that coverage with source-over blending.
 * Canvases combine by plain offset or through an inverted affine transform with bilinear
 * supersampling. Clip and erase scale pixels by a mask. ToArgb is the only way out to bytes: it
 * un-premultiplies and dithers.
 */
#include "tools/demoart/Canvas.h"

#include <algorithm>
#include <cmath>

namespace demoart {

namespace {

// Source-over on premultiplied colour: the destination keeps 1 - source alpha. Example:
// {0.5,0,0,0.5} over opaque white gives {1,0.5,0.5,1}.
void Over(Rgba& dst, const Rgba& src) {
    const float k = 1 - src.a;
    dst.r = src.r + dst.r * k;
    dst.g = src.g + dst.g * k;
    dst.b = src.b + dst.b * k;
    dst.a = src.a + dst.a * k;
}

// Scales all four channels alike, which in premultiplied form fades a colour by coverage or
// opacity.
Rgba Scaled(const Rgba& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }

}  // namespace

Canvas::Canvas(int width, int height)
    : mW(std::max(0, width)), mH(std::max(0, height)), mPixels(size_t(mW) * size_t(mH)) {}

// Pixels are stored premultiplied, so the straight colour is converted once here.
void Canvas::Clear(Rgba color) { std::fill(mPixels.begin(), mPixels.end(), color.Premultiplied()); }

void Canvas::Fill(const Path& path, const Paint& paint, float opacity) {
    FillMask(Mask::Fill(path, mW, mH), paint, opacity);
}

void Canvas::Stroke(const Path& path, float width, const Paint& paint, float opacity) {
    FillMask(Mask::Stroke(path, width, mW, mH), paint, opacity);
}

void Canvas::FillStroke(const Path& path, const Paint& fill, Rgba outline, float width) {
    Fill(path, fill);
    Stroke(path, width, outline);
}

void Canvas::FillMask(const Mask& mask, const Paint& paint, float opacity) {
    // An empty mask or zero opacity draws nothing.
    if (mask.Empty() || opacity <= 0) return;
    const bool solid = paint.IsSolid();
    // A solid paint is sampled once. Other paints are sampled per pixel at its centre (x + 0.5, y
    // + 0.5).
    const Rgba color = paint.At(0, 0);
    for (int y = mask.Top(); y < mask.Top() + mask.Height(); ++y) {
        const float* row = mask.Row(y);
        // The row pointer starts at column 0, so indexing with the absolute x below lands on the
        // right pixel.
        Rgba* dst = &At(0, y);
        for (int x = mask.Left(); x < mask.Left() + mask.Width(); ++x) {
            // Coverage times opacity is the fraction of the paint that lands on this pixel.
            const float c = row[x - mask.Left()] * opacity;
            if (c <= 0) continue;
            Over(dst[x], Scaled(solid ? color : paint.At(float(x) + 0.5f, float(y) + 0.5f), c));
        }
    }
}

void Canvas::Shadow(const Path& path, float dx, float dy, float blur, Rgba color) {
    Mask mask = Mask::Fill(path.Translated(dx, dy), mW, mH);
    mask.Blur(blur, mW, mH);
    FillMask(mask, color);
}

void Canvas::Draw(const Canvas& src, int x, int y, float opacity) {
    // Only the overlap of the two canvases is visited. Negative offsets skip the source's left or
    // top part.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(mW, x + src.mW), y1 = std::min(mH, y + src.mH);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            const Rgba& s = src.At(px - x, py - y);
            if (s.a <= 0) continue;
            // Scaling is skipped at full opacity to save work.
            Over(At(px, py), opacity == 1 ? s : Scaled(s, opacity));
        }
}

void Canvas::DrawTransformed(const Canvas& src, const Affine& t, float opacity) {
    // An empty source, or a transform that collapses area (determinant near 0), draws nothing.
    if (src.mW == 0 || src.mH == 0) return;
    const double det = t.a * t.d - t.b * t.c;
    if (std::abs(det) < 1e-12) return;
    // The inverse maps this canvas's points back into the source.
    const Affine inv{t.d / det, -t.b / det, -t.c / det, t.a / det, (t.c * t.f - t.d * t.e) / det,
                     (t.b * t.e - t.a * t.f) / det};
    // Destination box of the source's corners.
    double bx0 = 1e18, by0 = 1e18, bx1 = -1e18, by1 = -1e18;
    // The transformed corners bound the destination pixels to visit.
    for (auto [cx, cy] : {std::pair{0.0, 0.0}, std::pair{double(src.mW), 0.0}, std::pair{0.0, double(src.mH)},
                          std::pair{double(src.mW), double(src.mH)}}) {
        double ox, oy;
        t.Apply(cx, cy, ox, oy);
        bx0 = std::min(bx0, ox);
        by0 = std::min(by0, oy);
        bx1 = std::max(bx1, ox);
        by1 = std::max(by1, oy);
    }
    // The box is clamped to this canvas.
    const int x0 = std::max(0, int(std::floor(bx0))), y0 = std::max(0, int(std::floor(by0)));
    const int x1 = std::min(mW, int(std::ceil(bx1))), y1 = std::min(mH, int(std::ceil(by1)));
    // The square root of |det| is the linear scale factor. Shrinking to a quarter gives det 1/16,
    // shrink 4, so n = 4 and 16 samples per pixel.
    const double shrink = 1.0 / std::max(1e-6, std::sqrt(std::abs(det)));
    // Between 1 and 8 samples per side, so a strong shrink still costs at most 64 samples per
    // pixel.
    const int n = std::clamp(int(std::ceil(shrink)), 1, 8);
    auto sample = [&](double sx, double sy) {
        // Bilinear between texel centres; outside the source is transparent.
        const double fx = sx - 0.5, fy = sy - 0.5;
        // Texel centres lie at +0.5, so the 0.5 shift puts ix, iy on the texel up and left of the
        // sample.
        const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
        const float ax = float(fx - ix), ay = float(fy - iy);
        Rgba out;
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                const int px = ix + i, py = iy + j;
                // Texels outside the source add nothing, which fades the edges to transparent.
                if (px < 0 || py < 0 || px >= src.mW || py >= src.mH) continue;
                const float w = (i ? ax : 1 - ax) * (j ? ay : 1 - ay);
                const Rgba& c = src.At(px, py);
                out.r += c.r * w;
                out.g += c.g * w;
                out.b += c.b * w;
                out.a += c.a * w;
            }
        return out;
    };
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Rgba sum;
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    double sx, sy;
                    // Samples sit on an n x n grid at sub-pixel centres, mapped back into the
                    // source.
                    inv.Apply(x + (i + 0.5) / n, y + (j + 0.5) / n, sx, sy);
                    const Rgba c = sample(sx, sy);
                    sum.r += c.r;
                    sum.g += c.g;
                    sum.b += c.b;
                    sum.a += c.a;
                }
            // Averages the samples and applies opacity in one factor.
            const float k = opacity / float(n * n);
            if (sum.a * k <= 0) continue;
            Over(At(x, y), Scaled(sum, k));
        }
}

void Canvas::ClipTo(const Mask& mask) {
    for (int y = 0; y < mH; ++y)
        for (int x = 0; x < mW; ++x) {
            Rgba& p = At(x, y);
            // Every pixel is visited, so anything outside the mask's coverage becomes transparent.
            p = Scaled(p, mask.At(x, y));
        }
}

void Canvas::Erase(const Mask& mask) {
    if (mask.Empty()) return;
    for (int y = mask.Top(); y < mask.Top() + mask.Height(); ++y)
        for (int x = mask.Left(); x < mask.Left() + mask.Width(); ++x) {
            Rgba& p = At(x, y);
            // Keeps 1 - coverage, so full coverage clears a pixel and half coverage halves it.
            p = Scaled(p, 1 - mask.At(x, y));
        }
}

Canvas Canvas::FlippedX() const {
    Canvas out(mW, mH);
    for (int y = 0; y < mH; ++y)
        for (int x = 0; x < mW; ++x) out.At(mW - 1 - x, y) = At(x, y);
    return out;
}

Canvas Canvas::Rotated90(bool clockwise) const {
    // Clockwise sends (x, y) to (mH - 1 - y, x), so the top-left pixel ends at the top-right.
    // Counter-clockwise sends it to the bottom-left.
    Canvas out(mH, mW);
    for (int y = 0; y < mH; ++y)
        for (int x = 0; x < mW; ++x) {
            if (clockwise)
                out.At(mH - 1 - y, x) = At(x, y);
            else
                out.At(y, mW - 1 - x) = At(x, y);
        }
    return out;
}

std::vector<uint32_t> Canvas::ToArgb() const {
    // A 4x4 ordered dither matrix with thresholds 0..15.
    static const float kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    std::vector<uint32_t> out(mPixels.size());
    for (int y = 0; y < mH; ++y)
        for (int x = 0; x < mW; ++x) {
            const Rgba& p = At(x, y);
            // Within +-0.45 of a step: whole steps never move, fractions spread evenly.
            const float dither = (kBayer[y & 3][x & 3] + 0.5f) / 16.0f - 0.5f;
            auto byte = [&](float v) {
                return uint32_t(std::clamp(int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f + dither * 0.9f)), 0, 255));
            };
            const float a = std::clamp(p.a, 0.0f, 1.0f);
            // Fully transparent pixels become 0, and their colour is discarded.
            if (a <= 0) {
                out[size_t(y) * size_t(mW) + size_t(x)] = 0;
                continue;
            }
            const uint32_t ab = byte(a);
            // When alpha rounds to 0, the colour is dropped as well, so no invisible pixel carries
            // a colour.
            if (ab == 0) {
                out[size_t(y) * size_t(mW) + size_t(x)] = 0;
                continue;
            }
            // Each channel is divided by the float alpha to undo premultiplication, then clamped
            // and dithered like alpha.
            out[size_t(y) * size_t(mW) + size_t(x)] = ab << 24 | byte(p.r / a) << 16 | byte(p.g / a) << 8 | byte(p.b / a);
        }
    return out;
}

}  // namespace demoart
