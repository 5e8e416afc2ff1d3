/*
 * Shows a board animation under a customer dragged over the spot and turns a seated customer into
 * a surfer. The board widget is created in Highlight and dropped by Unhighlight or Occupy. It is
 * also forgotten through Watch and OnWidgetRemoved when it ends by itself. Highlight makes no
 * second board while one exists, so each spot holds at most one.
 */
#include "resort/stations/items/SurfboardSpot.h"

#include "anim/AnimationWidget.h"
#include "core/StrFormat.h"
#include "gamedata/StationDescription.h"
#include "resort/guests/Customer.h"
#include "resort/stations/Station.h"

SurfboardSpot::SurfboardSpot(Station& station, const SpotDescription& description, int level,
                             const WString& boardAnimation, const WString& surfAnimation)
    : StationSpot(station, description), mBoardAnimation(boardAnimation), mSurfAnimation(surfAnimation), mLevel(level) {}

void SurfboardSpot::RemoveBoard() {
    if (!mBoardWidget) return;
    AnimationWidget* board = mBoardWidget;
    // The pointer is cleared before removal, so nothing reaches the widget through mBoardWidget
    // while it goes.
    mBoardWidget = nullptr;
    board->RemoveFromParent();
}

void SurfboardSpot::Highlight(Customer* customer) {
    StationSpot::Highlight(customer);
    WidgetContainer* board = customer ? customer->mParent : nullptr;
    // No board when the customer has no parent container, or when one is already shown.
    if (!board || mBoardWidget) return;
    mBoardWidget = new AnimationWidget(mBoardAnimation, int(GetBoardX()), int(GetBoardY()), true);
    mBoardWidget->TakeNoMouse();
    // mLevel is zero-based here: level 0 shows "summers_surfboard_lvl1".
    mBoardWidget->SetVariable(u"image", StrFormat(u"summers_surfboard_lvl%i", mLevel + 1));
    // The priority sits one below the spot's depth, and the board is lowered to the bottom of the
    // container, keeping it beneath the customer.
    mBoardWidget->mPriority = mDescription->mDepth - 1;
    // A board that ends by itself is forgotten.
    Watch(mBoardWidget);
    board->AddChild(mBoardWidget);
    board->LowerToBottom(mBoardWidget);
}

void SurfboardSpot::Unhighlight() {
    RemoveBoard();
    SetPositionIndex(0);
    StationSpot::Unhighlight();
}

void SurfboardSpot::Occupy(Customer* customer, bool notify) {
    RemoveBoard();
    // The occupant is set directly, without the base Occupy; a null customer just empties the spot
    // once the board is gone.
    mOccupant = customer;
    if (!customer) return;
    auto request = CustomerStateRequest::Make(CustomerRequestQueue::kSurfing);
    request->mText = mSurfAnimation;
    request->mParameter = mLevel + 1;
    customer->QueueState(std::move(request));
    // With notify false the customer is seated without telling the station.
    if (notify) mStation->CustomerArrived(*customer, *this);
}

void SurfboardSpot::OnWidgetRemoved(int widgetId) {
    if (mBoardWidget && mBoardWidget->GetId() == widgetId) mBoardWidget = nullptr;
    StationSpot::OnWidgetRemoved(widgetId);
}
