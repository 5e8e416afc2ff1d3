#pragma once
// The base of every screen, menu and dialog: a scripted widget that the application shows as a
// dialog. Attached, it registers with the application, starts its script and takes the keyboard
// focus; with the focus it becomes the application's active menu. An inactive menu that is
// suspended while inactive freezes its updates and takes no mouse input. It keeps the last
// eight characters typed into it and hands them to the application's typed codes.
//
// The application is reached through MenuAppHost; without one the menu is shown nowhere.
#include <memory>
#include <vector>

#include "anim/AnimationWidget.h"
#include "anim/DialogHooks.h"
#include "anim/HostMenu.h"
#include "core/Text.h"
#include "widgets/WidgetFlags.h"

class ButtonWidget;
class DialogMenu;
class Image;

class Menu : public AnimationWidget, public HostMenu, public DialogHooks {
public:
    static constexpr size_t kTypedTextLength = 8;
    // The widget flag a suspended menu takes out of its flags (no mouse input).
    static constexpr int kSuspendFlag = WIDGETFLAGS_MOUSE;

    // The background becomes the widget's image. raised puts the menu above ordinary siblings
    // (priority and draw layer 2). Bounds: without an image the application's area; with one
    // its size, in the middle of the application's area when centred, else at (0, 0).
    Menu(Image* background, bool raised, bool centred);
    ~Menu() override;

    // ---- Widget ---------------------------------------------------------------------------------
    bool IsUpdateSuspended() const override;
    void FocusGained() override;
    void KeyChar(WChar ch) override;
    void MouseDown(int x, int y, int clickCode) override;
    void AttachedToManager(WidgetManager* manager) override;
    void DetachedFromManager(WidgetManager* manager) override;
    void RemovedFromParent(WidgetContainer* parent) override;
    // The application kills the menu as a dialog; a menu that is no dialog leaves its parent.
    void RemoveFromParent() override;

    // ---- Its own ---------------------------------------------------------------------------------
    // The widget that shows the menu with a screen transition.
    virtual Widget* CreateTransition();
    bool QueryMenuFlag() const override { return mModal; }

    // Shows the menu (or its transition, with the through-transition flag) as a dialog; returns
    // what the dialog list added, null without an application.
    Widget* AddToWidgetManager();
    // Buttons added as children; null when none could be made.
    ButtonWidget* AddButton(const WString& caption, int x, int y, Image* normal, Image* down, Image* over,
                            Image* disabled);
    ButtonWidget* AddImageButton(int x, int y, const WString& imageBase, const WString& caption, bool lookUp);
    ButtonWidget* AddAppButton(int x, int y, const WString& caption);

    void SetActive(bool active);
    bool IsActive() const { return mActive; }
    // HostMenu: returns the previous setting.
    bool SetSuspendWhenInactive(bool suspend) override;
    // Freezes the menu's updates until it is clicked; its mouse input stays on for that click.
    void SetWaitingForClick(bool waiting);
    // Adds the mouse flag to the remove mask while suspended (not while waiting for a click)
    // and takes out exactly what it added once not.
    void RefreshSuspendFlag();
    // ownDrawing: the widget tree drawn anew into an image of the menu's size; otherwise a copy
    // of the last frame. Null when there is nothing to draw into.
    void TakeSnapshot(bool ownDrawing);
    Image* GetSnapshot() const { return mSnapshot.get(); }
    const WString& GetTypedText() const { return mTypedText; }

    // The default way the application shows a screen a script made (ScriptAppHost::ShowMenu):
    // a Menu through AddToWidgetManager, any other widget as a plain dialog.
    static void Show(Widget* screen);

    // Dialogs standing in front of this menu are told when it leaves the tree or is destroyed,
    // so none of them keeps a pointer to it across frames.
    void AddDependentDialog(DialogMenu* dialog);
    void RemoveDependentDialog(DialogMenu* dialog);

    bool mThroughTransition = false;
    bool mModal = true;

protected:
    // Tells every dependent dialog that this menu is going.
    void ReleaseDependentDialogs();

private:
    bool mActive = false;
    bool mWaitingForClick = false;
    int mSuspendBits = 0;
    WString mTypedText;
    std::unique_ptr<Image> mSnapshot;
    bool mSuspendWhenInactive = true;
    std::vector<DialogMenu*> mDependentDialogs;
};
