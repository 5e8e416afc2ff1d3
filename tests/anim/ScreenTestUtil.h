#pragma once
// Screens on a headless widget manager: an application stand-in with a dialog list, the menu
// registry and a record of what the screens ask of it, and a script host whose notice screens
// are real NoticeMenus shown the application's default way.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "anim/Menu.h"
#include "anim/MenuAppHost.h"
#include "anim/NoticeMenu.h"
#include "anim/ScriptCommands.h"
#include "tests/anim/AnimatorTestUtil.h"
#include "widgets/Board.h"

class FakeMenuHost : public MenuAppHost {
public:
    explicit FakeMenuHost(WidgetManager& manager) : mManager(manager) { SetMenuAppHost(this); }
    ~FakeMenuHost() override { SetMenuAppHost(nullptr); }

    Widget* AddDialog(Widget* widget) override {
        dialogs[widget->GetId()] = widget;
        mManager.AddChild(widget);
        return widget;
    }
    bool KillDialogWidget(Widget* widget) override {
        auto it = dialogs.find(widget->GetId());
        if (it == dialogs.end()) return false;
        dialogs.erase(it);
        ++kills[widget->GetId()];
        mManager.RemoveChild(widget);
        return true;
    }
    void RegisterMenu(Menu* menu) override { menus.push_back(menu); }
    void UnregisterMenu(Menu* menu) override {
        auto it = std::find(menus.begin(), menus.end(), menu);
        if (it != menus.end()) menus.erase(it);
        if (menu != active) return;
        active = nullptr;
        if (!menus.empty()) mManager.SetFocusWidget(menus.back());
    }
    void SetActiveMenu(Menu* menu) override {
        if (active) active->SetActive(false);
        active = menu;
        if (menu) menu->SetActive(true);
    }
    void ClearPendingList() override {
        closing.insert(closing.end(), menus.begin(), menus.end());
        menus.clear();
    }
    void CloseAllDialogs() override {
        std::vector<Menu*> list;
        list.swap(closing);
        for (Menu* menu : list) KillDialogWidget(menu);
        ++closeAlls;
    }
    void HandleTypedCode(const WString& text) override { typed.push_back(text); }
    Widget* MakeTransition(Menu* screen) override { return makeTransition ? makeTransition(screen) : screen; }
    ButtonWidget* MakeButton(int, int, const WString&) override { return nullptr; }
    bool IsPreview() const override { return preview; }
    Image* CaptureScreenImage() override { return nullptr; }
    WidgetManager* GetWidgetManager() override { return &mManager; }
    void CreateBoard() override { ++boardsCreated; }
    Board* GetCurrentBoard() override { return board; }
    void StopAllSoundLoops() override { ++loopStops; }
    void Shutdown() override { ++shutdowns; }

    std::map<int, Widget*> dialogs;
    std::map<int, int> kills;  // successful kills by widget id
    std::vector<Menu*> menus;
    std::vector<Menu*> closing;
    Menu* active = nullptr;
    std::vector<WString> typed;
    std::function<Widget*(Menu*)> makeTransition;
    bool preview = false;
    int boardsCreated = 0;
    Board* board = nullptr;
    int loopStops = 0;
    int shutdowns = 0;
    int closeAlls = 0;

private:
    WidgetManager& mManager;
};

// The script host's notice screens are the game's: a NoticeMenu shown as a dialog.
class NoticeScriptHost : public FakeScriptHost {
public:
    Widget* CreateNoticeMenu(const WString& text) override {
        noticeTexts.push_back(text);
        return NoticeMenu::CreateForScript(text);
    }
    void ShowMenu(Widget* menu) override { Menu::Show(menu); }
};

class ScreenTest : public AnimatorTest {
protected:
    ScreenTest() {
        host.width = 1024;
        host.height = 768;
        manager->SetCoordinateMapping(Rect{0, 0, 1024, 768}, Rect{0, 0, 1024, 768});
        SetScriptAppHost(&notices);
        RegisterScriptCommands();
    }
    ~ScreenTest() override {
        // The screens go while the application stand-in still answers them.
        manager->RemoveAllChildren(false, false);
        host.DeletePending();
        SetScriptAppHost(&scriptHost);
    }
    // A press and release at the point, through the manager.
    void Click(int x, int y) {
        manager->MouseMove(x, y);
        manager->MouseDown(x, y, 1);
        manager->MouseUp(x, y, 1);
    }

    FakeMenuHost app{*manager};
    NoticeScriptHost notices;
};
