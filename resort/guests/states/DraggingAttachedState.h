#pragma once
// State 2: the dragged figure sits on a drop spot of the wanted place, showing the spot's blue
// heart bonus on its meter. Releasing the mouse drops the customer there; dragging out of the
// spot's rectangle goes back to hanging from the cursor.
#include "resort/guests/Customer.h"

class StationSpot;

class DraggingAttachedState : public Customer::IState {
public:
    explicit DraggingAttachedState(Customer& customer) : IState(customer, CustomerRequestQueue::kDraggingAttached) {}

    void Enter(const CustomerStateRequest& request) override;
    void MouseDrag(int x, int y) override;
    void MouseUp(int x, int y, int button) override;
    void Update() override;
    void Exit() override;

    StationSpot* mDropSpot = nullptr;
    bool mReleased = false;
    bool mCancelled = false;

private:
    // The drop takes effect: the customer sits on the drop spot.
    void Drop();
};
