#pragma once
// The switch of the offloading rides of one name ("OffloadingStation_switch"): it shows a ready
// sign while a ride is loading with a customer aboard, and gives the heroine that ride's switch
// action.
#include "resort/stations/Station.h"

class OffLoadingStation;

class OffloadingStationSwitch : public Station {
public:
    explicit OffloadingStationSwitch(const StationDescription& description);

    // "station_type" ("type"), "active_animation" ("name").
    int HandleScriptCommand(const ScriptCommand& command) override;
    // One spot from the description "spot".
    void CreateSpots() override;
    bool ContainsPoint(int x, int y) override;
    void Update() override;
    Action* CreateAction(StationSpot& spot, int x, int y) override;
    // A ride of its type is loading with a customer aboard.
    bool IsSwitchReady() const override { return FindReadyRide() != nullptr; }
    void RemoveChild(Widget* child) override;

    OffLoadingStation* FindReadyRide() const;
    void PlaySwitchEffect(const WString& script);

    AnimationWidget* mReadySign = nullptr;
    WString mActiveAnimation, mStationType;
};
