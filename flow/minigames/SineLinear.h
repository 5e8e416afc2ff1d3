#pragma once
// A sine ease-in that goes on straight: below t = 1 it is InSine (1 - cos(t pi / 2)); from
// t = 1 on (and for a NaN) 1 + (t - 1) x 3.14159 x 0.5, the slope the ease-in reaches at 1. A
// reel speeds up like a sine ease-in and then turns at a constant speed.
#include "anim/EasingCurve.h"

class SineLinear : public EasingCurve {
public:
    float Evaluate(float t) const override;

private:
    InSine mInSine;
};
