#pragma once
// One switch that serves a whole group of stations ("multiaction_station_switch"): it shows a
// ready sign while an idle customer of the group wants its service, and the heroine's flip
// serves every such customer at once.
#include "resort/stations/Station.h"
#include "resort/heroine/SwitchFunctor.h"

class MultiActionStationSwitch : public Station {
public:
    explicit MultiActionStationSwitch(const StationDescription& description);

    // "station_type", "action_type", "active_animation" (each with "name").
    int HandleScriptCommand(const ScriptCommand& command) override;
    void Update() override;
    Action* CreateAction(StationSpot& spot, int x, int y) override;
    // A guest of the group waits for its service.
    bool IsSwitchReady() const override { return FindReadyStation() != nullptr; }
    void OnAnimationEvent(int widgetId) override;
    void RemoveChild(Widget* child) override;

    // The first station of the group with an idle customer wanting the service; null: none.
    Station* FindReadyStation() const;
    // The callbacks.
    void FlipSwitch();
    void StationSwitch();

    AnimationWidget* mReadySign = nullptr;
    WString mActiveAnimation, mStationType, mActionType;
    int mServiceEffectDepth = 0;
    SwitchFunctor<MultiActionStationSwitch, &MultiActionStationSwitch::FlipSwitch> mFlipCallback{this};
    SwitchFunctor<MultiActionStationSwitch, &MultiActionStationSwitch::StationSwitch> mStationCallback{this};
    int mSwitchAnimationId = 0;
    bool mSwitchAnimationStarted = false;

private:
    std::vector<Station*> Group() const;
    bool Wants(const Customer& customer) const;
    void SwitchRecorded(SwitchFunc* callback, bool station);
};
