#pragma once
// After the last level ("outro"): when its script ends, the credits (as from the main menu).
#include "anim/InterpreterMenu.h"

class OutroMenu : public InterpreterMenu {
public:
    OutroMenu();

    void OnScriptFinished() override;
};
