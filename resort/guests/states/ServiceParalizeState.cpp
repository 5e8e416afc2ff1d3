/*
 * Frees a paralysed customer: Enter plays the freeing sound and calm pose and clears the meter's
 * upset mark; the effect's event, or the fallback, frees the station and completes the service.
 */
#include "resort/guests/states/ServiceParalizeState.h"

#include "resort/guests/HeartMeter.h"
#include "resort/board/ResortHost.h"
#include "resort/stations/Station.h"
#include "resort/stations/StationSpot.h"

void ServiceParalizeState::Enter(const CustomerStateRequest& request) {
    ServiceState::Enter(request);
    PlayResortSound(u"free_customer");
    mCustomer.PlayCalmPose();
    if (HeartMeter* meter = mCustomer.mVisual.mHeartMeter) meter->SetUpset(false);
}

void ServiceParalizeState::Free() {
    mTimed = false;
    mDone = true;
    HoldIdle();
    DisarmFallback();
    if (StationSpot* spot = mCustomer.GetSpot()) {
        Station* station = spot->mStation;
        // The station is cleared, its pending effects zeroed and updated at once, before the
        // service completes.
        station->ClearBusy();
        station->mPendingEffects = 0;
        station->StationUpdate();
    }
    mCompleted = true;
    mCustomer.ServiceComplete(mText, mCash);
}

void ServiceParalizeState::OnAnimationEvent(int widgetId) {
    if (widgetId != mWaitFor || mWaitFor == 0) return;
    // After Free has set mDone and cleared mTimed, later events only hold idle again.
    if (mTimed && mTimer <= 0) Free();
    else if (mDone) HoldIdle();
}

void ServiceParalizeState::Exit() { mCustomer.RefreshHeartTimer(); }
