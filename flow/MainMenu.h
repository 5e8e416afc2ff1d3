#pragma once
// The main menu, made by its script ("main_menu" with its animated entrance, "main_menu_static"
// without); brought in by the screen transition. Its events: "play" (the board's map hook),
// "player-select-link" (the player screen), "options" and "help" (dialogs over the menu),
// "extras", "credits" and "testing" (screens in its place) and "quit" (asks first). The script
// gets "new-wallpaper" and "debug" (the debug keys were on when the menu was made).
#include "anim/InterpreterMenu.h"

class MainMenu : public InterpreterMenu {
public:
    explicit MainMenu(bool animated);

    void OnScriptEvent(const WString& action, const WString& parameter, int object) override;

    bool IsAnimated() const { return mAnimated; }

private:
    bool mAnimated;
};
