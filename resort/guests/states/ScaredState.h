#pragma once
// State 7: scared (by a disaster, or upset). The meter is upset while it lasts; the hearts to
// lose go only when the scare ends (its countdown, or its pose's end).
#include "resort/guests/Customer.h"

class ScaredState : public Customer::IState {
public:
    explicit ScaredState(Customer& customer) : IState(customer, CustomerRequestQueue::kScared) {}

    void Enter(const CustomerStateRequest& request) override;
    void Update() override;
    void OnAnimationEvent(int widgetId) override;
    void OnAnimationFinished(int widgetId, const WString& message) override;
    void Exit() override;

    int mWaitFor = -1;
    int mHeartsToLose = 0;
    int mCountdown = 0;

private:
    void End();
};
