/*
 * Moves float properties by a growing push. Each Advance moves the position by rate times dt,
 * evaluates the curve there, and adds to each property the change in amount times curve value
 * since the last step. When notify is set, it then marks the widget's transform dirty.
 */
#include "anim/KeyframeTween.h"

#include "anim/TrackHost.h"

KeyframeTween::KeyframeTween(TrackHost* widget, float rate, float start, EasingCurvePtr curve,
                             std::vector<Target> targets, bool notify)
    : mCurve(curve ? std::move(curve) : std::make_unique<Linear>()),
      mWidget(widget),
      mPosition(start),
      mRate(rate),
      mTargets(std::move(targets)),
      mLastOffsets(mTargets.size(), 0.0f),
      mNotify(notify) {
    // A rate of 0 never moves the position: the amounts stay as given rather than divided by 0.
    if (mRate != 1.0f && mRate != 0.0f)
        for (Target& target : mTargets) target.amount /= mRate;
}

void KeyframeTween::Advance(float dt) {
    mPosition = mRate * dt + mPosition;
    const float v = mCurve->Evaluate(mPosition);
    // Only the difference from the previous offset is added, so changes others make to the
    // property between steps are kept. For example, with amount 4 the offsets 2 then 3 add 2, then
    // 1.
    for (size_t i = 0; i < mTargets.size(); ++i) {
        const float offset = mTargets[i].amount * v;
        *mTargets[i].property += offset - mLastOffsets[i];
        mLastOffsets[i] = offset;
    }
    if (mNotify && mWidget) mWidget->SetTransformDirty();
}
