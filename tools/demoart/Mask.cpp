/*
 * Turns vector paths into per-pixel coverage masks that sit at an offset inside a canvas of the
 * given width and height. Fill passes each contour's edges through a signed-area accumulator and
 * resolves the row sums into coverage. Stroke instead measures each pixel's distance to short
 * pieces of each segment and keeps the strongest value. Blur grows the mask and runs three
 * separable box passes. A mask stores only its clipped bounding rectangle, so At reads coverage
 * outside it as zero.
 */
#include "tools/demoart/Mask.h"

#include <algorithm>
#include <cmath>

namespace demoart {

namespace {

// Accumulates signed area per pixel, one row of (width + 2) cells per pixel row; a running sum
// along the row then gives the covered area (the accumulation rasterizer of font renderers).
class Accumulator {
public:
    // Two spare cells per row take the spill when a line lies on or near the right edge: a line at
    // x = w writes cells w and w + 1, which Resolve never reads.
    Accumulator(int w, int h) : mW(w), mH(h), mCells(size_t(w + 2) * size_t(h), 0.0f) {}

    // A segment in mask coordinates; x is first cut to [0, w]: what lies left of the mask
    // covers its left edge like a vertical line there, what lies right of it covers nothing.
    void Segment(float ax, float ay, float bx, float by) {
        // Non-finite points drop the whole segment, since their cut parameters would not be
        // numbers.
        if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by)) return;
        // cuts holds the parameters t where the segment is split. It starts at 0, collects at most
        // the crossings of x = 0 and x = w, and then gets a closing 1.
        float cuts[4] = {0, 1, 1, 1};
        int n = 1;
        const float edges[2] = {0.0f, float(mW)};
        for (float e : edges)
            if ((ax - e) * (bx - e) < 0) cuts[n++] = (e - ax) / (bx - ax);
        // When both edges are crossed, the two t values can arrive out of order: a segment from x
        // = w + 5 to x = -5 crosses x = 0 after x = w.
        if (n == 3 && cuts[2] < cuts[1]) std::swap(cuts[1], cuts[2]);
        cuts[n] = 1;
        for (int i = 0; i < n; ++i) {
            const float t0 = cuts[i], t1 = cuts[i + 1];
            float x0 = ax + (bx - ax) * t0, y0 = ay + (by - ay) * t0;
            float x1 = ax + (bx - ax) * t1, y1 = ay + (by - ay) * t1;
            const float mid = (x0 + x1) / 2;
            // A piece wholly off the left side becomes a vertical line at x = 0, so its signed
            // height still shifts the sums of every pixel in its rows. A piece off the right side
            // collapses onto x = w, beyond the last pixel read.
            if (mid <= 0) x0 = x1 = 0;
            else if (mid >= float(mW)) x0 = x1 = float(mW);
            x0 = std::clamp(x0, 0.0f, float(mW));
            x1 = std::clamp(x1, 0.0f, float(mW));
            Line(x0, y0, x1, y1);
        }
    }

    // A pixel's coverage is the running total of its own cell and every cell to its left. The
    // absolute value lets either winding direction count, and the cap at 1 keeps overlapping
    // contours from exceeding full coverage.
    void Resolve(std::vector<float>& out) const {
        out.assign(size_t(mW) * size_t(mH), 0.0f);
        for (int y = 0; y < mH; ++y) {
            const float* cells = &mCells[size_t(y) * size_t(mW + 2)];
            float* row = &out[size_t(y) * size_t(mW)];
            float sum = 0;
            for (int x = 0; x < mW; ++x) {
                sum += cells[x];
                row[x] = std::min(1.0f, std::abs(sum));
            }
        }
    }

private:
    // Adds one edge's signed area. dir is +1 for edges going down in y and -1 for edges going up,
    // so the left and right edges of a closed contour cancel past its right side. Rows outside [0,
    // h) are skipped.
    void Line(float ax, float ay, float bx, float by) {
        if (ay == by) return;
        float dir = 1;
        if (ay > by) {
            std::swap(ax, bx);
            std::swap(ay, by);
            dir = -1;
        }
        const float dxdy = (bx - ax) / (by - ay);
        const int yStart = std::max(0, int(std::floor(ay)));
        const int yEnd = std::min(mH, int(std::ceil(by)));
        for (int y = yStart; y < yEnd; ++y) {
            const float top = std::max(float(y), ay), bottom = std::min(float(y + 1), by);
            if (bottom <= top) continue;
            const float xa = ax + (top - ay) * dxdy, xb = ax + (bottom - ay) * dxdy;
            // d is the edge's vertical span within this row, with its sign.
            const float d = (bottom - top) * dir;
            const float x0 = std::clamp(std::min(xa, xb), 0.0f, float(mW));
            const float x1 = std::clamp(std::max(xa, xb), 0.0f, float(mW));
            float* cells = &mCells[size_t(y) * size_t(mW + 2)];
            const float x0floor = std::floor(x0);
            const int x0i = int(x0floor);
            const float x1ceil = std::ceil(x1);
            const int x1i = int(x1ceil);
            // When the edge stays within one pixel column in this row, d is split by its mean x.
            // For example, x0 = x1 = 2.5 gives cells 2 and 3 each 0.5d, so pixel 2 sums to 0.5d
            // and every pixel from 3 on gets the full d.
            if (x1i <= x0i + 1) {
                const float xmf = 0.5f * (x0 + x1) - x0floor;
                cells[x0i] += d - d * xmf;
                cells[x0i + 1] += d * xmf;
            } else {
                // Otherwise the edge crosses several columns. s is the area per unit x, a0 is the
                // triangle left of the first column boundary, am is the triangle in the last
                // column, and each whole column between gets s. The parts add up to exactly d.
                const float s = 1.0f / (x1 - x0);
                const float x0f = x0 - x0floor;
                const float a0 = 0.5f * s * (1 - x0f) * (1 - x0f);
                const float x1f = x1 - x1ceil + 1;
                const float am = 0.5f * s * x1f * x1f;
                cells[x0i] += d * a0;
                if (x1i == x0i + 2) {
                    cells[x0i + 1] += d * (1 - a0 - am);
                } else {
                    const float a1 = s * (1.5f - x0f);
                    cells[x0i + 1] += d * (a1 - a0);
                    for (int xi = x0i + 2; xi < x1i - 1; ++xi) cells[xi] += d * s;
                    const float a2 = a1 + float(x1i - x0i - 3) * s;
                    cells[x1i - 1] += d * (1 - a2 - am);
                }
                cells[x1i] += d * am;
            }
        }
    }

