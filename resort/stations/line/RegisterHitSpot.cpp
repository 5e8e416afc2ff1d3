/*
 * Sends a customer dropped on the register's hidden hit spot to the line's first free spot, or
 * null when the line is full.
 */
#include "resort/stations/line/RegisterHitSpot.h"

#include "resort/stations/line/Register.h"

RegisterHitSpot::RegisterHitSpot(Register& owner, const SpotDescription& description)
    : StationSpot(owner, description), mOwner(&owner) {
    mMouseVisible = false;
}

StationSpot* RegisterHitSpot::GetDropSpot() { return mOwner->FirstFreeSpot(); }
