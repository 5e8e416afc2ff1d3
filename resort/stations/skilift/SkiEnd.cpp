/*
 * Seats riders whose lift ride ended on the ski end's landing places, in arrival order, at most
 * one per tick and then mDelay ticks apart. TakeRider and QueuePerson put a rider in mWaiting and
 * wake the end. Update pops riders, skips any no longer among the resort's customers, and seats
 * the first live one on the first unoccupied spot. mCountdown holds the state: -1 asleep, 0 ready
 * to seat, above 0 ticks still to wait.
 */
#include "resort/stations/skilift/SkiEnd.h"

#include <algorithm>

#include "anim/ScriptCommand.h"
#include "core/StrFormat.h"
#include "core/StringUtil.h"
#include "gamedata/DataLog.h"
#include "gamedata/StationDescription.h"
#include "resort/guests/Customer.h"
#include "resort/board/PlayResort.h"
#include "resort/stations/skilift/SkiEndSpot.h"
#include "resort/stations/switches/SwitchStations.h"

SkiEnd::SkiEnd(const StationDescription& description) : Station(description) {}

int SkiEnd::HandleScriptCommand(const ScriptCommand& command) {
    ReadAttribute(command, u"customer-arrive-animation", mCustomerArriveAnimation);
    int delay = 0;
    // A missing or unparsable delay keeps the previous mDelay.
    if (StringToInt(command.GetAttribute(u"delay"), delay)) mDelay = delay;
    return Station::HandleScriptCommand(command);
}

void SkiEnd::CreateSpots() {
    if (!mLevelRecord) return;
    for (const WString& name : mLevelRecord->mUpgradeSpots) {
        const SpotDescription* description = FindSpotDescription(name);
        // A name without a description is logged and skipped, so the end may have fewer landing
        // places than names.
        if (!description) {
            LogDataProblem(StrFormat(u"ski end '%s' names the spot '%s', which it does not define", GetName(), name));
            continue;
        }
        auto* spot = new SkiEndSpot(*this, *description);
        mSpots.push_back(spot);
        mCustomerSpots.push_back(spot);
        AddChild(spot);
    }
}

void SkiEnd::TakeRider(Customer& customer, float, float, float, float) { QueuePerson(customer); }

void SkiEnd::QueuePerson(Customer& customer) {
    customer.LeaveSpot();
    // A rider already waiting is not added twice, but LeaveSpot still runs, so she leaves her lift
    // seat either way.
    if (std::find(mWaiting.begin(), mWaiting.end(), &customer) == mWaiting.end()) mWaiting.push_back(&customer);
    Wake();
}

void SkiEnd::Wake() {
    // Only a sleeping end (-1) is set to 0, so the next Update seats at once; a running countdown
    // keeps its remaining delay.
    if (mCountdown < 0) mCountdown = 0;
}

void SkiEnd::CustomerLeft(Customer& customer, StationSpot& spot) {
    Station::CustomerLeft(customer, spot);
    // A freed landing place may let the next waiting rider sit.
    Wake();
}

void SkiEnd::Update() {
    Station::Update();
    // Trace with mDelay 3: after a seating the count reads 3; the next two Updates take it to 2
    // and 1 and return, and the third reaches 0 and goes on to seat.
    if (mCountdown > 0 && --mCountdown != 0) return;
    if (mCountdown < 0) return;
    // Nothing waits, so the end sleeps until Wake. A negative mDelay also leaves it asleep after
    // each seating, since a negative count returns above until Wake sets 0.
    if (mWaiting.empty()) {
        mCountdown = -1;
        return;
    }
    auto free = std::find_if(mSpots.begin(), mSpots.end(), [](StationSpot* spot) { return !spot->IsOccupied(); });
    // All places are taken, so the countdown stays 0 and each later tick tries again.
    if (free == mSpots.end()) return;
    // Riders that left the resort meanwhile are passed over. Only a live rider is looked for
    // among the guests: a new guest may stand where a deleted one was.
    auto onTheBoard = [](Customer* rider) {
        if (!rider || !gCurrentPlayResort) return false;
        const std::vector<Customer*>& present = gCurrentPlayResort->GetCustomers();
        return std::find(present.begin(), present.end(), rider) != present.end();
    };
    Customer* customer = nullptr;
    while (!customer && !mWaiting.empty()) {
        Customer* next = mWaiting.front();
        mWaiting.pop_front();
        if (onTheBoard(next)) customer = next;
    }
    // Only departed riders were queued, so the next tick finds the queue empty and sleeps.
    if (!customer) return;
    customer->OccupySpot(**free);
    customer->RequestSkiEnd(mCustomerArriveAnimation);
    // Restarts the gap before the next seating.
    mCountdown = mDelay;
}
