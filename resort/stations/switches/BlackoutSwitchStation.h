#pragma once
// The light switch of a blackout ("blackout_switch"): a blackout scares every customer and shows
// a thumb at the switch; the heroine's flip ends it. Usable only during a blackout.
#include "resort/stations/Station.h"
#include "resort/heroine/SwitchFunctor.h"
#include "widgets/RemovalListener.h"

class BlackoutSwitchStation : public Station, public RemovalListener {
public:
    explicit BlackoutSwitchStation(const StationDescription& description);

    // "animations" (thumb, activate, deactivate), "blackout_updatevalue" (value).
    int HandleScriptCommand(const ScriptCommand& command) override;
    bool IsAvailable() const override { return mActive; }
    bool IsBlackoutOn() const override { return mActive; }
    bool IsSwitchReady() const override { return mActive; }
    Action* CreateAction(StationSpot& spot, int x, int y) override;
    // The thumb lives on the board: its removal is watched.
    void OnWidgetRemoved(int widgetId) override;

    void StartBlackout() override;
    void EndBlackout();
    // The callbacks.
    void FlipSwitch();
    void SwitchDeactivate();

    SwitchFunctor<BlackoutSwitchStation, &BlackoutSwitchStation::FlipSwitch> mFlipCallback{this};
    SwitchFunctor<BlackoutSwitchStation, &BlackoutSwitchStation::SwitchDeactivate> mDeactivateCallback{this};
    bool mActive = false;
    int mScareValue = 0;
    WString mThumbScript, mActivateScript, mDeactivateScript;
    AnimationWidget* mThumb = nullptr;

private:
    void ScareEveryone(int level);
};
