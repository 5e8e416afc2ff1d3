#pragma once
// "Back to the main menu?": the texts of key + "_title" and key + "_text", the buttons' keys
// key + "_confirm" and key + "_cancel", over the screen being left. Confirming ends
// every sound loop, closes every menu and has the board show the main menu.
#include "anim/ConfirmMenu.h"

class ConfirmMainMenu : public ConfirmMenu {
public:
    ConfirmMainMenu(Menu* owner, const WString& key);

    void Confirm() override;
    // What confirming does: every sound loop ends, every menu closes, the board shows the main
    // menu.
    static void GoToMainMenu();
};
