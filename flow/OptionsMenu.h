#pragma once
// The settings dialog, opened from the main menu, the pause menu, the expansion menu, the
// minigame and the shop hud (the source word, which the script "options_menu" sees as a
// variable set to 1). Music, effects and mouse speed change while their sliders move; the
// screen mode and the cursor choice are applied when the dialog closes ("close"); "main-menu"
// asks before leaving for the main menu. The mouse-speed slider shows only in full screen.
#include "anim/DialogMenu.h"
#include "widgets/CheckboxListener.h"
#include "widgets/SliderListener.h"

class Checkbox;
class Slider;

class OptionsMenu : public DialogMenu, public SliderListener, public CheckboxListener {
public:
    explicit OptionsMenu(const WString& source);

    // A slider's value (0 to 1) as a mouse speed from 1 to 20, halves rounded up; and back.
    static int MouseSpeedFromSlider(double value);
    static double SliderFromMouseSpeed(int speed);

    void SliderValueChanged(int id, double value) override;
    void SliderReleased(int id, double value) override;
    void CheckboxChecked(int id, bool checked) override;
    void OnScriptEvent(const WString& action, const WString& parameter, int object) override;
    // Applies the screen mode and the cursor choice, then closes.
    void Close() override;

    Slider* GetMusicSlider() const { return mMusicSlider; }
    Slider* GetSfxSlider() const { return mSfxSlider; }
    Slider* GetMouseSlider() const { return mMouseSlider; }
    Checkbox* GetFullScreenBox() const { return mFullScreenBox; }
    Checkbox* GetCustomCursorBox() const { return mCustomCursorBox; }
    const WString& GetSource() const { return mSource; }

private:
    Slider* MakeSlider(int x, int y, int width, int height, double value);
    Checkbox* MakeCheckbox(float x, float y, bool checked);

    Slider* mMusicSlider = nullptr;
    Slider* mSfxSlider = nullptr;
    Slider* mMouseSlider = nullptr;
    Checkbox* mFullScreenBox = nullptr;
    Checkbox* mCustomCursorBox = nullptr;
    WString mSource;
};
