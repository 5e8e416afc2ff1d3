/*
 * Waits at the register, reading its tip and cash offsets from constants at construction; each
 * update sends a customer with no hearts to checkout, and Exit pays the cash and shows the reward
 * only when leaving for checkout with hearts.
 */
#include "resort/guests/states/RegisterState.h"

#include "data/Constants.h"
#include "gamedata/StationDescription.h"
#include "resort/board/PlayResort.h"
#include "resort/stations/StationSpot.h"

RegisterState::RegisterState(Customer& customer)
    : NoInputState(customer, CustomerRequestQueue::kRegister),
      mTipX(gConstants.Get(u"cash_x_offset") + gConstants.Get(u"tip_x_offset")),
      mTipY(gConstants.Get(u"cash_y_offset") + gConstants.Get(u"tip_y_offset")),
      mTipDelay(gConstants.Get(u"tip_delay")),
      mCashX(gConstants.Get(u"cash_x_offset")),
      mCashY(gConstants.Get(u"cash_y_offset")) {}

void RegisterState::Enter(const CustomerStateRequest& request) {
    NoInputState::Enter(request);
    Customer& c = mCustomer;
    mCash = request.mCash;
    mParameter = request.mParameter;
    c.SyncDepth(c.mVisual);
    RaiseOnBoard(&c);
    // The bubble goes only when no requests are left to show in it.
    if (c.mRequests.IsEmpty()) c.RemoveBubbleWidgets(c.mVisual);
}

void RegisterState::Update() {
    NoInputState::Update();
    // Queued on every update while she has no hearts, until the checkout state takes over.
    if (mCustomer.HasNoHearts()) mCustomer.QueueState(CustomerStateRequest::Make(CustomerRequestQueue::kRegisterService));
}

void RegisterState::OnRequestOffered() { mCustomer.SyncDepth(mCustomer.mVisual); }

void RegisterState::MouseEnter() {
    if (gCurrentPlayResort) gCurrentPlayResort->SetCursor(PlayResort::kCursorFinger);
}

void RegisterState::Exit() {
    Customer& c = mCustomer;
    // She pays at her checkout only: no other way out of the line pays the register.
    if (c.IsLeavingFor(CustomerRequestQueue::kRegisterService) && c.GetHeartCount() > 0) {
        c.EarnCash(mCash, Payment::Kind::kRegister);
        // The reward appears at the spot plus its description's tip offset, delayed by tip_delay
        // and tagged with the customer's id; without a spot or board only the cash is earned.
        if (const StationSpot* spot = c.GetSpot(); spot && gCurrentPlayResort)
            gCurrentPlayResort->ShowReward(c.GetHeartPay(), int(spot->GetBoardX()) + spot->mDescription->mTipX,
                                           int(spot->GetBoardY()) + spot->mDescription->mTipY, mTipDelay, c.GetId());
    }
    NoInputState::Exit();
}
