#pragma once
// State 6: receiving an item. The customer earns the item's cash, gets its hearts and plays
// "happy", then the item's pose; its animation's "finished-step" sends it back to idle.
#include "resort/guests/Customer.h"

class ItemState : public Customer::IState {
public:
    explicit ItemState(Customer& customer);

    void Enter(const CustomerStateRequest& request) override;
    void Update() override;
    void OnAnimationEvent(int widgetId) override;
    void OnAnimationFinished(int widgetId, const WString& message) override;
    void MouseDown(int x, int y, int button) override;
    void Exit() override;
    void OnFallback() override;

    bool mPending = false;
    int mWaitFor = -1;
    int mCashX, mCashY;
    WString mPose;

private:
    void PlayKeptPose();
};