    int mW, mH;
    std::vector<float> mCells;
};

// Rectangle of the path's bounds grown by margin, cut to the canvas; false when nothing is left.
bool ClipBounds(const Path& path, float margin, int width, int height, int& x0, int& y0, int& x1, int& y1) {
    if (path.Empty()) return false;
    float bx0, by0, bx1, by1;
    path.Bounds(bx0, by0, bx1, by1);
    // Far-off outlines are cut to a sane range before converting to int.
    auto cut = [](float v) { return std::clamp(v, -1e6f, 1e6f); };
    x0 = std::max(0, int(std::floor(cut(bx0 - margin))));
    y0 = std::max(0, int(std::floor(cut(by0 - margin))));
    x1 = std::min(width, int(std::ceil(cut(bx1 + margin))));
    y1 = std::min(height, int(std::ceil(cut(by1 + margin))));
    return x1 > x0 && y1 > y0;
}

// Projects p onto the line through a and b and clamps t to [0, 1] to find the closest point of the
// segment; a zero-length segment gives the distance to a.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

}  // namespace

// Negative sizes give an empty mask, and all coverage is reset to zero.
void Mask::Resize(int x, int y, int w, int h) {
    mX = x;
    mY = y;
    mW = std::max(0, w);
    mH = std::max(0, h);
    mCoverage.assign(size_t(mW) * size_t(mH), 0.0f);
}

float Mask::At(int x, int y) const {
    // Pixels outside the stored rectangle have no coverage.
    if (x < mX || y < mY || x >= mX + mW || y >= mY + mH) return 0;
    return mCoverage[size_t(y - mY) * size_t(mW) + size_t(x - mX)];
}

Mask Mask::Fill(const Path& path, int width, int height) {
    Mask mask;
    int x0, y0, x1, y1;
    // A one-pixel margin leaves room for antialiased edges; a path with nothing on the canvas
    // yields an empty mask.
    if (!ClipBounds(path, 1, width, height, x0, y0, x1, y1)) return mask;
    mask.mX = x0;
    mask.mY = y0;
    mask.mW = x1 - x0;
    mask.mH = y1 - y0;
    Accumulator acc(mask.mW, mask.mH);
    // Every contour is closed here by joining its last point back to its first, whatever its
    // closed flag. Contours with fewer than two points add nothing.
    for (const Path::Contour& c : path.Contours()) {
        const size_t n = c.points.size();
        if (n < 2) continue;
        for (size_t i = 0; i < n; ++i) {
            const Point& a = c.points[i];
            const Point& b = c.points[(i + 1) % n];
            // Points move into mask-local coordinates, so the accumulator's cell 0 is canvas
            // column x0.
            acc.Segment(a.x - float(x0), a.y - float(y0), b.x - float(x0), b.y - float(y0));
        }
    }
    acc.Resolve(mask.mCoverage);
    return mask;
}

