/*
 * Path stores contours as lists of points, each contour open or closed. Curves and arcs are
 * flattened into line segments when added, so a path holds only polylines. PiecesFor sizes Bézier
 * curves by the length of their control polygon. ArcPieces sizes circular arcs by how far a chord
 * may stray from the arc. LineTo and the curves extend the open last contour, which Current()
 * starts when none is open. The shape factories are built from MoveTo, LineTo, QuadTo, CubicTo and
 * Close.
 */
#include "tools/demoart/Path.h"

#include <algorithm>
#include <cmath>

namespace demoart {

namespace {

// Curves are cut into pieces about this long (pixels): smooth at the sizes drawn.
constexpr float kPieceLength = 1.0f;

int PiecesFor(float length, int least) {
    // One piece per pixel of length, clamped: a length of 10.3 gives 11 pieces, and never fewer
    // than least or more than 400.
    return std::clamp(int(std::ceil(length / kPieceLength)), least, 400);
}

// Pieces for an arc of a circle: each chord strays at most kArcTolerance pixels from the arc.
constexpr float kArcTolerance = 0.02f;
int ArcPieces(float radius, float angle, int least) {
    // A chord over angle θ strays about rθ²/8 from the arc, so pieces per radian are √(r /
    // (8·tol)); r = 16 gives 10, and a quarter circle gets 16 pieces.
    const float perRadian = std::sqrt(std::max(radius, 0.0f) / (8 * kArcTolerance));
    return std::clamp(int(std::ceil(std::abs(angle) * perRadian)), least, 1000);
}

float Dist(float x0, float y0, float x1, float y1) { return std::hypot(x1 - x0, y1 - y0); }

}  // namespace

Path::Contour& Path::Current() {
    if (mContours.empty() || mContours.back().closed) {
        // After a closed contour, drawing resumes from that contour's first point, or from (0, 0)
        // on an empty path.
        Point start = mContours.empty() || mContours.back().points.empty() ? Point{} : mContours.back().points.front();
        mContours.push_back({{start}, false});
    }
    return mContours.back();
}

Path& Path::MoveTo(float x, float y) {
    // A MoveTo right after another MoveTo replaces the lone point instead of leaving a one-point
    // contour.
    if (!mContours.empty() && !mContours.back().closed && mContours.back().points.size() == 1)
        mContours.back().points[0] = {x, y};
    else
        mContours.push_back({{{x, y}}, false});
    return *this;
}

Path& Path::LineTo(float x, float y) {
    Current().points.push_back({x, y});
    return *this;
}

Path& Path::QuadTo(float cx, float cy, float x, float y) {
    Contour& c = Current();
    const Point p = c.points.back();
    // The control polygon is at least as long as the curve, so the pieces stay no longer than
    // about a pixel.
    const int n = PiecesFor(Dist(p.x, p.y, cx, cy) + Dist(cx, cy, x, y), 2);
    // Flattening starts at i = 1 because the point at t = 0 is already the contour's last point;
    // CubicTo does the same.
    for (int i = 1; i <= n; ++i) {
        const float t = float(i) / float(n), u = 1 - t;
        c.points.push_back({u * u * p.x + 2 * u * t * cx + t * t * x, u * u * p.y + 2 * u * t * cy + t * t * y});
    }
    return *this;
}

Path& Path::CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y) {
    Contour& c = Current();
    const Point p = c.points.back();
    const int n = PiecesFor(Dist(p.x, p.y, c1x, c1y) + Dist(c1x, c1y, c2x, c2y) + Dist(c2x, c2y, x, y), 3);
    for (int i = 1; i <= n; ++i) {
        const float t = float(i) / float(n), u = 1 - t;
        const float a = u * u * u, b = 3 * u * u * t, d = 3 * u * t * t, e = t * t * t;
        c.points.push_back({a * p.x + b * c1x + d * c2x + e * x, a * p.y + b * c1y + d * c2y + e * y});
    }
    return *this;
}

Path& Path::Close() {
    // Close adds no point; the last point joins back to the first. On an empty path it does
    // nothing.
    if (!mContours.empty()) mContours.back().closed = true;
    return *this;
}

