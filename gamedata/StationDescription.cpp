/*
 * Looks up a station's spot by name; an absent name gives nullptr.
 */
#include "gamedata/StationDescription.h"

const SpotDescription* StationDescription::FindSpotDescription(WStringView name) const {
    auto it = mSpots.find(name);
    return it == mSpots.end() ? nullptr : &it->second;
}
