/*
 * Rides the ski lift: Enter drops bubbles and starts the ride animation carrying her body and
 * hearts; its event or the fallback arrives once, handing her to the "ski_end" station with the
 * ride's and body's screen positions. Exit settles her blue hearts.
 */
#include "resort/guests/states/SkiLiftMovingState.h"

#include "anim/AnimationWidget.h"
#include "resort/guests/HeartMeter.h"
#include "resort/board/PlayResort.h"
#include "resort/stations/Station.h"
#include "resort/stations/StationSpot.h"

void SkiLiftMovingState::Enter(const CustomerStateRequest& request) {
    Customer& c = mCustomer;
    c.KillBubbles();
    auto* ride = new AnimationWidget(request.mText, 0, 0, false);
    ride->TakeNoMouse();
    if (c.mVisual.mBody) ride->SetNamedWidget(u"customer", c.mVisual.mBody);
    if (c.mVisual.mHeartMeter) ride->SetNamedWidget(u"hearts", c.mVisual.mHeartMeter);
    mWaitFor = ride->GetId();
    c.AddChild(ride);
    ArmFallback();
}

void SkiLiftMovingState::Arrive() {
    if (mFinished) return;
    mFinished = true;
    Customer& c = mCustomer;
    DisarmFallback();
    float rideX = 0, rideY = 0, bodyX = 0, bodyY = 0;
    // The ride widget is found among her children by id; if it is gone, its position stays (0, 0).
    for (const Widget* child : c.GetChildren())
        if (child->GetId() == mWaitFor) child->ToScreenCoords(rideX, rideY);
    if (c.mVisual.mBody) c.mVisual.mBody->ToScreenCoords(bodyX, bodyY);
    if (gCurrentPlayResort)
        if (Station* skiEnd = gCurrentPlayResort->FindStation(u"ski_end")) skiEnd->TakeRider(c, rideX, rideY, bodyX, bodyY);
    if (StationSpot* spot = c.GetSpot()) spot->Unhighlight();
}

void SkiLiftMovingState::OnAnimationEvent(int widgetId) {
    if (widgetId == mWaitFor) Arrive();
}

void SkiLiftMovingState::OnAnimationFinished(int widgetId, const WString& message) {
    if (widgetId != mWaitFor || message != u"detached") return;
    if (StationSpot* spot = mCustomer.GetSpot()) spot->Unhighlight();
}

void SkiLiftMovingState::Exit() {
    Customer& c = mCustomer;
    if (const HeartMeter* meter = c.mVisual.mHeartMeter)
        c.ChangeHearts(1, 2, meter->GetCount().GetBlueCount() - c.mBlueTally);
}
