#pragma once
// State 19: checking out. The customer fades its hearts and bubble and plays "done" (or
// "upset_idle_done"); the animation's "done" message sends it out of the resort. Without that
// message it leaves after the fallback countdown.
#include "resort/guests/Customer.h"

class RegisterServiceState : public Customer::IState {
public:
    explicit RegisterServiceState(Customer& customer) : IState(customer, CustomerRequestQueue::kRegisterService) {}

    void Enter(const CustomerStateRequest& request) override;
    void OnAnimationFinished(int widgetId, const WString& message) override;
    void OnFallback() override { Finish(); }

private:
    void Finish();
};