Path& Path::Add(const Path& other) {
    mContours.insert(mContours.end(), other.mContours.begin(), other.mContours.end());
    return *this;
}

Path Path::Transformed(const Affine& t) const {
    Path out = *this;
    for (Contour& c : out.mContours)
        for (Point& p : c.points) {
            double x, y;
            // The transform works in double, and the result is narrowed back to float.
            t.Apply(p.x, p.y, x, y);
            p = {float(x), float(y)};
        }
    return out;
}

Path Path::Mapped(const std::function<Point(Point)>& f) const {
    Path out = *this;
    for (Contour& c : out.mContours)
        for (Point& p : c.points) p = f(p);
    return out;
}

bool Path::Empty() const {
    for (const Contour& c : mContours)
        if (c.points.size() > 1) return false;
    return true;
}

void Path::Bounds(float& x0, float& y0, float& x1, float& y1) const {
    bool any = false;
    // Non-finite points are ignored; with no finite point, all four bounds stay 0.
    x0 = y0 = x1 = y1 = 0;
    for (const Contour& c : mContours)
        for (const Point& p : c.points) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
            if (!any) {
                x0 = x1 = p.x;
                y0 = y1 = p.y;
                any = true;
            }
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
}

Path Path::Rect(float x, float y, float w, float h) {
    Path p;
    p.MoveTo(x, y).LineTo(x + w, y).LineTo(x + w, y + h).LineTo(x, y + h).Close();
    return p;
}

Path Path::RoundRect(float x, float y, float w, float h, float radius) {
    // The radius is capped at half the shorter side, so the arcs on opposite sides meet at most in
    // the middle.
    const float r = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    if (r <= 0) return Rect(x, y, w, h);
    Path p;
    const int n = ArcPieces(r, kPi / 2, 3);
    auto corner = [&](float cx, float cy, float start) {
        for (int i = 0; i <= n; ++i) {
            const float a = start + kPi / 2 * float(i) / float(n);
            const float px = cx + r * std::cos(a), py = cy + r * std::sin(a);
            // Only the first corner's first point moves; after that, LineTo joins each corner to
            // the next with a straight side.
            if (p.mContours.empty())
                p.MoveTo(px, py);
            else
                p.LineTo(px, py);
        }
    };
    // Each corner sweeps a quarter turn from its start angle, so the corners near (x+w, y), (x+w,
    // y+h), (x, y+h) and (x, y) are visited in that order.
    corner(x + w - r, y + r, -kPi / 2);
    corner(x + w - r, y + h - r, 0);
    corner(x + r, y + h - r, kPi / 2);
    corner(x + r, y + r, kPi);
    p.Close();
    return p;
}

Path Path::Circle(float cx, float cy, float r) { return Ellipse(cx, cy, r, r); }

Path Path::Ellipse(float cx, float cy, float rx, float ry) {
    Path p;
    // At least 12 pieces; the loop stops before i = n because Close joins the last point back to
    // (cx + rx, cy).
    const int n = ArcPieces(std::max(rx, ry), 2 * kPi, 12);
    p.MoveTo(cx + rx, cy);
    for (int i = 1; i < n; ++i) {
        const float a = 2 * kPi * float(i) / float(n);
        p.LineTo(cx + rx * std::cos(a), cy + ry * std::sin(a));
    }
    return p.Close();
}

Path Path::Polygon(const std::vector<Point>& points) {
    Path p = Polyline(points);
    return p.Close();
}

Path Path::Polyline(const std::vector<Point>& points) {
    Path p;
    for (size_t i = 0; i < points.size(); ++i)
        if (i == 0)
            p.MoveTo(points[i].x, points[i].y);
        else
            p.LineTo(points[i].x, points[i].y);
    return p;
}

Path Path::Arc(float cx, float cy, float rx, float ry, float a0, float a1) {
    Path p;
    // The sweep a1 − a0 may be negative; ArcPieces takes its absolute value, and the points then
    // run the other way.
    const int n = ArcPieces(std::max(rx, ry), a1 - a0, 4);
    for (int i = 0; i <= n; ++i) {
        const float a = a0 + (a1 - a0) * float(i) / float(n);
        if (i == 0)
            p.MoveTo(cx + rx * std::cos(a), cy + ry * std::sin(a));
        else
            p.LineTo(cx + rx * std::cos(a), cy + ry * std::sin(a));
    }
    return p;
}

