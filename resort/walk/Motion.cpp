#include "resort/walk/Motion.h"

#include <algorithm>

float Motion::Step(float dt) {
    // A finished segment uses no more time, so a late call can never count its time twice.
    if (mArrived) return dt;
    const float position = Position();
    if (mFirstStep) {
        // The speed is read once per segment; a walker already on the target counts as going
        // toward smaller values and finishes on this step.
        mSign = mTarget > position ? 1 : -1;
        mVelocity = mWalker.GetWalkSpeed() * float(mSign);
        mFirstStep = false;
    }
    const bool increasing = mSign > 0;
    const float next = position + mVelocity * dt;
    const bool finished = increasing ? next >= mTarget : next < mTarget;
    if (!finished) {
        Move(mVelocity * dt, increasing);
        return 0.0f;
    }
    float rest = mVelocity != 0.0f ? (next - mTarget) / mVelocity : 0.0f;
    rest = std::min(std::max(rest, 0.0f), std::max(dt, 0.0f));
    // The last move lands exactly on the target. Adding the rounded distance can miss it by one
    // unit of float precision; the distance left after that is exact, so one more move mends it.
    Move(mTarget - position, increasing);
    if (Position() != mTarget) Move(mTarget - Position(), increasing);
    mArrived = true;
    return rest;
}

bool Motion::IsDone() const { return mArrived || Position() == mTarget; }
