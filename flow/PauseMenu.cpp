#include "flow/PauseMenu.h"

#include "anim/ConfirmMainMenu.h"
#include "flow/CreditsMenu.h"
#include "flow/HelpMenu.h"
#include "flow/OpenScreen.h"
#include "flow/OptionsMenu.h"
#include "gamedata/LevelMenus.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ProfileProgress.h"
#include "gamedata/ResortDescription.h"
#include "shell/GameApp.h"
#include "widgets/Board.h"

namespace {


// Every screen open now closes once the new one is up.
template <class OpenNext>
void Swap(OpenNext openNext) {
    if (!gGameApp) return;
    gGameApp->ClearPendingList();
    openNext(gGameApp->mBoard);
    gGameApp->CloseAllDialogs();
}

}  // namespace

PauseMenu::PauseMenu(const WString& source, int resortIndex) : DialogMenu(nullptr), mSource(source) {
    SetVariableInt(u"level-index", resortIndex);
    PlayScriptByName(u"pause_menu_animation");
}

int PauseMenu::CurrentResortIndex() {
    const ResortDescription* resort = gCurrentProfile ? FindResortDescription(gCurrentProfile->mCurrentResort) : nullptr;
    return resort ? resort->mIndex : 0;
}

void PauseMenu::OnScriptEvent(const WString& action, const WString& parameter, int object) {
    if (action == u"resume") {
        Close();
    } else if (action == u"restart") {
        // The board that carries the level screens chooses the screen after a level.
        Swap([](Board* board) {
            if (auto* menus = dynamic_cast<LevelMenus*>(board); menus && gCurrentProfile)
                PlayerProfile::ShowMenuAfterLevel(*menus);
        });
    } else if (action == u"map-screen") {
        Swap([](Board* board) {
            if (board) board->ShowMap();
        });
    } else if (action == u"help") {
        OpenScreen(new HelpMenu(u"pause"));
    } else if (action == u"options") {
        OpenScreen(new OptionsMenu(u"pause"));
    } else if (action == u"quit") {
        OpenScreen(new ConfirmMainMenu(nullptr, u"quit_to_mainmenu"));
    } else if (action == u"credits") {
        OpenScreen(new CreditsMenu(false));
        Close();
    } else {
        DialogMenu::OnScriptEvent(action, parameter, object);
    }
}
