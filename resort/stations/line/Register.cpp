/*
 * Runs a checkout line. Script commands add the hit spot, the register spot and the line spots,
 * and read the checkout animation names. A customer arriving on the hit spot is moved to the first
 * free line spot. A customer arriving on a line spot gets a register or idle request. CompactLine
 * then closes the gaps and UpdateHitSpot follows the last line spot. mBusy marks the compaction,
 * so the arrivals and departures its moves cause are ignored.
 */
#include "resort/stations/line/Register.h"

#include "anim/AnimationWidget.h"
#include "anim/ScriptCommand.h"
#include "core/StrFormat.h"
#include "data/Constants.h"
#include "gamedata/DataLog.h"
#include "gamedata/StationDescription.h"
#include "resort/heroine/CheckoutCustomer.h"
#include "resort/guests/Customer.h"
#include "resort/guests/states/DraggingAttachedState.h"
#include "resort/heroine/Merchant.h"
#include "resort/board/PlayResort.h"
#include "resort/stations/line/RegisterHitSpot.h"

Register::Register(const StationDescription& description) : Station(description) {
    mTipXOffset = gConstants.Get(u"tip_x_offset");
    mTipYOffset = gConstants.Get(u"tip_y_offset");
    mTipDelay = gConstants.Get(u"tip_delay");
}

const SpotDescription* Register::NamedSpot(const ScriptCommand& command) {
    const WString& name = command.GetAttribute(u"name");
    const SpotDescription* description = FindSpotDescription(name);
    if (!description)
        LogDataProblem(StrFormat(u"register '%s': \"%s\" names the spot '%s', which it does not define", GetName(),
                                 command.mName, name));
    return description;
}

int Register::HandleScriptCommand(const ScriptCommand& command) {
    const WString& name = command.mName;
    if (name == u"metadata") {
        if (command.HasAttribute(u"checkout")) mCheckoutAnimation = command.GetAttribute(u"checkout");
    } else if (name == u"animations") {
        mCheckoutWithoutHearts = command.GetAttribute(u"checkout-without-hearts");
        mCheckoutWithHearts = command.GetAttribute(u"checkout-with-hearts");
        mCheckoutWithGoldHearts = command.GetAttribute(u"checkout-with-gold-hearts");
    } else if (name == u"hit-spot") {
        // A name without a spot description is logged and skipped, leaving the matching pointer as
        // it was.
        if (const SpotDescription* description = NamedSpot(command)) {
            auto* spot = new RegisterHitSpot(*this, *description);
            mHitSpot = spot;
            mSpots.push_back(spot);
            // Only the hit spot joins mCustomerSpots; the line spots are filled by CustomerArrived
            // and CompactLine.
            mCustomerSpots.push_back(spot);
            AddChild(spot);
        }
    } else if (name == u"register-spot") {
        if (const SpotDescription* description = NamedSpot(command)) {
            auto* spot = new StationSpot(*this, *description);
            mRegisterSpot = spot;
            mSpots.push_back(spot);
            AddChild(spot);
        }
    } else if (name == u"customer-spot") {
        if (const SpotDescription* description = NamedSpot(command)) {
            auto* spot = new StationSpot(*this, *description);
            mLineSpots.push_back(spot);
            mSpots.push_back(spot);
            AddChild(spot);
        }
    } else {
        return Station::HandleScriptCommand(command);
    }
    return 2;
}

WString Register::GetCheckoutAnimation(int index) const {
    // 0 is without hearts and 1 with hearts; any other index, negative or 2 and up, gives the
    // gold-heart animation.
    switch (index) {
    case 0: return mCheckoutWithoutHearts;
    case 1: return mCheckoutWithHearts;
    default: return mCheckoutWithGoldHearts;
    }
}

Action* Register::CreateAction(StationSpot& /*spot*/, int x, int y) {
    if (!gMerchant) return nullptr;
    // The clicked spot is ignored: the action targets the front line spot, or null when there are
    // no line spots.
    return new CheckoutCustomer(gMerchant, mLineSpots.empty() ? nullptr : mLineSpots.front(), x, y, this);
}

void Register::PlayCheckout() {
    // An empty name or a missing station animation plays nothing.
    if (!mCheckoutAnimation.empty() && mStationAnimation) mStationAnimation->PlayScriptByName(mCheckoutAnimation);
}

