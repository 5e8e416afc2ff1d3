#pragma once
// State 16: inside a moving station, waiting for it to let the customer go. A station that never
// does (its script is missing or broken) lets her go after the fallback.
#include "resort/guests/Customer.h"

class PausedState : public Customer::IState {
public:
    explicit PausedState(Customer& customer) : IState(customer, CustomerRequestQueue::kPaused) {}

    void Enter(const CustomerStateRequest& request) override;
    void Exit() override;
    void OnFallback() override;

    WString mText;
};
