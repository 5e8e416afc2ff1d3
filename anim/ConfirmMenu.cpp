/*
 * Sets the four texts as variables before playing "confirm_menu", so they are in place when the
 * script plays. Events other than "ok" fall through to DialogMenu.
 */
#include "anim/ConfirmMenu.h"

ConfirmMenu::ConfirmMenu(const WString& title, const WString& text, const WString& okText, const WString& cancelText,
                         Menu* owner)
    : DialogMenu(owner) {
    SetVariable(u"title", title);
    SetVariable(u"text", text);
    SetVariable(u"ok-text", okText);
    SetVariable(u"cancel-text", cancelText);
    PlayScriptByName(u"confirm_menu");
}

void ConfirmMenu::OnScriptEvent(const WString& action, const WString& parameter, int object) {
    if (action == u"ok") Confirm();
    else DialogMenu::OnScriptEvent(action, parameter, object);
}

void ConfirmMenu::Confirm() { Close(); }
