#pragma once
// A 2D affine transform: x' = a x + c y + e, y' = b x + d y + f.
#include <algorithm>
#include <cmath>

namespace demoart {

struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    static Affine Translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine Scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Positive angles turn clockwise on screen (y points down).
    static Affine Rotate(double radians) {
        const double s = std::sin(radians), co = std::cos(radians);
        return {co, s, -s, co, 0, 0};
    }
    // Turns about a point.
    static Affine RotateAbout(double radians, double x, double y) {
        return Translate(-x, -y).Then(Rotate(radians)).Then(Translate(x, y));
    }
    // This transform followed by the other.
    Affine Then(const Affine& o) const {
        return {o.a * a + o.c * b, o.b * a + o.d * b, o.a * c + o.c * d, o.b * c + o.d * d, o.a * e + o.c * f + o.e,
                o.b * e + o.d * f + o.f};
    }
    void Apply(double x, double y, double& ox, double& oy) const {
        ox = a * x + c * y + e;
        oy = b * x + d * y + f;
    }
    // How much the transform grows lengths, at most.
    double MaxScale() const { return std::max(std::hypot(a, b), std::hypot(c, d)); }
};

}  // namespace demoart
