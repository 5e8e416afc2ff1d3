#pragma once
// A request for a customer to enter a state, queued on the customer and applied in one of its
// ticks. The numeric fields are parameters whose meaning depends on the state (see each state).
#include <cstdint>
#include <memory>

#include "core/Text.h"

class StationSpot;

struct CustomerStateRequest {
    uint32_t mStateId = 0;
    // Idle family: ticks per heart of a new meter. ScaredState: ticks scared. ParalyzeState: how
    // many heart ticks run per tick. ServiceState: the service effect's widget id (0: no effect to
    // wait for). SurfingState: the surfboard level. ItemState: the heart type.
    int32_t mParameter = 0;
    // Idle family: initial hearts. ServiceState: ticks until the service completes (-1: when the
    // effect ends).
    int32_t mParameter2 = 0;
    // Idle family: maximum hearts. ServiceState: ticks of celebrating after the service.
    int32_t mParameter3 = 0;
    int32_t mHeartType = 1;  // ServiceState: type of the hearts it gives
    StationSpot* mDropSpot = nullptr;  // DraggingAttachedState
    int32_t mDropX = 0, mDropY = 0, mDropWidth = 0, mDropHeight = 0;
    WString mItemTexts[3];  // ItemState: name, image, activity
    int32_t mCount = 0;     // ServiceState: hearts to give; ScaredState and ItemState: hearts
    int32_t mCash = 0;      // what the level earns (service, checkout, dance, item)
    int32_t mItemInteger = 0;
    uint8_t mItemFlags[2] = {0, 0};
    WString mText;   // the pose or animation of the new state
    WString mText2;  // ServiceState: the spot animation of the service
    int32_t mMouseX = 0, mMouseY = 0;
    bool mAtSkiEnd = false;       // ParalyzeState: mirror the pose
    bool mLeaveAsZombie = false;  // ParalyzeState
    // DraggingState: the pointer moved her off a drop spot; the spot under it is looked for at
    // once, not at the next move.
    bool mPointerMoved = false;
    // Where it came from: an order of a station, an action or the state itself (obeyed in
    // whatever state it lands), a request let through the gate of the state then current, or a
    // press on the customer. The last two are checked again by the state they land in, which is
    // another one when a request queued before them changed her state.
    enum class Origin : uint8_t { kOrder, kGated, kPress };
    Origin mOrigin = Origin::kOrder;

    static std::unique_ptr<CustomerStateRequest> Make(uint32_t stateId) {
        auto request = std::make_unique<CustomerStateRequest>();
        request->mStateId = stateId;
        return request;
    }
};

using CustomerStateRequestPtr = std::unique_ptr<CustomerStateRequest>;
