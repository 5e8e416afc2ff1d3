#pragma once
// The heroine flips the ski-lift switch and stays there while the lifts run (game time).
#include "resort/heroine/Action.h"

class StartSkiLift : public Action {
public:
    // What the action needs of the ski-lift switch.
    class LiftSwitch {
    public:
        virtual ~LiftSwitch() = default;
        // Starts the lifts; the ticks they run.
        virtual int FlipSwitch() = 0;
    };

    StartSkiLift(Person* person, Widget* target, int x, int y, LiftSwitch* liftSwitch);

    bool Execute(float dt) override;
    // The switch would send a rider (IsSwitchReady of the target spot's station): a pull with
    // nobody seated runs the lifts empty.
    bool WillAct() const override { return !mStarted && IsTargetSwitchReady(); }

    float mCountdown = -1.0f;
    LiftSwitch* mSwitch;

private:
    bool mStarted = false;
};
