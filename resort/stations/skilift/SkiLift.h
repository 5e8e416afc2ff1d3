#pragma once
// A ski lift ("skilift"): customers dropped on its seats wait; the switch starts every lift,
// which carries its riders off (their ride ends at the ski end). While it runs its seats take
// no drops.
#include "resort/stations/Station.h"

class SkiLift : public Station {
public:
    explicit SkiLift(const StationDescription& description);

    // "lift-animation", "customer-lift-animation" (read by every command).
    int HandleScriptCommand(const ScriptCommand& command) override;
    // A SkiLiftSpot for each upgrade spot of the level record.
    void CreateSpots() override;
    // The switch shows ready; the level record's value is paid at the spot's cash point.
    void CustomerArrived(Customer& customer, StationSpot& spot) override;
    // The lift's run ended: its seats take riders again.
    void OnAnimationEvent(int widgetId) override;
    // The lever of "skilift_switch" while the lift stands.
    StationSpot* GetLeverFor(const StationSpot& seat) const override;
    void RemoveChild(Widget* child) override;
    bool IsAvailable() const override { return mAvailable; }

    // The lift runs: its seats are disabled and their riders ride.
    void Start();
    bool IsRunning() const { return mLiftWidget != nullptr; }

    WString mLiftAnimation;
    WString mCustomerLiftAnimation;
    AnimationWidget* mLiftWidget = nullptr;
    bool mAvailable = true;

private:
    void EndRun();
};
