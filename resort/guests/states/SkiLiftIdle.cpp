/*
 * Waits at the ski lift without a bubble: Enter removes it and each update removes any bubble
 * shown since; the cash offsets are read from constants at construction.
 */
#include "resort/guests/states/SkiLiftIdle.h"

#include "data/Constants.h"

SkiLiftIdle::SkiLiftIdle(Customer& customer)
    : NoInputState(customer, CustomerRequestQueue::kSkiLiftIdle),
      mCashX(gConstants.Get(u"cash_x_offset")),
      mCashY(gConstants.Get(u"cash_y_offset")) {}

void SkiLiftIdle::Enter(const CustomerStateRequest& request) {
    NoInputState::Enter(request);
    mCustomer.RemoveBubbleWidgets(mCustomer.mVisual);
}

void SkiLiftIdle::Update() {
    NoInputState::Update();
    if (mCustomer.mVisual.mBubble) mCustomer.RemoveBubbleWidgets(mCustomer.mVisual);
}
