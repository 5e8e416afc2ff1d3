/*
 * Adds a periodic offset to float properties and keeps it so that it can be taken off again.
 * Advance moves the phase, evaluates the wave and adds amplitude times that value to each target,
 * storing each offset. Rebase subtracts exactly the stored offsets, so it belongs after an Advance
 * and before the next motion.
 */
#include "anim/OscillationTrack.h"

#include <atomic>

#include "anim/TrackHost.h"
#include "core/StrFormat.h"

namespace {
// The counter is atomic, so tracks made on different threads still get distinct default names.
std::atomic<int> gUnnamedOscillations{0};
}  // namespace

OscillationTrack::OscillationTrack(TrackHost* widget, WStringView name, double period, double startPhase,
                                   std::unique_ptr<OscillatingCurve> curve, std::vector<Target> targets, bool notify)
    : mName(name.empty() ? StrFormat(u"oscillation-%d", gUnnamedOscillations++) : WString(name)),
      mPosition(startPhase),
      mCurve(curve ? std::move(curve) : std::make_unique<SineWave>()),
      mWidget(widget),
      mRate(period != 0.0 ? 1.0 / period : 0.0),
      mTargets(std::move(targets)),
      mLastOffsets(mTargets.size(), 0.0f),
      mNotify(notify) {}

void OscillationTrack::Advance(double dt) {
    // For example, a period of 2 gives a rate of 0.5, so a dt of 0.5 moves the phase from 0 to
    // 0.25, where the sine is 1.
    mPosition = dt * mRate + mPosition;
    const double v = mCurve->Evaluate(mPosition);
    for (size_t i = 0; i < mTargets.size(); ++i) {
        const float offset = float(mTargets[i].amplitude * v);
        mLastOffsets[i] = offset;
        *mTargets[i].property += offset;
    }
    if (mNotify && mWidget) mWidget->SetTransformDirty();
}

void OscillationTrack::Rebase() {
    for (size_t i = 0; i < mTargets.size(); ++i) *mTargets[i].property -= mLastOffsets[i];
}
