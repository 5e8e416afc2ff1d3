/*
 * Collision spot of an offloading station that hands out the first other unoccupied current spot
 * as the drop target, enabling it.
 */
#include "resort/OffloadingStationCollisionSpot.h"

#include "resort/OffLoadingStation.h"

StationSpot* OffloadingStationCollisionSpot::GetDropSpot() {
    // Null when the owning station is not an offloading one.
    auto* ride = dynamic_cast<OffLoadingStation*>(mStation);
    if (!ride) return nullptr;
    for (StationSpot* spot : ride->mCurrentSpots)
        if (spot != this && !spot->IsOccupied()) {
            spot->SetDisabled(false);
            return spot;
        }
    return nullptr;
}
