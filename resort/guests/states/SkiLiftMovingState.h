#pragma once
// State 9: riding the ski lift. The ride animation carries the customer and its hearts; its end
// hands the customer to the ski end.
#include "resort/guests/Customer.h"

class SkiLiftMovingState : public Customer::IState {
public:
    explicit SkiLiftMovingState(Customer& customer) : IState(customer, CustomerRequestQueue::kSkiLiftMoving) {}

    void Enter(const CustomerStateRequest& request) override;
    void OnAnimationEvent(int widgetId) override;
    void OnAnimationFinished(int widgetId, const WString& message) override;
    void Exit() override;
    void OnFallback() override { Arrive(); }

    int mWaitFor = -1;
    bool mFinished = false;

private:
    void Arrive();
};
