/*
 * Runs a trash visit over several updates. The first Execute opens the bin and stores the ticks
 * PlayOpen returns, later calls count them down by dt, and the last call closes the bin and drops
 * the merchant's items.
 */
#include "resort/heroine/DiscardItems.h"

#include "resort/heroine/Merchant.h"
#include "resort/board/ResortHost.h"

DiscardItems::DiscardItems(Person* person, Widget* target, int x, int y, Bin* trash)
    : Action(person, target, x, y), mTrash(trash) {}

bool DiscardItems::WillAct() const {
    const auto* merchant = dynamic_cast<const Merchant*>(mPerson);
    return !mOpened && merchant && mTrash && !merchant->CarriesNothing();
}

bool DiscardItems::Execute(float dt) {
    auto* merchant = dynamic_cast<Merchant*>(mPerson);
    if (!mOpened) {
        if (!merchant || merchant->CarriesNothing() || !mTrash) return true;
        mOpened = true;
        // A zero or negative tick count skips the wait, and the bin closes on the next call.
        mCountdown = float(mTrash->PlayOpen());
        return false;
    }
    if (mCountdown > 0.0f) {
        mCountdown -= dt;
        return false;
    }
    // mTrash is non-null here, because mOpened could only be set after that check.
    mTrash->PlayClose();
    if (merchant) merchant->DropCarriedItems();
    PlayResortSound(u"item_putdown");
    return true;
}
