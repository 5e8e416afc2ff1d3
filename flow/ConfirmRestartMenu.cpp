/*
 * Derives all four texts from one key (for key k: k_title, k_text, k_confirm, k_cancel), and
 * restarts the level flow before closing.
 */
#include "flow/ConfirmRestartMenu.h"

#include "data/Localization.h"
#include "flow/LevelFlow.h"

ConfirmRestartMenu::ConfirmRestartMenu(const WString& key)
    : ConfirmMenu(gLocalizedTexts.Get(key + u"_title"), gLocalizedTexts.Get(key + u"_text"), key + u"_confirm",
                  key + u"_cancel", nullptr) {
    SetVariableInt(u"shade", 1);
}

void ConfirmRestartMenu::Confirm() {
    LevelFlow::Restart();
    Close();
}
