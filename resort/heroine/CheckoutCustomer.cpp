/*
 * Runs the heroine's checkout of register customers as a small sub-state loop. Each Execute looks
 * up the target spot again, starts service for an occupant in state kind 5 and remembers that
 * customer's id. The checkout counts as complete once that id no longer sits on the spot. After a
 * completion it restarts for whoever sits there now, and it returns true only when cancelled or
 * when no spot or occupant remains.
 */
#include "resort/heroine/CheckoutCustomer.h"

#include "resort/guests/Customer.h"
#include "resort/stations/line/Register.h"
#include "resort/stations/StationSpot.h"

CheckoutCustomer::CheckoutCustomer(Person* person, Widget* target, int x, int y, Register* checkoutRegister)
    : Action(person, target, x, y), mRegister(checkoutRegister) {}

StationSpot* CheckoutCustomer::GetCheckoutTarget() const {
    // With a register the spot is looked up again on each call, so the target can move to another
    // spot as customers come and go.
    if (mRegister) return mRegister->FindReadyCustomerSpot();
    // Without a register, mTarget must itself be a StationSpot, or there is no target and Execute
    // ends.
    return dynamic_cast<StationSpot*>(mTarget);
}

bool CheckoutCustomer::WillAct() const {
    const StationSpot* spot = GetCheckoutTarget();
    return !mCancelled && spot && spot->mOccupant && spot->mOccupant->GetStateKind() == 5;
}

bool CheckoutCustomer::Execute(float /*dt*/) {
    if (mCancelled) return true;
    StationSpot* spot = GetCheckoutTarget();
    Customer* occupant = spot ? spot->mOccupant : nullptr;
    // The checkout ends when its customer has left the spot, whoever sits there now.
    if (mSubState == kRunning && (!occupant || occupant->GetId() != mCustomerId)) mSubState = kComplete;
    if (!spot) return true;
    if (mSubState == kComplete) {
        // An empty spot after a completion is the only way this action ends, apart from
        // cancellation or a missing spot.
        if (!occupant) return true;
        mSubState = kStart;  // the next customer in the line
    }
    // An occupant in any other state kind is not served and not skipped: Execute returns false and
    // checks again on the next update.
    if (mSubState == kStart && occupant && occupant->GetStateKind() == 5) {
        occupant->RemoveBubbleWidgets(occupant->GetVisual());
        occupant->RequestState(CustomerStateRequest::Make(CustomerRequestQueue::kRegisterService));
        if (mRegister) mRegister->PlayCheckout();
        mSubState = kRunning;
        mCustomerId = occupant->GetId();
    }
    return false;
}
