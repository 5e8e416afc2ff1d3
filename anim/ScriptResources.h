#pragma once
// What the widget-building script commands take from the application and the device: images,
// fonts and sounds by name (through the widgets' application host, which is the asset
// catalogue and the font registry in the game), new images to draw into, a widget's own copy
// of its image, and screen positions.
#include "core/Text.h"
#include "render/Rect.h"

class Animator;
class DynamicWidget;
class Font;
class Image;
class WidgetContainer;

class ScriptResources {
public:
    // Images a script makes are at most this many pixels on a side, so that no script can ask
    // for an image larger than memory.
    static constexpr int kMaxImageSide = 4096;

    // Null (-1 for a sound) when the name is unknown or there is no host.
    static Image* FindImage(const WString& name);
    static Font* FindFont(const WString& name);
    static int FindSound(const WString& name);

    // A new, clear image of the size (each side held to 0..kMaxImageSide), owned by the caller,
    // on the device the screen of the script's widget is drawn with. Without a device it keeps
    // its size and draws nothing.
    static Image* NewImage(const Animator& animator, int width, int height);
    // A copy of the image's pixels and cel grid on the same device; null for null.
    static Image* CopyImage(Image* image);
    // Makes the widget own its image (a copy of a catalogue image), so that drawing into it
    // changes no other widget's picture. False when the widget has no image.
    static bool OwnImage(DynamicWidget& widget);

    // The screen position of the widget's origin.
    static void ScreenOrigin(const WidgetContainer& widget, float& x, float& y);
    // The widget's own rectangle in screen coordinates (origin and size, truncated to ints).
    static Rect ScreenRect(const WidgetContainer& widget);
};
