/*
 * Customer idle state. On entry it shows her hearts and want bubble and places her at her spot.
 * With a body she plays the idle mood; without one the no-input entry runs and her want moves on.
 * A left press on her bubble, when she wants a room or station, queues the dragging state; other
 * left presses and releases go to the spot. Leaving and exit reset the cursor to the pointer.
 */
#include "resort/IdleState.h"

#include "resort/PlayResort.h"
#include "resort/ResortHost.h"

void IdleState::Enter(const CustomerStateRequest& request) {
    Customer& c = mCustomer;
    c.DropDragVisual();
    c.ShowHearts();
    if (c.mVisual.mBody) {
        PlayIdleMood();
    } else {
        NoInputState::Enter(request);
        c.AdvanceWant();
    }
    c.ShowWantBubble();
    c.PlaceAtSpot(c.mVisual, 1, -1);
    c.SyncDepth(c.mVisual);
    // While hovered, the cursor is a finger when she wants an item or service, else an open hand.
    if (c.mIsOver) {
        if (gCurrentPlayResort)
            gCurrentPlayResort->SetCursor(c.WantsItem() || c.WantsService() ? PlayResort::kCursorFinger
                                                                            : PlayResort::kCursorOpenHand);
        c.ShowHover();
    }
}

void IdleState::MouseDown(int x, int y, int button) {
    if (button != 0) return;
    ClickDisaster(x, y);
    Customer& c = mCustomer;
    // Only the bubble starts a drag, and only for room or station wants. The press position goes
    // into the drag request so the drag starts from where she was grabbed.
    if (c.mVisual.mBubble && c.ContainsPoint(x, y) && (c.WantsRoom() || c.WantsStation())) {
        PlayResortSound(u"Button");
        auto request = CustomerStateRequest::Make(CustomerRequestQueue::kDragging);
        request->mMouseX = x;
        request->mMouseY = y;
        c.QueueState(std::move(request));
        return;
    }
    // A press that does not start a drag, including one on her body or on the bubble of another
    // want, goes on to the spot.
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

// Both want getters return an empty string while no bubble shows.
WString IdleState::GetWantKind() const {
    return mCustomer.mVisual.mBubble ? mCustomer.GetWantTarget() : WString();
}

WString IdleState::GetWantPlace() const {
    return mCustomer.mVisual.mBubble ? mCustomer.GetWantPlace() : WString();
}
