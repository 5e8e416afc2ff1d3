/*
 * Plays the ski lift's end animation with the customer's body and hearts bound as named widgets
 * and her spot position as variables; its event or the fallback lands her once, queuing idle,
 * resetting her heart delay from the station and tweening her hearts back. Exit tells the board
 * her next step.
 */
#include "resort/guests/states/SkiLiftEndState.h"

#include "anim/AnimationWidget.h"
#include "gamedata/StationDescription.h"
#include "resort/guests/HeartMeter.h"
#include "resort/board/PlayResort.h"
#include "resort/stations/Station.h"
#include "resort/stations/StationSpot.h"
#include "widgets/WidgetManager.h"

void SkiLiftEndState::Enter(const CustomerStateRequest& request) {
    Customer& c = mCustomer;
    auto* end = new AnimationWidget(request.mText, 0, 0, false);
    end->TakeNoMouse();
    if (c.mVisual.mBody) end->SetNamedWidget(u"customer", c.mVisual.mBody);
    const StationSpot* spot = c.GetSpot();
    // Position is the spot's board position plus the body's image offset; without a spot it is
    // just the offset, so a spot at (200, 80) with image offset (-10, -40) gives (190, 40).
    const float x = (spot ? spot->GetBoardX() : 0.0f) + float(c.mVisual.mImageX);
    const float y = (spot ? spot->GetBoardY() : 0.0f) + float(c.mVisual.mImageY);
    end->SetVariableFloat(u"customer-x", x);
    end->SetVariableFloat(u"customer-y", y);
    end->SetVariable(u"customer-name", c.GetName());
    // The hearts come down with her, as the lift's ride carries them up: the script moves them to
    // their place at the spot ("hearts-x", "hearts-y").
    if (HeartMeter* meter = c.mVisual.mHeartMeter) {
        end->SetNamedWidget(u"hearts", meter);
        // Without a spot the hearts are bound but get no target position.
        if (spot) {
            end->SetVariableFloat(u"hearts-x", spot->GetBoardX() + float(spot->mDescription->mHeartX));
            end->SetVariableFloat(u"hearts-y", spot->GetBoardY() + float(spot->mDescription->mHeartY));
        }
    }
    mWaitFor = end->GetId();
    c.AddChild(end);
    ArmFallback();
}

void SkiLiftEndState::Land() {
    // Guards against running twice when both the event and the fallback arrive.
    if (mFinished) return;
    mFinished = true;
    Customer& c = mCustomer;
    DisarmFallback();
    c.QueueState(CustomerStateRequest::Make(CustomerRequestQueue::kIdle));
    c.RefreshHeartTimer();
    // The heart delay is reset from the station only when she has a spot.
    if (const StationSpot* spot = c.GetSpot()) c.mHeartDelay = spot->mStation->GetHeartDelay(c);
    c.PlayCalmPose();
    // Landed, her hearts show at her feet, whatever the end animation did with them.
    if (HeartMeter* meter = c.GetHeartMeter()) meter->StartPropertyTween(1.0f, 0, false);
    if (c.mManager) c.mManager->RecheckMouseOver();
}

void SkiLiftEndState::OnAnimationEvent(int widgetId) {
    if (widgetId == mWaitFor) Land();
}

void SkiLiftEndState::Exit() {
    if (gCurrentPlayResort) gCurrentPlayResort->NotifyNextCustomerStep(mCustomer);
}
