/*
 * Holds a dragged customer's figure over a spot it could take, highlighted and with its heart
 * bonus shown. Moving out of the hit rectangle to a point whose drop target is another spot queues
 * dragging again, and releasing the button queues idle. Exit then either seats the customer
 * through Drop or takes the bonus back, and, when cancelled, returns the figure. mReleased and
 * mCancelled choose Exit's path.
 */
#include "resort/guests/states/DraggingAttachedState.h"

#include "anim/AnimationWidget.h"
#include "resort/guests/HeartMeter.h"
#include "resort/guests/states/DraggingState.h"
#include "resort/board/PlayResort.h"
#include "resort/board/ResortHost.h"
#include "resort/stations/Station.h"
#include "resort/stations/StationSpot.h"

void DraggingAttachedState::Enter(const CustomerStateRequest& request) {
    Customer& c = mCustomer;
    PlayResortSound(u"Highlight");
    mDropSpot = request.mDropSpot;
    mReleased = false;
    // Without a drag figure or drop spot the state goes straight to idle; with no drop spot Exit
    // then does nothing.
    if (!c.mDrag || !mDropSpot) {
        c.QueueState(CustomerStateRequest::Make(CustomerRequestQueue::kIdle));
        return;
    }
    CustomerVisual& drag = *c.mDrag;
    drag.mSpot = mDropSpot;
    PlayPose(drag, u"attach", 1, -1, false, true);
    c.AddBody(drag);
    c.RemoveBubbleWidgets(drag);
    mDropSpot->Highlight(&c);
    // The request's rectangle, relative to the spot, bounds the area where the pointer may move
    // without leaving.
    drag.mHitX = request.mDropX;
    drag.mHitY = request.mDropY;
    drag.mHitWidth = request.mDropWidth;
    drag.mHitHeight = request.mDropHeight;
    // Entering makes a kind 2 ChangeHearts call with the spot's blue heart bonus; Exit makes the
    // kind 1 call with the same bonus unless Drop takes over.
    c.ChangeHearts(2, HeartCount::kNormal, mDropSpot->GetBlueHeartBonus());
    c.PlaceAtSpot(drag, c.mDraggingHeartDepthOffset, -1);
    c.SyncDepth(drag);
    // Released in the tick of the move that brought her here: the drop takes effect.
    if (!c.mPressed) MouseUp(request.mMouseX, request.mMouseY, 0);
}

void DraggingAttachedState::MouseDrag(int x, int y) {
    Customer& c = mCustomer;
    if (!c.mDrag || !mDropSpot) return;
    const CustomerVisual& drag = *c.mDrag;
    // E.g. a spot at (100, 50) with hit (-20, -40, 40, 60) keeps the pointer inside for x in [80,
    // 120) and y in [10, 70).
    const float left = mDropSpot->GetBoardX() + float(drag.mHitX), top = mDropSpot->GetBoardY() + float(drag.mHitY);
    const bool inside = float(x) >= left && float(x) < left + float(drag.mHitWidth) && float(y) >= top &&
                        float(y) < top + float(drag.mHitHeight);
    if (inside) return;
    // She stays while the drop rule at the point still gives her this place.
    bool refused = false;
    StationSpot* target = DraggingState::FindDropTarget(c, x, y, refused);
    if (target && target->GetDropSpot() == mDropSpot) return;
    // Not released and not cancelled: Exit only takes the bonus back and unhighlights, leaving the
    // figure to the dragging state.
    mReleased = false;
    auto request = CustomerStateRequest::Make(CustomerRequestQueue::kDragging);
    request->mMouseX = x;
    request->mMouseY = y;
    request->mPointerMoved = true;
    c.QueueState(std::move(request));
}

