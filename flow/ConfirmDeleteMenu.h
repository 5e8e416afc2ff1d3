#pragma once
// "Delete this player?" over the player screen, with the profile's name in its text; confirming
// frees the selected slot.
#include "anim/ConfirmMenu.h"

class PlayerSelectMenu;

class ConfirmDeleteMenu : public ConfirmMenu {
public:
    ConfirmDeleteMenu(const WString& name, PlayerSelectMenu* owner);

    void Confirm() override;

private:
    int mOwnerId;  // the player screen, found again by its id when the player confirms
};
