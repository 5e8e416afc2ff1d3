/*
 * Shows message boxes with SDL_ShowMessageBox, mapping each box kind to one or two buttons whose
 * ids index a table of choices. Ask gives no answer when SDL cannot show the box. Show uses Ask's
 * answer and otherwise writes the box to standard error, whose sink picks the default answer.
 */
#include "platform/SdlMessageBoxSink.h"

#include <SDL.h>

namespace platform {

MessageBoxResult SdlMessageBoxSink::Show(const std::string& title, const std::string& text, MessageBoxKind kind) {
    if (const std::optional<MessageBoxResult> answer = Ask(title, text, kind)) return *answer;
    return mFallback.Show(title, text, kind);
}

std::optional<MessageBoxResult> SdlMessageBoxSink::Ask(const std::string& title, const std::string& text,
                                                       MessageBoxKind kind) {
    struct Choice {
        const char* label;
        MessageBoxResult result;
        uint32_t flags;
    };
    // Two slots suffice because no kind has more than two buttons, and the last button listed
    // always carries the escape default.
    Choice choices[2];
    int count = 0;
    switch (kind) {
    case MessageBoxKind::Ok:
        choices[count++] = {"OK", MessageBoxResult::Ok,
                            SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT};
        break;
    case MessageBoxKind::OkCancel:
        choices[count++] = {"OK", MessageBoxResult::Ok, SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT};
        choices[count++] = {"Cancel", MessageBoxResult::Cancel, SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT};
        break;
    case MessageBoxKind::YesNo:
        choices[count++] = {"Yes", MessageBoxResult::Yes, SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT};
        choices[count++] = {"No", MessageBoxResult::No, SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT};
        break;
    case MessageBoxKind::RetryCancel:
        choices[count++] = {"Retry", MessageBoxResult::Retry, SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT};
        choices[count++] = {"Cancel", MessageBoxResult::Cancel, SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT};
        break;
    }
    SDL_MessageBoxButtonData buttons[2];
    // Each button's id is its index in choices, so the pressed id selects the result directly.
    for (int i = 0; i < count; ++i) buttons[i] = {choices[i].flags, i, choices[i].label};
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    data.title = title.c_str();
    data.message = text.c_str();
    data.numbuttons = count;
    data.buttons = buttons;
    int pressed = -1;
    // SDL reports failure when it cannot show the box, for example with no display; the caller
    // then chooses another way.
    if (SDL_ShowMessageBox(&data, &pressed) != 0) return std::nullopt;
    // Closing the box without a button is the escape choice.
    if (pressed < 0 || pressed >= count) pressed = count - 1;
    return choices[pressed].result;
}

}  // namespace platform
