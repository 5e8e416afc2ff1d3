#pragma once
// State 4: waiting at the register. Leaving it for the checkout (state 19), a customer with
// hearts pays the request's cash and a tip of its hearts times its type's tip; one without hearts
// pays nothing, and no other way out of the line pays.
#include "resort/guests/states/NoInputState.h"

class RegisterState : public NoInputState {
public:
    explicit RegisterState(Customer& customer);

    void Enter(const CustomerStateRequest& request) override;
    void Update() override;
    void Exit() override;
    void MouseEnter() override;
    void OnRequestOffered() override;

    int mTipX, mTipY, mTipDelay;
    int mCashX, mCashY;
    int mCash = 0;
    int mParameter = 0;
};
