#include "flow/PlaceholderMenu.h"

#include "flow/LevelFlow.h"
#include "flow/LevelStartMenu.h"
#include "shell/GameApp.h"
#include "widgets/Board.h"

namespace {
const char16_t* const kWords[] = {u"placeholder_expansion", u"placeholder_shopping", u"placeholder_pause",
                                  u"placeholder_credits"};
}  // namespace

PlaceholderMenu::PlaceholderMenu(Kind kind) : InterpreterMenu(u"placeholder"), mKind(kind) {
    SetVariable(u"screen", kWords[kind]);
}

void PlaceholderMenu::OnScriptEvent(const WString& action, const WString& parameter, int object) {
    if (action != u"done") return InterpreterMenu::OnScriptEvent(action, parameter, object);
    switch (mKind) {
        case kExpansion:
        case kShopping:
            LevelFlow::SwapTo(new LevelStartMenu());
            break;
        case kPause:
            RemoveFromParent();
            break;
        case kCredits:
            if (Board* board = gGameApp ? gGameApp->mBoard : nullptr) board->ShowMainMenu();
            RemoveFromParent();
            break;
    }
}
