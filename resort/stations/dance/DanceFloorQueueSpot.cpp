/*
 * Passes a customer dropped here on to the first unoccupied customer spot of the same station,
 * enabling that spot on the way.
 */
#include "resort/stations/dance/DanceFloorQueueSpot.h"

#include "resort/stations/Station.h"

StationSpot* DanceFloorQueueSpot::GetDropSpot() {
    for (StationSpot* spot : mStation->mCustomerSpots)
        if (spot != this && !spot->IsOccupied()) {
            spot->SetDisabled(false);
            return spot;
        }
    return nullptr;
}
