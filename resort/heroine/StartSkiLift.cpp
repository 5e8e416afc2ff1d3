/*
 * Flips the lift switch once, then stays busy for the ticks that FlipSwitch returned.
 */
#include "resort/heroine/StartSkiLift.h"

StartSkiLift::StartSkiLift(Person* person, Widget* target, int x, int y, LiftSwitch* liftSwitch)
    : Action(person, target, x, y), mSwitch(liftSwitch) {}

bool StartSkiLift::Execute(float dt) {
    if (!mSwitch) return true;
    if (!mStarted) {
        mStarted = true;
        mCountdown = float(mSwitch->FlipSwitch());
        return false;
    }
    // Checked before subtracting, so a run of 0 ticks ends on the next call.
    if (mCountdown <= 0.0f) return true;
    mCountdown -= dt;
    return false;
}
