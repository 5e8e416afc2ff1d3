#pragma once
// State 22: as state 18, and an empty meter sends the customer to idle (once).
#include "resort/guests/states/NoInputNoBubbleNormalhearts.h"

class NoInputNoBubbleNormalHeartsTransitionsWhenOutOfHearts : public NoInputNoBubbleNormalhearts {
public:
    explicit NoInputNoBubbleNormalHeartsTransitionsWhenOutOfHearts(Customer& customer)
        : NoInputNoBubbleNormalhearts(customer, CustomerRequestQueue::kNoInputLeavesWhenOutOfHearts) {}

    void Update() override;

private:
    bool mLeaving = false;
};
