/*
 * Each row of the table is found by using the state id as its index, and its rule decides what a
 * request offered to the current state gets: it passes onto the pending list, is refused, or is
 * held by the state. The pending list is a deque of owned requests. Queue and PushFront add to the
 * back and the front, and TakeFront removes from the front, so the order of requests is kept
 * except for those put back in front.
 */
#include "resort/guests/CustomerRequestQueue.h"

#include <array>

namespace {

using Info = CustomerRequestQueue::StateInfo;
using Q = CustomerRequestQueue;

// The array is indexed by StateId, so its rows must stay in enum order, with null-named rows
// filling ids 3 and 8. For example, row 9 is SkiLiftMovingState, which starts with kind 14 and
// passes only kSkiLiftEnd. Kind codes are shared: 7 by the three service states and 12 by the
// no-input states.
const std::array<Info, Q::kStateIdCount> kStates = {{
    {"IdleState", 0, Info::kAny, 0},
    {"DraggingState", 1, Info::kNone, 0},
    {"DraggingAttachedState", 3, Info::kOnly, Q::kRegister},
    {nullptr, 0, Info::kAny, 0},
    {"RegisterState", 5, Info::kOnly, Q::kRegisterService},
    {"ServiceState", 7, Info::kHoldOnly, Q::kIdle},
    {"ItemState", 8, Info::kNone, 0},
    {"ScaredState", 9, Info::kNone, 0},
    {nullptr, 0, Info::kAny, 0},
    {"SkiLiftMovingState", 14, Info::kOnly, Q::kSkiLiftEnd},
    {"ParalyzeState", 11, Info::kOnly, Q::kServiceParalyze},
    {"NoInputState", 12, Info::kOnly, Q::kIdle},
    {"CompletedState", 18, Info::kNone, 0},
    {"SkiLiftIdle", 16, Info::kOnly, Q::kSkiLiftMoving},
    {"SkiLiftEndState", 15, Info::kNone, 0},
    {"SurfingState", 20, Info::kAny, 0},
    {"PausedState", 19, Info::kAny, 0},
    {"DanceFloorState", 2, Info::kNone, 0},
    {"NoInputNoBubbleNormalhearts", 12, Info::kOnly, Q::kIdle},
    {"RegisterServiceState", 6, Info::kNone, 0},
    {"ServiceSpotState", 7, Info::kHoldOnly, Q::kIdle},
    {"ServiceParalizeState", 7, Info::kHoldOnly, Q::kIdle},
    {"NoInputNoBubbleNormalHeartsTransitionsWhenOutOfHearts", 12, Info::kOnly, Q::kIdle},
    {"NoInputBubbleWhenNextAvailableNormalHeartsTransitionsWhenOutOfHearts", 0, Info::kAny, 0},
}};

}  // namespace

const CustomerRequestQueue::StateInfo* CustomerRequestQueue::Find(uint32_t stateId) {
    // An id past the end and a row with no state both give null, so callers need only one check.
    if (stateId >= kStates.size() || !kStates[stateId].mName) return nullptr;
    return &kStates[stateId];
}

CustomerRequestQueue::Gate CustomerRequestQueue::Offer(uint32_t currentState, uint32_t requestedId) {
    const StateInfo* info = Find(currentState);
    if (!info) return Gate::kPass;
    switch (info->mRule) {
    case StateInfo::kAny: return Gate::kPass;
    case StateInfo::kNone: return Gate::kRefuse;
    case StateInfo::kOnly: return requestedId == info->mOnlyId ? Gate::kPass : Gate::kRefuse;
    case StateInfo::kHoldOnly: return requestedId == info->mOnlyId ? Gate::kHold : Gate::kRefuse;
    }
    // Reached only for a rule value outside the four handled cases.
    return Gate::kRefuse;
}

void CustomerRequestQueue::Queue(CustomerStateRequestPtr request) {
    // A null request is dropped, so the list never holds an empty pointer and FindPending can
    // dereference each entry.
    if (request) mPending.push_back(std::move(request));
}

bool CustomerRequestQueue::Contains(uint32_t stateId) const { return FindPending(stateId) != nullptr; }

const CustomerStateRequest* CustomerRequestQueue::FindPending(uint32_t stateId) const {
    // The scan starts at the front, so of several requests for one state the earliest queued is
    // returned.
    for (const CustomerStateRequestPtr& request : mPending)
        if (request->mStateId == stateId) return request.get();
    return nullptr;
}

CustomerStateRequestPtr CustomerRequestQueue::TakeFront() {
    // An empty list gives null rather than touching front().
    if (mPending.empty()) return nullptr;
    CustomerStateRequestPtr request = std::move(mPending.front());
    mPending.pop_front();
    return request;
}

void CustomerRequestQueue::PushFront(CustomerStateRequestPtr request) {
    if (request) mPending.push_front(std::move(request));
}
