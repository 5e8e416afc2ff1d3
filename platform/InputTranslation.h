#pragma once
// How raw input becomes message records, the way a Windows message loop delivers it. Pure
// functions, shared by the window backends.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/MessageRecord.h"
#include "platform/Utf.h"

namespace platform {

// Appends the records of one key press or release. A key is a system key (SysKeyDown/Up) when
// Alt is held without Ctrl, and F10 and Alt itself always are. A press is followed by the
// character the message loop would add for keys that produce no text input: Backspace 8,
// Tab 9, Enter 13, Escape 27 and Ctrl+letter 1..26 (cut, copy and paste of the edit widget);
// none while Alt is held without Ctrl, and no control letter with Ctrl+Alt.
void TranslateKey(int virtualKey, bool down, bool alt, bool ctrl, uint32_t time, std::vector<MessageRecord>& out);

// The record kind of a mouse button event. button: 1 left, 2 middle, 3 right; clicks: the
// click count of a press, where every even count is a double click. False for other buttons.
bool ButtonMessage(int button, bool down, int clicks, MessageKind& kind);

}  // namespace platform
