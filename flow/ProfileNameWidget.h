#pragma once
// One of the eight profile slots of the player screen: a button showing the profile's name, or
// "no_profile" while the slot is free. A selected free slot takes the name as it is typed
// (the name rule of NameRule.h), with "enter_name" standing in while nothing is typed.
#include "widgets/ButtonWidget.h"

class PlayerSelectMenu;

class ProfileNameWidget : public ButtonWidget {
public:
    // x is the slot's centre, y its top.
    ProfileNameWidget(int x, int y, const WString& name, PlayerSelectMenu* owner);

    // The normal and over pictures again (a free slot shows "no_profile").
    void RefreshImages();
    // The pressed picture in every state (a free slot shows "enter_name").
    void ShowPressedLook();
    // Frees the slot.
    void MakeEmpty();

    void KeyChar(WChar ch) override;

    bool IsEmpty() const { return mEmpty; }
    // The name typed or shown; empty for a free slot.
    WString GetName() const { return mEmpty ? WString() : mLabel; }

private:
    bool mEmpty;
    PlayerSelectMenu* mOwner;  // the slot's parent
};
