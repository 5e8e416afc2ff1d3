#pragma once
// One job of a person: walk to a point along the walk grid, then do something at a spot or
// station until it reports that it is done. The kinds (walking, serving, checking out, carrying,
// switching) derive from it; the person's queue runs the front one on every fractional update.
#include "resort/walk/WalkGrid.h"

class Person;
class Widget;

class Action {
public:
    enum State { kPlanPath = 0, kWalk = 1, kExecute = 2, kDone = 3 };
    // A phase that waits only for a message of a station or its animation moves on after this
    // much game time (ticks), so a missing script never holds the heroine.
    static constexpr float kMessageFallbackTicks = 1000.0f;

    // target: the spot or station the action is about; (x, y) the walk target, (-1, -1) for no
    // walk (the action executes at once).
    Action(Person* person, Widget* target, int x, int y);
    virtual ~Action();
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    // The station's service for this action has ended.
    virtual void OnComplete() {}
    virtual void OnCancel() {}
    // One step of the job at the target; true when it is finished. dt: elapsed update ticks.
    virtual bool Execute(float dt) = 0;
    // Whether it does a lesson's step at its station once queued: a mere walk there does not.
    virtual bool DoesStationStep() const { return true; }

    // Plans, walks, executes: one state per update.
    void Update(float dt);
    // Flags the action (a walk ends at once; a job at the target ends when it can), then OnCancel.
    void Cancel();
    // The route from where the person stands to (x, y); the walk starts with the next update.
    void PlanPath();

    bool IsDone() const { return mState == kDone; }
    bool IsCancelled() const { return mCancelled; }
    int GetState() const { return mState; }

    Person* mPerson;
    Widget* mTarget;
    int mX, mY;
    bool mCancelled = false;
    int mState;
    WalkGrid::MotionQueue mPath;

private:
    void Walk(float dt);
    void AbandonWalk();
};
