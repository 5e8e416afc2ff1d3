#pragma once
// The pause dialog over a level, the shop, a minigame or the expansion menu (the source word),
// told the current resort's index ("level-index"); its script is "pause_menu_animation".
// "resume" closes it; "restart" and "map-screen" leave every open screen for the next-menu rule
// or the map; "help", "options" and "credits" open those screens; "quit" asks first, and so do
// "restart" and "map-screen" over a level (the day is lost) and in the shop (its purchases are
// taken back).
#include "anim/DialogMenu.h"

class PauseMenu : public DialogMenu {
public:
    PauseMenu(const WString& source, int resortIndex);

    // The index of the current profile's resort in the game's order; 0 without one.
    static int CurrentResortIndex();

    void OnScriptEvent(const WString& action, const WString& parameter, int object) override;

    const WString& GetSource() const { return mSource; }

private:
    // The question before leaving by "restart" or "map-screen"; empty: none.
    WString LeaveQuestionKey(const WString& way) const;

    WString mSource;
};
