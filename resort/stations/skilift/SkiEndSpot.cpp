/*
 * A landing place whose press handling follows its rider: hidden from the mouse when built or
 * vacated, shown while a non-null customer occupies it.
 */
#include "resort/stations/skilift/SkiEndSpot.h"

SkiEndSpot::SkiEndSpot(Station& station, const SpotDescription& description) : StationSpot(station, description) {
    mMouseVisible = false;
}

void SkiEndSpot::Occupy(Customer* customer, bool notify) {
    StationSpot::Occupy(customer, notify);
    mMouseVisible = customer != nullptr;
}

void SkiEndSpot::Vacate() {
    StationSpot::Vacate();
    mMouseVisible = false;
}
