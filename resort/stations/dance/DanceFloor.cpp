/*
 * Builds the dance floor from its station script and decides what a click on one of its spots
 * does. A "queue-collision" command adds the queue spot to both spot lists. CreateSpots disables
 * the other customer spots only if that queue spot already exists. "wait-time-between-actions"
 * fills mWaitTimes, which LookupSlotValue indexes by a spot's place among the non-queue customer
 * spots. CreateAction chooses between serving, walking and handing over to a group switch of the
 * current play resort.
 */
#include "resort/stations/dance/DanceFloor.h"

#include "anim/ScriptCommand.h"
#include "core/StrFormat.h"
#include "gamedata/DataLog.h"
#include "gamedata/StationDescription.h"
#include "resort/guests/Customer.h"
#include "resort/stations/dance/DanceFloorQueueSpot.h"
#include "resort/heroine/Merchant.h"
#include "resort/board/PlayResort.h"
#include "resort/heroine/ServeCustomer.h"
#include "resort/walk/Walk.h"

DanceFloor::DanceFloor(const StationDescription& description) : Station(description) {}

int DanceFloor::HandleScriptCommand(const ScriptCommand& command) {
    if (command.mName == u"queue-collision") {
        const WString& name = command.GetAttribute(u"name");
        const SpotDescription* description = FindSpotDescription(name);
        if (!description) {
            LogDataProblem(StrFormat(u"dance floor '%s': \"queue-collision\" names the spot '%s', which it does not define",
                                     GetName(), name));
            return 2;
        }
        mQueueSpot = new DanceFloorQueueSpot(*this, *description);
        mSpots.push_back(mQueueSpot);
        mCustomerSpots.push_back(mQueueSpot);
        AddChild(mQueueSpot);
        return 2;
    }
    if (command.mName == u"wait-time-between-actions") {
        WString key = u"value";
        // Reads "value", then "value1", "value2" and so on, stopping at the first missing key:
        // with "value" and "value1" present but no "value2", two wait times are appended.
        for (int i = 1; command.HasAttribute(key); ++i) {
            mWaitTimes.push_back(GetAttributeInt(key));
            key = StrFormat(u"value%d", i);
        }
        return 2;
    }
    return Station::HandleScriptCommand(command);
}

void DanceFloor::CreateSpots() {
    Station::CreateSpots();
    // Without a queue spot every customer spot stays enabled.
    if (!mQueueSpot) return;
    for (StationSpot* spot : mCustomerSpots)
        if (spot != mQueueSpot) spot->SetDisabled(true);
}

WString GroupSwitchActionType(const Station& groupSwitch) {
    if (!groupSwitch.mLevelRecord) return {};
    for (const ScriptCommand& command : groupSwitch.mLevelRecord->mMetadata)
        if (command.mName == u"action_type") return command.GetAttribute(u"name");
    return {};
}

Action* DanceFloor::CreateAction(StationSpot& spot, int x, int y) {
    Customer* customer = spot.mOccupant;
    // An item want is checked before a service want; with no merchant no action is made.
    if (customer && customer->WantsItem()) return gMerchant ? new ServeCustomer(gMerchant, &spot, x, y) : nullptr;
    if (!customer || !customer->WantsService() || !gCurrentPlayResort)
        return gMerchant ? new Walk(gMerchant, &spot, x, y) : nullptr;
    // A service want goes to the first group switch whose action type equals the customer's want
    // place, acting on that switch's first spot at its walk-to point. A matching switch without
    // spots, or no match at all, gives null.
    const WString place = customer->GetWantPlace();
    for (Station* groupSwitch : gCurrentPlayResort->FindStations(u"multiaction_station_switch")) {
        if (GroupSwitchActionType(*groupSwitch) != place) continue;
        if (groupSwitch->mSpots.empty()) return nullptr;
        StationSpot& switchSpot = *groupSwitch->mSpots.front();
        return groupSwitch->CreateAction(switchSpot, switchSpot.mDescription->mWalkToX, switchSpot.mDescription->mWalkToY);
    }
    return nullptr;
}

int DanceFloor::LookupSlotValue(const StationSpot* spot) const {
    // Places count only non-queue spots: with spots [A, queue, B] and wait times {5, 7}, A gets 5
    // and B gets 7, while a third spot C would fall back to 5.
    if (mWaitTimes.empty()) return 100;
    size_t place = 0;
    for (const StationSpot* candidate : mCustomerSpots) {
        if (candidate == mQueueSpot) continue;
        if (candidate == spot) return place < mWaitTimes.size() ? mWaitTimes[place] : mWaitTimes.front();
        ++place;
    }
    return mWaitTimes.front();
}
