#pragma once
// The notice of an expansion won or tried ("unlocked_expansion_menu") on the store's
// expansion panel: its picture (silver when the minigame was won, else bronze), what it
// brings and whether that is the upgraded kind; "resort" (the current resort's index) names
// the place in the heading. "close" closes it.
#include "anim/DialogMenu.h"

class UnlockedExpansionMenu : public DialogMenu {
public:
    UnlockedExpansionMenu(const WString& expansionName, bool upgrade);
};
