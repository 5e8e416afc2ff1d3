/*
 * A line place that leaves hit tests to its SpawnStation: spot coordinates are turned into screen
 * coordinates and tested against the whole line, and a drop on an occupied place goes to the
 * line's first free place.
 */
#include "resort/stations/spawn/SpawnLineSpot.h"

#include "resort/stations/spawn/SpawnStation.h"

SpawnLineSpot::SpawnLineSpot(SpawnStation& owner, const SpotDescription& description)
    : StationSpot(owner, description), mOwner(&owner) {}

bool SpawnLineSpot::ContainsPoint(int x, int y) {
    float sx = float(x), sy = float(y);
    ToScreenCoords(sx, sy);
    return mOwner->ShowsLineAt(sx, sy);
}

bool SpawnLineSpot::TakesDropAt(int x, int y) {
    float sx = float(x), sy = float(y);
    ToScreenCoords(sx, sy);
    return mOwner->TakesDropAt(sx, sy);
}

StationSpot* SpawnLineSpot::GetDropSpot() { return IsOccupied() ? mOwner->FirstFreeSpot() : this; }
