/*
 * Asks with no owner menu; confirming shuts the host down and does nothing without a host.
 */
#include "anim/ConfirmQuitMenu.h"

#include "anim/MenuAppHost.h"
#include "data/Localization.h"

ConfirmQuitMenu::ConfirmQuitMenu()
    : ConfirmMenu(gLocalizedTexts.Get(u"quit_title"), gLocalizedTexts.Get(u"quit_text"), u"quit_confirm",
                  u"quit_cancel", nullptr) {}

void ConfirmQuitMenu::Confirm() {
    if (MenuAppHost* host = GetMenuAppHost()) host->Shutdown();
}
