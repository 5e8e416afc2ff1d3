/*
 * A profile slot button whose label is either a stored name or a localized placeholder, with
 * mEmpty marking the placeholder. ShowPressedLook puts the pressed picture in both states until
 * RefreshImages or MakeEmpty restores them. KeyChar edits the label and tells the owner when Enter
 * ends the editing.
 */
#include "flow/ProfileNameWidget.h"

#include "data/Localization.h"
#include "gamedata/NameRule.h"
#include "flow/PlayerSelectMenu.h"
#include "render/Fonts.h"
#include "render/Image.h"
#include "shell/GameApp.h"

namespace {
Image* ButtonPicture(const char16_t* name) { return gGameApp ? gGameApp->GetImage(name) : nullptr; }
}  // namespace

ProfileNameWidget::ProfileNameWidget(int x, int y, const WString& name, PlayerSelectMenu* owner)
    : mEmpty(name.empty()), mOwner(owner) {
    SetNormalFont(Fonts::GetFont(u"tutorial"));
    mLabel = mEmpty ? gLocalizedTexts.Get(u"no_profile") : name;
    mNormalImage = ButtonPicture(u"ProfileButtonUp");
    mOverImage = ButtonPicture(u"ProfileButtonOver");
    mDownImage = ButtonPicture(u"ProfileButtonDown");
    const int width = mNormalImage ? mNormalImage->mWidth : 0;
    const int height = mNormalImage ? mNormalImage->mHeight : 0;
    // Without the up picture the size is 0 by 0; x is the centre, so x 400 with width 200 puts the
    // left edge at 300.
    SetBounds(float(x - width / 2), float(y), width, height);
    mListener = owner;
}

void ProfileNameWidget::RefreshImages() {
    mNormalImage = ButtonPicture(u"ProfileButtonUp");
    mOverImage = ButtonPicture(u"ProfileButtonOver");
    if (mEmpty) mLabel = gLocalizedTexts.Get(u"no_profile");
    RequestRedraw();
}

void ProfileNameWidget::ShowPressedLook() {
    mNormalImage = mDownImage;
    mOverImage = mDownImage;
    if (mEmpty) mLabel = gLocalizedTexts.Get(u"enter_name");
    RequestRedraw();
}

void ProfileNameWidget::MakeEmpty() {
    mEmpty = true;
    RefreshImages();
}

void ProfileNameWidget::KeyChar(WChar ch) {
    // A placeholder label is dropped before any key is handled, so backspace on a free slot
    // deletes nothing and the first typed character starts the name.
    if (mEmpty) mLabel.clear();
    if (IsValidNameChar(mLabel, ch)) {
        mLabel.push_back(ch);
        mEmpty = false;
    } else if (ch == 8 && !mLabel.empty()) {
        RemoveLastNameChar(mLabel);
        mEmpty = mLabel.empty();
    } else if (ch == 13) {
        if (mOwner) mOwner->FinishEdit();
    }
    if (mLabel.empty()) mLabel = gLocalizedTexts.Get(u"enter_name");
    RequestRedraw();
}
