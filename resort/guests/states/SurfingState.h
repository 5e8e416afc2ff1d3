#pragma once
// State 15: surfing. The surf animation carries the customer and its hearts; its "start-idle"
// (or its end) brings the customer back to idle at the surfboard.
#include "resort/guests/Customer.h"

class SurfingState : public Customer::IState {
public:
    explicit SurfingState(Customer& customer) : IState(customer, CustomerRequestQueue::kSurfing) {}

    void Enter(const CustomerStateRequest& request) override;
    void OnAnimationEvent(int widgetId) override;
    void OnAnimationFinished(int widgetId, const WString& message) override;
    void Exit() override;
    void OnFallback() override { Land(); }

    AnimationWidget* mPose = nullptr;
    int mWaitFor = -1;
    bool mFinished = false;

private:
    void Land();
};
