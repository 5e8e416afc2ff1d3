#pragma once
// What the resort asks of the game application: sounds by name, the system cursor number and
// the software cursor. The application installs itself; without a host nothing plays, the
// cursor stays as it is and the custom cursors are off. Tests install a recording host.
#include "core/Text.h"

class Widget;

class ResortHost {
public:
    virtual ~ResortHost() = default;

    // Plays the catalogue's sound of that name once; a name that is not registered plays nothing.
    virtual void PlaySoundByName(const WString& name) = 0;
    // The system cursor number (0 pointer, 1 hand, 2 grab, 4 the board's fifth cursor).
    virtual void SetCursor(int number) = 0;
    virtual int GetCursor() const = 0;
    // The widget drawn as the cursor; null gives the system cursor back.
    virtual void SetSoftwareCursor(Widget* widget) = 0;
    // The player's "custom cursors" setting.
    virtual bool UsesCustomCursors() const = 0;
};

ResortHost* GetResortHost();
void SetResortHost(ResortHost* host);  // nullptr detaches

// Through the host, when there is one.
void PlayResortSound(const WString& name);
