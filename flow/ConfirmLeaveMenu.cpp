#include "flow/ConfirmLeaveMenu.h"

#include <utility>

#include "data/Localization.h"

ConfirmLeaveMenu::ConfirmLeaveMenu(const WString& key, std::function<void()> leave)
    : ConfirmMenu(gLocalizedTexts.Get(key + u"_title"), gLocalizedTexts.Get(key + u"_text"), key + u"_confirm",
                  key + u"_cancel", nullptr),
      mLeave(std::move(leave)) {}

// The ways out swap the screens after this tick (SwapScreens), so this question closes as any.
void ConfirmLeaveMenu::Confirm() {
    if (mLeave) mLeave();
    Close();
}
