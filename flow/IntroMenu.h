#pragma once
// The story's opening, played once per profile before the first visit to the map: the script
// "intro"; when it ends the screen closes and the board's map hook runs again.
#include "anim/InterpreterMenu.h"

class IntroMenu : public InterpreterMenu {
public:
    IntroMenu();

    void OnScriptFinished() override;
};
