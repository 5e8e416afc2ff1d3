/*
 * Plays the checkout: Enter fades the hearts and bubble, plays the done pose and spawns the
 * station's checkout animation at the spot; the pose's "done" message, or else the fallback, makes
 * the customer leave.
 */
#include "resort/guests/states/RegisterServiceState.h"

#include "anim/AnimationWidget.h"
#include "resort/guests/HeartMeter.h"
#include "resort/heroine/Merchant.h"
#include "resort/board/Resort.h"
#include "resort/board/ResortHost.h"
#include "resort/stations/Station.h"
#include "resort/stations/StationSpot.h"

void RegisterServiceState::Enter(const CustomerStateRequest& /*request*/) {
    Customer& c = mCustomer;
    const int hearts = c.GetHeartCount();
    if (hearts >= 1) PlayResortSound(u"cash");
    HeartMeter* meter = c.mVisual.mHeartMeter;
    if (meter) {
        meter->StartAlphaFade(0.01f, 0);
        meter->PlayStoppedHeart();
    }
    if (c.mVisual.mBubble) c.mVisual.mBubble->StartAlphaFade(0.01f, 0);
    // The upset pose plays when the meter shows fewer than two hearts or is upset; with no meter
    // the plain "done" pose plays.
    const bool upset = meter && (meter->GetCount().GetHeartCount() < 2 || meter->GetCount().IsUpset());
    PlayPose(c.mVisual, upset ? u"upset_idle_done" : u"done", c.mHeartDepthOffset, -1, false, true);
    c.AddBody(c.mVisual);
    if (StationSpot* spot = c.GetSpot()) {
        // Checkout animation index is 0 with no hearts, 2 with a full meter, else 1; for example
        // three hearts on a meter that is not full gives 1.
        const int index = hearts < 1 ? 0 : meter && meter->GetCount().IsFull() ? 2 : 1;
        const WString animation = spot->mStation->GetCheckoutAnimation(index);
        if (!animation.empty() && gCurrentResort) {
            auto* checkout = new AnimationWidget(animation, int(spot->GetBoardX()), int(spot->GetBoardY()), false);
            checkout->TakeNoMouse();
            // With no merchant the animation keeps its own default priority.
            if (gMerchant) checkout->mPriority = gMerchant->mPriority - 1;
            gCurrentResort->AddChild(checkout);
        }
    }
    c.RemoveBubbleWidgets(c.mVisual);
    ArmFallback();
}

void RegisterServiceState::OnAnimationFinished(int /*widgetId*/, const WString& message) {
    if (message == u"done") Finish();
}

void RegisterServiceState::Finish() {
    // Disarmed first, so the fallback does not fire again after the customer has left.
    DisarmFallback();
    mCustomer.Leave();
}
