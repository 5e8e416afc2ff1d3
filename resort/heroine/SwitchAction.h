#pragma once
// The heroine works a switch station in two phases: the switch callback runs and the action
// waits until the station says the switch is done, then the station callback runs and the action
// waits until the station says it is done too.
#include "resort/heroine/Action.h"

class SwitchFunc;

class SwitchAction : public Action {
public:
    // The callbacks are borrowed from the station; either may be null (that phase is skipped).
    SwitchAction(Person* person, Widget* target, int x, int y, SwitchFunc* switchCallback,
                 SwitchFunc* stationCallback);

    // Sub-states 0 and 1 pass; 2 runs the switch callback and 3 waits; 4 runs the station
    // callback and 5 waits; 6 finishes. A wait moves on by itself after kMessageFallbackTicks.
    bool Execute(float dt) override;
    // Before its first phase: the switch would act now (IsSwitchReady of the target spot's station).
    bool WillAct() const override { return mSubState < 2 && IsTargetSwitchReady(); }
    void OnSwitchDone() { mSubState = 4; }
    void OnStationDone() { mSubState = 6; }

    int mSubState = 0;
    SwitchFunc* mStationCallback;
    SwitchFunc* mSwitchCallback;

private:
    float mWaited = 0.0f;
};
