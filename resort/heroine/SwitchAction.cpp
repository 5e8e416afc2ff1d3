/*
 * Moves the sub-state one step per Execute call through two callback phases. OnSwitchDone and
 * OnStationDone, called from outside, jump it ahead, and a timed fallback moves on if they never
 * come.
 */
#include "resort/heroine/SwitchAction.h"

#include "resort/heroine/SwitchFunc.h"

SwitchAction::SwitchAction(Person* person, Widget* target, int x, int y, SwitchFunc* switchCallback,
                           SwitchFunc* stationCallback)
    : Action(person, target, x, y), mStationCallback(stationCallback), mSwitchCallback(switchCallback) {}

bool SwitchAction::Execute(float dt) {
    // Runs a phase's callback; unless the callback moved the action on, it waits in `waitIn`.
    auto runPhase = [this](SwitchFunc* callback, int waitIn, int skipTo) {
        if (!callback) {
            mSubState = skipTo;
            return;
        }
        const int before = mSubState;
        mWaited = 0.0f;
        callback->Invoke();
        // A callback that already called OnSwitchDone or OnStationDone has changed mSubState, so
        // the action does not wait.
        if (mSubState == before) mSubState = waitIn;
    };
    auto wait = [this, dt](int next) {
        mWaited += dt;
        if (mWaited >= kMessageFallbackTicks) mSubState = next;
    };
    switch (mSubState) {
    case 0: mSubState = 1; break;
    case 1: mSubState = 2; break;
    case 2: runPhase(mSwitchCallback, 3, 4); break;
    case 3: wait(4); break;
    case 4: runPhase(mStationCallback, 5, 6); break;
    case 5: wait(6); break;
    case 6: return true;
    // Any unknown sub-state ends the action on the next call.
    default: mSubState = 6; break;
    }
    return false;
}
