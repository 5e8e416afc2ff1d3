#pragma once
// The idle family's base (state 11): a waiting customer whose hearts run down. It makes the
// heart meter on the customer's first wait, shows the want bubble once the station's heart delay
// has passed, plays the upset and calm poses as the meter changes, and hands presses to the
// customer's spot.
#include "resort/guests/Customer.h"

class NoInputState : public Customer::IState {
public:
    explicit NoInputState(Customer& customer, uint32_t stateId = CustomerRequestQueue::kNoInput)
        : IState(customer, stateId) {}

    void Enter(const CustomerStateRequest& request) override;
    void Update() override;
    void Exit() override;
    void OnAnimationFinished(int widgetId, const WString& message) override;
    void MouseEnter() override;
    void MouseMove(int x, int y) override;
    void MouseLeave() override;
    void MouseDown(int x, int y, int button) override;
    void MouseUp(int x, int y, int button) override;
    void PlayMood(const WString& mood) override;

protected:
    // The calm pose on the own figure.
    void PlayIdleMood();
    // Steps 1-5 of the waiting tick: the heart delay and the bubble, the heart timer (once more
    // per scared level), the hover, a room want that cannot be had, the upset poses.
    void SharedUpdate();
    // The press (in board coordinates) goes to the customer's spot.
    void PassPressToSpot(int x, int y, int button);
    void PassReleaseToSpot(int x, int y, int button);
    // A running disaster under the press is clicked.
    void ClickDisaster(int x, int y);
    void SetHoverCursor();

    bool mUpsetIdleShown = false;
    bool mUpsetShown = false;
    bool mCursorSet = false;
};
