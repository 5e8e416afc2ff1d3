#pragma once
// State 23: waiting in a line for the station the customer wants. The bubble shows only while
// one of that station's spots can be pressed; an empty meter sends the customer to idle.
#include "resort/guests/states/IdleState.h"

class NoInputBubbleWhenNextAvailableNormalHeartsTransitionsWhenOutOfHearts : public IdleState {
public:
    explicit NoInputBubbleWhenNextAvailableNormalHeartsTransitionsWhenOutOfHearts(Customer& customer)
        : IdleState(customer, CustomerRequestQueue::kBubbleWhenNextAvailable) {}

    void Update() override;
};
