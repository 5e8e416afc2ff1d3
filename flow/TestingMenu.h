#pragma once
// A screen for trying the game's scripts ("testing"): "back" returns to the main menu without
// its entrance, "reload" plays the screen afresh.
#include "anim/InterpreterMenu.h"

class TestingMenu : public InterpreterMenu {
public:
    TestingMenu();

    void OnScriptEvent(const WString& action, const WString& parameter, int object) override;
};
