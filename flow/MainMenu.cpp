#include "flow/MainMenu.h"

#include "anim/ConfirmQuitMenu.h"
#include "flow/PlayerSelectMenu.h"
#include "gamedata/PlayerProfile.h"
#include "shell/GameApp.h"
#include "widgets/Board.h"

namespace {
void Open(Menu* menu) {
    if (!menu->AddToWidgetManager()) delete menu;
}
}  // namespace

MainMenu::MainMenu(bool animated)
    : InterpreterMenu(animated ? u"main_menu" : u"main_menu_static"), mAnimated(animated) {
    mThroughTransition = true;
    SetVariableInt(u"new-wallpaper", gCurrentProfile && gCurrentProfile->mNewWallpaper ? 1 : 0);
}

void MainMenu::OnScriptEvent(const WString& action, const WString& parameter, int object) {
    if (action == u"play") {
        if (Board* board = gGameApp ? gGameApp->mBoard : nullptr) board->ShowMap();
        RemoveFromParent();
    } else if (action == u"player-select-link") {
        Open(new PlayerSelectMenu());
        RemoveFromParent();
    } else if (action == u"quit") {
        Open(new ConfirmQuitMenu());
    } else {
        InterpreterMenu::OnScriptEvent(action, parameter, object);
    }
}