Path Path::Pie(float cx, float cy, float rx, float ry, float a0, float a1) {
    Path p = Arc(cx, cy, rx, ry, a0, a1);
    p.LineTo(cx, cy);
    return p.Close();
}

Path Path::Star(float cx, float cy, float outer, float inner, int points, float turn) {
    std::vector<Point> pts;
    for (int i = 0; i < points * 2; ++i) {
        // The first outer tip is at angle −π/2 + turn, on the smaller-y side; tips and notches
        // alternate π/points apart.
        const float a = -kPi / 2 + turn + kPi * float(i) / float(points);
        const float r = i % 2 ? inner : outer;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return Polygon(pts);
}

Path Path::Heart(float cx, float cy, float w, float h) {
    const float top = cy - h / 2;
    Path p;
    p.MoveTo(cx, top + h * 0.26f);
    p.CubicTo(cx - w * 0.06f, top - h * 0.04f, cx - w * 0.5f, top - h * 0.06f, cx - w * 0.5f, top + h * 0.3f);
    p.CubicTo(cx - w * 0.5f, top + h * 0.58f, cx - w * 0.16f, top + h * 0.76f, cx, top + h);
    p.CubicTo(cx + w * 0.16f, top + h * 0.76f, cx + w * 0.5f, top + h * 0.58f, cx + w * 0.5f, top + h * 0.3f);
    p.CubicTo(cx + w * 0.5f, top - h * 0.06f, cx + w * 0.06f, top - h * 0.04f, cx, top + h * 0.26f);
    return p.Close();
}

Path Path::Capsule(float x0, float y0, float x1, float y1, float r0, float r1) {
    const float len = Dist(x0, y0, x1, y1);
    // When one end circle holds the other (distance ≤ radius difference), the outline is just the
    // larger circle.
    if (len <= std::abs(r0 - r1) + 1e-3f) return r0 >= r1 ? Circle(x0, y0, r0) : Circle(x1, y1, r1);
    const float dir = std::atan2(y1 - y0, x1 - x0);
    // The tangent points lean towards the smaller end.
    const float side = kPi / 2 - std::asin((r0 - r1) / len);
    Path p;
    const int n1 = ArcPieces(r1, 2 * side, 6), n0 = ArcPieces(r0, 2 * kPi - 2 * side, 6);
    p.MoveTo(x0 + r0 * std::cos(dir + side), y0 + r0 * std::sin(dir + side));
    for (int i = 0; i <= n1; ++i) {
        // The small end's arc runs from +side to −side, and the big end's arc continues the same
        // way round from −side, so the straight tangent edges come from the joins.
        const float a = dir + side - 2 * side * float(i) / float(n1);
        p.LineTo(x1 + r1 * std::cos(a), y1 + r1 * std::sin(a));
    }
    for (int i = 0; i <= n0; ++i) {
        const float a = dir - side - (2 * kPi - 2 * side) * float(i) / float(n0);
        p.LineTo(x0 + r0 * std::cos(a), y0 + r0 * std::sin(a));
    }
    return p.Close();
}

Path Path::Leaf(float x0, float y0, float x1, float y1, float width, float bend) {
    const float len = std::max(Dist(x0, y0, x1, y1), 1e-3f);
    // The unit normal points to the left of the direction from start to tip.
    const float nx = (y1 - y0) / len, ny = -(x1 - x0) / len;  // to the left of the direction
    // bend moves the centre sideways in proportion to the length: bend 0.1 on a 50-pixel leaf
    // shifts it 5 pixels.
    const float mx = (x0 + x1) / 2 + nx * bend * len, my = (y0 + y1) / 2 + ny * bend * len;
    Path p;
    p.MoveTo(x0, y0);
    // The two halves use controls ±width from the bent centre. A quadratic reaches half its
    // control's offset at t = 0.5, so each edge bulges about (bend·len ± width)/2 from the chord.
    p.QuadTo(mx + nx * width, my + ny * width, x1, y1);
    p.QuadTo(mx - nx * width, my - ny * width, x0, y0);
    return p.Close();
}

}  // namespace demoart
