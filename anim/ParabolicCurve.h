#pragma once
// The curve of an "arc": a t^2 + b t + c, fitted by the caller.
#include "anim/EasingCurve.h"

class ParabolicCurve : public EasingCurve {
public:
    ParabolicCurve(float a, float b, float c) : mA(a), mB(b), mC(c) {}
    float Evaluate(float t) const override;

    float mA;
    float mB;
    float mC;
};
