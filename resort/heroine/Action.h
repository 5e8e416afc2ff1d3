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
    // Whether the job, done at its target with the board as it stands now, would do something
    // there: serve a guest, hand over or take an item, send a ride with riders aboard, bring the
    // lights back. A walk never does.
    virtual bool WillAct() const = 0;

    // The one rule for a lesson's station step: an order is one only once it does something on
    // the board. Told to the board (at a station spot) when it is queued if it will act as the
    // board stands, else when she reaches its target if it acts then; once.
    void ReportStationStep();
    // Reported, or would act now: an order at a station that a lesson's wait counts.
    bool IsStationStep() const { return mStepReported || WillAct(); }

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

protected:
    // The station of the target spot says a switch order there would act now.
    bool IsTargetSwitchReady() const;

private:
    void Walk(float dt);
    void AbandonWalk();

    bool mStepReported = false;
};
