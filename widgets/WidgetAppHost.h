#pragma once
// What the widgets need of the application: the safe-delete list, the cursor number, playing a
// sound by id and finding one by name, the suspend counter, the logical screen size, the asset
// catalogue's fonts and images, and the clipboard. The application installs itself; without a
// host removed widgets are not deleted, sounds, cursors and copies go nowhere, updates are never
// suspended and no font, image, sound or clipboard text is found.
#include <string>

#include "core/Text.h"

class Font;
class Image;
class Widget;

class WidgetAppHost {
public:
    virtual ~WidgetAppHost() = default;

    // Takes a widget that left the tree; the application deletes it after the update pass.
    virtual void SafeDeleteWidget(Widget* widget) = 0;
    // Cursor numbers: 0 the pointer, 1 the hand, 2 grab or drag, 3 text, 4 the board's fifth
    // cursor, 11 the one a widget leaving with the hand cursor does not reset.
    virtual void SetCursor(int number) = 0;
    virtual int GetCursor() const = 0;
    // Plays a sound effect once, with the default volume and pan.
    virtual void PlaySoundDefault(int soundId) = 0;
    // The asset catalogue's id of the sound registered under the name; -1 when there is none
    // (id 0 is a real sound).
    virtual int GetSoundId(const WString& name) = 0;
    // Raised while the window is out of focus; widget updates stop while it is above 0.
    virtual int GetSuspendCount() const = 0;
    // The logical screen size.
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    // A font or image registered under the name; null when there is none.
    virtual Font* GetFont(const WString& name) = 0;
    virtual Image* GetImage(const WString& name) = 0;
    // A new system font of that face and size, owned by the caller; null when there is none.
    virtual Font* CreateSystemFont(const WString& face, int pointSize) = 0;
    // The clipboard through the window layer. The text is narrow (Latin-1): the game's
    // clipboard carries 8-bit text.
    virtual void CopyToClipboard(const std::string& text) = 0;
    virtual std::string GetClipboardText() = 0;
};

WidgetAppHost* GetWidgetAppHost();
void SetWidgetAppHost(WidgetAppHost* host);  // nullptr detaches
