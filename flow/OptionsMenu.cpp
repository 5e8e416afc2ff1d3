/*
 * Builds the options dialog around the script "options_menu". Three sliders and two checkboxes are
 * placed in code, and their positions are handed to the script as variables. Slider moves reach
 * the application at once through SliderValueChanged. The screen mode is applied only in Close;
 * the cursor choice is applied both live and in Close. Each use of gGameApp is guarded; without
 * it, the volumes start at 0, the speed at 1 and both boxes unchecked.
 */
#include "flow/OptionsMenu.h"

#include "anim/NoticeMenu.h"
#include "core/StringUtil.h"
#include "data/Assets.h"
#include "data/Constants.h"
#include "flow/OpenScreen.h"
#include "flow/WayOut.h"
#include "render/Image.h"
#include "shell/GameApp.h"
#include "widgets/Checkbox.h"
#include "widgets/Slider.h"

namespace {

// The music slider's top; each further row sits one pitch below the previous one.
constexpr int kFirstSliderY = 98;
// Above the pictures the script adds, which would otherwise take the presses.
constexpr int kControlDepth = 1;


int ImageWidth(const Image* image) { return image ? image->mWidth : 0; }
int ImageHeight(const Image* image) { return image ? image->mHeight : 0; }

bool IsFullScreen() { return gGameApp && !gGameApp->mIsWindowed; }

WString FloatText(float value) { return StringToWString(std::to_string(value)); }

}  // namespace

// Maps 0 to 1 onto speeds 1 to 20. A value of 0 gives int(1.5) = 1, 1 gives int(20.5) = 20, and
// 0.5 gives int(11.0) = 11.
int OptionsMenu::MouseSpeedFromSlider(double value) { return int(value * 19.0 + 1.5); }

// This is the inverse mapping. Speed 11 gives 10/19, which maps back to int(11.5) = 11, so a round
// trip keeps the speed.
double OptionsMenu::SliderFromMouseSpeed(int speed) { return (speed - 1) / 19.0; }

OptionsMenu::OptionsMenu(const WString& source) : DialogMenu(nullptr), mSource(source) {
    // The source word is set before the script starts, so the script already sees it.
    SetVariableInt(source, 1);
    PlayScriptByName(u"options_menu");

    Image* track = Assets::GetImageId(u"Slider");
    const int trackWidth = ImageWidth(track), trackHeight = ImageHeight(track);
    const int left = gConstants.Get(u"slider-left-edge");
    const int right = gConstants.Get(u"slider-right-edge");
    const int bottom = gConstants.Get(u"slider-bottom-edge");
    // Rows are one track height plus 22 apart.
    const int pitch = trackHeight + 22;
    // The sliders sit 80 right of the centred track, shifted by the left-edge constant. With
    // mWidth 1024, a track 300 wide and a left edge of 10, x = 10 + 362 + 80 = 452.
    const int x = left + (mWidth / 2 - trackWidth / 2) + 80;

    const double music = gGameApp ? gGameApp->GetMusicVolume() : 0;
    const double sfx = gGameApp ? gGameApp->GetSfxVolume() : 0;
    const int speed = gGameApp ? gGameApp->GetMouseSpeed() : 1;
    mMusicSlider = MakeSlider(x, kFirstSliderY, trackWidth - right, trackHeight - bottom, music);
    SetVariableInt(u"music-slider-y", kFirstSliderY);
    mSfxSlider = MakeSlider(x, kFirstSliderY + pitch, trackWidth - right, trackHeight + bottom, sfx);
    SetVariableInt(u"fx-slider-y", kFirstSliderY + pitch);
    const int mouseY = kFirstSliderY + 2 * pitch;
    // The mouse slider starts at the stored speed converted back to 0 to 1. It and the script
    // variables has-mouse and visible-mouse all follow the current screen mode.
    mMouseSlider = MakeSlider(x, mouseY, trackWidth - right, trackHeight + bottom, SliderFromMouseSpeed(speed));
    mMouseSlider->SetVisible(IsFullScreen());
    SetVariableInt(u"mouse-slider-y", mouseY);
    SetVariableInt(u"has-mouse", IsFullScreen() ? 1 : 0);
    SetVariableInt(u"visible-mouse", IsFullScreen() ? 1 : 0);

    // The checkboxes sit 120 left of the sliders. The first is one pitch below the mouse slider,
    // less 15; the second is a pitch less 20 below the first.
    const float boxX = float(x - 80 - 40), boxY = float(mouseY + pitch - 15);
    mCustomCursorBox = MakeCheckbox(boxX, boxY, gGameApp && gGameApp->mCustomCursorsEnabled);
    // Floats reach the script as std::to_string text, so 332 becomes "332.000000".
    SetVariable(u"custom-cursor-x", FloatText(boxX));
    SetVariable(u"custom-cursor-y", FloatText(boxY));
    const float fullX = boxX, fullY = boxY + float(pitch - 20);
    mFullScreenBox = MakeCheckbox(fullX, fullY, IsFullScreen());
    SetVariable(u"full-screen-x", FloatText(fullX));
    SetVariable(u"full-screen-y", FloatText(fullY));
}

