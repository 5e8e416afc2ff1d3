#pragma once
// "Start again?" before the pause menu's Restart where restarting takes something back (the
// shop's purchases): the texts of key + "_title" and key + "_text", the buttons' keys
// key + "_confirm" and key + "_cancel", over the screen being left ("shade"), as the question
// before the main menu. Confirming restarts (LevelFlow::Restart).
#include "anim/ConfirmMenu.h"

class ConfirmRestartMenu : public ConfirmMenu {
public:
    explicit ConfirmRestartMenu(const WString& key);

    void Confirm() override;
};
