#include "flow/OutroMenu.h"

#include "flow/LevelFlow.h"
#include "flow/CreditsMenu.h"

OutroMenu::OutroMenu() : InterpreterMenu(u"outro") {}

void OutroMenu::OnScriptFinished() {
    InterpreterMenu::OnScriptFinished();
    LevelFlow::Open(new CreditsMenu(true));
    RemoveFromParent();
}
