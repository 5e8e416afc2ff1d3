#pragma once
// Waves: an oscillation maps its running phase through a wave of period 1 and range -1..1.
// Waves compute in double precision. The three shapes are kept together here as one family.

class OscillatingCurve {
public:
    virtual ~OscillatingCurve() = default;
    virtual double Evaluate(double t) const = 0;
};

// sin(2 pi t).
class SineWave : public OscillatingCurve {
public:
    double Evaluate(double t) const override;
};

// A triangle of period 1: 0 at t = 0, 1 at 1/4, 0 at 1/2, -1 at 3/4.
class ZigZagWave : public OscillatingCurve {
public:
    double Evaluate(double t) const override;
};

// Smooth random wobble: one-dimensional gradient noise (anim/GradientNoise.h).
class NoiseWave : public OscillatingCurve {
public:
    double Evaluate(double t) const override;
};
