/*
 * Plays the ski lift's end animation over a customer and lands them when the animation sends its
 * event. Landing queues the idle state, restarts the heart timer with the station's heart delay,
 * restores the calm pose and rechecks mouse-over. Leaving the state tells the board the customer's
 * next step.
 */
#include "resort/SkiLiftEndState.h"

#include "anim/AnimationWidget.h"
#include "resort/PlayResort.h"
#include "resort/Station.h"
#include "resort/StationSpot.h"
#include "widgets/WidgetManager.h"

void SkiLiftEndState::Enter(const CustomerStateRequest& request) {
    Customer& c = mCustomer;
    auto* end = new AnimationWidget(request.mText, 0, 0, false);
    end->mMouseVisible = false;
    if (c.mVisual.mBody) end->SetNamedWidget(u"customer", c.mVisual.mBody);
    const StationSpot* spot = c.GetSpot();
    // The animation is placed at the customer's image offset from their spot on the board, or from
    // (0, 0) when they have no spot.
    const float x = (spot ? spot->GetBoardX() : 0.0f) + float(c.mVisual.mImageX);
    const float y = (spot ? spot->GetBoardY() : 0.0f) + float(c.mVisual.mImageY);
    end->SetVariableFloat(u"customer-x", x);
    end->SetVariableFloat(u"customer-y", y);
    end->SetVariable(u"customer-name", c.GetName());
    mWaitFor = end->GetId();
    c.AddChild(end);
    ArmFallback();
}

void SkiLiftEndState::Land() {
    // A second call does nothing, so the landing happens once.
    if (mFinished) return;
    mFinished = true;
    Customer& c = mCustomer;
    DisarmFallback();
    c.QueueState(CustomerStateRequest::Make(CustomerRequestQueue::kIdle));
    c.RefreshHeartTimer();
    if (const StationSpot* spot = c.GetSpot()) c.mHeartDelay = spot->mStation->GetHeartDelay(c);
    c.PlayCalmPose();
    if (c.mManager) c.mManager->RecheckMouseOver();
}

void SkiLiftEndState::OnAnimationEvent(int widgetId) {
    if (widgetId == mWaitFor) Land();
}

void SkiLiftEndState::Exit() {
    if (gCurrentPlayResort) gCurrentPlayResort->NotifyNextCustomerStep(mCustomer);
}
