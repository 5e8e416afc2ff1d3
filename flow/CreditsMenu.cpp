/*
 * Fills the credits script's variables once, at construction. It handles only the "back" action
 * itself and passes every other script event to InterpreterMenu. After "back" it detaches itself
 * from its parent.
 */
#include "flow/CreditsMenu.h"

#include "core/StrFormat.h"
#include "core/StringUtil.h"
#include "data/Localization.h"
#include "flow/LevelFlow.h"
#include "flow/OpenScreen.h"
#include "flow/PauseMenu.h"
#include "gamedata/ProfileManager.h"
#include "gamedata/ProfileProgress.h"
#include "shell/GameApp.h"
#include "widgets/Board.h"

CreditsMenu::CreditsMenu(bool fromMainMenu) : InterpreterMenu(u"credits"), mFromMainMenu(fromMainMenu) {
    mThroughTransition = true;
    const ProfileProgress* profile = GetSelectedProfileProgress();
    // With no selected profile the time reads zero hours and zero minutes. The localized "time"
    // pattern is given the hours first, then the minutes.
    const int hours = profile ? profile->mPlayTime.mHours : 0;
    const int minutes = profile ? profile->mPlayTime.mMinutes : 0;
    SetVariable(u"elapsed_time", StrFormat(gLocalizedTexts.Get(u"time"), hours, minutes));
    // Without an app the version is left empty.
    SetVariable(u"version", gGameApp ? StringToWString(gGameApp->mProductVersion) : WString());
}

void CreditsMenu::OnScriptEvent(const WString& action, const WString& parameter, int object) {
    if (action != u"back") {
        InterpreterMenu::OnScriptEvent(action, parameter, object);
        return;
    }
    if (mFromMainMenu) {
        if (Board* board = gGameApp ? gGameApp->mBoard : nullptr) board->ShowMainMenu();
    } else {
        OpenScreen(new PauseMenu(u"CreditsMenu", LevelFlow::CurrentResortIndex()));
    }
    RemoveFromParent();
}
