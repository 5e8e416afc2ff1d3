/*
 * Builds a screen with no background that plays the named script.
 */
#include "anim/InterpreterMenu.h"

InterpreterMenu::InterpreterMenu(WStringView scriptName) : Menu(nullptr, false, false) { PlayScriptByName(scriptName); }
