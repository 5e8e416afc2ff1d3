#include "anim/PropertyTween.h"

#include "anim/TrackHost.h"

PropertyTween::PropertyTween(EasingCurvePtr curve, TrackHost* widget, std::vector<Target> targets, float duration,
                             bool notify)
    : mCurve(curve ? std::move(curve) : std::make_unique<Linear>()),
      mWidget(widget),
      mRate(duration > 0.0f ? 1.0f / duration : 1.0f),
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
