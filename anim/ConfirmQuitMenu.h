#pragma once
// "Quit the game?" with the texts of "quit_title" and "quit_text" and the button keys
// "quit_confirm" and "quit_cancel"; confirming ends the application.
#include "anim/ConfirmMenu.h"

class ConfirmQuitMenu : public ConfirmMenu {
public:
    ConfirmQuitMenu();

    void Confirm() override;
};
