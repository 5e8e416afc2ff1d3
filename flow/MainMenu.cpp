/*
 * Chooses the animated or static script and passes it two flags. It then maps each script event to
 * a screen. Options, help and quit open over the menu and leave it in place. Play, player select,
 * extras, credits and testing remove it.
 */
#include "flow/MainMenu.h"

#include "anim/ConfirmQuitMenu.h"
#include "flow/CreditsMenu.h"
#include "flow/ExtrasMenu.h"
#include "flow/HelpMenu.h"
#include "flow/OpenScreen.h"
#include "flow/OptionsMenu.h"
#include "flow/PlayerSelectMenu.h"
#include "flow/TestingMenu.h"
#include "gamedata/PlayerProfile.h"
#include "shell/GameApp.h"
#include "widgets/Board.h"

MainMenu::MainMenu(bool animated)
    : InterpreterMenu(animated ? u"main_menu" : u"main_menu_static"), mAnimated(animated) {
    mThroughTransition = true;
    SetVariableInt(u"new-wallpaper", gCurrentProfile && gCurrentProfile->mNewWallpaper ? 1 : 0);
    // The testing screen is the developer's: its link shows only while the debug keys are on.
    SetVariableInt(u"debug", gGameApp && gGameApp->mDebugKeysEnabled ? 1 : 0);
}

void MainMenu::OnScriptEvent(const WString& action, const WString& parameter, int object) {
    if (action == u"play") {
        // Without a board, "play" still closes the menu.
        if (Board* board = gGameApp ? gGameApp->mBoard : nullptr) board->ShowMap();
        RemoveFromParent();
    } else if (action == u"player-select-link") {
        OpenScreen(new PlayerSelectMenu());
        RemoveFromParent();
    } else if (action == u"options") {
        // The source "main-menu" tells the dialog where it was opened from; the menu stays beneath
        // it.
        OpenScreen(new OptionsMenu(u"main-menu"));
    } else if (action == u"help") {
        OpenScreen(new HelpMenu(u"main-menu"));
    } else if (action == u"extras") {
        OpenScreen(new ExtrasMenu());
        RemoveFromParent();
    } else if (action == u"credits") {
        OpenScreen(new CreditsMenu(true));
        RemoveFromParent();
    } else if (action == u"testing") {
        OpenScreen(new TestingMenu());
        RemoveFromParent();
    } else if (action == u"quit") {
        // Only a confirmation opens here, and the menu stays behind it.
        OpenScreen(new ConfirmQuitMenu());
    } else {
        InterpreterMenu::OnScriptEvent(action, parameter, object);
    }
}
