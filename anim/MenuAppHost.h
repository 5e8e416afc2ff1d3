#pragma once
// What the screens need of the application: its dialog list, the registry of open menus with
// the one active menu, the typed codes, the transition and button makers, the board, and the
// few services the confirmation dialogs call. The application installs itself; without a host a
// menu is shown nowhere, typed codes go nowhere and nothing is captured.
#include "core/Text.h"

class Board;
class ButtonWidget;
class Image;
class Menu;
class Widget;
class WidgetManager;

class MenuAppHost {
public:
    virtual ~MenuAppHost() = default;

    // Registers the widget as a dialog under its id and adds it to the widget tree (a modal
    // one gets the manager's modal layer); returns it.
    virtual Widget* AddDialog(Widget* widget) = 0;
    // Removes the dialog registered under the widget's id and queues it for deletion; false
    // when no dialog is registered under that id.
    virtual bool KillDialogWidget(Widget* widget) = 0;

    // The menus attached to the widget manager, in the order they came. Unregistering the
    // active menu gives the focus to the menu registered last.
    virtual void RegisterMenu(Menu* menu) = 0;
    virtual void UnregisterMenu(Menu* menu) = 0;
    // The old active menu is told it is inactive, the new one that it is active.
    virtual void SetActiveMenu(Menu* menu) = 0;
    // Closing every menu: first all registered menus move to a pending list, then each of them
    // is killed as a dialog.
    virtual void ClearPendingList() = 0;
    virtual void CloseAllDialogs() = 0;

    // The last eight characters typed into the focused menu.
    virtual void HandleTypedCode(const WString& text) = 0;
    // The widget that brings the screen in (the screen itself when there is no transition).
    virtual Widget* MakeTransition(Menu* screen) = 0;
    // The application's own push button; null when it makes none.
    virtual ButtonWidget* MakeButton(int x, int y, const WString& caption) = 0;
    // True while the application only draws a screen-saver preview.
    virtual bool IsPreview() const = 0;
    // A copy of the last drawn frame, owned by the caller; null without a device.
    virtual Image* CaptureScreenImage() = 0;
    virtual void CreateBoard() = 0;
    // The root of the application's widget tree.
    virtual WidgetManager* GetWidgetManager() = 0;
    // The current board; null when there is none.
    virtual Board* GetCurrentBoard() = 0;
    virtual void StopAllSoundLoops() = 0;
    virtual void Shutdown() = 0;
};

MenuAppHost* GetMenuAppHost();
void SetMenuAppHost(MenuAppHost* host);  // nullptr detaches
