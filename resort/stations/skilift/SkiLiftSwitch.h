#pragma once
// The ski lifts' switch ("skilift_switch"): shows ready once a rider waits; the heroine's flip
// starts every lift and keeps her there for the switch's customer time.
#include "resort/heroine/StartSkiLift.h"
#include "resort/stations/Station.h"

class SkiLiftSwitch : public Station, public StartSkiLift::LiftSwitch {
public:
    explicit SkiLiftSwitch(const StationDescription& description);

    // "flip-animation", "lift-ready-animation" (read by every command).
    int HandleScriptCommand(const ScriptCommand& command) override;
    Action* CreateAction(StationSpot& spot, int x, int y) override;
    void RemoveChild(Widget* child) override;

    // The ready animation, once.
    void ShowReady();
    // Starts the lifts; 0 when there is none or the first still runs.
    int FlipSwitch() override;
    // A guest seated on a lift that stands: a pull now sends her.
    bool IsSwitchReady() const override;

    WString mFlipAnimation;
    WString mLiftReadyAnimation;
    AnimationWidget* mReadyWidget = nullptr;
};
