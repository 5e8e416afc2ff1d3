#pragma once
// State 5 (and the base of 20 and 21): being served at a station. The request carries the
// service effect's widget id: with one (the timed mode) the service completes after the
// request's ticks, or when the effect ends when no ticks are given; after completing, the
// customer celebrates for the request's third parameter in ticks (or until the effect ends or
// says "done-celebrating"). An idle request offered meanwhile is held until the service is done.
// Leaving gives the service's hearts and moves the want list on.
#include "resort/guests/Customer.h"

class ServiceState : public Customer::IState {
public:
    explicit ServiceState(Customer& customer, uint32_t stateId = CustomerRequestQueue::kService)
        : IState(customer, stateId) {}

    void Enter(const CustomerStateRequest& request) override;
    void Update() override;
    void OnAnimationEvent(int widgetId) override;
    void OnAnimationFinished(int widgetId, const WString& message) override;
    void MouseDown(int x, int y, int button) override;
    void Exit() override;
    void Hold(CustomerStateRequestPtr request) override { mHeld = std::move(request); }
    void OnFallback() override;

    bool IsDone() const { return mDone; }
    bool IsTimed() const { return mTimed; }
    bool HasHeld() const { return mHeld != nullptr; }

protected:
    // The service pose, the station's after-service step, the cash; then the celebration.
    void Complete();
    void HoldIdle() { mHeld = CustomerStateRequest::Make(CustomerRequestQueue::kIdle); }

    int mHeartsToGive = 0;
    int mHeartType = 1;
    int mCash = 0;
    int mWaitFor = 0;
    int mTimer = -1;      // ticks until completion; counting only while above 0
    int mCountdown = -1;  // ticks of celebrating; counting only while above 0
    int mCelebrateTicks = 0;
    bool mTimed = false;
    bool mCompleted = false;
    bool mDone = false;
    WString mText;   // the pose after the service
    WString mText2;  // the service's spot animation
    CustomerStateRequestPtr mHeld;
};
