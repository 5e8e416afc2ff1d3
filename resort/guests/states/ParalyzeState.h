#pragma once
// State 10: paralysed by a disaster. Its hearts run at the request's speed; once its pose reaches
// "resume-activity" (kind 10) the heroine can free it (state 21). Leaving as a zombie loses
// every heart.
#include "resort/guests/states/NoInputState.h"

class ParalyzeState : public NoInputState {
public:
    explicit ParalyzeState(Customer& customer) : NoInputState(customer, CustomerRequestQueue::kParalyze) {}

    void Enter(const CustomerStateRequest& request) override;
    void Update() override;
    void OnAnimationEvent(int widgetId) override;
    void OnAnimationFinished(int widgetId, const WString& message) override;
    void MouseEnter() override;
    void Exit() override;
    WString GetWantKind() const override { return mResumed ? mPose : WString(); }
    void OnFallback() override { Resume(); }

    bool mLeaveAsZombie = false;
    int mWaitFor = -1;
    bool mResumed = false;
    WString mPose;
    int mRepeat = 1;

private:
    void Resume();
};
