#include "anim/EasingCurve.h"

#include <cmath>

namespace {
constexpr float kEasingPi = 3.1415925f;

// Never null: a missing inner curve is the straight line.
EasingCurvePtr OrLinear(EasingCurvePtr curve) { return curve ? std::move(curve) : std::make_unique<Linear>(); }

// (base^t - 1) / (base - 1). Its limit for base -> 1 is t; using it there keeps a base of 1
// (or one within float noise of it) from dividing by zero. A base that is not positive has no
// real power (or only a step): it rises as t too.
float ExpoRise(float base, float t) {
    const float below = base - 1.0f;
    if (!(base > 0.0f) || std::fabs(below) < 1e-4f) return t;
    const float power = std::pow(base, t);
    const float above = power - 1.0f;
    return above / below;
}
}  // namespace

float Linear::Evaluate(float t) const { return t; }

float InQuad::Evaluate(float t) const { return t * t; }

float InCubic::Evaluate(float t) const {
    const float square = t * t;
    return square * t;
}

float InQuart::Evaluate(float t) const {
    const float square = t * t;
    return square * square;
}

float InQuint::Evaluate(float t) const {
    const float square = t * t;
    const float fourth = square * square;
    return t * fourth;
}

float InSine::Evaluate(float t) const {
    float angle = t * kEasingPi;
    angle = angle * 0.5f;
    const float cosine = std::cos(angle);
    return 1.0f - cosine;
}

float InExpo::Evaluate(float t) const { return ExpoRise(mBase, t); }

float InCirc::Evaluate(float t) const {
    const float rest = 1.0f - t;
    const float square = rest * rest;
    return std::sqrt(1.0f - square);
}

float InBack::Evaluate(float t) const {
    const float square = t * t;
    float slope = (mOvershoot + 1.0f) * t;
    slope = slope - mOvershoot;
    return square * slope;
}

float InElastic::Evaluate(float t) const {
    const float rise = ExpoRise(mBase, t);
    const float angle = mFrequency * t;
    float swing = mFraction * std::sin(angle);
    swing = swing + (1.0f - mFraction);
    return rise * swing;
}

float InBounce::Evaluate(float t) const {
    // Thresholds in single precision; centres and heights in double, as the arcs were fitted.
    const double x = t;
    if (t > 0.646f) return float(1.0 - 8.0 * (x - 1.0) * (x - 1.0));
    if (t > 0.293f) return float(0.25 - 8.0 * (x - 0.46967) * (x - 0.46967));
    if (t > 0.116f) return float(0.0625 - 8.0 * (x - 0.204505) * (x - 0.204505));
    return float(0.027 - 8.0 * (x - 0.0603075) * (x - 0.0603075));
}

OutCurve::OutCurve(EasingCurvePtr inner) : mInner(OrLinear(std::move(inner))) {}

float OutCurve::Evaluate(float t) const { return 1.0f - mInner->Evaluate(1.0f - t); }

InOutCurve::InOutCurve(EasingCurvePtr inner) : mInner(OrLinear(std::move(inner))) {}

float InOutCurve::Evaluate(float t) const {
    const float u = t * 2.0f;
    if (u < 1.0f) return mInner->Evaluate(u) * 0.5f;
    return 1.0f - mInner->Evaluate(2.0f - u) * 0.5f;
}

OutInCurve::OutInCurve(EasingCurvePtr inner) : InOutCurve(std::make_unique<OutCurve>(std::move(inner))) {}
