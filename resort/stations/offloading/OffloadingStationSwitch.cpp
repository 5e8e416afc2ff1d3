/*
 * Runs a ride switch. Update shows a ready sign while a ride of mStationType waits in phase 0 with
 * a customer aboard. CreateAction gives the heroine that ride's two-step switch action, or a plain
 * walk when no ride is ready. Rides call PlaySwitchEffect to play their open and close scripts
 * here.
 */
#include "resort/stations/offloading/OffloadingStationSwitch.h"

#include "anim/AnimationWidget.h"
#include "anim/ScriptCommand.h"
#include "core/StrFormat.h"
#include "gamedata/DataLog.h"
#include "gamedata/StationDescription.h"
#include "resort/heroine/Merchant.h"
#include "resort/stations/offloading/OffLoadingStation.h"
#include "resort/board/PlayResort.h"
#include "resort/stations/StationSpot.h"
#include "resort/heroine/SwitchAction.h"
#include "resort/stations/switches/SwitchStations.h"
#include "resort/walk/Walk.h"

OffloadingStationSwitch::OffloadingStationSwitch(const StationDescription& description) : Station(description) {}

int OffloadingStationSwitch::HandleScriptCommand(const ScriptCommand& command) {
    if (command.mName == u"station_type") mStationType = command.GetAttribute(u"type");
    else if (command.mName == u"active_animation") mActiveAnimation = command.GetAttribute(u"name");
    else return Station::HandleScriptCommand(command);
    return 2;
}

// Without a "spot" description the switch has no spots, so ContainsPoint is false and rides skip
// it.
void OffloadingStationSwitch::CreateSpots() {
    const SpotDescription* description = FindSpotDescription(u"spot");
    if (!description) {
        LogDataProblem(StrFormat(u"ride switch '%s' defines no spot \"spot\"", GetName()));
        return;
    }
    auto* spot = new StationSpot(*this, *description);
    mSpots.push_back(spot);
    AddChild(spot);
}

bool OffloadingStationSwitch::ContainsPoint(int x, int y) {
    // Each spot tests the point in its own coordinates, offset by the spot's position.
    for (StationSpot* spot : mSpots)
        if (spot->ContainsPoint(x - int(spot->mX), y - int(spot->mY))) return true;
    return false;
}

OffLoadingStation* OffloadingStationSwitch::FindReadyRide() const {
    if (!gCurrentPlayResort) return nullptr;
    for (Station* station : gCurrentPlayResort->FindStations(mStationType))
        if (auto* ride = dynamic_cast<OffLoadingStation*>(station); ride && ride->GetPhase() == 0 && ride->HasOccupiedCurrentSpot())
            return ride;
    return nullptr;
}

void OffloadingStationSwitch::Update() {
    Station::Update();
    // With no ready ride the sign is removed. With one, the sign is built once at the spot's
    // position, drawn on top with priority 1000, and reused until it is removed.
    if (!FindReadyRide()) return RemoveReadySign(mReadySign);
    if (mReadySign) return;
    const SpotDescription* spot = FindSpotDescription(u"spot");
    mReadySign = new AnimationWidget(mActiveAnimation, spot ? spot->mX : 0, spot ? spot->mY : 0, false);
    mReadySign->TakeNoMouse();
    mReadySign->mPriority = 1000;
    AddChild(mReadySign);
    // The sign over the lever is the lever's: a press on it sends the ride.
    for (StationSpot* own : mSpots) own->SetSign(mReadySign);
}

Action* OffloadingStationSwitch::CreateAction(StationSpot& spot, int x, int y) {
    if (!gMerchant) return nullptr;
    OffLoadingStation* ride = FindReadyRide();
    if (!ride) return new Walk(gMerchant, &spot, x, y);
    // The first ready ride's flip callback runs first and its start callback second.
    return new SwitchAction(gMerchant, &spot, x, y, &ride->mFlipCallback, &ride->mStartCallback);
}

void OffloadingStationSwitch::PlaySwitchEffect(const WString& script) {
    if (mStationAnimation) {
        mStationAnimation->PlayScriptByName(script);
        return;
    }
    // The first effect builds the station animation at the origin, and later effects replay it.
    mStationAnimation = new AnimationWidget(script, 0, 0, false);
    mStationAnimation->TakeNoMouse();
    AddChild(mStationAnimation);
}

void OffloadingStationSwitch::RemoveChild(Widget* child) {
    // Forgetting the sign lets Update build a new one when a ride is ready again.
    if (child && child == mReadySign) mReadySign = nullptr;
    Station::RemoveChild(child);
}
