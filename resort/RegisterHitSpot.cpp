/*
 * A register spot with mMouseVisible off that passes any drop to the register's first free spot.
 */
#include "resort/RegisterHitSpot.h"

#include "resort/Register.h"

RegisterHitSpot::RegisterHitSpot(Register& owner, const SpotDescription& description)
    : StationSpot(owner, description), mOwner(&owner) {
    mMouseVisible = false;
}

StationSpot* RegisterHitSpot::GetDropSpot() { return mOwner->FirstFreeSpot(); }
