#pragma once
// A popup on the "Dialog" background. Without an owner it comes and goes through the popup's
// overlays. With an owner (the screen behind it) it cross-fades from a picture of the owner to a
// picture of itself when shown, and back when closed; the owner is not drawn from then until the
// fade back has ended, and the dialog takes no mouse input while it fades.
//
// The owner is never read after it has left the tree: it tells the dialog when it goes.
#include "anim/PopupMenu.h"

class DynamicWidget;

class DialogMenu : public PopupMenu {
public:
    enum FadeState { kNoFade = 0, kFadingIn = 1, kShown = 2, kFadingOut = 3 };

    explicit DialogMenu(Menu* owner);
    // The same on another background.
    DialogMenu(Menu* owner, Image* background);
    ~DialogMenu() override;

    void Update() override;
    void AttachedToManager(WidgetManager* manager) override;
    // A dialog leaving before its fade back ended lets the owner be drawn again.
    void DetachedFromManager(WidgetManager* manager) override;
    // "close" closes the dialog; other events go to the base.
    void OnScriptEvent(const WString& action, const WString& parameter, int object) override;

    // Fades back to the owner and leaves; without a fade it leaves at once (through the outro).
    virtual void Close();

    // Told by the owner that it is leaving the tree or being destroyed.
    void OwnerRemoved(Menu* owner);

    int GetFadeState() const { return mFadeState; }
    Menu* GetOwner() const { return mOwner; }
    DynamicWidget* GetOwnerSnapshot() const { return mOwnerSnapshot; }

private:
    // A picture of the widget's subtree as it lies on screen, at (x, y) in its parent.
    DynamicWidget* MakeSnapshot(Widget* widget, float x, float y);
    void ShowOwner();
    static float FadeSpeed();

    int mFadeState;
    Menu* mOwner;
    bool mOwnerHidden = false;  // the owner's draw flag is taken out by this dialog
    DynamicWidget* mOwnerSnapshot = nullptr;
    DynamicWidget* mDialogSnapshot = nullptr;
};
