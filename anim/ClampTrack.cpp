/*
 * Clamps floats it does not own through stored pointers. Advance saves and limits each value, and
 * Reset writes the saved values back, so the two must be paired each frame. Unnamed tracks take
 * numbers from an atomic counter.
 */
#include "anim/ClampTrack.h"

#include <algorithm>
#include <atomic>

#include "anim/TrackHost.h"
#include "core/StrFormat.h"

namespace {
std::atomic<int> gUnnamedClamps{0};
}  // namespace

ClampTrack::ClampTrack(TrackHost* widget, WStringView name, std::vector<Limit> limits, bool notify)
    : mName(name.empty() ? StrFormat(u"clamp-%d", gUnnamedClamps++) : WString(name)),
      mWidget(widget),
      mLimits(std::move(limits)),
      mSaved(mLimits.size(), 0.0f),
      mNotify(notify) {}

void ClampTrack::Advance() {
    for (size_t i = 0; i < mLimits.size(); ++i) {
        float& value = *mLimits[i].property;
        mSaved[i] = value;
        const float raised = std::max(value, mLimits[i].minimum);
        // For example, with limits 0 to 1, a value of 1.5 becomes 1; with limits 2 to 1, any value
        // becomes 1.
        value = raised > mLimits[i].maximum ? mLimits[i].maximum : raised;
    }
    // The widget is told once, after every value has been limited.
    if (mNotify && mWidget) mWidget->SetTransformDirty();
}

void ClampTrack::Reset() {
    for (size_t i = 0; i < mLimits.size(); ++i) *mLimits[i].property = mSaved[i];
}
