#pragma once
// The heroine works the switch of a whole group of stations: the waiting customers of the group
// who want the switch's service pause, the switch plays, then they are all served at once.
#include <vector>

#include "resort/heroine/Action.h"
#include "resort/heroine/SwitchFunctor.h"

class StationSpot;

class MultiSwitchAction : public Action {
public:
    // Game time the paused customers wait for the switch at most.
    static constexpr float kPauseTicks = 200.0f;

    // activity: the service's activity; targetStation: the group's station name; wanted: the
    // place a customer's want must name. Its own two callbacks are queued first.
    MultiSwitchAction(Person* person, Widget* target, int x, int y, const WString& activity,
                      const WString& targetStation, const WString& wanted);

    // Sub-states 0 -> 1 -> 2 (switch callbacks, every update, until none is pending or the pause
    // ran out) -> 3 -> 4 (station callbacks until none is pending) -> 5 -> 6 (done).
    bool Execute(float dt) override;
    // Before its switch phase: a guest of the group waits for the service (IsSwitchReady of the
    // target spot's station, the group's switch).
    bool WillAct() const override { return mSubState < 2 && IsTargetSwitchReady(); }

    void AddSwitchCallback(SwitchFunc* callback) { mPendingSwitch.push_back(callback); }
    void AddStationCallback(SwitchFunc* callback) { mPendingStation.push_back(callback); }
    // Records a callback as done; it leaves its pending list after the step.
    void SwitchDone(SwitchFunc* callback) { mFinishedSwitch.push_back(callback); }
    void StationDone(SwitchFunc* callback) { mFinishedStation.push_back(callback); }
    bool HasPendingSwitchCallbacks() const { return !mPendingSwitch.empty(); }

    // Its switch callback: the group's idle customers who want the service pause.
    void SwitchAction();
    // Its station callback: the paused customers dance with the heroine's service bonus.
    void StationAction();
    void RemoveFinished();

    int mSubState = 0;
    float mCountdown = 0.0f;
    std::vector<StationSpot*> mPausedSpots;
    std::vector<SwitchFunc*> mPendingSwitch, mFinishedSwitch;
    std::vector<SwitchFunc*> mPendingStation, mFinishedStation;
    WString mTargetStation;
    WString mWanted;
    WString mActivity;
    SwitchFunctor<MultiSwitchAction, &MultiSwitchAction::SwitchAction> mSwitchFunctor;
    SwitchFunctor<MultiSwitchAction, &MultiSwitchAction::StationAction> mStationFunctor;

private:
    float mWaited = 0.0f;
};
