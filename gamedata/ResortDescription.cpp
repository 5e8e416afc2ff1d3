/*
 * Holds the process-wide resort tables and looks resorts and stations up by name without inserting
 * anything.
 */
#include "gamedata/ResortDescription.h"

ResortDescriptionMap gResortDescriptions;
std::vector<WString> gResortOrder;

const StationDescription* ResortDescription::FindStation(WStringView name) const {
    for (const StationDescription& station : mStations)
        if (station.mName == name) return &station;
    return nullptr;
}

const ResortDescription* FindResortDescription(WStringView name) {
    // A WStringView key works here because the map compares with std::less<>.
    auto it = gResortDescriptions.find(name);
    return it == gResortDescriptions.end() ? nullptr : &it->second;
}

void ClearResortDescriptions() {
    gResortDescriptions.clear();
    gResortOrder.clear();
}
