/*
 * Shows a carried item as a passive widget with the item's image, at priority 500.
 */
#include "resort/heroine/CarriedItem.h"

#include "widgets/WidgetAppHost.h"

namespace {
Image* ItemImage(const WString& name) {
    WidgetAppHost* app = GetWidgetAppHost();
    // No image without an app host or with an empty name.
    return app && !name.empty() ? app->GetImage(name) : nullptr;
}
}  // namespace

CarriedItem::CarriedItem(const ItemRecord& item) : PassiveWidget(0, 0, ItemImage(item.mImage), false), mItem(item) {
    mPriority = 500;
}
