/*
 * Turns key and mouse button events into Windows-style message records. TranslateKey emits the key
 * record and, for some presses, a following Char record; ButtonMessage picks the button record
 * kind.
 */
#include "platform/InputTranslation.h"

#include "platform/VirtualKeys.h"

namespace platform {
namespace {

char16_t TypedCharacter(int key, bool alt, bool ctrl) {
    switch (key) {
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    case VK_RETURN: return 13;
    case VK_ESCAPE: return 27;
    default: break;
    }
    // Ctrl+A gives 1 and Ctrl+Z gives 26; letters are matched by their uppercase virtual-key
    // codes.
    if (ctrl && !alt && key >= 'A' && key <= 'Z') return char16_t(key - 'A' + 1);
    return 0;
}

}  // namespace

void TranslateKey(int virtualKey, bool down, bool alt, bool ctrl, uint32_t time, std::vector<MessageRecord>& out) {
    // Alt itself (VK_MENU) is a system key unless Ctrl is held; F10 always is one.
    bool system = (alt && !ctrl) || virtualKey == VK_F10 || (virtualKey == VK_MENU && !ctrl);
    MessageRecord record;
    record.time = time;
    record.key = virtualKey;
    record.kind = down ? (system ? MessageKind::SysKeyDown : MessageKind::KeyDown)
                       : (system ? MessageKind::SysKeyUp : MessageKind::KeyUp);
    out.push_back(record);
    // No Char for a release, nor for any key while Alt is held without Ctrl.
    if (!down || (alt && !ctrl)) return;
    if (char16_t c = TypedCharacter(virtualKey, alt, ctrl)) {
        MessageRecord typed;
        typed.kind = MessageKind::Char;
        typed.time = time;
        typed.character = c;
        out.push_back(typed);
    }
}

bool ButtonMessage(int button, bool down, int clicks, MessageKind& kind) {
    // Clicks 2 and 4 give a double click and 3 a plain press, so a triple click reads as a double
    // click, then a single one.
    bool dbl = down && clicks >= 2 && clicks % 2 == 0;
    switch (button) {
    case 1: kind = !down ? MessageKind::LButtonUp : dbl ? MessageKind::LButtonDblClk : MessageKind::LButtonDown; return true;
    case 2: kind = !down ? MessageKind::MButtonUp : dbl ? MessageKind::MButtonDblClk : MessageKind::MButtonDown; return true;
    case 3: kind = !down ? MessageKind::RButtonUp : dbl ? MessageKind::RButtonDblClk : MessageKind::RButtonDown; return true;
    default: return false;
    }
}


}  // namespace platform
