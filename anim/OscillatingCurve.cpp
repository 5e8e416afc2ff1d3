#include "anim/OscillatingCurve.h"

#include <cmath>

#include "anim/GradientNoise.h"

double SineWave::Evaluate(double t) const { return std::sin(2.0 * 3.1415926 * t); }

double ZigZagWave::Evaluate(double t) const {
    // The fraction below t, so that negative phases run through the same triangle.
    const double u = 4.0 * (t - std::floor(t));
    if (u < 1.0) return u;
    if (u < 3.0) return 2.0 - u;
    return u - 4.0;
}

double NoiseWave::Evaluate(double t) const { return Noise1(t); }
