#pragma once
// The choice of an expansion before a level ("expansion_menu"): one button per expansion the
// current resort offers, in a centred row or column ("expansions"); hovering one shows its
// description (a single one on offer shows it wherever the pointer rests), clicking it plays its
// minigame. Items of an expansion tried before are taken
// back first. The script gets "resort", the current resort's index, for its backdrop.
#include <vector>

#include "anim/InterpreterMenu.h"

class AnimationWidget;
class ButtonWidget;

class ExpansionMenu : public InterpreterMenu {
public:
    ExpansionMenu();

    // "expansions" with "x", "y", "dx", "dy" lays out the buttons.
    int HandleScriptCommand(const ScriptCommand& command) override;
    // "options" and "pause" open their dialogs over the menu.
    void OnScriptEvent(const WString& action, const WString& parameter, int object) override;
    void OnButtonEnter(int id) override;
    void OnButtonLeave(int id) override;
    // Closes the menu and plays the expansion's minigame.
    void OnButtonClicked(int id) override;

    const std::vector<ButtonWidget*>& GetButtons() const { return mButtons; }
    AnimationWidget* GetPopup() const { return mPopup; }

private:
    // The button's expansion index; -1 for another widget.
    int IndexOf(int id) const;
    void OpenPopup(int index);
    void ClosePopup();

    std::vector<ButtonWidget*> mButtons;
    AnimationWidget* mPopup = nullptr;
    int mPopupIndex = -1;  // whose description the popup shows
};
