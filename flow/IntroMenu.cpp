/*
 * Plays the "intro" script and, once it finishes, removes itself and asks the board to show the
 * map.
 */
#include "flow/IntroMenu.h"

#include "shell/GameApp.h"
#include "widgets/Board.h"

IntroMenu::IntroMenu() : InterpreterMenu(u"intro") {}

void IntroMenu::OnScriptFinished() {
    InterpreterMenu::OnScriptFinished();
    RemoveFromParent();
    if (Board* board = gGameApp ? gGameApp->mBoard : nullptr) board->ShowMap();
}