void DraggingAttachedState::MouseUp(int /*x*/, int /*y*/, int button) {
    if (button != 0) return;
    // A move in this tick took her off the spot: the drag state, beginning with the button up,
    // sends her back.
    const CustomerRequestQueue& pending = mCustomer.mRequests;
    // A dragging request already queued wins; the button-up is left to it.
    if (!pending.IsEmpty() && pending.Front().mStateId == CustomerRequestQueue::kDragging) return;
    PlayResortSound(u"Button");
    mReleased = true;
    mCustomer.QueueState(CustomerStateRequest::Make(CustomerRequestQueue::kIdle));
    if (gCurrentPlayResort) gCurrentPlayResort->ApplyCursor(PlayResort::kCursorFinger);
}

void DraggingAttachedState::Update() {
    Customer& c = mCustomer;
    // A spot disabled under her sends her back to dragging from the body's position.
    if (mDropSpot && mDropSpot->mDisabled && c.mDrag && c.mDrag->mBody) {
        auto request = CustomerStateRequest::Make(CustomerRequestQueue::kDragging);
        request->mMouseX = int(c.mDrag->mBody->mX);
        request->mMouseY = int(c.mDrag->mBody->mY);
        c.QueueState(std::move(request));
    }
    // The cursor left the closed hand without a release: the drag is cancelled once, and Exit
    // returns the figure.
    if (gCurrentPlayResort && gCurrentPlayResort->GetCursorKind() != PlayResort::kCursorClosedHand && !mReleased &&
        !mCancelled) {
        mCancelled = true;
        c.QueueState(CustomerStateRequest::Make(CustomerRequestQueue::kIdle));
    }
}

void DraggingAttachedState::Drop() {
    Customer& c = mCustomer;
    StationSpot& spot = *mDropSpot;
    // The booked room is set before she leaves her old spot and occupies the new one.
    if (c.WantsRoom()) c.mVisual.mBookedSpot = &spot;
    c.LeaveSpot();
    c.OccupySpot(spot);  // the station hears of the arrival here, once
    c.PlaceAtSpot(c.mVisual, 1, -1);
    c.SyncDepth(c.mVisual);
    c.DropDragVisual();
    // A customer who wants the register keeps its want here.
    if (!c.WantsRegister()) c.AdvanceWant();
    c.RefreshHeartTimer();
    if (gCurrentPlayResort) gCurrentPlayResort->CheckEnterStationDone(c);
    if (const HeartMeter* meter = c.mVisual.mHeartMeter)
        c.ChangeHearts(1, HeartCount::kBlue, meter->GetCount().GetBlueCount() - c.mBlueTally);
    c.ChangeHearts(2, HeartCount::kNormal, spot.GetBlueHeartBonus());
    c.mHeartDelay = spot.mStation->GetHeartDelay(c);
    c.RemoveBubbleWidgets(c.mVisual);
    if (gCurrentPlayResort) gCurrentPlayResort->ApplyCursor(PlayResort::kCursorFinger);
    // The hit rectangle switches to the spot description's click rectangle once she sits there.
    c.mVisual.CopyHitRect(spot);
    c.ShowHearts();
}

void DraggingAttachedState::Exit() {
    Customer& c = mCustomer;
    if (!mDropSpot) return;
    // A released drop onto a disabled spot neither seats her nor cancels.
    if (mReleased && !mDropSpot->mDisabled) {
        if (c.CanSitAt(*mDropSpot)) {
            Drop();
            return;
        }
        // Someone took the spot while she hung over it: she goes back, as from a drop on no place.
        PlayResortSound(u"cancel_back_click");
        mCancelled = true;
    }
    // Each exit that does not seat her takes back the bonus shown on entry.
    c.ChangeHearts(1, HeartCount::kBlue, mDropSpot->GetBlueHeartBonus());
    mDropSpot->Unhighlight();
    if (mCancelled) {
        c.DropDragVisual();
        c.ShowHearts();
    }
    // The finger cursor returns only when no dragged figure is left.
    if (!c.mDrag && gCurrentPlayResort) gCurrentPlayResort->ApplyCursor(PlayResort::kCursorFinger);
}
