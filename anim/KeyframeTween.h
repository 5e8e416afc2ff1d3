#pragma once
// The push of "propel" and "spin": adds to float properties an offset that grows along a curve
// (amount x curve(position)), on top of whatever else moves them. It has no end of its own.
#include <vector>

#include "anim/EasingCurve.h"

class TrackHost;

class KeyframeTween {
public:
    struct Target {
        float* property;
        float amount;
    };

    // The position starts at start and moves by rate per unit of time. With a rate other than
    // 1 every amount is divided by it, so that on the straight line the property moves by its
    // amount per unit of time whatever the rate. A null curve is the straight line.
    KeyframeTween(TrackHost* widget, float rate, float start, EasingCurvePtr curve, std::vector<Target> targets,
                  bool notify);

    void Advance(float dt);

    float GetPosition() const { return mPosition; }

private:
    EasingCurvePtr mCurve;
    TrackHost* mWidget;  // not owned
    float mPosition;
    float mRate;
    std::vector<Target> mTargets;
    std::vector<float> mLastOffsets;
    bool mNotify;
};
