/*
 * Drives the drag of a heart cloud from its station onto a customer. MouseDown takes a cloud off
 * the station and sets the held-cloud cursor. MouseDrag moves mDragState from kTaken to kDragging
 * once the pointer leaves the spot, and to kOverCustomer while it is over an occupying customer
 * who has hearts. MouseUp then either gives the hearts or hands the cloud back through
 * RespawnCloud. mTarget and mCustomerHover hold the customer under the pointer and its glow, and
 * both are reset on each release.
 */
#include "resort/stations/clouds/HeartCloudSpot.h"

#include "anim/AnimationWidget.h"
#include "core/StrFormat.h"
#include "resort/guests/Customer.h"
#include "resort/stations/clouds/HeartCloud.h"
#include "resort/board/PlayResort.h"
#include "resort/board/ResortHost.h"

HeartCloudSpot::HeartCloudSpot(HeartCloud& owner, const SpotDescription& description)
    : StationSpot(owner, description), mOwner(&owner) {
    // Pressed even without a walk point: nobody walks here.
    mMouseVisible = true;
}

int HeartCloudSpot::HeldCursor(bool overCustomer) const {
    // The cloud is blue or red by the station's cloud kind, and large while over a customer who
    // can take it.
    if (mOwner->IsBlue()) return overCustomer ? PlayResort::kCursorBlueLargeCloud : PlayResort::kCursorBlueCloud;
    return overCustomer ? PlayResort::kCursorRedLargeCloud : PlayResort::kCursorRedCloud;
}

void HeartCloudSpot::MouseEnter() {
    // Entering resets the drag state. The base MouseEnter is not called, so no hover glow or
    // finger logic runs.
    mDragState = kIdle;
    if (gCurrentPlayResort) gCurrentPlayResort->SetCursor(PlayResort::kCursorOpenHand);
}

void HeartCloudSpot::MouseLeave() {
    if (gCurrentPlayResort) gCurrentPlayResort->SetCursor(PlayResort::kCursorPointer);
}

void HeartCloudSpot::PlayAtPointer(const WString& animation, int x, int y) {
    if (animation.empty()) return;
    auto* widget = new AnimationWidget(animation, x, y, true);
    widget->TakeNoMouse();
    AddChild(widget);
}

void HeartCloudSpot::MouseDown(int x, int y, int clickCode) {
    PassiveWidget::MouseDown(x, y, clickCode);
    // Nothing is taken with a click code of zero or less, an empty station or no board; the drag
    // state then stays as it was.
    if (clickCode <= 0 || mOwner->mCloudCount <= 0 || !gCurrentPlayResort) return;
    gCurrentPlayResort->ApplyCursor(HeldCursor(false));
    float screenX = float(x), screenY = float(y);
    // RemoveCloud picks a cloud by screen point, so the press is converted first.
    ToScreenCoords(screenX, screenY);
    mOwner->RemoveCloud(screenX, screenY);
    mDragState = kTaken;
    mTarget = nullptr;
    // The pickup animation plays at the press point inside the spot.
    PlayAtPointer(mOwner->mPickupAnimation, x, y);
    gCurrentPlayResort->NotifyHeartPickup();
    PlayResortSound(u"item_pick_up");
}

StationSpot* HeartCloudSpot::CustomerSpotAt(int x, int y) const {
    if (!gCurrentPlayResort) return nullptr;
    for (Customer* customer : gCurrentPlayResort->GetCustomers()) {
        StationSpot* spot = customer->GetSpot();
        // Only customers who are the occupant of their own spot count.
        if (!spot || spot->mOccupant != customer) continue;
        // The board point is made relative to the customer before ContainsPoint; the first hit in
        // GetCustomers order wins.
        if (customer->ContainsPoint(int(float(x) - customer->mX), int(float(y) - customer->mY))) return spot;
    }
    return nullptr;
}

