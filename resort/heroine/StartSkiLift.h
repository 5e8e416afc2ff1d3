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
    // A pull with nobody seated sends nobody: no lesson step.
    bool DoesStationStep() const override { return mRiderAboard; }

    float mCountdown = -1.0f;
    LiftSwitch* mSwitch;
    bool mRiderAboard = true;

private:
    bool mStarted = false;
};
