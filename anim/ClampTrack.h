#pragma once
// Limits float properties to a range for display; the unclamped values are given back before
// the next frame's motion, so the underlying values move on undisturbed.
#include <vector>

#include "core/Text.h"

class TrackHost;

class ClampTrack {
public:
    struct Limit {
        float* property;
        float minimum;
        float maximum;
    };

    // An empty name becomes "clamp-%d" from a process-wide counter of its own (from 0).
    ClampTrack(TrackHost* widget, WStringView name, std::vector<Limit> limits, bool notify);

    // Saves each value and limits it; with a minimum above the maximum the maximum wins.
    void Advance();
    // Gives back the values saved by the last Advance.
    void Reset();

    const WString& GetName() const { return mName; }

private:
    WString mName;
    TrackHost* mWidget;  // not owned
    std::vector<Limit> mLimits;
    std::vector<float> mSaved;
    bool mNotify;
};
