#pragma once
// A landing place of the ski end: it takes presses only while a rider sits on it.
#include "resort/stations/StationSpot.h"

class SkiEndSpot : public StationSpot {
public:
    SkiEndSpot(Station& station, const SpotDescription& description);

    void Occupy(Customer* customer, bool notify) override;
    void Vacate() override;
};
