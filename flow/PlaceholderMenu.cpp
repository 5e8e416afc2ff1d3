/*
 * Stands in for the expansion and shop screens. It sets the script variable "screen" from its kind
 * and, on "done", swaps to the level start.
 */
#include "flow/PlaceholderMenu.h"

#include "flow/LevelFlow.h"
#include "flow/LevelStartMenu.h"

namespace {
// This array is indexed by Kind, so its order must follow the enum: kExpansion, then kShopping.
const char16_t* const kWords[] = {u"placeholder_expansion", u"placeholder_shopping"};
}  // namespace

PlaceholderMenu::PlaceholderMenu(Kind kind) : InterpreterMenu(u"placeholder"), mKind(kind) {
    SetVariable(u"screen", kWords[kind]);
}

void PlaceholderMenu::OnScriptEvent(const WString& action, const WString& parameter, int object) {
    // Every action other than "done" goes to the base menu.
    if (action != u"done") return InterpreterMenu::OnScriptEvent(action, parameter, object);
    LevelFlow::SwapTo(new LevelStartMenu());
}
