#pragma once
// State 0: waiting at a spot with the want bubble shown. A press on the customer picks it up
// when it wants a room or a station (the drag starts); any other press goes to its spot.
#include "resort/guests/states/NoInputState.h"

class IdleState : public NoInputState {
public:
    explicit IdleState(Customer& customer, uint32_t stateId = CustomerRequestQueue::kIdle)
        : NoInputState(customer, stateId) {}

    void Enter(const CustomerStateRequest& request) override;
    void MouseDown(int x, int y, int button) override;
    void MouseUp(int x, int y, int button) override;
    void MouseLeave() override;
    void Exit() override;
    bool PicksUpOnPress() const override { return true; }
    // The current want while the bubble shows, else empty.
    WString GetWantKind() const override;
    WString GetWantPlace() const override;
};
