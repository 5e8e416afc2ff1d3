/*
 * Plays the "outro" script and, once it finishes, replaces itself with the credits screen.
 */
#include "flow/OutroMenu.h"

#include "flow/CreditsMenu.h"
#include "flow/OpenScreen.h"

OutroMenu::OutroMenu() : InterpreterMenu(u"outro") {}

void OutroMenu::OnScriptFinished() {
    InterpreterMenu::OnScriptFinished();
    OpenScreen(new CreditsMenu(true));
    // This menu is removed only after the credits have been opened.
    RemoveFromParent();
}
