#pragma once
// The submarine ("submarine"): a ride for a group. Customers join its line, the first boards at
// the interactive spot where the heroine serves, and the switch closes the lid: the submarine
// dives with its seated customers hidden behind window animations and surfaces again. The
// station animation's messages drive the sequence.
#include <vector>

#include "resort/stations/line/QueuedStation.h"
#include "resort/heroine/SwitchFunctor.h"
#include "widgets/RemovalListener.h"

class Submarine : public QueuedStation, public RemovalListener {
public:
    explicit Submarine(const StationDescription& description);

    // "interactive-spot", "submersion-animations", "station-ready"; the rest as a queued station.
    int HandleScriptCommand(const ScriptCommand& command) override;
    void CreateSpots() override;
    Action* CreateAction(StationSpot& spot, int x, int y) override;
    void EnqueueCustomer(Customer* customer) override;
    void EnqueueWaiting(Customer* customer) override;
    int GetBlueHeartBonus(const StationSpot& spot) const override;
    bool IsAvailable() const override { return !mSubmerged; }
    // Ready to dive: its ready sign shows.
    bool IsSwitchReady() const override { return mReadyWidget && !mSubmerged; }
    void CustomerArrived(Customer& customer, StationSpot& spot) override;
    void CustomerLeft(Customer& customer, StationSpot& spot) override;
    void OnAnimationEvent(int widgetId) override;
    void OnAnimationMessage(int senderWidgetId, const WString& text) override;
    void RemoveChild(Widget* child) override;
    // The ready sign lives on the board: its removal is watched.
    void OnWidgetRemoved(int widgetId) override;
    // A diver whose pause gave up: the submarine surfaces and opens its hatch.
    void ReleaseRider(Customer& customer) override;
    // The lever of "submarine_switch" for a seat on deck while the submarine is ready to dive.
    StationSpot* GetLeverFor(const StationSpot& seat) const override;

    // The value of the second level on an upgraded spot, else of the first.
    int GetSpotValue(const StationSpot& spot) const;
    // Gives up its spots to the submarine that takes over its upgrade spots.
    void Clear();
    // The callbacks.
    void CloseLid();
    void StartSubmersion();
    bool HasReadyWidget() const { return mReadyWidget != nullptr; }

    StationSpot* mInteractiveSpot = nullptr;
    WString mStationSubmersionAnimation, mCustomerSubmersionAnimation;
    WString mReadyAnimation;
    WString mLidAnimation;
    int mReadyOffsetX = 0, mReadyOffsetY = 0;
    SwitchFunctor<Submarine, &Submarine::CloseLid> mCloseLidCallback{this};
    SwitchFunctor<Submarine, &Submarine::StartSubmersion> mSubmersionCallback{this};
    AnimationWidget* mReadyWidget = nullptr;
    std::vector<WString> mUpgradeSpotNames;
    bool mSubmerged = false;

private:
    bool IsUpgradeSpot(const StationSpot& spot) const;
    void DisableWatchedSpots(bool disabled);
    // The next customer of the line moves to the interactive spot.
    void Board();
    // Nobody stands at the interactive spot: it hides, and the line and the hull take guests.
    void OpenLine();
    // "submarine-surfaced": the divers show again; "hatch-open": they wait in line, the first
    // boards, and the submarine can dive again.
    void Surface();
    void OpenHatch();
    void RemoveReadyWidget();
};