void HeartCloudSpot::MouseDrag(int x, int y) {
    PassiveWidget::MouseDrag(x, y);
    if (!gCurrentPlayResort) return;
    const int boardX = int(float(x) + GetBoardX()), boardY = int(float(y) + GetBoardY());
    switch (mDragState) {
    case kTaken:
        // While the pointer is still on the spot, the drag has not started.
        if (ContainsPoint(x, y)) return;
        mDragState = kDragging;
        gCurrentPlayResort->ApplyCursor(HeldCursor(false));
        [[fallthrough]];
    case kDragging: {
        StationSpot* spot = CustomerSpotAt(boardX, boardY);
        // Over no customer, the state and cursor stay as they are, and mTarget keeps the last
        // customer.
        if (!spot) return;
        mTarget = spot;
        if (spot->mOccupant->GetHeartCount() == 0) {
            // A customer without hearts cannot take the cloud.
            gCurrentPlayResort->ApplyCursor(PlayResort::kCursorNotApplicable);
            return;
        }
        mDragState = kOverCustomer;
        gCurrentPlayResort->ApplyCursor(HeldCursor(true));
        ShowCustomerHover(spot->GetBoardX(), spot->GetBoardY());
        return;
    }
    case kOverCustomer:
        // The state holds while the same customer, still present, is under the pointer. Otherwise
        // it goes back to dragging with the small cursor and no glow.
        if (mTarget && mTarget->mOccupant && CustomerSpotAt(boardX, boardY) == mTarget) return;
        mTarget = nullptr;
        mDragState = kDragging;
        gCurrentPlayResort->ApplyCursor(HeldCursor(false));
        RemoveCustomerHover();
        return;
    default: return;
    }
}

void HeartCloudSpot::MouseUp(int x, int y, int clickCode) {
    PassiveWidget::MouseUp(x, y, clickCode);
    if (clickCode <= 0 || mDragState == kIdle) return;
    PlayResort* board = gCurrentPlayResort;
    const int cursor = board ? board->GetCursorKind() : 0;
    // A give also needs the cursor kind to lie from kCursorBlueLargeCloud to kCursorBlueMamaCloud,
    // both bounds included.
    const bool held = cursor >= PlayResort::kCursorBlueLargeCloud && cursor <= PlayResort::kCursorBlueMamaCloud;
    if (board && mDragState == kOverCustomer && mTarget && mTarget->mOccupant && held) {
        // PlayHappy is called mGiveCount times with the cloud kind: with the default count of 1, a
        // blue cloud gives one PlayHappy(2).
        for (int i = 0; i < mOwner->mGiveCount; ++i) mTarget->mOccupant->PlayHappy(mOwner->mCloudKind);
        PlayAtPointer(mOwner->mGiveAnimation, x, y);
        board->NotifyHeartGive();
        board->ApplyCursor(PlayResort::kCursorFinger);
    } else {
        // Let go anywhere else (or over a customer without hearts): the cloud goes back.
        mOwner->RespawnCloud();
        if (board) {
            board->NotifyHeartDrop();
            board->ApplyCursor(PlayResort::kCursorPointer);
        }
    }
    PlayResortSound(u"item_putdown");
    // Clean-up runs on both paths, so the next press starts from kIdle with no target or glow.
    RemoveCustomerHover();
    mDragState = kIdle;
    mTarget = nullptr;
}

void HeartCloudSpot::ShowCustomerHover(float x, float y) {
    RemoveCustomerHover();
    Customer* customer = mTarget ? mTarget->mOccupant : nullptr;
    if (!customer) return;
    auto* hover = new AnimationWidget(u"customer_hover", 0, 0, false);
    hover->TakeNoMouse();
    hover->SetVariable(u"x", StrFormat(u"%f", double(x)));
    hover->SetVariable(u"y", StrFormat(u"%f", double(y)));
    // The glow's depth is one below the customer's priority. It is a child of the customer at
    // priority -1 there.
    hover->SetVariableInt(u"depth", customer->mPriority - 1);
    hover->mPriority = -1;
    mCustomerHover = hover;
    // The glow is watched so that OnWidgetRemoved can clear mCustomerHover when it is removed.
    Watch(hover);
    customer->AddChild(hover);
}

void HeartCloudSpot::RemoveCustomerHover() {
    if (!mCustomerHover) return;
    AnimationWidget* hover = mCustomerHover;
    mCustomerHover = nullptr;
    hover->RemoveFromParent();
}

void HeartCloudSpot::OnWidgetRemoved(int widgetId) {
    // The spot's own glow is checked first, then the base clears the spot's other widgets.
    if (mCustomerHover && mCustomerHover->GetId() == widgetId) mCustomerHover = nullptr;
    StationSpot::OnWidgetRemoved(widgetId);
}
