/*
 * Drives the player screen over the global profile list: eight ProfileNameWidget slots, each with
 * a hidden ok button, plus the done and delete buttons. mSelected is the slot in hand (-1 for
 * none), and mArrived is the slot whose named profile was selected when the screen opened. Each
 * path that changes the selection ends in CommitSelection, which writes the slot's name into the
 * profile list, or empties it, then selects it and saves. A confirmed delete comes back through
 * DeleteSelected.
 */
#include "flow/PlayerSelectMenu.h"

#include "data/Localization.h"
#include "flow/ConfirmDeleteMenu.h"
#include "flow/MyGameApp.h"
#include "flow/ProfileNameWidget.h"
#include "flow/ScreenText.h"
#include "gamedata/ProfileManager.h"
#include "shell/GameApp.h"
#include "widgets/Board.h"
#include "widgets/ButtonWidget.h"
#include "widgets/WidgetManager.h"

namespace {
Image* MenuPicture(const char16_t* name) { return gGameApp ? gGameApp->GetImage(name) : nullptr; }

void SetShown(ButtonWidget* button, bool shown) {
    if (button) button->SetVisible(shown);
}
}  // namespace

PlayerSelectMenu::PlayerSelectMenu() : Menu(MenuPicture(u"MainMenu"), false, false), mSelected(gSelectedProfile) {
    mThroughTransition = true;
    if (gGameApp) SetBounds(0, 0, gGameApp->GetWidth(), gGameApp->GetHeight());
    const int middle = mWidth / 2;
    mDeleteButton = AddButton(gLocalizedTexts.Get(u"player_select_delete"), middle - 100, 635,
                              MenuPicture(u"ButtonFlippedUp"), MenuPicture(u"ButtonFlippedDown"),
                              MenuPicture(u"ButtonFlippedOver"), nullptr);
    MyGameApp::SetLargeLabel(*mDeleteButton);
    mDeleteButton->mListener = this;
    mDoneButton = AddAppButton(middle + 100, 635, gLocalizedTexts.Get(u"player_select_cancel"));
    if (mDoneButton) mDoneButton->mListener = this;

    for (int i = 0; i < kSlots; ++i) {
        const int y = 140 + 58 * i;
        // Slots beyond the stored profiles start with an empty name.
        const WString name = size_t(i) < gProfiles.size() ? gProfiles[size_t(i)].mName : WString();
        auto* slot = new ProfileNameWidget(middle, y, name, this);
        AddChild(slot);
        mSlots[size_t(i)] = slot;
        // Each ok button is placed half a slot width plus 20 right of the centre: with a width of
        // 1024 and a slot 400 wide, at 732.
        ButtonWidget* ok = AddImageButton((slot->mWidth + mWidth) / 2 + 20, y, u"ProfileButtonOk",
                                         u"player_select_ok", true);
        ok->mListener = this;
        ok->SetVisible(false);
        mOkButtons[size_t(i)] = ok;
    }
    // A global selection outside 0 to 7 is treated as no selection.
    if (mSelected < 0 || mSelected >= kSlots) mSelected = -1;
    if (mSelected >= 0) mSlots[size_t(mSelected)]->ShowPressedLook();
    // mArrived records the arriving player only when that slot holds a name.
    if (mSelected >= 0 && !mSlots[size_t(mSelected)]->IsEmpty()) mArrived = mSelected;
    // Committing at once makes the stored profiles agree with the slots and sets whether the
    // buttons show.
    CommitSelection();
}

void PlayerSelectMenu::Draw(Graphics& g) {
    Menu::Draw(g);
    DrawScreenLine(g, u"large", u"select_profile", mWidth / 2, 65);
}

