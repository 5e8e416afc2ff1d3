#pragma once
// The dance floor's drop target: a customer dropped on it goes to the floor's first free spot.
#include "resort/stations/StationSpot.h"

class DanceFloorQueueSpot : public StationSpot {
public:
    using StationSpot::StationSpot;

    // The first other spot of the floor's current list without occupant, enabled; null when
    // every spot is taken.
    StationSpot* GetDropSpot() override;
};
