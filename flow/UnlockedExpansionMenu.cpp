/*
 * A store notice whose script reads variables built from the expansion's name. With the name
 * "Pool" and upgrade true, "image" is "PoolSilver" and "station" is "PoolNameUpgrade"; without
 * upgrade they take the Bronze and NonUpgrade forms.
 */
#include "flow/UnlockedExpansionMenu.h"

#include "data/Assets.h"
#include "flow/LevelFlow.h"

UnlockedExpansionMenu::UnlockedExpansionMenu(const WString& expansionName, bool upgrade)
    : DialogMenu(nullptr, Assets::GetImageId(u"hud_store_expansion")) {
    SetVariable(u"image", expansionName + (upgrade ? u"Silver" : u"Bronze"));
    SetVariable(u"station", expansionName + u"Name" + (upgrade ? u"Upgrade" : u"NonUpgrade"));
    SetVariableInt(u"upgrade", upgrade ? 1 : 0);
    // The heading says where the expansion was built.
    SetVariableInt(u"resort", LevelFlow::CurrentResortIndex());
    PlayScriptByName(u"unlocked_expansion_menu");
}
