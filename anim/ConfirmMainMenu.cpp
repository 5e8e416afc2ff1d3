/*
 * Derives the question's texts and button keys from one key. Confirming hands the screen change to
 * SwapScreens, then closes this dialog.
 */
#include "anim/ConfirmMainMenu.h"

#include "anim/MenuAppHost.h"
#include "anim/SwapScreens.h"
#include "data/Localization.h"
#include "widgets/Board.h"

ConfirmMainMenu::ConfirmMainMenu(Menu* owner, const WString& key)
    : ConfirmMenu(gLocalizedTexts.Get(key + u"_title"), gLocalizedTexts.Get(key + u"_text"), key + u"_confirm",
                  key + u"_cancel", owner) {}

void ConfirmMainMenu::Confirm() {
    GoToMainMenu();
    Close();
}

void ConfirmMainMenu::GoToMainMenu() {
    MenuAppHost* host = GetMenuAppHost();
    // Without a menu host nothing happens, but Confirm still closes the dialog.
    if (!host) return;
    host->StopAllSoundLoops();
    SwapScreens([host] {
        // The board is looked up when the swap runs; with no current board, no main menu is shown.
        if (Board* board = host->GetCurrentBoard()) board->ShowMainMenu();
    });
}
