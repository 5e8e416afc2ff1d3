#include "flow/EnterNameMenu.h"

#include "anim/TitleScreen.h"
#include "flow/MyBoard.h"
#include "gamedata/NameRule.h"
#include "flow/ScreenText.h"
#include "gamedata/ProfileManager.h"
#include "platform/VirtualKeys.h"
#include "render/Fonts.h"
#include "shell/GameApp.h"
#include "widgets/ButtonWidget.h"
#include "widgets/EditWidget.h"
#include "widgets/WidgetManager.h"

EnterNameMenu::EnterNameMenu(TitleScreen* title)
    : Menu(gGameApp ? gGameApp->GetImage(u"EnterName") : nullptr, false, true), mTitle(title) {
    mNameBox = new EditWidget(this);
    mNameBox->SetFont(Fonts::GetFont(u"tutorial"), false);
    const Color colors[] = {Color(0, 0, 0, 0), Color(0, 0, 0, 0), Color(255, 255, 255), Color(250, 203, 25),
                            Color(255, 255, 255)};
    for (int i = 0; i < 5; ++i) mNameBox->SetColor(i, colors[i]);
    mNameBox->Resize(14, 44, 232, 30);
    mNameBox->SetVisible(true);
    AddChild(mNameBox);
    mOkButton = AddImageButton(351, 35, u"EnterNameOk", u"", false);
    mOkButton->mListener = this;
}

void EnterNameMenu::AttachedToManager(WidgetManager* manager) {
    Menu::AttachedToManager(manager);
    manager->SetFocusWidget(mNameBox);
}

void EnterNameMenu::Draw(Graphics& g) {
    Menu::Draw(g);
    DrawScreenLine(g, u"money", u"enter_name_menu", mWidth / 2, 31);
}

void EnterNameMenu::OnButtonClicked(int id) {
    if (id == mOkButton->GetId()) Accept();
    else Menu::OnButtonClicked(id);
}

bool EnterNameMenu::AllowEditChar(int, WChar ch) { return IsValidNameChar(mNameBox->GetText(), ch); }

// A paste is vetted character by character against the text before it: the whole result
// must still fit the name's length.
bool EnterNameMenu::AllowEditText(int, const WString& text) { return NameLength(text) <= kMaxNameLength; }

bool EnterNameMenu::AllowEditKey(int, int keyCode) {
    if (keyCode != platform::VK_RETURN || mNameBox->GetText().empty()) return true;
    Accept();
    return false;
}

void EnterNameMenu::Accept() {
    const WString name = mNameBox->GetText();
    if (name.empty() || mAccepted) return;
    mAccepted = true;
    const int slot = CreateProfile(name);
    // Saved at once: a profile the player has just named is not lost to a crash.
    if (slot >= 0) SaveProfiles();
    TitleScreen* title = mTitle;
    RemoveFromParent();
    if (title) title->FinishToBoard();
    // Every place is taken: the player frees one on the player screen.
    if (slot < 0)
        if (auto* board = dynamic_cast<MyBoard*>(gGameApp ? gGameApp->mBoard : nullptr))
            board->ShowPlayerSelect(u"profiles_full");
}
