#pragma once
// State 18: waiting without a bubble (inside a station); entering may earn the request's cash.
#include "resort/guests/states/NoInputState.h"

class NoInputNoBubbleNormalhearts : public NoInputState {
public:
    explicit NoInputNoBubbleNormalhearts(Customer& customer, uint32_t stateId = CustomerRequestQueue::kNoInputNoBubble)
        : NoInputState(customer, stateId) {}

    void Enter(const CustomerStateRequest& request) override;
    void Update() override;
};
