#pragma once
// A seat of a ski lift: a customer dropped here waits for the lift without a bubble.
#include "resort/stations/StationSpot.h"

class SkiLiftSpot : public StationSpot {
public:
    using StationSpot::StationSpot;

    void Occupy(Customer* customer, bool notify) override;
};
