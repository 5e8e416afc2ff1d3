/*
 * Replaces itself according to script events: "back" swaps to a MainMenu made with false, and
 * "reload" swaps to a fresh TestingMenu. Any other action goes to the interpreter.
 */
#include "flow/TestingMenu.h"

#include "flow/MainMenu.h"
#include "flow/OpenScreen.h"

TestingMenu::TestingMenu() : InterpreterMenu(u"testing") {}

void TestingMenu::OnScriptEvent(const WString& action, const WString& parameter, int object) {
    if (action == u"back") {
        RemoveFromParent();
        OpenScreen(new MainMenu(false));
    } else if (action == u"reload") {
        RemoveFromParent();
        OpenScreen(new TestingMenu());
    } else {
        InterpreterMenu::OnScriptEvent(action, parameter, object);
    }
}
