/*
 * A two-phase action: it waits until the spot can prepare, then counts down the time StartPrepare
 * returned and has the spot place the item.
 */
#include "resort/heroine/PrepareVendorItem.h"

PrepareVendorItem::PrepareVendorItem(Person* person, Widget* target, int x, int y, PrepSpot* prepSpot)
    : Action(person, target, x, y), mPrepSpot(prepSpot) {}

bool PrepareVendorItem::Execute(float dt) {
    if (!mPrepSpot) return true;
    if (!mStarted) {
        // He waits at the spot until it can take an item.
        if (mPrepSpot->CanPrepare()) {
            mStarted = true;
            mTimer = mPrepSpot->StartPrepare();
        }
        return false;
    }
    mTimer -= dt;
    // A time of zero or less from StartPrepare finishes on the next call.
    if (mTimer > 0.0f) return false;
    mPrepSpot->FinishPrepare();
    return true;
}
