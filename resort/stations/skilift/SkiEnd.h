#pragma once
// The ski end ("ski_end"): riders whose lift ride ended wait here, first come first served, and
// are seated on its landing places one at a time, a fixed number of ticks apart.
#include <deque>

#include "resort/stations/Station.h"
#include "widgets/WidgetRef.h"

class SkiEnd : public Station {
public:
    explicit SkiEnd(const StationDescription& description);

    // "customer-arrive-animation", "delay" (read by every command).
    int HandleScriptCommand(const ScriptCommand& command) override;
    // A SkiEndSpot for each upgrade spot of the level record.
    void CreateSpots() override;
    void Update() override;
    void CustomerLeft(Customer& customer, StationSpot& spot) override;
    void TakeRider(Customer& customer, float rideX, float rideY, float bodyX, float bodyY) override;

    // The rider leaves its lift seat and waits for a landing place.
    void QueuePerson(Customer& customer);
    // An asleep ski end starts counting.
    void Wake();

    // A rider may leave the resort while she waits: the seating passes over her.
    std::deque<WidgetRef<Customer>> mWaiting;
    WString mCustomerArriveAnimation;
    int mDelay = 0;
    int mCountdown = -1;
};
