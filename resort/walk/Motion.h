#pragma once
// One straight segment of a route, advanced frame by frame: `Vert` along y, `Horiz` along x.
#include "resort/walk/Walker.h"

class Motion {
public:
    Motion(Walker& walker, float target) : mWalker(walker), mTarget(target) {}
    virtual ~Motion() = default;
    Motion(const Motion&) = delete;
    Motion& operator=(const Motion&) = delete;

    // Advances the walker by dt ticks; returns the part of dt the segment did not use (0 while
    // it is not finished).
    float Step(float dt);
    // The walker stands exactly on the target, or this segment has brought it there.
    bool IsDone() const;
    virtual bool IsVertical() const = 0;

    float GetTarget() const { return mTarget; }

protected:
    virtual float Position() const = 0;
    // Moves the walker along the axis; `increasing` when the segment runs toward larger values.
    virtual void Move(float distance, bool increasing) = 0;

    Walker& mWalker;

private:
    float mTarget;
    float mVelocity = 0.0f;
    bool mFirstStep = true;
    bool mArrived = false;
    int mSign = 1;
};
