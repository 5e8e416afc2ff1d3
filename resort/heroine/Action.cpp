/*
 * Runs one person's job through plan, walk, execute and done, one state per update; arriving
 * reports the station step and tells the board the action started, and a cancel during the walk
 * stops the person on the grid.
 */
#include "resort/heroine/Action.h"

#include "resort/heroine/Person.h"
#include "resort/board/PlayResort.h"
#include "resort/stations/Station.h"
#include "resort/stations/StationSpot.h"

Action::Action(Person* person, Widget* target, int x, int y)
    : mPerson(person), mTarget(target), mX(x), mY(y), mState(x == -1 && y == -1 ? kExecute : kPlanPath) {}

Action::~Action() = default;

void Action::Cancel() {
    mCancelled = true;
    OnCancel();
}

void Action::PlanPath() {
    // Without a person the path is empty, so the next walk update goes straight to execute.
    mPath = mPerson ? WalkGrid::FindPathFor(*mPerson, mX, mY) : WalkGrid::MotionQueue{};
    mState = kWalk;
}

void Action::Update(float dt) {
    switch (mState) {
    case kPlanPath: PlanPath(); break;
    case kWalk:
        // Only the walk checks the cancel flag here; in execute, ending is left to Execute.
        if (mCancelled) AbandonWalk();
        else Walk(dt);
        break;
    case kExecute:
        if (Execute(dt)) {
            mState = kDone;
            if (mPerson) mPerson->StopMoving();
        }
        break;
    default: break;
    }
}

void Action::Walk(float dt) {
    // Finished segments are dropped, then each step spends what time it needs and returns the rest
    // to the next segment; with dt at 0 and path left, it waits for the next update.
    for (;;) {
        while (!mPath.empty() && mPath.front()->IsDone()) mPath.pop_front();
        if (mPath.empty()) break;
        if (dt == 0.0f) return;
        dt = mPath.front()->Step(dt);
    }
    mState = kExecute;
    ReportStationStep();
    // The cast gives null when the target is not a spot.
    if (gCurrentPlayResort) gCurrentPlayResort->NotifyActionStarted(dynamic_cast<StationSpot*>(mTarget));
}

void Action::ReportStationStep() {
    // Reported at most once, and only when the job would act as the board stands.
    if (mStepReported || !WillAct()) return;
    mStepReported = true;
    if (auto* spot = dynamic_cast<StationSpot*>(mTarget); spot && gCurrentPlayResort)
        gCurrentPlayResort->NotifyStationStep(spot);
}

bool Action::IsTargetSwitchReady() const {
    const auto* spot = dynamic_cast<const StationSpot*>(mTarget);
    return spot && spot->mStation && spot->mStation->IsSwitchReady();
}

void Action::AbandonWalk() {
    // The route search snaps a person who stopped between two points back onto that line.
    if (!mPath.empty() && !mPath.front()->IsDone() && mPerson)
        mPerson->SetOnVerticalSegment(mPath.front()->IsVertical());
    mPath.clear();
    if (mPerson) mPerson->StopMoving();
    mState = kDone;
}
