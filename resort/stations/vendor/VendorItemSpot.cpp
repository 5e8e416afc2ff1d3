/*
 * A counter tray holding at most one item. PutItem stores a copy of the record, shows its picture
 * on the resort, and turns on hover, presses and availability. OnItemTaken, or removal of the
 * picture, turns them off again through Empty. Readiness follows the picture widget, while
 * availability follows its own flag.
 */
#include "resort/stations/vendor/VendorItemSpot.h"

#include "anim/AnimationWidget.h"
#include "gamedata/StationDescription.h"
#include "render/Image.h"
#include "resort/board/PlayResort.h"
#include "resort/stations/vendor/VendorStation.h"
#include "widgets/WidgetAppHost.h"

VendorItemSpot::VendorItemSpot(VendorStation& owner, const SpotDescription& description, int x, int y)
    : StationSpot(owner, description), mOwner(&owner), mItemX(x), mItemY(y) {
    // An empty tray offers nothing: it takes presses only while an item lies there.
    mMouseVisible = false;
}

void VendorItemSpot::PutItem(const ItemRecord& item) {
    if (!gCurrentResort) return;  // no board to show it on
    mItem = item;
    mItem.mPlaced = true;
    mHoverEnabled = true;
    mMouseVisible = true;
    WidgetAppHost* app = GetWidgetAppHost();
    // The picture is centred on the drawing point: a 40 by 20 cel at (300, 200) goes to (280,
    // 190). Without an app or an image, the picture is drawn from the point itself.
    Image* image = app && !item.mImage.empty() ? app->GetImage(item.mImage) : nullptr;
    const int width = image ? image->GetCelWidth() : 0;
    const int height = image ? image->GetCelHeight() : 0;
    mItemWidget = new AnimationWidget(item.mImage, mItemX - width / 2, mItemY - height / 2, true);
    mItemWidget->TakeNoMouse();
    mItemWidget->mPriority = mDescription->mDepth;
    // Watched, so OnWidgetRemoved empties the tray if the picture goes away.
    Watch(mItemWidget);
    gCurrentResort->AddChild(mItemWidget);
    mAvailable = true;
}

void VendorItemSpot::OnItemTaken() {
    if (mItemWidget) {
        if (gCurrentPlayResort) gCurrentPlayResort->NotifyItemPickedUp();
        AnimationWidget* widget = mItemWidget;
        // The field is cleared before removal, so the removal callback finds no match and Empty
        // runs only once, below.
        mItemWidget = nullptr;
        widget->RemoveFromParent();
    }
    Empty();
}

void VendorItemSpot::Empty() {
    mHoverEnabled = false;
    mAvailable = false;
    mMouseVisible = false;
}

void VendorItemSpot::OnWidgetRemoved(int widgetId) {
    if (mItemWidget && mItemWidget->GetId() == widgetId) {
        mItemWidget = nullptr;
        Empty();
    }
    StationSpot::OnWidgetRemoved(widgetId);
}