StationSpot* Register::FindReadyCustomerSpot() const {
    // Front to back, so a customer further back can be returned when one ahead is not yet ready.
    for (StationSpot* spot : mLineSpots)
        if (spot->mOccupant && spot->mOccupant->WantsRegister() && spot->mOccupant->IsAtCheckout()) return spot;
    return nullptr;
}

StationSpot* Register::FirstFreeSpot() const {
    for (StationSpot* spot : mLineSpots)
        if (!spot->mOccupant) return spot;
    return nullptr;
}

void Register::UpdateHitSpot() {
    if (!mHitSpot || mLineSpots.empty()) return;
    // Once compacted, an occupied last line spot means the line is full, and the hit spot is
    // disabled.
    mHitSpot->SetDisabled(mLineSpots.back()->mOccupant != nullptr);
}

void Register::CustomerArrived(Customer& customer, StationSpot& spot) {
    // A customer moving up the line is no new arrival: a second request 4 would pay twice.
    if (mBusy) return;
    if (&spot == mHitSpot) {
        // With the line full the customer stays on the hit spot and nothing else happens.
        if (StationSpot* free = FirstFreeSpot()) {
            customer.LeaveSpot();
            customer.OccupySpot(*free);
            customer.PlaceAtSpot(customer.GetVisual(), 1, -1);
        }
        return;
    }
    if (customer.WantsRegister()) {
        // The cash is the level record's money plus the booked room's resident money, so 30 and 20
        // give 50; the heart pay goes along as the parameter.
        const StationSpot* room = customer.GetVisual().mBookedSpot;
        auto request = CustomerStateRequest::Make(CustomerRequestQueue::kRegister);
        request->mCash = (mLevelRecord ? mLevelRecord->mMoney : 0) + (room ? room->GetResidentMoney() : 0);
        request->mParameter = customer.GetHeartPay();
        customer.QueueState(std::move(request));
    } else if (customer.WantsRoom()) {
        customer.QueueState(CustomerStateRequest::Make(CustomerRequestQueue::kIdle));
    } else {
        // Any other customer gets no request and the line is not compacted; only the hit spot is
        // updated.
        UpdateHitSpot();
        return;
    }
    if (gCurrentPlayResort) gCurrentPlayResort->NotifyStationStep(customer.GetSpot());
    CompactLine();
    UpdateHitSpot();
}

void Register::CustomerLeft(Customer& /*customer*/, StationSpot& spot) {
    // Leaving the hit spot changes nothing in the line.
    if (mBusy || &spot == mHitSpot) return;
    CompactLine();
    UpdateHitSpot();
}

void Register::CompactLine() {
    mBusy = true;
    // The customers close up the gaps, front first.
    size_t free = 0;
    for (size_t i = 0; i < mLineSpots.size(); ++i) {
        Customer* occupant = mLineSpots[i]->mOccupant;
        if (!occupant) continue;
        while (free < i && mLineSpots[free]->mOccupant) ++free;
        if (free < i) {
            occupant->MoveToSpot(*mLineSpots[free]);
            occupant->SyncDepth(occupant->GetVisual());
        }
    }
    // So do the highlights of customers dragged over the line: a dragged customer goes to the
    // front of the free places.
    free = 0;
    for (size_t i = 0; i < mLineSpots.size(); ++i) {
        StationSpot& from = *mLineSpots[i];
        Customer* dragged = from.mHighlighting;
        if (!dragged) continue;
        while (free < i && (mLineSpots[free]->mOccupant || mLineSpots[free]->mHighlighting)) ++free;
        if (free >= i) continue;
        StationSpot& to = *mLineSpots[free];
        from.Unhighlight();
        to.Highlight(dragged);
        // The drag state's pending drop spot follows the highlight, so a release lands on the new
        // spot.
        if (auto* state = dynamic_cast<DraggingAttachedState*>(dragged->GetState()); state && state->mDropSpot == &from)
            state->mDropSpot = &to;
        if (CustomerVisual* figure = dragged->GetDragVisual()) {
            // The figure's drop rectangle stays where it was on the board.
            figure->mHitX += int(from.GetBoardX() - to.GetBoardX());
            figure->mHitY += int(from.GetBoardY() - to.GetBoardY());
            figure->mSpot = &to;
            dragged->PlaceAtSpot(*figure, dragged->mDraggingHeartDepthOffset, -1);
        }
    }
    // Cleared only after both passes, so every customer call made during them is ignored.
    mBusy = false;
}