Mask Mask::Stroke(const Path& path, float lineWidth, int width, int height) {
    Mask mask;
    const float half = std::max(lineWidth, 0.0f) / 2;
    int x0, y0, x1, y1;
    // The half + 2 margin covers the stroke's reach plus its one-pixel falloff.
    if (!ClipBounds(path, half + 2, width, height, x0, y0, x1, y1)) return mask;
    mask.Resize(x0, y0, x1 - x0, y1 - y0);
    // A line thinner than a pixel covers less of each pixel rather than vanishing.
    const float reach = std::max(half, 0.5f), strength = std::min(1.0f, lineWidth);
    auto piece = [&](float ax, float ay, float bx, float by) {
        if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by)) return;
        const int px0 = std::max(x0, int(std::floor(std::min(ax, bx) - reach - 1)));
        const int py0 = std::max(y0, int(std::floor(std::min(ay, by) - reach - 1)));
        const int px1 = std::min(x1, int(std::ceil(std::max(ax, bx) + reach + 1)));
        const int py1 = std::min(y1, int(std::ceil(std::max(ay, by) + reach + 1)));
        for (int y = py0; y < py1; ++y) {
            float* row = mask.Row(y);
            for (int x = px0; x < px1; ++x) {
                const float d = SegmentDistance(float(x) + 0.5f, float(y) + 0.5f, ax, ay, bx, by);
                // Coverage falls off linearly over one pixel around the line's edge. For lineWidth
                // 4, reach is 2: a pixel centre 1.5 away gets 1, one 2 away gets 0.5, and one 2.5
                // away gets 0. For lineWidth 0.5, reach is 0.5 and strength 0.5, so a pixel
                // centred on the line gets 0.5.
                const float c = std::clamp(reach + 0.5f - d, 0.0f, 1.0f) * strength;
                float& cell = row[x - x0];
                // Taking the maximum keeps joints and overlapping pieces from adding up to more
                // than a single stroke.
                cell = std::max(cell, c);
            }
        }
    };
    for (const Path::Contour& c : path.Contours()) {
        const size_t n = c.points.size();
        if (n == 0) continue;
        // A lone point draws a round dot as wide as the stroke.
        if (n == 1) piece(c.points[0].x, c.points[0].y, c.points[0].x, c.points[0].y);
        // Open contours skip the closing segment from the last point back to the first.
        const size_t segments = c.closed ? n : n - 1;
        for (size_t i = 0; i < segments; ++i) {
            const Point& a = c.points[i];
            const Point& b = c.points[(i + 1) % n];
            // Long segments go in short pieces so each piece's box stays tight.
            const int parts = std::max(1, int(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / 12)));
            for (int k = 0; k < parts; ++k) {
                const float t0 = float(k) / float(parts), t1 = float(k + 1) / float(parts);
                piece(a.x + (b.x - a.x) * t0, a.y + (b.y - a.y) * t0, a.x + (b.x - a.x) * t1, a.y + (b.y - a.y) * t1);
            }
        }
    }
    return mask;
}

void Mask::Blur(float radius, int width, int height) {
    if (Empty() || radius <= 0) return;
    // k is the box half-width. Three box passes of width 2k + 1 approximate a Gaussian, and the
    // mask grows by 3k on each side, cut to the canvas, so the spread is not clipped. Radius 5
    // gives k = 3, a 7-wide box and 9 pixels of growth.
    const int k = std::max(1, int(std::lround(radius * 0.6f)));
    const int grow = 3 * k;
    const int nx = std::max(0, mX - grow), ny = std::max(0, mY - grow);
    const int nw = std::min(width, mX + mW + grow) - nx, nh = std::min(height, mY + mH + grow) - ny;
    Mask grown;
    grown.Resize(nx, ny, nw, nh);
    for (int y = mY; y < mY + mH; ++y)
        std::copy(Row(y), Row(y) + mW, grown.Row(y) + (mX - nx));
    std::vector<float> line(size_t(std::max(nw, nh)) + 1), sums(line.size() + 1);
    // boxPass reads the whole line into prefix sums before writing any output, so its writes never
    // feed later reads.
    auto boxPass = [&](int count, auto get, auto set) {
        // Running sum over a window of 2k+1, edges read as empty.
        sums[0] = 0;
        for (int i = 0; i < count; ++i) sums[size_t(i) + 1] = sums[size_t(i)] + get(i);
        // Dividing by the full window, even where it is cut short at the ends, makes coverage fade
        // toward the grown border, as if empty pixels lay beyond it.
        const float norm = 1.0f / float(2 * k + 1);
        for (int i = 0; i < count; ++i) {
            const int lo = std::max(0, i - k), hi = std::min(count, i + k + 1);
            set(i, (sums[size_t(hi)] - sums[size_t(lo)]) * norm);
        }
    };
    // Each pass blurs the rows and then the columns; each column is first gathered into line
    // before its box pass.
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < nh; ++y) {
            float* row = &grown.mCoverage[size_t(y) * size_t(nw)];
            for (int x = 0; x < nw; ++x) line[size_t(x)] = row[x];
            boxPass(nw, [&](int i) { return line[size_t(i)]; }, [&](int i, float v) { row[i] = v; });
        }
        for (int x = 0; x < nw; ++x) {
            for (int y = 0; y < nh; ++y) line[size_t(y)] = grown.mCoverage[size_t(y) * size_t(nw) + size_t(x)];
            boxPass(nh, [&](int i) { return line[size_t(i)]; },
                    [&](int i, float v) { grown.mCoverage[size_t(i) * size_t(nw) + size_t(x)] = v; });
        }
    }
    *this = std::move(grown);
}

}  // namespace demoart
