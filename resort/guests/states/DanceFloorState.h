#pragma once
// State 17: dancing. Entering earns the request's cash; the dance's end sends the customer back
// to idle with the dance floor's heart delay.
#include "resort/guests/Customer.h"

class DanceFloorState : public Customer::IState {
public:
    explicit DanceFloorState(Customer& customer) : IState(customer, CustomerRequestQueue::kDanceFloor) {}

    void Enter(const CustomerStateRequest& request) override;
    void OnAnimationEvent(int widgetId) override;
    void OnAnimationFinished(int widgetId, const WString& message) override;
    void Exit() override;
    void OnFallback() override { Finish(); }

    WString mPose;
    int mWaitFor = -1;
    bool mDone = false;
    bool mSecond = true;

private:
    void Finish();
};
