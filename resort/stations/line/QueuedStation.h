#pragma once
// A station that keeps its customers in a line of invisible queue spots: the player drops new
// customers on its collision spots, the front customer is served, and the line moves up. The
// line is a "queue" (first in, first out), a "stack" (last in is served) or a "dequeue" (filled
// from both ends). Its layout comes from its station script's definition commands.
#include <vector>

#include "resort/stations/Station.h"

class QueuedStationCollisionSpot;

class QueuedStation : public Station {
public:
    enum QueueType { kQueue = 0, kStack = 1, kDequeue = 2 };

    explicit QueuedStation(const StationDescription& description);

    // "active-spot", "collision-spot", "queue-type".
    int HandleScriptCommand(const ScriptCommand& command) override;
    // The queue spots (invisible), then the collision spots, from the definition commands.
    void CreateSpots() override;
    // The customer waits in the line (request 22); a full line takes no more drops; a customer
    // on the front spot moves the line. Ignored while the line is being rearranged.
    void CustomerArrived(Customer& customer, StationSpot& spot) override;
    // The line takes drops again and moves up.
    void CustomerLeft(Customer& customer, StationSpot& spot) override;

    // Request 22, earning the level record's value.
    virtual void EnqueueCustomer(Customer* customer);
    // Request 23: the customer shows its bubble when it is next.
    virtual void EnqueueWaiting(Customer* customer);
    // The position index of every queue spot, and of the entry spot after a "stack" moves.
    virtual int QueueSpotPositionIndex() const { return 0; }
    virtual int EntrySpotPositionIndex() const { return 0; }

    // Where the next customer goes: the front, else the entry (a "dequeue" alternates).
    StationSpot* NextActiveSpot();
    // The drop's spot: the first free queue spot ("dequeue": from both ends toward the middle,
    // never the front spot); null when the line is full.
    StationSpot* FindFreeSpot() const;
    void EnableSpots(bool enable);
    void AdvanceQueue();

    StationSpot* mFrontSpot = nullptr;
    StationSpot* mEntrySpot = nullptr;
    int mActiveIndex = 0;
    int mQueueType = kQueue;
    std::vector<StationSpot*> mQueueSpots;
    std::vector<QueuedStationCollisionSpot*> mCollisionSpots;
    std::vector<WString> mCollisionSpotNames;
    std::vector<WString> mActiveSpotNames;
    bool mAlternate = true;
    bool mBusy = false;

private:
    const SpotDescription* NamedSpot(const WString& name, const char16_t* command);
    void Notify(StationSpot* spot);
    void MoveCustomer(size_t from, size_t to);
};
