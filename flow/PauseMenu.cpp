#include "flow/PauseMenu.h"

#include "anim/ConfirmMainMenu.h"
#include "flow/ConfirmLeaveMenu.h"
#include "flow/CreditsMenu.h"
#include "flow/HelpMenu.h"
#include "flow/LevelFlow.h"
#include "flow/MapMenu.h"
#include "flow/OpenScreen.h"
#include "flow/OptionsMenu.h"
#include "flow/QuitQuestion.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ProfileProgress.h"
#include "gamedata/ResortDescription.h"

PauseMenu::PauseMenu(const WString& source, int resortIndex) : DialogMenu(nullptr), mSource(source) {
    SetVariableInt(u"level-index", resortIndex);
    PlayScriptByName(u"pause_menu_animation");
}

int PauseMenu::CurrentResortIndex() {
    const ResortDescription* resort = gCurrentProfile ? FindResortDescription(gCurrentProfile->mCurrentResort) : nullptr;
    return resort ? resort->mIndex : 0;
}

// Over a level both ways throw the day away, and take back its purchases, as the way to the main
// menu does.
WString PauseMenu::LeaveQuestionKey(const WString& way) const {
    if (mSource == u"PlayLevelMenu") return way + u"_level" + (HasPurchasesToRefund() ? u"_refund" : u"");
    return way == u"restart" ? RestartQuestionKey() : MapQuestionKey();
}

void PauseMenu::OnScriptEvent(const WString& action, const WString& parameter, int object) {
    if (action == u"resume") {
        Close();
    } else if (action == u"restart") {
        // Where leaving takes something back it asks first, as the way to the main menu does.
        const WString question = LeaveQuestionKey(action);
        if (question.empty()) LevelFlow::Restart();
        else OpenScreen(new ConfirmLeaveMenu(question, LevelFlow::Restart));
    } else if (action == u"map-screen") {
        const WString question = LeaveQuestionKey(u"map");
        if (question.empty()) SwapToScreen(new MapMenu());
        else OpenScreen(new ConfirmLeaveMenu(question, [] { SwapToScreen(new MapMenu()); }));
    } else if (action == u"help") {
        OpenScreen(new HelpMenu(u"pause"));
    } else if (action == u"options") {
        OpenScreen(new OptionsMenu(u"pause"));
    } else if (action == u"quit") {
        OpenScreen(new ConfirmMainMenu(nullptr, QuitQuestionKey()));
    } else if (action == u"credits") {
        OpenScreen(new CreditsMenu(false));
        Close();
    } else {
        DialogMenu::OnScriptEvent(action, parameter, object);
    }
}
