#pragma once
// An outline made of contours; curves are flattened into short line pieces as they are added,
// fine enough for the sizes the art is drawn at.
#include <functional>
#include <vector>

#include "tools/demoart/Affine.h"

namespace demoart {

// Half a turn, for the arcs and turns of the art.
inline constexpr float kPi = 3.14159265358979f;

struct Point {
    float x = 0, y = 0;
};

class Path {
public:
    struct Contour {
        std::vector<Point> points;
        bool closed = false;
    };

    Path& MoveTo(float x, float y);
    Path& LineTo(float x, float y);
    Path& QuadTo(float cx, float cy, float x, float y);
    Path& CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y);
    Path& Close();
    // Appends the other path's contours.
    Path& Add(const Path& other);

    Path Transformed(const Affine& t) const;
    Path Translated(float dx, float dy) const { return Transformed(Affine::Translate(dx, dy)); }
    // Every point moved by a function (bending text along an arc).
    Path Mapped(const std::function<Point(Point)>& f) const;

    const std::vector<Contour>& Contours() const { return mContours; }
    bool Empty() const;
    // Bounding box of every point; all zero when empty.
    void Bounds(float& x0, float& y0, float& x1, float& y1) const;

    static Path Rect(float x, float y, float w, float h);
    static Path RoundRect(float x, float y, float w, float h, float radius);
    static Path Circle(float cx, float cy, float r);
    static Path Ellipse(float cx, float cy, float rx, float ry);
    static Path Polygon(const std::vector<Point>& points);
    // An open curve along an ellipse from angle a0 to a1 (radians, clockwise from +x).
    static Path Arc(float cx, float cy, float rx, float ry, float a0, float a1);
    // A closed slice of an ellipse, from the centre.
    static Path Pie(float cx, float cy, float rx, float ry, float a0, float a1);
    // n points alternating between the outer and inner radius, first point straight up.
    static Path Star(float cx, float cy, float outer, float inner, int points, float turn = 0);
    // A heart whose top lobes and point fit the box.
    static Path Heart(float cx, float cy, float w, float h);
    // A rounded stroke-like shape from one point to another: a limb.
    static Path Capsule(float x0, float y0, float x1, float y1, float r0, float r1);
    // A leaf: pointed at both ends, bulging by width/2 to the left of the direction.
    static Path Leaf(float x0, float y0, float x1, float y1, float width, float bend = 0);
    // An open line through the points.
    static Path Polyline(const std::vector<Point>& points);

private:
    Contour& Current();
    std::vector<Contour> mContours;
};

}  // namespace demoart
