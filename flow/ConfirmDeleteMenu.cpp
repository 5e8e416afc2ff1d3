/*
 * Builds the delete question from localized texts with the profile's name formatted in. Confirming
 * deletes the player screen's selection, then closes as ConfirmMenu does.
 */
#include "flow/ConfirmDeleteMenu.h"

#include "core/StrFormat.h"
#include "data/Localization.h"
#include "flow/PlayerSelectMenu.h"
#include "shell/GameApp.h"

ConfirmDeleteMenu::ConfirmDeleteMenu(const WString& name, PlayerSelectMenu* owner)
    : ConfirmMenu(gLocalizedTexts.Get(u"delete_title"), StrFormat(gLocalizedTexts.Get(u"delete_text"), name),
                  u"delete_confirm", u"delete_cancel", nullptr),
      mOwnerId(owner ? owner->GetId() : 0) {}

void ConfirmDeleteMenu::Confirm() {
    // If there is no app, or the id no longer names a PlayerSelectMenu, the deletion is skipped
    // and the question still closes.
    if (auto* owner = dynamic_cast<PlayerSelectMenu*>(gGameApp ? gGameApp->GetDialog(mOwnerId) : nullptr))
        owner->DeleteSelected();
    ConfirmMenu::Confirm();
}
