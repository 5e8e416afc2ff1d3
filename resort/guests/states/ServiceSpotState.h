#pragma once
// State 20: served at one spot of a station. Once done it goes back to idle by itself.
#include "resort/guests/states/ServiceState.h"

class ServiceSpotState : public ServiceState {
public:
    explicit ServiceSpotState(Customer& customer) : ServiceState(customer, CustomerRequestQueue::kServiceSpot) {}

    void Update() override;
};
