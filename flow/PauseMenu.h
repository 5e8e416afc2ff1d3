#pragma once
// The pause dialog over a level, the shop, a minigame or the expansion menu (the source word),
// told the current resort's index ("level-index"); its script is "pause_menu_animation".
// "resume" closes it; "restart", "map-screen" and "quit" take the one way out of the day
// (AskToLeave: for the next-menu rule, the map, the main menu), which asks first where leaving
// loses something, whatever opened this menu; "help", "options" and "credits" open those screens.
#include "anim/DialogMenu.h"

class PauseMenu : public DialogMenu {
public:
    PauseMenu(const WString& source, int resortIndex);

    void OnScriptEvent(const WString& action, const WString& parameter, int object) override;

    const WString& GetSource() const { return mSource; }

private:
    WString mSource;
};
