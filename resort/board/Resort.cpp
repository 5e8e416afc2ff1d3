/*
 * Builds and tracks the board for the current resort level as a widget whose children include its
 * stations. The constructor reads the resort name and level from the current profile, publishes
 * itself through gCurrentResort and sizes itself to the host. Stations enter through AddStation,
 * which records them in mStations and adds them as children. RemoveChild drops a station from
 * both, so the list follows the children. CreateStation turns a description's type string into a
 * station object, and a set records features switched off by name.
 */
#include "resort/board/Resort.h"

#include <algorithm>

#include "gamedata/PlayerProfile.h"
#include "gamedata/ResortDescription.h"
#include "resort/stations/switches/BlackoutSwitchStation.h"
#include "resort/stations/switches/MultiActionStationSwitch.h"
#include "resort/stations/offloading/OffLoadingStation.h"
#include "resort/stations/offloading/OffloadingStationSwitch.h"
#include "resort/stations/line/QueuedStation.h"
#include "resort/stations/line/Register.h"
#include "resort/stations/room/Room.h"
#include "resort/stations/skilift/SkiEnd.h"
#include "resort/stations/skilift/SkiLift.h"
#include "resort/stations/skilift/SkiLiftSwitch.h"
#include "resort/stations/spawn/SpawnStation.h"
#include "resort/stations/Station.h"
#include "resort/stations/submarine/Submarine.h"
#include "resort/stations/submarine/SubmarineSwitch.h"
#include "resort/stations/dance/DanceFloor.h"
#include "resort/stations/clouds/HeartCloud.h"
#include "resort/stations/items/ItemStation.h"
#include "resort/stations/items/Surfboard.h"
#include "resort/stations/items/Trash.h"
#include "resort/stations/vendor/VendorStation.h"
#include "widgets/WidgetAppHost.h"

// Points to the most recently constructed resort, and is cleared on destruction or detach only
// while it still points to that resort.
Resort* gCurrentResort = nullptr;

Resort::Resort() : Animation<DynamicWidget>(u"", 0, 0, nullptr, 1.0f) {
    // Without a profile, the name, level and description keep their default values.
    if (gCurrentProfile) {
        mResortName = gCurrentProfile->mCurrentResort;
        mLevelIndex = gCurrentProfile->mCurrentLevel;
        mDescription = FindResortDescription(mResortName);
    }
    gCurrentResort = this;
    const WidgetAppHost* host = GetWidgetAppHost();
    // A missing host gives zero-size bounds instead of dereferencing null.
    SetBounds(0, 0, host ? host->GetWidth() : 0, host ? host->GetHeight() : 0);
}

Resort::~Resort() {
    // The identity check keeps a newer resort registered if an older resort is destroyed after it.
    if (gCurrentResort == this) gCurrentResort = nullptr;
}

void Resort::DetachedFromManager(WidgetManager* manager) {
    if (gCurrentResort == this) gCurrentResort = nullptr;
    Animation<DynamicWidget>::DetachedFromManager(manager);
}

void Resort::RemoveChild(Widget* child) {
    // Non-station children go straight to the base class, and std::remove drops every copy of the
    // station pointer from the list.
    if (auto* station = dynamic_cast<Station*>(child))
        mStations.erase(std::remove(mStations.begin(), mStations.end(), station), mStations.end());
    Animation<DynamicWidget>::RemoveChild(child);
}

void Resort::SetFeatureDisabled(const WString& name, bool disabled) {
    // Enabling a name that was never disabled does nothing.
    if (disabled) mDisabledFeatures.insert(name);
    else if (auto it = mDisabledFeatures.find(name); it != mDisabledFeatures.end()) mDisabledFeatures.erase(it);
}

// Any name not in the disabled set counts as enabled, including names never registered.
bool Resort::IsFeatureEnabled(WStringView name) const {
    return mDisabledFeatures.find(name) == mDisabledFeatures.end();
}

// Returns the first match in insertion order, or null; FindStations returns every station sharing
// the name.
Station* Resort::FindStation(WStringView name) const {
    for (Station* station : mStations)
        if (station->GetName() == name) return station;
    return nullptr;
}

std::vector<Station*> Resort::FindStations(WStringView name) const {
    std::vector<Station*> found;
    for (Station* station : mStations)
        if (station->GetName() == name) found.push_back(station);
    return found;
}

void Resort::AddStation(Station* station) {
    // A null station is ignored, so it reaches neither mStations nor the children.
    if (!station) return;
    mStations.push_back(station);
    AddChild(station);
}

Station* Resort::CreateStation(const StationDescription& description) {
    // The type is compared exactly; an unknown type is a plain station.
    const WString& type = description.mType;
    if (type == u"spawn") return new SpawnStation(description);
    if (type == u"room") return new Room(description);
    if (type == u"register") return new Register(description);
    if (type == u"queue") return new QueuedStation(description);
    if (type == u"skilift") return new SkiLift(description);
    if (type == u"skilift_switch") return new SkiLiftSwitch(description);
    if (type == u"ski_end") return new SkiEnd(description);
    if (type == u"blackout_switch") return new BlackoutSwitchStation(description);
    if (type == u"multiaction_station_switch") return new MultiActionStationSwitch(description);
    // "boat" and "rollercoaster" both build the same class, and any difference between them comes
    // from the description.
    if (type == u"boat" || type == u"rollercoaster") return new OffLoadingStation(description);
    if (type == u"submarine") return new Submarine(description);
    if (type == u"submarine_switch") return new SubmarineSwitch(description);
    if (type == u"OffloadingStation_switch") return new OffloadingStationSwitch(description);
    if (type == u"item") return new ItemStation(description);
    if (type == u"trash") return new Trash(description);
    if (type == u"vendor") return new VendorStation(description);
    if (type == u"surfboard") return new Surfboard(description);
    if (type == u"heartcloud") return new HeartCloud(description);
    if (type == u"dancefloor") return new DanceFloor(description);
    return new Station(description);
}
