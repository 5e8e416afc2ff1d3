/*
 * Runs a customer waiting at her spot with the want bubble. Enter drops any drag figure and puts
 * her back at her spot, and a left press on a customer who asks to be carried queues the dragging
 * state with the press point. Other presses go to her spot.
 */
#include "resort/guests/states/IdleState.h"

#include "resort/board/PlayResort.h"
#include "resort/board/ResortHost.h"
#include "resort/stations/StationSpot.h"

void IdleState::Enter(const CustomerStateRequest& request) {
    Customer& c = mCustomer;
    c.DropDragVisual();
    c.ShowHearts();
    // With a figure already there only the calm pose plays. Without one this is her first wait:
    // the base Enter builds the meter and figure, and the want moves on.
    if (c.mVisual.mBody) {
        PlayIdleMood();
    } else {
        NoInputState::Enter(request);
        c.AdvanceWant();
    }
    c.ShowWantBubble();
    c.PlaceAtSpot(c.mVisual, 1, -1);
    c.SyncDepth(c.mVisual);
    if (c.mIsOver) {
        if (gCurrentPlayResort)
            gCurrentPlayResort->SetCursor(c.WantsItem() || c.WantsService() ? PlayResort::kCursorFinger
                                                                            : PlayResort::kCursorOpenHand);
        c.ShowHover();
    }
    // A guest out of hearts taken to the place of her last want leaves from there, as one who
    // ran out of hearts there does; else she would wait there for ever and the level never end.
    if (c.mOutOfHearts && c.GetSpot() && c.GetSpot()->IsPlace(c.GetWantPlace()))
        c.QueueState(CustomerStateRequest::Make(CustomerRequestQueue::kCompleted));
}

void IdleState::MouseDown(int x, int y, int button) {
    if (button != 0) return;
    // A disaster under the press is clicked before anything else, whether or not she is picked up.
    ClickDisaster(x, y);
    Customer& c = mCustomer;
    if (c.AsksToBeCarried() && c.ContainsPoint(x, y)) {
        PlayResortSound(u"Button");
        auto request = CustomerStateRequest::Make(CustomerRequestQueue::kDragging);
        // The press point lets the drag figure appear at once, without waiting for a move.
        request->mMouseX = x;
        request->mMouseY = y;
        request->mOrigin = CustomerStateRequest::Origin::kPress;
        c.QueueState(std::move(request));
        return;
    }
    PassPressToSpot(x, y, button);
}

void IdleState::MouseUp(int x, int y, int button) {
    if (button == 0) PassReleaseToSpot(x, y, button);
}

void IdleState::MouseLeave() {
    if (mCursorSet && gCurrentPlayResort) gCurrentPlayResort->SetCursor(PlayResort::kCursorFinger);
    mCustomer.RemoveHover();
    if (gCurrentPlayResort) gCurrentPlayResort->SetCursor(PlayResort::kCursorPointer);
}

void IdleState::Exit() {
    NoInputState::Exit();
    if (gCurrentPlayResort) gCurrentPlayResort->SetCursor(PlayResort::kCursorPointer);
}

// Both answers are empty while no bubble shows.
WString IdleState::GetWantKind() const {
    return mCustomer.mVisual.mBubble ? mCustomer.GetWantTarget() : WString();
}

WString IdleState::GetWantPlace() const {
    return mCustomer.mVisual.mBubble ? mCustomer.GetWantPlace() : WString();
}
