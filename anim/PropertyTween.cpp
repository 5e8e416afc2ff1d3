#include "anim/PropertyTween.h"

#include <cmath>

#include "anim/TrackHost.h"

namespace {
// 1 / duration; 1 (done at the first step) for a duration of 0 or less, and for one too long or
// too short for its inverse to be a positive float: a tween that never moved would keep its
// widget busy for ever.
float RateOf(float duration) {
    const float rate = 1.0f / duration;
    return rate > 0.0f && std::isfinite(rate) ? rate : 1.0f;
}
}  // namespace

PropertyTween::PropertyTween(EasingCurvePtr curve, TrackHost* widget, std::vector<Target> targets, float duration,
                             bool notify)
    : mCurve(curve ? std::move(curve) : std::make_unique<Linear>()),
      mWidget(widget),
      mRate(RateOf(duration)),
      mTargets(std::move(targets)),
      mNotify(notify) {}

bool PropertyTween::Advance(float dt) {
    mPosition = mRate * dt + mPosition;
    if (mPosition > 1.0f) mPosition = 1.0f;
    const float v = mCurve->Evaluate(mPosition);
    for (const Target& target : mTargets) *target.property = target.to * v + target.from * (1.0f - v);
    if (mNotify && mWidget) mWidget->SetTransformDirty();
    return mPosition == 1.0f;
}
