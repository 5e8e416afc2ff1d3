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

bool SpawnLineSpot::KeepsDropAt(int x, int y) {
    if (!TakesDropAt(x, y)) return false;
    // She stays over this place while it is the one a drop there gives her.
    for (StationSpot* place : mOwner->mSpots)
        if (!place->IsOccupied() &&
            place->InClickRect(int(float(x) + GetBoardX() - place->GetBoardX()), int(float(y) + GetBoardY() - place->GetBoardY())))
            return place == this;
    return mOwner->FirstFreeSpot() == this;
}

StationSpot* SpawnLineSpot::GetDropSpot() { return IsOccupied() ? mOwner->FirstFreeSpot() : this; }
