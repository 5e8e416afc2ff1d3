/*
 * Surfs: Enter plays the surfing pose unflipped and starts the surf animation with the request's
 * board level, her body and her hearts; its event or the fallback lands her once at position 1 of
 * her spot, while its "start-idle" message queues idle early. Exit flips her horizontal scale.
 */
#include "resort/guests/states/SurfingState.h"

#include "anim/AnimationWidget.h"
#include "core/StrFormat.h"
#include "resort/guests/HeartMeter.h"
#include "resort/stations/StationSpot.h"

void SurfingState::Enter(const CustomerStateRequest& request) {
    Customer& c = mCustomer;
    c.PlayCalmPose();
    c.KillBubbles();
    PlayPose(c.mVisual, u"surfing", c.mHeartDepthOffset, -1, false, true);
    c.AddBody(c.mVisual);
    c.SyncDepth(c.mVisual);
    AnimationWidget* body = c.mVisual.mBody;
    if (body) body->SetVariable(u"flipped", u"0");
    if (c.mVisual.mImageWidget) c.mVisual.mImageWidget->Flip(false);
    auto* surf = new AnimationWidget(request.mText, 0, 0, false);
    surf->TakeNoMouse();
    // The board image is chosen by level; for example parameter 2 names summers_surfboard_lvl2.
    surf->SetVariable(u"image", StrFormat(u"summers_surfboard_lvl%i", request.mParameter));
    if (body) {
        // The script gets the body's position less its image offset.
        surf->SetVariableFloat(u"mx", body->mX - float(c.mVisual.mImageX));
        surf->SetVariableFloat(u"my", body->mY - float(c.mVisual.mImageY));
        surf->SetVariable(u"customerImage", body->GetVariable(u"customer"));
        surf->SetNamedWidget(u"customer", body);
    }
    surf->SetVariable(u"md", u"-1");
    if (c.mVisual.mHeartMeter) surf->SetNamedWidget(u"hearts", c.mVisual.mHeartMeter);
    surf->mPriority = -1;
    mPose = surf;
    mWaitFor = surf->GetId();
    c.AddChild(surf);
    ArmFallback();
}

void SurfingState::Land() {
    if (mFinished) return;
    mFinished = true;
    Customer& c = mCustomer;
    DisarmFallback();
    c.QueueState(CustomerStateRequest::Make(CustomerRequestQueue::kIdle));
    c.RefreshHeartTimer();
    if (StationSpot* spot = c.GetSpot()) spot->SetPositionIndex(1);
    c.PlayMood(c.mVisual, u"idle");
}

void SurfingState::OnAnimationEvent(int widgetId) {
    if (widgetId == mWaitFor) Land();
}

void SurfingState::OnAnimationFinished(int widgetId, const WString& message) {
    // mFinished is not set here, so the animation's later event still runs Land.
    if (widgetId != mWaitFor || message != u"start-idle") return;
    DisarmFallback();
    if (StationSpot* spot = mCustomer.GetSpot()) spot->Unhighlight();
    mCustomer.QueueState(CustomerStateRequest::Make(CustomerRequestQueue::kIdle));
    mCustomer.RefreshHeartTimer();
}

// Negates mScaleX however surfing ended.
void SurfingState::Exit() { mCustomer.mScaleX = -mCustomer.mScaleX; }
