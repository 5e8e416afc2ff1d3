#pragma once
// State 12: done (served, or out of hearts where the last want leads). The customer plays "done"
// (or "upset_idle_done") and leaves the resort when that animation says anything, or after 200
// ticks.
#include "resort/guests/Customer.h"

class CompletedState : public Customer::IState {
public:
    static constexpr int kTicks = 200;

    explicit CompletedState(Customer& customer) : IState(customer, CustomerRequestQueue::kCompleted) {}

    void Enter(const CustomerStateRequest& request) override;
    void Update() override;
    void OnAnimationFinished(int widgetId, const WString& message) override;

    int mCountdown = kTicks;
};
