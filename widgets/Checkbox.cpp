/*
 * Toggles on a press, draws an image chosen from the checked state, the disabled flag and the
 * hover flag, and plays hover and toggle sounds whose ids are looked up by name when the box is
 * built. A press always notifies the listener, while SetChecked notifies only when asked to.
 */
#include "widgets/Checkbox.h"

#include "data/AssetIdSource.h"
#include "render/Graphics.h"
#include "widgets/CheckboxListener.h"
#include "widgets/WidgetAppHost.h"

namespace {

// Without an asset id source the sound id is 0.
int CheckboxSound(const WString& name) {
    AssetIdSource* source = GetAssetIdSource();
    return source ? source->GetSoundId(name) : 0;
}

// Does nothing when there is no app host.
void PlayCheckboxSound(int soundId) {
    if (WidgetAppHost* host = GetWidgetAppHost()) host->PlaySoundDefault(soundId);
}

}  // namespace

Checkbox::Checkbox(Image* unchecked, Image* uncheckedOver, Image* checked, Image* checkedOver,
                   CheckboxListener* listener)
    : mListener(listener),
      mHoverSound(CheckboxSound(u"Highlight")),
      mToggleSound(CheckboxSound(u"Button")),
      mUncheckedImage(unchecked),
      mCheckedImage(checked),
      mUncheckedOverImage(uncheckedOver),
      mCheckedOverImage(checkedOver) {
    mHasHandCursor = true;
}

void Checkbox::SetChecked(bool checked, bool notify) {
    mChecked = checked;
    if (notify && mListener) mListener->CheckboxChecked(mId, mChecked);
    RequestRedraw();
}

// A missing disabled or over image falls back to the state's plain image.
void Checkbox::Draw(Graphics& g) {
    // Disabled takes precedence over hover, so a disabled box under the mouse shows its disabled
    // image. When that image is missing, the over image is used instead.
    Image* image = mChecked ? mCheckedImage : mUncheckedImage;
    Image* disabled = mChecked ? mCheckedDisabledImage : mUncheckedDisabledImage;
    Image* over = mChecked ? mCheckedOverImage : mUncheckedOverImage;
    if (mDisabled && disabled) image = disabled;
    else if (mIsOver && over) image = over;
    if (image) g.DrawImage(image, 0, 0);
}

// Any button and any click count toggles the box. The press itself does not consult mDisabled.
void Checkbox::MousePressed(int /*x*/, int /*y*/, int /*button*/, int /*clicks*/) {
    mChecked = !mChecked;
    if (mListener) mListener->CheckboxChecked(mId, mChecked);
    if (mPlaySounds) PlayCheckboxSound(mToggleSound);
    RequestRedraw();
}

// Redraws so that Draw can switch to the over image.
void Checkbox::MouseEnter() {
    RequestRedraw();
    if (mPlaySounds) PlayCheckboxSound(mHoverSound);
}

void Checkbox::MouseLeave() {
    RequestRedraw();
}
