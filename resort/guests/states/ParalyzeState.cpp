/*
 * Holds a paralyzed customer. Enter plays the pose from the request's text, moves the body by the
 * spot's paralyze offset and marks the meter upset. Each tick runs the waiting tick mRepeat times,
 * so hearts drain that much faster. The first animation event or "resume-activity" from the body
 * resumes her: it sets kind 10 and shows the paralyzed bubble. For one who leaves as a zombie,
 * idle is then queued every tick, and Exit turns her into a zombie and empties her meter.
 */
#include "resort/guests/states/ParalyzeState.h"

#include "anim/AnimationWidget.h"
#include "gamedata/StationDescription.h"
#include "resort/guests/HeartMeter.h"
#include "resort/stations/StationSpot.h"

void ParalyzeState::Enter(const CustomerStateRequest& request) {
    Customer& c = mCustomer;
    mRepeat = request.mParameter;
    mPose = request.mText;
    PlayPose(c.mVisual, mPose, 1, -1, request.mAtSkiEnd, true);
    c.AddBody(c.mVisual);
    mWaitFor = c.mVisual.mBody ? c.mVisual.mBody->GetId() : -1;
    c.SyncDepth(c.mVisual);
    c.KillBubbles();
    if (const StationSpot* spot = c.GetSpot(); spot && c.mVisual.mBody) {
        AnimationWidget* body = c.mVisual.mBody;
        body->MoveTo(body->mX + float(spot->mDescription->mParalyzeX), body->mY + float(spot->mDescription->mParalyzeY));
    }
    if (HeartMeter* meter = c.mVisual.mHeartMeter) {
        meter->SetUpset(true);
        meter->Refresh();
    }
    mLeaveAsZombie = request.mLeaveAsZombie;
    ArmFallback();
}

void ParalyzeState::Update() {
    // With mRepeat at 0 the meter does not drain at all.
    for (int i = 0; i < mRepeat; ++i) SharedUpdate();
    if (mResumed && mLeaveAsZombie) mCustomer.QueueState(CustomerStateRequest::Make(CustomerRequestQueue::kIdle));
}

void ParalyzeState::Resume() {
    // Resume acts only once.
    if (mResumed) return;
    DisarmFallback();
    mKind = 10;
    mCustomer.ShowBubbleScript(mCustomer.mVisual, u"talk_bubble_paralyzed", WString());
    mResumed = true;
}

void ParalyzeState::OnAnimationEvent(int widgetId) {
    if (widgetId == mWaitFor) Resume();
}

void ParalyzeState::OnAnimationFinished(int widgetId, const WString& message) {
    if (widgetId == mWaitFor && message == u"resume-activity") Resume();
}

void ParalyzeState::MouseEnter() {
    SetHoverCursor();
    if (mResumed) mCustomer.ShowHover();
}

void ParalyzeState::Exit() {
    NoInputState::Exit();
    if (!mLeaveAsZombie) return;
    Customer& c = mCustomer;
    if (StationSpot* spot = c.GetSpot()) spot->SetZombiePosition();
    c.mZombie = true;
    if (HeartMeter* meter = c.mVisual.mHeartMeter) {
        // One loss more than the hearts shown, so the meter is sure to be empty, e.g. 4 losses for
        // 3 hearts.
        const int losses = meter->GetCount().GetHeartCount() + 1;
        for (int i = 0; i < losses; ++i) meter->LoseHeart(false);
    }
    c.AdvanceWant();
}
