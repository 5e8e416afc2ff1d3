/*
 * Hands a customer an item. Enter pays her, gives her hearts and plays "happy". It also stores the
 * body's id in mWaitFor, and only animation messages from that body count. The first animation
 * event, or "done-celebrating", plays the item's kept pose. "finished-step" or the fallback then
 * queues idle, and Exit moves the want on.
 */
#include "resort/guests/states/ItemState.h"

#include "anim/AnimationWidget.h"
#include "data/Constants.h"
#include "resort/board/PlayResort.h"

ItemState::ItemState(Customer& customer)
    : IState(customer, CustomerRequestQueue::kItem),
      mCashX(gConstants.Get(u"cash_x_offset")),
      mCashY(gConstants.Get(u"cash_y_offset")) {}

void ItemState::Enter(const CustomerStateRequest& request) {
    Customer& c = mCustomer;
    c.RemoveBody(c.mVisual);
    mPose = request.mText;
    PlayPose(c.mVisual, u"happy", c.mHeartDepthOffset, -1, false, true);
    c.AddBody(c.mVisual);
    c.SyncDepth(c.mVisual);
    // -1 when there is no body.
    mWaitFor = c.mVisual.mBody ? c.mVisual.mBody->GetId() : -1;
    c.KillBubbles();
    mPending = true;
    c.EarnCash(request.mCash, Payment::Kind::kItem);
    if (gCurrentPlayResort) gCurrentPlayResort->NotifyItemReceived(c);
    // Only parameter 2 adds the item's hearts to the blue tally.
    if (request.mParameter == 2) c.mBlueTally += request.mCount;
    for (int i = 0; i < request.mCount; ++i) c.PlayHappy(request.mParameter);
    ArmFallback();
}

void ItemState::PlayKeptPose() {
    Customer& c = mCustomer;
    PlayPose(c.mVisual, mPose, c.mHeartDepthOffset, -1, false, true);
    c.AddBody(c.mVisual);
    c.SyncDepth(c.mVisual);
    mWaitFor = c.mVisual.mBody ? c.mVisual.mBody->GetId() : -1;
    ArmFallback();
}

void ItemState::Update() { mCustomer.RemoveBubbleWidgets(mCustomer.mVisual); }

void ItemState::OnAnimationEvent(int widgetId) {
    // mPending lets the event play the kept pose once per Enter.
    if (widgetId != mWaitFor || !mPending) return;
    mPending = false;
    PlayKeptPose();
}

void ItemState::OnAnimationFinished(int widgetId, const WString& message) {
    if (widgetId != mWaitFor) return;
    if (message == u"finished-step") {
        // The fallback is disarmed first so it does not queue idle a second time.
        DisarmFallback();
        mCustomer.QueueState(CustomerStateRequest::Make(CustomerRequestQueue::kIdle));
    } else if (message == u"done-celebrating") {
        mPending = false;
        PlayKeptPose();
    }
}

// Ends the state when "finished-step" never comes.
void ItemState::OnFallback() { mCustomer.QueueState(CustomerStateRequest::Make(CustomerRequestQueue::kIdle)); }

void ItemState::MouseDown(int x, int y, int /*button*/) {
    if (gCurrentPlayResort) gCurrentPlayResort->ClickDisasterAt(x, y);
}

void ItemState::Exit() {
    mCustomer.RefreshHeartTimer();
    mCustomer.AdvanceWant();
    // Each item counts one more toward the blue tally.
    ++mCustomer.mBlueTally;
}
