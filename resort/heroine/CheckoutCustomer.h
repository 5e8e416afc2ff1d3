#pragma once
// The heroine checks out the customers waiting at the register, one after the other: each pays
// when its checkout ends and leaves; the action ends when nobody waits any more.
#include "resort/heroine/Action.h"

class Register;
class StationSpot;

class CheckoutCustomer : public Action {
public:
    enum SubState { kStart = 0, kRunning = 1, kComplete = 2 };

    // The target is the register's first customer spot.
    CheckoutCustomer(Person* person, Widget* target, int x, int y, Register* checkoutRegister);

    // A cancelled checkout ends at once: the customer being checked out finishes on its own.
    bool Execute(float dt) override;
    // A guest at the register waiting to be checked out.
    bool WillAct() const override;
    void OnComplete() override { mSubState = kComplete; }

    // The register's first spot whose customer wants to pay, or the target without a register.
    StationSpot* GetCheckoutTarget() const;

    Register* mRegister;
    int mSubState = kStart;
    int mCustomerId = -1;  // the customer whose checkout runs
};
