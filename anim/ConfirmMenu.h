#pragma once
// A dialog that asks the player to confirm: the script "confirm_menu" shows the variables
// "title", "text", "ok-text" and "cancel-text" over the screen the player is on (every question
// alike); its "ok" event confirms and "close" closes.
#include "anim/DialogMenu.h"

class ConfirmMenu : public DialogMenu {
public:
    ConfirmMenu(const WString& title, const WString& text, const WString& okText, const WString& cancelText,
                Menu* owner);

    void OnScriptEvent(const WString& action, const WString& parameter, int object) override;
    // What "ok" does; here it closes the dialog.
    virtual void Confirm();
};
