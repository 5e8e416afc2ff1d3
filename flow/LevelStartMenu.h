#pragma once
// Before a level ("level_start"): the level's number and both of its goals; "done" starts it.
#include "anim/InterpreterMenu.h"

class LevelStartMenu : public InterpreterMenu {
public:
    LevelStartMenu();

    void OnScriptEvent(const WString& action, const WString& parameter, int object) override;
};
