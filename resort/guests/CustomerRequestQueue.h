#pragma once
// A customer's pending state requests and the table that governs them: the state each id
// builds, the kind code the state starts with, and its gate (which requests the current state
// lets onto the list). The customer applies at most one request per tick, the front one, in its
// own update; requests queued during a tick are applied in later ticks, in queue order.
#include <cstdint>
#include <deque>

#include "resort/guests/CustomerStateRequest.h"

class CustomerRequestQueue {
public:
    enum StateId : uint32_t {
        kIdle = 0,
        kDragging = 1,
        kDraggingAttached = 2,
        kRegister = 4,
        kService = 5,
        kItem = 6,
        kScared = 7,
        kSkiLiftMoving = 9,
        kParalyze = 10,
        kNoInput = 11,
        kCompleted = 12,
        kSkiLiftIdle = 13,
        kSkiLiftEnd = 14,
        kSurfing = 15,
        kPaused = 16,
        kDanceFloor = 17,
        kNoInputNoBubble = 18,
        kRegisterService = 19,
        kServiceSpot = 20,
        kServiceParalyze = 21,
        kNoInputLeavesWhenOutOfHearts = 22,
        kBubbleWhenNextAvailable = 23,
        kStateIdCount = 24,
    };

    // What a state does with a request offered to it.
    enum class Gate {
        kPass,    // onto the pending list
        kRefuse,  // dropped without effect
        kHold,    // kept by the state until it is ready to leave (the services)
    };

    struct StateInfo {
        const char* mName;  // the class built for the id; null for an id without a state
        int mKind;          // the kind code the state starts with
        enum Rule { kAny, kNone, kOnly, kHoldOnly } mRule;
        uint32_t mOnlyId;   // for kOnly and kHoldOnly
    };

    // The row of the id; null for an id without a state (3, 8, 24 and above).
    static const StateInfo* Find(uint32_t stateId);
    // The gate of the state built for currentState, offered a request for requestedId. Before
    // the first state (currentState outside the table) every request passes.
    static Gate Offer(uint32_t currentState, uint32_t requestedId);

    // Appends unconditionally.
    void Queue(CustomerStateRequestPtr request);
    bool IsEmpty() const { return mPending.empty(); }
    size_t GetCount() const { return mPending.size(); }
    // The request applied next; the list must not be empty.
    const CustomerStateRequest& Front() const { return *mPending.front(); }
    // A request for the state is waiting.
    bool Contains(uint32_t stateId) const;
    // The first waiting request for the state; null when none.
    const CustomerStateRequest* FindPending(uint32_t stateId) const;
    CustomerStateRequestPtr TakeFront();
    // Puts a request back at the front (a state entered directly takes its request first).
    void PushFront(CustomerStateRequestPtr request);
    void Clear() { mPending.clear(); }

private:
    std::deque<CustomerStateRequestPtr> mPending;
};
