/*
 * Keeps customers in a line of invisible queue spots fed through droppable collision spots. Script
 * commands only record spot names and the queue type, and CreateSpots builds the spots from them.
 * A drop lands on FindFreeSpot's choice. CustomerArrived and CustomerLeft then queue requests,
 * switch drops off or on, and call AdvanceQueue to move occupants. mBusy is set while AdvanceQueue
 * runs, so the arrival and departure calls made meanwhile are ignored.
 */
#include "resort/stations/line/QueuedStation.h"

#include "anim/ScriptCommand.h"
#include "core/StrFormat.h"
#include "gamedata/DataLog.h"
#include "gamedata/StationDescription.h"
#include "resort/guests/Customer.h"
#include "resort/board/PlayResort.h"
#include "resort/stations/line/QueuedStationCollisionSpot.h"

QueuedStation::QueuedStation(const StationDescription& description) : Station(description) {}

int QueuedStation::HandleScriptCommand(const ScriptCommand& command) {
    if (command.mName == u"active-spot") {
        mActiveSpotNames.push_back(command.GetAttribute(u"name"));
    } else if (command.mName == u"collision-spot") {
        mCollisionSpotNames.push_back(command.GetAttribute(u"name"));
    } else if (command.mName == u"queue-type") {
        const WString& type = command.GetAttribute(u"type");
        if (type == u"stack") {
            mQueueType = kStack;
            // A stack never alternates, so NextActiveSpot gives its entry spot; an unknown type
            // changes nothing.
            mAlternate = false;
        } else if (type == u"queue" || type == u"dequeue") {
            mQueueType = type == u"queue" ? kQueue : kDequeue;
            mAlternate = true;
        }
    } else {
        return Station::HandleScriptCommand(command);
    }
    return 2;
}

const SpotDescription* QueuedStation::NamedSpot(const WString& name, const char16_t* command) {
    const SpotDescription* description = FindSpotDescription(name);
    if (!description)
        LogDataProblem(StrFormat(u"queued station '%s': \"%s\" names the spot '%s', which it does not define",
                                 GetName(), command, name));
    return description;
}

void QueuedStation::CreateSpots() {
    for (const WString& name : mActiveSpotNames) {
        const SpotDescription* description = NamedSpot(name, u"active-spot");
        if (!description) continue;
        auto* spot = new StationSpot(*this, *description);
        spot->mVisible = false;
        spot->mMouseVisible = false;
        spot->SetPositionIndex(QueueSpotPositionIndex());
        mQueueSpots.push_back(spot);
        mSpots.push_back(spot);
        AddChild(spot);
    }
    for (const WString& name : mCollisionSpotNames) {
        const SpotDescription* description = NamedSpot(name, u"collision-spot");
        if (!description) continue;
        auto* spot = new QueuedStationCollisionSpot(*this, *description);
        spot->mMouseVisible = true;
        mCollisionSpots.push_back(spot);
        mSpots.push_back(spot);
        mCustomerSpots.push_back(spot);
        AddChild(spot);
    }
    // With the name lists cleared, a second call adds no more spots.
    mActiveSpotNames.clear();
    mCollisionSpotNames.clear();
    if (mQueueSpots.empty()) return;
    mFrontSpot = mQueueSpots.front();
    // A dequeue starts at the last queue spot, the others at the first: with 4 spots a dequeue's
    // entry is index 3.
    mActiveIndex = mQueueType == kDequeue ? int(mQueueSpots.size()) - 1 : 0;
    mEntrySpot = mQueueSpots[size_t(mActiveIndex)];
}

StationSpot* QueuedStation::NextActiveSpot() {
    // Only a dequeue flips mAlternate. A queue therefore keeps giving the front and a stack the
    // entry, while a fresh dequeue gives front, entry, front and so on.
    StationSpot* spot = mAlternate ? mFrontSpot : mEntrySpot;
    if (mQueueType == kDequeue) mAlternate = !mAlternate;
    return spot;
}

StationSpot* QueuedStation::FindFreeSpot() const {
    const int n = int(mQueueSpots.size());
    auto freeAt = [this](int i) { return !mQueueSpots[size_t(i)]->IsOccupied(); };
    if (mQueueType != kDequeue) {
        for (int i = 0; i < n; ++i)
            if (freeAt(i)) return mQueueSpots[size_t(i)];
        return nullptr;
    }
    // From both ends toward the middle, front before back; the front spot fills only by moving up.
    const int h = n / 2;
    // With 5 spots, h = 2 and the checks run 4, 1, 3, 2; index 0 is not checked.
    for (int t = 0; t <= h; ++t) {
        if (t > 0 && freeAt(t)) return mQueueSpots[size_t(t)];
        if (2 * h - t < n && freeAt(2 * h - t)) return mQueueSpots[size_t(2 * h - t)];
    }
    return nullptr;
}

