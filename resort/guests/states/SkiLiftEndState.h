#pragma once
// State 14: getting off the ski lift; the end animation's end brings the customer to idle.
#include "resort/guests/Customer.h"

class SkiLiftEndState : public Customer::IState {
public:
    explicit SkiLiftEndState(Customer& customer) : IState(customer, CustomerRequestQueue::kSkiLiftEnd) {}

    void Enter(const CustomerStateRequest& request) override;
    void OnAnimationEvent(int widgetId) override;
    void Exit() override;
    void OnFallback() override { Land(); }

    int mWaitFor = -1;
    bool mFinished = false;

private:
    void Land();
};
