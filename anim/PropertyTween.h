#pragma once
// Moves float properties from a start value to an end value over a duration along an easing
// curve, and reports when it has arrived.
#include <vector>

#include "anim/EasingCurve.h"

class TrackHost;

class PropertyTween {
public:
    struct Target {
        float* property;
        float from;
        float to;
    };

    // A duration of 0 or less ends at the first step, and so does one whose inverse is not a
    // positive float (infinite, or not a number). A null curve is the straight line.
    PropertyTween(EasingCurvePtr curve, TrackHost* widget, std::vector<Target> targets, float duration, bool notify);

    // Moves on by dt; true once the end is reached (the position is then exactly 1).
    bool Advance(float dt);

    float GetPosition() const { return mPosition; }

private:
    EasingCurvePtr mCurve;
    TrackHost* mWidget;  // not owned
    float mPosition = 0.0f;
    float mRate;
    std::vector<Target> mTargets;
    bool mNotify;
};
