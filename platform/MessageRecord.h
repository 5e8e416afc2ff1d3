#pragma once
// The application's own window-message records: what the window layer delivers for each
// input or window event, in arrival order. Kinds and fields follow the Windows messages the
// game was written against (key codes are Windows virtual-key codes, characters UTF-16 units).
#include <cstdint>

namespace platform {

enum class MessageKind {
    Paint,           // the window's contents were lost and must be presented again
    Move,            // x, y: the window's new top-left (outer frame)
    Size,            // size: minimized, restored or maximized; x, y: new client size
    Close,           // the window (or the session) asks the program to end
    SysColorChange,
    DisplayChange,
    ActivateApp,     // active: the program gained (true) or lost the input focus
    KeyDown,         // key
    KeyUp,           // key
    SysKeyDown,      // key, pressed with Alt held (or F10 and Alt itself)
    SysKeyUp,        // key
    Char,            // character
    Timer,           // once per timer period
    MouseMove,       // x, y: client coordinates
    LButtonDown,
    LButtonUp,
    LButtonDblClk,
    RButtonDown,
    RButtonUp,
    RButtonDblClk,
    MButtonDown,
    MButtonUp,
    MButtonDblClk,
    MouseWheel,      // wheelDelta: 120 per notch, positive away from the user; x, y as for mouse
};

enum class SizeKind { Restored, Minimized, Maximized };

struct MessageRecord {
    MessageKind kind = MessageKind::Timer;
    uint32_t time = 0;  // TimeGetTime() when the window layer picked the event up
    int key = 0;
    char16_t character = 0;
    int x = 0, y = 0;
    int wheelDelta = 0;
    SizeKind size = SizeKind::Restored;
    bool active = false;
};

inline bool IsMouseMessage(MessageKind kind) {
    return kind >= MessageKind::MouseMove && kind <= MessageKind::MouseWheel;
}

}  // namespace platform
