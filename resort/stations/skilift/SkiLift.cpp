/*
 * A ski lift station whose seats are SkiLiftSpots built from the level record's upgrade spots. A
 * seated arrival pays the level value and lights the switch's ready animation. Start, called for
 * each lift by the switch, disables the seats, sends each seated rider on her ride and adds the
 * lift animation widget. The run lasts while mLiftWidget is set: the widget's animation event or
 * its removal calls EndRun, which re-enables the seats and availability. GetLeverFor points at the
 * switch only while the lift stands.
 */
#include "resort/stations/skilift/SkiLift.h"

#include <cmath>

#include "anim/AnimationWidget.h"
#include "anim/ScriptCommand.h"
#include "core/StrFormat.h"
#include "gamedata/DataLog.h"
#include "gamedata/StationDescription.h"
#include "resort/guests/Customer.h"
#include "resort/board/PlayResort.h"
#include "resort/stations/skilift/SkiLiftSpot.h"
#include "resort/stations/skilift/SkiLiftSwitch.h"
#include "resort/stations/switches/SwitchStations.h"

SkiLift::SkiLift(const StationDescription& description) : Station(description) {}

int SkiLift::HandleScriptCommand(const ScriptCommand& command) {
    ReadAttribute(command, u"lift-animation", mLiftAnimation);
    ReadAttribute(command, u"customer-lift-animation", mCustomerLiftAnimation);
    return Station::HandleScriptCommand(command);
}

void SkiLift::CreateSpots() {
    if (!mLevelRecord) return;
    for (const WString& name : mLevelRecord->mUpgradeSpots) {
        const SpotDescription* description = FindSpotDescription(name);
        // Missing descriptions are logged and skipped.
        if (!description) {
            LogDataProblem(StrFormat(u"ski lift '%s' names the spot '%s', which it does not define", GetName(), name));
            continue;
        }
        auto* spot = new SkiLiftSpot(*this, *description);
        mSpots.push_back(spot);
        mCustomerSpots.push_back(spot);
        AddChild(spot);
    }
}

void SkiLift::CustomerArrived(Customer& customer, StationSpot& spot) {
    Station::CustomerArrived(customer, spot);
    if (!gCurrentPlayResort) return;
    // Only a "skilift_switch" station that is a SkiLiftSwitch is told; ShowReady itself ignores
    // repeats.
    if (auto* liftSwitch = dynamic_cast<SkiLiftSwitch*>(gCurrentPlayResort->FindStation(u"skilift_switch")))
        liftSwitch->ShowReady();
    // Paid at the spot's board position plus its money offset, each sum truncated toward zero:
    // board x 100.7 with money x 12 pays at x 112. A value of 0 or below pays nothing.
    if (mLevelRecord && mLevelRecord->mValue > 0)
        gCurrentPlayResort->AddCash(mLevelRecord->mValue, int(std::trunc(spot.GetBoardX() + float(spot.mDescription->mMoneyX))),
                                    int(std::trunc(spot.GetBoardY() + float(spot.mDescription->mMoneyY))), 0,
                                    Payment::Kind::kLift, customer.GetId());
}

void SkiLift::Start() {
    mAvailable = false;
    // Seats are disabled before their riders are asked to ride, so the run's seats take no new
    // drops.
    for (StationSpot* spot : mSpots) {
        spot->SetDisabled(true);
        if (spot->mOccupant) spot->mOccupant->RequestSkiLiftRide(mCustomerLiftAnimation);
    }
    // Added last: a run that ends as it starts (its script is missing) frees the seats again.
    auto* lift = new AnimationWidget(mLiftAnimation, 0, 0, true);
    lift->TakeNoMouse();
    // Starts the lift script with the station animation's variables.
    if (mStationAnimation) lift->CopyVariablesFrom(*mStationAnimation);
    mLiftWidget = lift;
    // Listening routes the lift's animation event to OnAnimationEvent, which ends the run.
    Listen(lift);
    AddChild(lift);
}

StationSpot* SkiLift::GetLeverFor(const StationSpot& /*seat*/) const {
    // Null while running, with no play resort, or when the switch is missing or has no spots;
    // otherwise the switch's first spot.
    if (IsRunning() || !gCurrentPlayResort) return nullptr;
    Station* lever = gCurrentPlayResort->FindStation(u"skilift_switch");
    return lever && !lever->mSpots.empty() ? lever->mSpots.front() : nullptr;
}

void SkiLift::EndRun() {
    // Clearing mLiftWidget first makes IsRunning false. The widget is not removed here, and once
    // the pointer is cleared its later removal no longer matches, so EndRun runs once per run.
    mLiftWidget = nullptr;
    for (StationSpot* spot : mSpots) spot->SetDisabled(false);
    mAvailable = true;
}

void SkiLift::OnAnimationEvent(int widgetId) {
    // The lift's own event ends the run and is not passed on to Station.
    if (mLiftWidget && widgetId == mLiftWidget->GetId()) return EndRun();
    Station::OnAnimationEvent(widgetId);
}

void SkiLift::RemoveChild(Widget* child) {
    // A lift script that ends without an event still frees the seats.
    if (child && child == mLiftWidget) EndRun();
    Station::RemoveChild(child);
}
