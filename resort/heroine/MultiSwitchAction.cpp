/*
 * Coordinates a group switch through two callback lists driven by Execute's sub-states: switch
 * callbacks run in sub-state 2 and station callbacks in sub-state 4. Each list sheds the callbacks
 * that reported done. The action's own SwitchAction pauses the group's eligible customers and
 * records their spots. Its StationAction later queues the dance-floor request on whoever occupies
 * those spots, and other code may add callbacks to either list beforehand.
 */
#include "resort/heroine/MultiSwitchAction.h"

#include <algorithm>

#include "resort/guests/Customer.h"
#include "resort/heroine/Person.h"
#include "resort/board/PlayResort.h"
#include "resort/stations/Station.h"
#include "resort/stations/StationSpot.h"

MultiSwitchAction::MultiSwitchAction(Person* person, Widget* target, int x, int y, const WString& activity,
                                     const WString& targetStation, const WString& wanted)
    : Action(person, target, x, y),
      mTargetStation(targetStation),
      mWanted(wanted),
      mActivity(activity),
      mSwitchFunctor(this),
      mStationFunctor(this) {
    // These are queued before any callbacks added later, so the action's own callbacks run first
    // in each phase.
    mPendingSwitch.push_back(&mSwitchFunctor);
    mPendingStation.push_back(&mStationFunctor);
}

void MultiSwitchAction::SwitchAction() {
    if (gCurrentPlayResort) {
        for (Station* station : gCurrentPlayResort->FindStations(mTargetStation)) {
            for (StationSpot* spot : station->mSpots) {
                Customer* c = spot->mOccupant;
                // Only customers in state kind 0 who want service at mWanted and have a heart
                // delay below 1 are paused; each paused spot is kept for StationAction.
                if (!c || !c->WantsService() || c->GetWantPlace() != mWanted || c->mHeartDelay >= 1 ||
                    c->GetStateKind() != 0)
                    continue;
                c->RequestState(CustomerStateRequest::Make(CustomerRequestQueue::kPaused));
                c->RemoveBubbleWidgets(c->GetVisual());
                mPausedSpots.push_back(spot);
            }
        }
    }
    SwitchDone(&mSwitchFunctor);
    // When nobody was paused the action jumps to done; Execute's sub-state check then skips the
    // remaining callbacks.
    if (mPausedSpots.empty()) mSubState = 6;
    mCountdown = kPauseTicks;
}

void MultiSwitchAction::StationAction() {
    const int bonus = mPerson ? int(mPerson->GetServiceBonus()) : 0;
    for (StationSpot* spot : mPausedSpots) {
        // An empty spot is skipped; whoever occupies the spot now receives the request.
        if (!spot->mOccupant) continue;
        auto request = CustomerStateRequest::Make(CustomerRequestQueue::kDanceFloor);
        request->mCash = bonus;
        request->mText = mActivity;
        spot->mOccupant->QueueState(std::move(request));
    }
    StationDone(&mStationFunctor);
}

void MultiSwitchAction::RemoveFinished() {
    // Erases every finished entry from its pending list, then empties the finished list so it is
    // not applied twice.
    auto drop = [](std::vector<SwitchFunc*>& pending, std::vector<SwitchFunc*>& finished) {
        for (SwitchFunc* done : finished) pending.erase(std::remove(pending.begin(), pending.end(), done), pending.end());
        finished.clear();
    };
    drop(mPendingSwitch, mFinishedSwitch);
    drop(mPendingStation, mFinishedStation);
}

bool MultiSwitchAction::Execute(float dt) {
    switch (mSubState) {
    case 0: mSubState = 1; break;
    case 1: mSubState = 2; break;
    case 2: {
        // The loop works on a copy, since callbacks add or finish entries while it runs.
        for (SwitchFunc* callback : std::vector<SwitchFunc*>(mPendingSwitch)) {
            if (mSubState != 2) break;
            callback->Invoke();
        }
        RemoveFinished();
        if (mSubState != 2) break;  // nobody to pause
        if (mPendingSwitch.empty()) {
            mSubState = 3;
        } else if (!mPausedSpots.empty()) {
            mCountdown -= dt;
            if (mCountdown <= 0.0f) mSubState = 3;
        } else {
            // Callbacks are still pending but nobody was paused, so the action ends.
            mSubState = 6;
        }
        break;
    }
    case 3:
        mSubState = 4;
        mWaited = 0.0f;
        break;
    case 4:
        for (SwitchFunc* callback : std::vector<SwitchFunc*>(mPendingStation)) callback->Invoke();
        RemoveFinished();
        mWaited += dt;
        // The phase also ends after the fallback wait, so a callback that never reports done
        // cannot hold the action.
        if (mPendingStation.empty() || mWaited >= kMessageFallbackTicks) mSubState = 5;
        break;
    case 5: mSubState = 6; break;
    case 6: return true;
    // Any unknown sub-state ends the action.
    default: mSubState = 6; break;
    }
    return false;
}
