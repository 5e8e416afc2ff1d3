#pragma once
// Easing curves: a timed change (a move, a fade, a tween) maps its normalised time t through a
// curve. Every curve rises from 0 at t = 0 to 1 at t = 1; values of t outside 0..1 go through
// the formula as they are. Arithmetic is single precision, each step rounded to float, so that
// a curve gives the same values wherever it runs.
//
// The named curves are small formula classes, kept together here as one family.
#include <memory>

class EasingCurve {
public:
    virtual ~EasingCurve() = default;
    virtual float Evaluate(float t) const = 0;
};

using EasingCurvePtr = std::unique_ptr<EasingCurve>;

class Linear : public EasingCurve {
public:
    float Evaluate(float t) const override;
};

class InQuad : public EasingCurve {
public:
    float Evaluate(float t) const override;
};

class InCubic : public EasingCurve {
public:
    float Evaluate(float t) const override;
};

class InQuart : public EasingCurve {
public:
    float Evaluate(float t) const override;
};

class InQuint : public EasingCurve {
public:
    float Evaluate(float t) const override;
};

// 1 - cos of t scaled to a quarter turn.
class InSine : public EasingCurve {
public:
    float Evaluate(float t) const override;
};

// (base^t - 1) / (base - 1); t for a base of 1 or one that is not positive.
class InExpo : public EasingCurve {
public:
    explicit InExpo(float base) : mBase(base) {}
    float Evaluate(float t) const override;

    float mBase;
};

// sqrt(1 - (1 - t)^2): steep at the start.
class InCirc : public EasingCurve {
public:
    float Evaluate(float t) const override;
};

// t^2 ((s + 1) t - s): dips below 0 before rising.
class InBack : public EasingCurve {
public:
    explicit InBack(float overshoot) : mOvershoot(overshoot) {}
    float Evaluate(float t) const override;

    float mOvershoot;
};

// The exponential rise times a damped swing: (fraction sin(frequency t) + 1 - fraction).
class InElastic : public EasingCurve {
public:
    InElastic(float base, float frequency, float fraction) : mBase(base), mFrequency(frequency), mFraction(fraction) {}
    float Evaluate(float t) const override;

    float mBase;
    float mFrequency;  // radians per unit of t
    float mFraction;
};

// Four parabolic arcs: small bounces growing to the last arc, which lands on 1.
class InBounce : public EasingCurve {
public:
    float Evaluate(float t) const override;
};

// The mirror of the inner curve: 1 - inner(1 - t).
class OutCurve : public EasingCurve {
public:
    explicit OutCurve(EasingCurvePtr inner);
    float Evaluate(float t) const override;

private:
    EasingCurvePtr mInner;
};

// The inner curve to one half, then its mirror: inner(2t) / 2 below t = 1/2, else
// 1 - inner(2 - 2t) / 2.
class InOutCurve : public EasingCurve {
public:
    explicit InOutCurve(EasingCurvePtr inner);
    float Evaluate(float t) const override;

private:
    EasingCurvePtr mInner;
};

// The in-out shape of the mirrored curve: an ease-out to one half, then an ease-in.
class OutInCurve : public InOutCurve {
public:
    explicit OutInCurve(EasingCurvePtr inner);
};
