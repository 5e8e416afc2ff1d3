/*
 * Reaches the application's images, fonts and sounds through the widget app host, giving null or
 * -1 when there is no host. It also makes images for scripts: new ones on the device of the
 * script's owner widget, or else its layer widget, and copies so that a widget can draw into its
 * own image. ScreenRect builds on ScreenOrigin.
 */
#include "anim/ScriptResources.h"

#include <algorithm>

#include "anim/Animator.h"
#include "anim/DynamicWidget.h"
#include "core/IntRange.h"
#include "render/Image.h"
#include "widgets/Widget.h"
#include "widgets/WidgetAppHost.h"
#include "widgets/WidgetManager.h"

namespace {

// The device of the screen the widget's tree draws into; null when it has none.
D3DInterface* DeviceOf(const Widget* widget) {
    const WidgetManager* manager = widget ? widget->mManager : nullptr;
    return manager && manager->mScreenImage ? manager->mScreenImage->mDevice : nullptr;
}

}  // namespace

Image* ScriptResources::FindImage(const WString& name) {
    WidgetAppHost* host = GetWidgetAppHost();
    return host ? host->GetImage(name) : nullptr;
}

Font* ScriptResources::FindFont(const WString& name) {
    WidgetAppHost* host = GetWidgetAppHost();
    return host ? host->GetFont(name) : nullptr;
}

int ScriptResources::FindSound(const WString& name) {
    WidgetAppHost* host = GetWidgetAppHost();
    return host ? host->GetSoundId(name) : -1;
}

Image* ScriptResources::NewImage(const Animator& animator, int width, int height) {
    D3DInterface* device = DeviceOf(animator.GetOwnerWidget());
    // Falls back to the layer widget's device when the owner widget has none. With neither, the
    // image is made with a null device.
    if (!device) device = DeviceOf(animator.GetLayerWidget());
    auto* image = new Image(device, false);
    // Each side is clamped, so -5 becomes 0 and 5000 becomes 4096.
    image->Create(std::clamp(width, 0, kMaxImageSide), std::clamp(height, 0, kMaxImageSide));
    return image;
}

Image* ScriptResources::CopyImage(Image* image) {
    if (!image) return nullptr;
    const uint32_t* bits = image->GetBits();
    auto* copy = new Image(image->mDevice, false);
    // The pixels are taken as they are stored (already premultiplied when the source was).
    copy->mPremultiplyOnStore = false;
    if (bits) copy->SetBits(image->mWidth, image->mHeight, false, bits);
    else copy->Create(image->mWidth, image->mHeight);
    // The source's premultiply setting is restored only after the pixels are stored, so SetBits
    // takes them unchanged.
    copy->mPremultiplyOnStore = image->mPremultiplyOnStore;
    copy->mNumCols = image->mNumCols;
    copy->mNumRows = image->mNumRows;
    copy->mName = image->mName;
    return copy;
}

bool ScriptResources::OwnImage(DynamicWidget& widget) {
    if (!widget.mImage) return false;
    // An image the widget already owns is kept, and no second copy is made.
    if (widget.mOwnsImage) return true;
    widget.SetImage(CopyImage(widget.mImage));
    widget.SetOwnsImage(true);
    return true;
}

void ScriptResources::ScreenOrigin(const WidgetContainer& widget, float& x, float& y) {
    x = 0;
    y = 0;
    widget.ToScreenCoords(x, y);
}

Rect ScriptResources::ScreenRect(const WidgetContainer& widget) {
    float x = 0, y = 0;
    ScreenOrigin(widget, x, y);
    // The origin is truncated, so an x of 12.7 gives 12.
    return Rect{TruncateToInt(x), TruncateToInt(y), widget.mWidth, widget.mHeight};
}
