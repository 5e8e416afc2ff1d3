#pragma once
// The player screen: eight profile slots. A named slot is chosen, a free one is named (its ok
// button shown while the name is typed), the chosen one is freed by the delete button (which
// asks first); a name once given is not edited. A done button goes back to the main menu.
// Every change of the selection is saved at once. Done and delete are hidden while no named
// profile is selected, so the screen is left only with a player chosen.
#include <array>

#include "anim/Menu.h"

class ProfileNameWidget;

class PlayerSelectMenu : public Menu {
public:
    static constexpr int kSlots = 8;

    PlayerSelectMenu();

    void Draw(Graphics& g) override;
    void OnButtonClicked(int id) override;

    // Slot i pressed.
    void SelectSlot(int index);
    // The selected slot's name is done: a name selects its profile, an empty slot is freed.
    void FinishEdit();
    // Frees the selected slot (confirmed on ConfirmDeleteMenu), then chooses the player who came
    // to this screen, or else the first one left, so that done and delete stay.
    void DeleteSelected();

    int GetSelected() const { return mSelected; }
    ProfileNameWidget* GetSlot(int index) const { return mSlots[size_t(index)]; }
    ButtonWidget* GetOkButton(int index) const { return mOkButtons[size_t(index)]; }
    ButtonWidget* GetDoneButton() const { return mDoneButton; }
    ButtonWidget* GetDeleteButton() const { return mDeleteButton; }

private:
    // Gives the selected slot's profile its name or frees it, selects it, shows or hides done and delete,
    // and saves the profiles.
    void CommitSelection();
    // The slot chosen after a delete: the arriving player's, else the first named one; -1 when
    // no one is left.
    int SlotAfterDelete() const;

    std::array<ProfileNameWidget*, kSlots> mSlots{};
    std::array<ButtonWidget*, kSlots> mOkButtons{};
    ButtonWidget* mDoneButton = nullptr;
    ButtonWidget* mDeleteButton = nullptr;
    int mSelected;
    int mArrived = -1;  // the player who was playing when the screen opened
};
