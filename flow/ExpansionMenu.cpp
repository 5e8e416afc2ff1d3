/*
 * Builds one button per expansion of the current resort from a script command, and shows a
 * description popup for the button under the pointer. mButtons holds the buttons in expansion
 * order, so a button's position in it is the expansion index used by the popup and by
 * MinigameMenu. mPopup and mPopupIndex track the one popup on show, and ClosePopup resets both.
 */
#include "flow/ExpansionMenu.h"

#include "anim/AnimationWidget.h"
#include "anim/ScriptCommand.h"
#include "flow/LevelFlow.h"
#include "flow/minigames/MinigameMenu.h"
#include "flow/OptionsMenu.h"
#include "flow/PauseMenu.h"
#include "flow/OpenScreen.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ResortState.h"
#include "widgets/ButtonWidget.h"

ExpansionMenu::ExpansionMenu() : InterpreterMenu(u"expansion_menu") {
    if (gCurrentResortState) gCurrentResortState->RevertExpansionItems();
    // The script shows the resort's own picture behind the cards.
    SetVariableInt(u"resort", LevelFlow::CurrentResortIndex());
}

int ExpansionMenu::HandleScriptCommand(const ScriptCommand& command) {
    if (command.mName != u"expansions") return InterpreterMenu::HandleScriptCommand(command);
    // Without a resort state the command is consumed but makes no buttons.
    if (!gCurrentResortState) return 2;
    const auto& expansions = gCurrentResortState->mExpansions;
    const int64_t n = int64_t(expansions.size());
    auto attribute = [&](const char16_t* name) { return int64_t(command.GetAttributeInt(name)); };
    const int64_t x = attribute(u"x"), y = attribute(u"y"), dx = attribute(u"dx"), dy = attribute(u"dy");
    for (int64_t i = 0; i < n; ++i) {
        // Centres the row on x. With n = 3, x = 400 and dx = 100, bx is 300, 400 and 500. The
        // 64-bit math keeps the products from overflowing.
        const int64_t bx = x - ((n - 1) * dx) / 2 + i * dx, by = y + i * dy;
        // The button is made at x 0 and moved afterwards, keeping the y it took.
        auto* button = new ButtonWidget(0, int(by), expansions[size_t(i)].GetName(), WString(), false);
        button->SetPosition(float(bx), button->mY);
        button->mPerPixelHit = true;
        button->mListener = this;
        mButtons.push_back(button);
        AddChild(button);
    }
    // The only expansion on offer says what it brings from the start, not only under the pointer.
    if (n == 1) OpenPopup(0);
    return 2;
}

int ExpansionMenu::IndexOf(int id) const {
    for (size_t i = 0; i < mButtons.size(); ++i)
        if (mButtons[i]->GetId() == id) return int(i);
    return -1;
}

void ExpansionMenu::OpenPopup(int index) {
    if (index < 0 || !gCurrentResortState || size_t(index) >= gCurrentResortState->mExpansions.size()) return;
    // The previous popup is removed first, so at most one is shown.
    ClosePopup();
    mPopup = new AnimationWidget(u"expantion_description", 0, 0, false);
    mPopup->SetVariable(u"description", gCurrentResortState->mExpansions[size_t(index)].GetName() + u"Name");
    mPopup->mMouseVisible = false;
    mPopupIndex = index;
    AddChild(mPopup);
}

void ExpansionMenu::ClosePopup() {
    if (mPopup && mPopup->mParent) mPopup->RemoveFromParent();
    mPopup = nullptr;
    mPopupIndex = -1;
}

void ExpansionMenu::OnButtonEnter(int id) {
    const int index = IndexOf(id);
    // Hovering the button whose description is already up leaves the popup as it is.
    if (index < 0 || (mPopup && index == mPopupIndex)) return;
    OpenPopup(index);
}

void ExpansionMenu::OnButtonLeave(int id) {
    // With a single button the popup stays, since it was opened at layout.
    if (IndexOf(id) >= 0 && mButtons.size() > 1) ClosePopup();
}

void ExpansionMenu::OnButtonClicked(int id) {
    const int index = IndexOf(id);
    if (index < 0) return;
    RemoveFromParent();
    OpenScreen(new MinigameMenu(index));
}

void ExpansionMenu::OnScriptEvent(const WString& action, const WString& parameter, int object) {
    if (action == u"options") OpenScreen(new OptionsMenu(u"expansion"));
    else if (action == u"pause") OpenScreen(new PauseMenu(u"expansion", LevelFlow::CurrentResortIndex()));
    else InterpreterMenu::OnScriptEvent(action, parameter, object);
}
