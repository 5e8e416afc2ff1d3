#pragma once
// A two-state box drawn from images (plain, under the mouse, disabled, for each state) that
// flips on a press of any mouse button and reports each change to its listener.
#include "widgets/Widget.h"

class CheckboxListener;
class Image;

class Checkbox : public Widget {
public:
    // The images are not owned. The caller places and sizes the box.
    Checkbox(Image* unchecked, Image* uncheckedOver, Image* checked, Image* checkedOver, CheckboxListener* listener);

    // With notify the listener is told of the state, changed or not.
    virtual void SetChecked(bool checked, bool notify);
    virtual bool IsChecked() const { return mChecked; }

    void Draw(Graphics& g) override;
    void MousePressed(int x, int y, int button, int clicks) override;
    void MouseEnter() override;
    void MouseLeave() override;

    CheckboxListener* mListener;
    bool mChecked = false;
    bool mPlaySounds = true;
    int mHoverSound = 0, mToggleSound = 0;
    Image* mUncheckedImage;
    Image* mCheckedImage;
    Image* mUncheckedOverImage;
    Image* mCheckedOverImage;
    Image* mUncheckedDisabledImage = nullptr;
    Image* mCheckedDisabledImage = nullptr;
};