void QueuedStation::EnableSpots(bool enable) {
    // A drop-disabled collision spot fails HitTest.
    for (QueuedStationCollisionSpot* spot : mCollisionSpots) spot->SetDropDisabled(!enable);
}

void QueuedStation::EnqueueCustomer(Customer* customer) {
    if (!customer) return;
    auto request = CustomerStateRequest::Make(CustomerRequestQueue::kNoInputLeavesWhenOutOfHearts);
    request->mCash = mLevelRecord ? mLevelRecord->mValue : 0;
    customer->QueueState(std::move(request));
}

void QueuedStation::EnqueueWaiting(Customer* customer) {
    if (customer) customer->QueueState(CustomerStateRequest::Make(CustomerRequestQueue::kBubbleWhenNextAvailable));
}

void QueuedStation::Notify(StationSpot* spot) {
    if (gCurrentPlayResort && spot) gCurrentPlayResort->NotifyStationStep(spot);
}

void QueuedStation::CustomerArrived(Customer& customer, StationSpot& spot) {
    // Skips the moves AdvanceQueue makes, so a moved customer is not enqueued again.
    if (mBusy) return;
    for (size_t i = 0; i < mQueueSpots.size(); ++i) {
        if (mQueueSpots[i] != &spot) continue;
        // An arrival next to the active index moves the index onto it: active 3 with an arrival at
        // 2 makes spot 2 the entry.
        if (int(i) == mActiveIndex - 1) --mActiveIndex;
        else if (int(i) == mActiveIndex + 1) ++mActiveIndex;
        mEntrySpot = mQueueSpots[size_t(mActiveIndex)];
        break;
    }
    EnqueueCustomer(&customer);
    // Drops stay refused until CustomerLeft.
    if (!FindFreeSpot()) EnableSpots(false);
    if (&spot == mFrontSpot) AdvanceQueue();
}

void QueuedStation::CustomerLeft(Customer& /*customer*/, StationSpot& /*spot*/) {
    if (mBusy) return;
    EnableSpots(true);
    AdvanceQueue();
}

void QueuedStation::MoveCustomer(size_t from, size_t to) {
    if (from == to) return;
    Customer* customer = mQueueSpots[from]->mOccupant;
    if (!customer) return;
    // The customer's own record of its spot moves with it, and its figure with the record.
    customer->MoveToSpot(*mQueueSpots[to]);
    customer->SyncDepth(customer->GetVisual());
}

void QueuedStation::AdvanceQueue() {
    const size_t n = mQueueSpots.size();
    // No queue spots: nothing moves, and mBusy stays false.
    if (n == 0) return;
    mBusy = true;
    auto occupied = [this](size_t i) { return mQueueSpots[i]->IsOccupied(); };
    switch (mQueueType) {
    case kQueue: {
        size_t k = 0;
        while (k < n && occupied(k)) ++k;
        for (size_t i = k + 1; i < n && k < n && occupied(i); ++i) MoveCustomer(i, i - 1);
        EnqueueWaiting(mFrontSpot->mOccupant);
        Notify(mFrontSpot);
        break;
    }
    case kStack: {
        // The entry becomes the highest occupied index, 0 when none is, and only it gets the entry
        // position index.
        size_t last = 0;
        for (size_t i = 0; i < n; ++i)
            if (occupied(i)) last = i;
        mActiveIndex = int(last);
        mEntrySpot = mQueueSpots[last];
        for (StationSpot* spot : mQueueSpots) spot->SetPositionIndex(QueueSpotPositionIndex());
        Notify(mEntrySpot);
        EnqueueWaiting(mEntrySpot->mOccupant);
        mEntrySpot->SetPositionIndex(EntrySpotPositionIndex());
        break;
    }
    case kDequeue: {
        const size_t h = n / 2;
        size_t f = 0;
        while (f <= h && f < n && !occupied(f)) ++f;
        if (f <= h && f < n)
            for (size_t j = f; j <= h && j < n && occupied(j); ++j) MoveCustomer(j, j - f);
        size_t b = n;
        // The highest occupied index at or above h, and the run below it, shift so they end on the
        // last spot. In the example C stays at 4.
        for (size_t i = n; i-- > h;)
            if (occupied(i)) {
                b = i;
                break;
            }
        if (b < n)
            for (size_t j = b, to = n - 1; j >= h && occupied(j); --j, --to) {
                MoveCustomer(j, to);
                // Stops the unsigned j from wrapping below zero when h is 0.
                if (j == 0) break;
            }
        EnqueueWaiting(mFrontSpot->mOccupant);
        EnqueueWaiting(mEntrySpot ? mEntrySpot->mOccupant : nullptr);
        Notify(mFrontSpot);
        Notify(mEntrySpot);
        break;
    }
    default: break;
    }
    mBusy = false;
}
