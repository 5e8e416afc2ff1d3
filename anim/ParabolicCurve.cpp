/*
 * Evaluates a t^2 + b t + c step by step in float.
 */
#include "anim/ParabolicCurve.h"

float ParabolicCurve::Evaluate(float t) const {
    float value = mA * t;
    value = value * t;
    const float linear = mB * t;
    value = value + linear;
    return value + mC;
}
