#pragma once
// The first player's name: a name box and an ok button on the "EnterName" panel over the title
// screen. Ok (or Enter) with a name creates the profile, saves it and goes on to the board and
// the main menu. When all eight profiles are taken the name is refused: the player is led to
// the player screen, with a message, to free a place.
#include "anim/Menu.h"
#include "widgets/EditListener.h"

class EditWidget;
class TitleScreen;

class EnterNameMenu : public Menu, public EditListener {
public:
    explicit EnterNameMenu(TitleScreen* title);

    void AttachedToManager(WidgetManager* manager) override;
    void Draw(Graphics& g) override;
    void OnButtonClicked(int id) override;

    // EditListener
    bool AllowEditChar(int id, WChar ch) override;
    bool AllowEditText(int id, const WString& text) override;
    bool AllowEditKey(int id, int keyCode) override;

    // What the ok button does; nothing while the name is empty.
    void Accept();

    EditWidget* GetNameBox() const { return mNameBox; }
    ButtonWidget* GetOkButton() const { return mOkButton; }

private:
    EditWidget* mNameBox;
    ButtonWidget* mOkButton;
    WidgetRef<TitleScreen> mTitle;  // the screen under this menu, not this menu's own
    bool mAccepted = false;
};
