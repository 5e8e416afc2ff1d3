#pragma once
// A screen made entirely by its script: no background, the application's whole area, and the
// named script, which starts when the screen is shown.
#include "anim/Menu.h"

class InterpreterMenu : public Menu {
public:
    explicit InterpreterMenu(WStringView scriptName);
};
