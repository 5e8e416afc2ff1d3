/*
 * Runs a service at a station: Enter reads the request's hearts, cash, ticks and effect id; Update
 * counts the service timer and then the celebration; Complete pays and starts celebrating; a held
 * request is queued only once mDone is set, and Exit gives the hearts.
 */
#include "resort/guests/states/ServiceState.h"

#include "resort/guests/HeartMeter.h"
#include "resort/board/PlayResort.h"

void ServiceState::Enter(const CustomerStateRequest& request) {
    mHeartsToGive = request.mCount;
    mHeartType = request.mHeartType;
    mCash = request.mCash;
    mTimer = request.mParameter2;
    mCelebrateTicks = request.mParameter3;
    mText = request.mText;
    mText2 = request.mText2;
    mWaitFor = request.mParameter;
    // Effect id 0 means no effect: the service is done at once and never timed.
    if (mWaitFor != 0) {
        mTimed = true;
        // Without ticks the effect's end completes the service; a missing effect must not hold it.
        if (mTimer <= 0) ArmFallback();
    } else {
        mDone = true;
    }
    mCustomer.RemoveBubbleWidgets(mCustomer.mVisual);
}

void ServiceState::Complete() {
    mTimed = false;
    mCompleted = true;
    mCountdown = mCelebrateTicks;
    DisarmFallback();
    mCustomer.ServiceComplete(mText, mCash);
    // Celebrating ends with its countdown, or else with the effect's end or "done-celebrating".
    if (mCountdown < 1) ArmFallback();
}

void ServiceState::Update() {
    // A held request is queued at the start of an update, so one held during an update waits for
    // the next.
    if (mHeld && mDone) mCustomer.QueueState(std::move(mHeld));
    // The celebration counts only after completing; for example 30 celebrate ticks set mDone on
    // the 30th update after Complete.
    if (mCompleted && !mDone && mCountdown > 0 && --mCountdown == 0) mDone = true;
    if (mTimed && mTimer > 0 && --mTimer == 0) Complete();
}

void ServiceState::OnAnimationEvent(int widgetId) {
    if (widgetId != mWaitFor || mWaitFor == 0) return;
    if (mTimed && mTimer <= 0) Complete();
    else if (!mTimed && mCountdown < 1) mDone = true;
}

void ServiceState::OnAnimationFinished(int widgetId, const WString& message) {
    if (widgetId != mWaitFor || mWaitFor == 0 || message != u"done-celebrating") return;
    mDone = true;
    DisarmFallback();
    HoldIdle();
}

void ServiceState::OnFallback() {
    // Before completing, a timed service's fallback completes it; afterwards the fallback ends the
    // celebration and holds idle.
    if (mTimed) {
        Complete();
        return;
    }
    mDone = true;
    HoldIdle();
}

void ServiceState::MouseDown(int x, int y, int /*button*/) {
    if (gCurrentPlayResort) gCurrentPlayResort->ClickDisasterAt(x, y);
}

void ServiceState::Exit() {
    if (HeartMeter* meter = mCustomer.mVisual.mHeartMeter) {
        // One FillHearts call per heart given; for example mHeartsToGive 2 calls it twice with the
        // same type.
        for (int i = 0; i < mHeartsToGive; ++i) meter->FillHearts(mHeartType);
        meter->RecomputeTimer();
    }
    mCustomer.AdvanceWant();
}
