#include "flow/OutroMenu.h"

#include "flow/LevelFlow.h"
#include "flow/PlaceholderMenu.h"

OutroMenu::OutroMenu() : InterpreterMenu(u"outro") {}

void OutroMenu::OnScriptFinished() {
    InterpreterMenu::OnScriptFinished();
    LevelFlow::Open(new PlaceholderMenu(PlaceholderMenu::kCredits));
    RemoveFromParent();
}
