#pragma once
// The body of an offloading ride: a customer dropped on it goes to the first free point of the
// ride's current side.
#include "resort/stations/StationSpot.h"

class OffloadingStationCollisionSpot : public StationSpot {
public:
    using StationSpot::StationSpot;

    StationSpot* GetDropSpot() override;
};
