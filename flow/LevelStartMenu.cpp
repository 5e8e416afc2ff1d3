/*
 * Fills the "level_start" script's variables from the current profile, then on "done" swaps itself
 * for the level screen. Any other event goes to the base menu.
 */
#include "flow/LevelStartMenu.h"

#include "flow/OpenScreen.h"
#include "flow/PlayLevelMenu.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ResortDescription.h"

LevelStartMenu::LevelStartMenu() : InterpreterMenu(u"level_start") {
    // Without a profile, or with a level index outside the resort's list, the goals fall back to 0
    // and the script still gets values. The script counts levels from 1, so level index 2 shows as
    // 3.
    const int level = gCurrentProfile ? gCurrentProfile->mCurrentLevel : 0;
    const ResortDescription* resort = gCurrentProfile ? FindResortDescription(gCurrentProfile->mCurrentResort) : nullptr;
    const LevelDescription* description =
        resort && level >= 0 && size_t(level) < resort->mLevels.size() ? &resort->mLevels[level] : nullptr;
    SetVariableInt(u"level", level + 1);
    SetVariableInt(u"goal", description ? description->mGoal : 0);
    SetVariableInt(u"expert-goal", description ? description->mExpertGoal : 0);
    SetVariableInt(u"resort", resort ? resort->mIndex : 0);
}

void LevelStartMenu::OnScriptEvent(const WString& action, const WString& parameter, int object) {
    if (action == u"done") {
        RemoveFromParent();
        OpenScreen(new PlayLevelMenu());
    } else {
        InterpreterMenu::OnScriptEvent(action, parameter, object);
    }
}
