/*
 * The ski lifts' switch. ShowReady adds the ready animation once and makes it the sign of each of
 * the switch's own spots, and CreateAction hands the merchant a StartSkiLift pull. FlipSwitch
 * starts every SkiLift that FindStations returns for "skilift", plays the flip script, drops the
 * ready animation and returns how long the heroine stays. IsSwitchReady tells whether a pull would
 * send anyone. mReadyWidget is cleared whenever the ready animation leaves, so the next seated
 * rider can show it again.
 */
#include "resort/stations/skilift/SkiLiftSwitch.h"

#include "anim/AnimationWidget.h"
#include "anim/ScriptCommand.h"
#include "core/StrFormat.h"
#include "gamedata/DataLog.h"
#include "gamedata/StationDescription.h"
#include "resort/heroine/Merchant.h"
#include "resort/board/PlayResort.h"
#include "resort/stations/skilift/SkiLift.h"
#include "resort/stations/StationSpot.h"
#include "resort/stations/switches/SwitchStations.h"

SkiLiftSwitch::SkiLiftSwitch(const StationDescription& description) : Station(description) {}

int SkiLiftSwitch::HandleScriptCommand(const ScriptCommand& command) {
    ReadAttribute(command, u"flip-animation", mFlipAnimation);
    ReadAttribute(command, u"lift-ready-animation", mLiftReadyAnimation);
    return Station::HandleScriptCommand(command);
}

Action* SkiLiftSwitch::CreateAction(StationSpot& spot, int x, int y) {
    // Without a merchant no action is made.
    if (!gMerchant) return nullptr;
    return new StartSkiLift(gMerchant, &spot, x, y, this);
}

void SkiLiftSwitch::ShowReady() {
    if (mReadyWidget) return;
    mReadyWidget = new AnimationWidget(mLiftReadyAnimation, 0, 0, false);
    mReadyWidget->TakeNoMouse();
    // The current resort, not the switch, listens to the ready animation.
    if (gCurrentResort) gCurrentResort->Listen(mReadyWidget);
    AddChild(mReadyWidget);
    // The lamp over the lever is the lever's: a press on it starts the lift.
    for (StationSpot* own : mSpots) own->SetSign(mReadyWidget);
}

int SkiLiftSwitch::FlipSwitch() {
    if (!gCurrentPlayResort) return 0;
    std::vector<SkiLift*> lifts;
    for (Station* station : gCurrentPlayResort->FindStations(u"skilift"))
        if (auto* lift = dynamic_cast<SkiLift*>(station)) lifts.push_back(lift);
    // Only the first lift's state decides: if it still runs, nothing starts and 0 is returned.
    if (lifts.empty() || lifts.front()->IsRunning()) return 0;
    for (SkiLift* lift : lifts) lift->Start();
    if (mStationAnimation) mStationAnimation->PlayScriptByName(mFlipAnimation);
    if (mReadyWidget) mReadyWidget->RemoveFromParent();
    mReadyWidget = nullptr;
    // The level record's customer time, or 0 without a record.
    return mLevelRecord ? mLevelRecord->mCustomerTime : 0;
}

bool SkiLiftSwitch::IsSwitchReady() const {
    if (!gCurrentPlayResort) return false;
    for (Station* station : gCurrentPlayResort->FindStations(u"skilift"))
        if (auto* lift = dynamic_cast<SkiLift*>(station); lift && !lift->IsRunning())
            for (const StationSpot* spot : lift->mCustomerSpots)
                if (spot->mOccupant) return true;
    return false;
}

void SkiLiftSwitch::RemoveChild(Widget* child) {
    // Forgets the ready animation when it is removed, so ShowReady can add a new one.
    if (child && child == mReadyWidget) mReadyWidget = nullptr;
    Station::RemoveChild(child);
}
