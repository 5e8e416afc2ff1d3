#pragma once
// "Start again?" or "Back to the map?" before the pause menu's Restart or Map where leaving takes
// something back (the shop's purchases): the texts of key + "_title" and key + "_text", the
// buttons' keys key + "_confirm" and key + "_cancel", over the screen being left, as the question
// before the main menu. Confirming takes the way out it was asked for.
#include <functional>

#include "anim/ConfirmMenu.h"

class ConfirmLeaveMenu : public ConfirmMenu {
public:
    ConfirmLeaveMenu(const WString& key, std::function<void()> leave);

    void Confirm() override;

private:
    std::function<void()> mLeave;
};