Slider* OptionsMenu::MakeSlider(int x, int y, int width, int height, double value) {
    auto* slider = new Slider(Assets::GetImageId(u"Slider"), Assets::GetImageId(u"Slider_Thumb"), this);
    slider->SetValue(value);
    slider->SetBounds(float(x), float(y), width, height);
    slider->mPriority = kControlDepth;
    AddChild(slider);
    return slider;
}

Checkbox* OptionsMenu::MakeCheckbox(float x, float y, bool checked) {
    Image* unchecked = Assets::GetImageId(u"Checkbox");
    auto* box = new Checkbox(unchecked, Assets::GetImageId(u"Checkbox_hover"), Assets::GetImageId(u"Checkbox_checked"),
                             Assets::GetImageId(u"Checkbox_Checked_hover"), this);
    box->SetBounds(x, y, ImageWidth(unchecked), ImageHeight(unchecked));
    box->SetChecked(checked, false);
    box->mPriority = kControlDepth;
    AddChild(box);
    return box;
}

void OptionsMenu::SliderValueChanged(int id, double value) {
    if (!gGameApp) return;
    // The sliders are told apart by id, and a null slider is skipped.
    if (mMusicSlider && id == mMusicSlider->mId) {
        gGameApp->SetMusicVolume(value);
    } else if (mSfxSlider && id == mSfxSlider->mId) {
        gGameApp->SetSfxVolume(value);
        // A click or a released thumb lets the player hear the new level; a drag is silent.
        if (!mSfxSlider->mDragging) gGameApp->PlaySoundDefault(gGameApp->GetSoundId(u"point"));
    } else if (mMouseSlider && id == mMouseSlider->mId) {
        // The raw 0 to 1 value is stored as a whole speed, so the thumb can rest between speed
        // steps until it is released.
        gGameApp->SetMouseSpeed(MouseSpeedFromSlider(value));
    }
}

// The thumb snaps to the speed chosen.
void OptionsMenu::SliderReleased(int id, double /*value*/) {
    if (gGameApp && mMouseSlider && id == mMouseSlider->mId)
        mMouseSlider->SetValue(SliderFromMouseSpeed(gGameApp->GetMouseSpeed()));
}

void OptionsMenu::CheckboxChecked(int id, bool checked) {
    if (mFullScreenBox && id == mFullScreenBox->mId) {
        if (mMouseSlider) {
            // Showing or hiding the mouse slider also updates visible-mouse, and the script is
            // restarted so it reads the new value.
            mMouseSlider->SetVisible(checked);
            SetVariableInt(u"visible-mouse", checked ? 1 : 0);
            RestartScript();
        }
        // When the application forces full screen, unchecking is refused: a notice opens and the
        // box is checked again.
        if (gGameApp && gGameApp->mForceFullscreen && !checked) {
            OpenScreen(new NoticeMenu(u"no_windowed_mode", nullptr, u"menu"));
            mFullScreenBox->SetChecked(true, true);
        }
    } else if (mCustomCursorBox && id == mCustomCursorBox->mId) {
        // The cursor choice takes effect at once here and is applied again in Close.
        if (gGameApp) gGameApp->EnableCustomCursors(checked);
    }
}

void OptionsMenu::OnScriptEvent(const WString& action, const WString& parameter, int object) {
    // Only "main-menu" is handled here, with this dialog passed to AskToLeave. Every other action
    // goes to DialogMenu.
    if (action == u"main-menu") AskToLeave(WayOut::kMainMenu, this);
    else DialogMenu::OnScriptEvent(action, parameter, object);
}

void OptionsMenu::Close() {
    if (gGameApp) {
        // The screen mode is applied only here, from the box's final state when the dialog closes.
        gGameApp->SwitchScreenMode(!mFullScreenBox->IsChecked(), false);
        gGameApp->EnableCustomCursors(mCustomCursorBox->IsChecked());
    }
    DialogMenu::Close();
}
