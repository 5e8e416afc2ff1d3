#pragma once
// The help pages: the dialog's script "help_menu_animation" frames them and the pages are the
// scripts "help_menu_<variant>_<n>" from 0 up, each shown by its own scripted widget. "next"
// and "previous" turn the page (nothing past either end), "quit" closes. A page may disable or
// enable the frame's "next", "previous" and "exit" buttons with the messages "disable_next",
// "enable_next" and the like.
#include "anim/DialogMenu.h"

class AnimationWidget;

class HelpMenu : public DialogMenu {
public:
    explicit HelpMenu(const WString& source);

    // The page script's name for the variant and index.
    static WString PageScript(const WString& variant, int index);

    void AttachedToManager(WidgetManager* manager) override;
    void NextPage();
    void PreviousPage();
    void OnScriptEvent(const WString& action, const WString& parameter, int object) override;
    void OnAnimationMessage(int senderWidgetId, const WString& text) override;

    int GetPageIndex() const { return mPageIndex; }
    int GetPageCount() const { return mPageCount; }
    AnimationWidget* GetPage() const { return mPage; }

private:
    // Shows the page index + step when its script exists; otherwise nothing changes.
    void TurnPage(int step);

    AnimationWidget* mPage = nullptr;
    int mPageIndex = -1;
    int mPageCount = 0;
    WString mVariant = u"full_screen";
};
