#include "anim/ConfirmMainMenu.h"

#include "anim/MenuAppHost.h"
#include "data/Localization.h"
#include "widgets/Board.h"

ConfirmMainMenu::ConfirmMainMenu(Menu* owner, const WString& key)
    : ConfirmMenu(gLocalizedTexts.Get(key + u"_title"), gLocalizedTexts.Get(key + u"_text"), key + u"_confirm",
                  key + u"_cancel", owner) {}

// Every open menu is on the pending list before the board opens the main menu, so the main
// menu is the one that stays.
void ConfirmMainMenu::Confirm() {
    if (MenuAppHost* host = GetMenuAppHost()) {
        host->StopAllSoundLoops();
        host->ClearPendingList();
        if (Board* board = host->GetCurrentBoard()) board->ShowMainMenu();
        host->CloseAllDialogs();
    }
    Close();
}
