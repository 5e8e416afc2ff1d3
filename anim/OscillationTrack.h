#pragma once
// Adds to float properties a periodic offset (amplitude x wave(phase)) that is taken off again
// before the next frame's motion, so that the underlying values move on undisturbed.
#include <memory>
#include <vector>

#include "anim/OscillatingCurve.h"
#include "core/Text.h"

class TrackHost;

class OscillationTrack {
public:
    struct Target {
        float* property;
        float amplitude;
    };

    // An empty name becomes "oscillation-%d" from a process-wide counter (from 0). The phase
    // starts at startPhase and moves by 1 / period per unit of time; a period of 0 stands
    // still. A null wave is the sine.
    OscillationTrack(TrackHost* widget, WStringView name, double period, double startPhase,
                     std::unique_ptr<OscillatingCurve> curve, std::vector<Target> targets, bool notify);

    // Moves the phase on by dt and adds the new offsets.
    void Advance(double dt);
    // Takes the offsets of the last Advance off again.
    void Rebase();

    const WString& GetName() const { return mName; }
    double GetPosition() const { return mPosition; }

private:
    WString mName;
    double mPosition;
    std::unique_ptr<OscillatingCurve> mCurve;
    TrackHost* mWidget;  // not owned
    double mRate;
    std::vector<Target> mTargets;
    std::vector<float> mLastOffsets;
    bool mNotify;
};
