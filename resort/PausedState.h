#pragma once
// State 16: inside a moving station, waiting for it to let the customer go.
#include "resort/Customer.h"

class PausedState : public Customer::IState {
public:
    explicit PausedState(Customer& customer) : IState(customer, CustomerRequestQueue::kPaused) {}

    void Enter(const CustomerStateRequest& request) override { mText = request.mText; }
    void Exit() override { mCustomer.RefreshHeartTimer(); }

    WString mText;
};
