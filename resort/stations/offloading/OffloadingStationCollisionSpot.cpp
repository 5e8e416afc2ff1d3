/*
 * Sends a customer dropped on the ride's body to the first free current point other than itself,
 * enabling that point; returns null when every point is taken.
 */
#include "resort/stations/offloading/OffloadingStationCollisionSpot.h"

#include "resort/stations/offloading/OffLoadingStation.h"

StationSpot* OffloadingStationCollisionSpot::GetDropSpot() {
    auto* ride = dynamic_cast<OffLoadingStation*>(mStation);
    if (!ride) return nullptr;
    for (StationSpot* spot : ride->mCurrentSpots)
        if (spot != this && !spot->IsOccupied()) {
            spot->SetDisabled(false);
            return spot;
        }
    return nullptr;
}
