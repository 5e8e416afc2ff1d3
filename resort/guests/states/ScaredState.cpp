/*
 * Keeps the customer scared: Enter plays the request's pose, marks the meter upset and stores the
 * hearts to lose and a tick countdown; the countdown, the pose's event or its "resume-activity"
 * message sends her to idle, and Exit takes the hearts.
 */
#include "resort/guests/states/ScaredState.h"

#include "anim/AnimationWidget.h"
#include "gamedata/ResortDescription.h"
#include "resort/guests/HeartMeter.h"

void ScaredState::Enter(const CustomerStateRequest& request) {
    Customer& c = mCustomer;
    PlayPose(c.mVisual, request.mText, 1, -1, false, true);
    c.AddBody(c.mVisual);
    c.SyncDepth(c.mVisual);
    // Only the body's own events and messages can end the scare; without a body the id stays -1.
    mWaitFor = c.mVisual.mBody ? c.mVisual.mBody->GetId() : -1;
    mHeartsToLose = request.mCount;
    mCountdown = request.mParameter;
    if (HeartMeter* meter = c.mVisual.mHeartMeter) {
        meter->SetUpset(true);
        meter->Refresh();
    }
    c.ShowWantBubble();
}

void ScaredState::End() {
    // -1 marks the scare as ended, so later events or messages do not queue idle again.
    mCountdown = -1;
    mCustomer.QueueState(CustomerStateRequest::Make(CustomerRequestQueue::kIdle));
}

void ScaredState::Update() {
    // A countdown of 0 or less never ticks, leaving the pose's event or message to end the scare.
    if (mCountdown > 0 && --mCountdown == 0) {
        mWaitFor = -1;
        End();
    }
}

void ScaredState::OnAnimationEvent(int widgetId) {
    if (widgetId == mWaitFor && mCountdown != -1) End();
}

void ScaredState::OnAnimationFinished(int widgetId, const WString& message) {
    if (widgetId == mWaitFor && message == u"resume-activity" && mCountdown != -1) End();
}

void ScaredState::Exit() {
    Customer& c = mCustomer;
    HeartMeter* meter = c.mVisual.mHeartMeter;
    if (!meter) return;
    meter->SetUpset(false);
    meter->RecomputeTimer();
    for (int i = 0; i < mHeartsToLose; ++i) {
        const bool hadHearts = !meter->GetCount().ShowsNoHearts();
        meter->LoseHeart(false);
        // The effect plays only on the heart that takes the meter from showing hearts to showing
        // none, and only with a parent and body to place it; for example losing 3 hearts from 2
        // plays it once, on the second.
        if (!hadHearts || !meter->GetCount().ShowsNoHearts() || !c.mParent || !c.mVisual.mBody) continue;
        auto* effect = new AnimationWidget(c.GetType().mLoseAllHeartsAnimation, int(c.mVisual.mBody->mX),
                                           int(c.mVisual.mBody->mY), true);
        effect->TakeNoMouse();
        c.mParent->AddChild(effect);
    }
}
