/*
 * Maps the pause script's action words onto the game flow: closing the menu, leaving through
 * AskToLeave, or opening help, options or credits.
 */
#include "flow/PauseMenu.h"

#include "flow/CreditsMenu.h"
#include "flow/HelpMenu.h"
#include "flow/OpenScreen.h"
#include "flow/OptionsMenu.h"
#include "flow/WayOut.h"

PauseMenu::PauseMenu(const WString& source, int resortIndex) : DialogMenu(nullptr), mSource(source) {
    SetVariableInt(u"level-index", resortIndex);
    PlayScriptByName(u"pause_menu_animation");
}

void PauseMenu::OnScriptEvent(const WString& action, const WString& parameter, int object) {
    if (action == u"resume") {
        Close();
    } else if (action == u"restart") {
        // Unlike the options menu, which passes itself, the pause menu passes no dialog to
        // AskToLeave.
        AskToLeave(WayOut::kRestart, nullptr);
    } else if (action == u"map-screen") {
        AskToLeave(WayOut::kMap, nullptr);
    } else if (action == u"help") {
        // Help and options open with "pause" as their source, and the pause menu stays open under
        // them.
        OpenScreen(new HelpMenu(u"pause"));
    } else if (action == u"options") {
        OpenScreen(new OptionsMenu(u"pause"));
    } else if (action == u"quit") {
        AskToLeave(WayOut::kMainMenu, nullptr);
    } else if (action == u"credits") {
        OpenScreen(new CreditsMenu(false));
        // Credits replace the pause menu, which closes once they are open.
        Close();
    } else {
        DialogMenu::OnScriptEvent(action, parameter, object);
    }
}
