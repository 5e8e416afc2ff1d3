#pragma once
// Anti-aliased coverage (0..1) of a shape over a rectangle of a canvas: the exact area of each
// pixel inside a filled outline, or the distance-based coverage of a stroke with round joins.
#include <vector>

#include "tools/demoart/Path.h"

namespace demoart {

class Mask {
public:
    // Fills every contour (closed implicitly); overlapping contours add up and holes of
    // opposite direction cut out, as glyph outlines need. Clipped to [0, width) x [0, height).
    static Mask Fill(const Path& path, int width, int height);
    // A line of the given width along each contour, round at ends and joins.
    static Mask Stroke(const Path& path, float lineWidth, int width, int height);

    bool Empty() const { return mW <= 0 || mH <= 0; }
    int Left() const { return mX; }
    int Top() const { return mY; }
    int Width() const { return mW; }
    int Height() const { return mH; }
    // Coverage at a canvas pixel; 0 outside.
    float At(int x, int y) const;
    float* Row(int y) { return &mCoverage[size_t(y - mY) * size_t(mW)]; }
    const float* Row(int y) const { return &mCoverage[size_t(y - mY) * size_t(mW)]; }

    // A Gaussian-like blur (three box passes) of about the given radius; the mask grows by it,
    // within [0, width) x [0, height).
    void Blur(float radius, int width, int height);

private:
    void Resize(int x, int y, int w, int h);
    int mX = 0, mY = 0, mW = 0, mH = 0;
    std::vector<float> mCoverage;
};

}  // namespace demoart
