#pragma once
// A ride ("boat", "rollercoaster"): customers dropped on its loading points wait; the heroine
// flips its switch, the ride carries them to its unloading side, she serves them there and the
// ride comes back. Rides of one name may run as a group so that they do not unload together.
// The movement is animation: each phase plays one script, which reports back with messages.
#include <array>
#include <vector>

#include "resort/stations/Station.h"
#include "resort/heroine/SwitchFunctor.h"

class OffloadingStationCollisionSpot;

class OffLoadingStation : public Station {
public:
    enum Side { kLoading = 0, kUnloading = 1 };
    static constexpr int kPhaseCount = 5;

    explicit OffLoadingStation(const StationDescription& description);

    int HandleScriptCommand(const ScriptCommand& command) override;
    // The points are made by the definition commands; they join the spot list here.
    void CreateSpots() override;
    void CustomerArrived(Customer& customer, StationSpot& spot) override;
    Action* CreateAction(StationSpot& spot, int x, int y) override;
    void MouseDown(int x, int y, int clickCode) override;
    void Update() override;
    void OnAnimationMessage(int senderWidgetId, const WString& text) override;
    void RemoveChild(Widget* child) override;
    // The spot of the ride's switch for a loading point while the ride waits to leave.
    StationSpot* GetLeverFor(const StationSpot& seat) const override;

    int AdvancePhase();
    // The callbacks: the first and second phase of the heroine's switch action.
    void flipSwitch();
    void startStation();

    int GetPhase() const { return mPhase; }
    bool IsGrouped() const { return mFollow || mLead; }
    bool HasOccupiedCurrentSpot() const;

    bool mBlocked = false;
    std::array<std::vector<StationSpot*>, 2> mPoints;
    std::array<WString, kPhaseCount> mStationAnimations;
    std::array<WString, kPhaseCount> mCustomerAnimations;
    WString mSwitchAnimation = u"offloading_switch_animation";
    WString mOpenScript, mCloseScript;
    int mPhase = 0;
    bool mFollow = false, mLead = false;
    OffloadingStationCollisionSpot* mCollisionSpot = nullptr;
    SwitchFunctor<OffLoadingStation, &OffLoadingStation::startStation> mStartCallback{this};
    SwitchFunctor<OffLoadingStation, &OffLoadingStation::flipSwitch> mFlipCallback{this};
    bool mNeedsSetUp = true;
    std::vector<StationSpot*> mCurrentSpots;
    int mActiveSide = kLoading;

private:
    // The other rides of this name.
    std::vector<OffLoadingStation*> Others() const;
    bool AnyOtherInPhase(std::initializer_list<int> phases) const;
    void AddPoint(int side, const WString& name);
    void SwitchSide(int target);
    void PlayPhaseAnimations();
    void PlayOnSwitches(const WString& script) const;
};