void PlayerSelectMenu::OnButtonClicked(int id) {
    if (mDoneButton && id == mDoneButton->GetId()) {
        // Done shows the board's main menu and then removes this screen.
        if (Board* board = gGameApp ? gGameApp->mBoard : nullptr) board->ShowMainMenu();
        RemoveFromParent();
        return;
    }
    if (id == mDeleteButton->GetId()) {
        // Delete asks only while a slot is selected; the profile is removed only after
        // confirmation.
        if (mSelected < 0) return;
        auto* confirm = new ConfirmDeleteMenu(mSlots[size_t(mSelected)]->GetName(), this);
        if (!confirm->AddToWidgetManager()) delete confirm;
        return;
    }
    for (int i = 0; i < kSlots; ++i) {
        // Slot presses and ok presses are matched by id. An ok press counts only for the selected
        // slot.
        if (id == mSlots[size_t(i)]->GetId()) {
            SelectSlot(i);
            return;
        }
        if (id == mOkButtons[size_t(i)]->GetId()) {
            if (i == mSelected) FinishEdit();
            return;
        }
    }
    Menu::OnButtonClicked(id);
}

void PlayerSelectMenu::SelectSlot(int index) {
    // Pressing the slot already selected, or an index out of range, does nothing.
    if (index < 0 || index >= kSlots || index == mSelected) return;
    if (mSelected >= 0) {
        // The previous slot is finished first. If it is still empty, this frees it and sets
        // mSelected to -1 before the new index is stored.
        mSlots[size_t(mSelected)]->RefreshImages();
        FinishEdit();
    }
    mSelected = index;
    ProfileNameWidget* slot = mSlots[size_t(index)];
    slot->ShowPressedLook();
    // An empty slot takes the keyboard focus and shows its ok button. A named slot becomes the
    // current player, and focus returns to the menu.
    if (slot->IsEmpty()) {
        if (mManager) mManager->SetFocusWidget(slot);
        SetShown(mOkButtons[size_t(index)], true);
    } else if (gGameApp) {
        gGameApp->mCurrentPlayerName = slot->GetName();
        if (mManager) mManager->SetFocusWidget(this);
    }
    CommitSelection();
}

void PlayerSelectMenu::FinishEdit() {
    if (mSelected < 0) return;
    ProfileNameWidget* slot = mSlots[size_t(mSelected)];
    SetShown(mOkButtons[size_t(mSelected)], false);
    if (mManager) mManager->SetFocusWidget(this);
    // A typed name becomes the current player. A slot left empty is redrawn and the selection is
    // dropped.
    if (!slot->IsEmpty()) {
        if (gGameApp) gGameApp->mCurrentPlayerName = slot->GetName();
        CommitSelection();
        return;
    }
    slot->RefreshImages();
    mSelected = -1;
    CommitSelection();
}

void PlayerSelectMenu::DeleteSelected() {
    if (mSelected < 0) return;
    // The slot is emptied on screen and its profile cleared before the next selection is chosen.
    mSlots[size_t(mSelected)]->MakeEmpty();
    DeleteProfile(mSelected, WString());
    mSelected = SlotAfterDelete();
    if (mSelected >= 0) mSlots[size_t(mSelected)]->ShowPressedLook();
    CommitSelection();
}

int PlayerSelectMenu::SlotAfterDelete() const {
    // For example, a player who arrived at slot 2 and deletes slot 5 goes back to 2. Deleting slot
    // 2 itself picks the first named slot, such as 0.
    if (mArrived >= 0 && !mSlots[size_t(mArrived)]->IsEmpty()) return mArrived;
    for (int i = 0; i < kSlots; ++i)
        if (!mSlots[size_t(i)]->IsEmpty()) return i;
    return -1;
}

void PlayerSelectMenu::CommitSelection() {
    const bool named = mSelected >= 0 && !mSlots[size_t(mSelected)]->IsEmpty();
    if (named) {
        // The name is written on every commit, even when nothing has changed, so the list and the
        // slots agree before the save.
        DeleteProfile(mSelected, mSlots[size_t(mSelected)]->GetName());
        SelectProfile(mSelected);
    } else {
        if (mSelected >= 0) DeleteProfile(mSelected, WString());
        SelectProfile(-1);
    }
    SetShown(mDoneButton, named);
    SetShown(mDeleteButton, named);
    SaveProfiles();
}
