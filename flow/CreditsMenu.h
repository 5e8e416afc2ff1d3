#pragma once
// The credits ("credits"), told the selected player's play time ("elapsed_time") and the
// game's version ("version"). "back" returns to the main menu when they were opened from it
// (or after the outro), else to a new pause menu.
#include "anim/InterpreterMenu.h"

class CreditsMenu : public InterpreterMenu {
public:
    explicit CreditsMenu(bool fromMainMenu);

    void OnScriptEvent(const WString& action, const WString& parameter, int object) override;

    bool IsFromMainMenu() const { return mFromMainMenu; }

private:
    bool mFromMainMenu;
};
