#pragma once
// A picture being drawn: premultiplied float colour per pixel, shapes composited over it
// ("over" blending) with anti-aliased edges.
#include <cstdint>
#include <vector>

#include "tools/demoart/Affine.h"
#include "tools/demoart/Mask.h"
#include "tools/demoart/Paint.h"
#include "tools/demoart/Path.h"
#include "tools/demoart/Rgba.h"

namespace demoart {

class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return mW; }
    int Height() const { return mH; }
    // Premultiplied colour of a pixel.
    const Rgba& At(int x, int y) const { return mPixels[size_t(y) * size_t(mW) + size_t(x)]; }
    Rgba& At(int x, int y) { return mPixels[size_t(y) * size_t(mW) + size_t(x)]; }

    void Clear(Rgba color = {});
    void Fill(const Path& path, const Paint& paint, float opacity = 1);
    void Stroke(const Path& path, float width, const Paint& paint, float opacity = 1);
    // Fill, then an outline of the given width centred on the edge.
    void FillStroke(const Path& path, const Paint& fill, Rgba outline, float width);
    void FillMask(const Mask& mask, const Paint& paint, float opacity = 1);
    // A blurred copy of the shape in one colour, moved by (dx, dy): drop shadows and glows.
    void Shadow(const Path& path, float dx, float dy, float blur, Rgba color);

    // Another canvas drawn over this one, its top-left corner at (x, y).
    void Draw(const Canvas& src, int x, int y, float opacity = 1);
    // Another canvas drawn through a transform (source pixels to this canvas), filtered:
    // bilinear, with several samples per pixel where it is shrunk.
    void DrawTransformed(const Canvas& src, const Affine& transform, float opacity = 1);
    // Keeps only what lies inside the mask (scaled by its coverage).
    void ClipTo(const Mask& mask);
    // Removes what lies inside the mask.
    void Erase(const Mask& mask);

    Canvas FlippedX() const;
    // A quarter turn clockwise (or counter-clockwise); width and height swap.
    Canvas Rotated90(bool clockwise) const;

    // 0xAARRGGBB, straight alpha, rounded with a small ordered dither so gradients do not band;
    // colours that fall on whole steps are kept exactly.
    std::vector<uint32_t> ToArgb() const;

private:
    int mW, mH;
    std::vector<Rgba> mPixels;
};

}  // namespace demoart
