/*
 * Runs a paged help dialog. The constructor starts the frame script and counts consecutive page
 * scripts from index 0. Each turn replaces the page widget with a new AnimationWidget for the
 * target script and listens to its messages. mPageIndex starts at -1, so the first NextPage shows
 * page 0.
 */
#include "flow/HelpMenu.h"

#include "anim/AnimationWidget.h"
#include "anim/Script.h"
#include "core/StrFormat.h"
#include "data/Assets.h"

HelpMenu::HelpMenu(const WString& /*source*/) : DialogMenu(nullptr) {
    PlayScriptByName(u"help_menu_animation");
    // The background is set only when the catalogue has that image.
    if (Image* background = Assets::GetImageId(u"minigame_background")) SetImage(background);
    while (HasScript(PageScript(mVariant, mPageCount))) ++mPageCount;
}

WString HelpMenu::PageScript(const WString& variant, int index) {
    return StrFormat(u"help_menu_%s_%d", variant, index);
}

// The first page comes once the frame's script has made the buttons the page may switch.
void HelpMenu::AttachedToManager(WidgetManager* manager) {
    DialogMenu::AttachedToManager(manager);
    if (mPageIndex < 0) NextPage();
}

void HelpMenu::NextPage() { TurnPage(1); }

void HelpMenu::PreviousPage() { TurnPage(-1); }

void HelpMenu::TurnPage(int step) {
    const WString name = PageScript(mVariant, mPageIndex + step);
    // Stepping past either end finds no script, so the index and the page are left as they were.
    if (!HasScript(name)) return;
    mPageIndex += step;
    // The old page leaves before the new one is added, so one page is shown at a time.
    if (mPage) mPage->RemoveFromParent();
    mPage = new AnimationWidget(name, 0, 0, false);
    Listen(mPage);
    AddChild(mPage);
}

void HelpMenu::OnScriptEvent(const WString& action, const WString& parameter, int object) {
    if (action == u"next") NextPage();
    else if (action == u"previous") PreviousPage();
    else if (action == u"quit") Close();
    else DialogMenu::OnScriptEvent(action, parameter, object);
}

// Only the page on show commands the frame's buttons.
void HelpMenu::OnAnimationMessage(int senderWidgetId, const WString& text) {
    if (!mPage || senderWidgetId != mPage->mId) {
        DialogMenu::OnAnimationMessage(senderWidgetId, text);
        return;
    }
    static const struct {
        const char16_t* message;
        const char16_t* button;
        bool disable;
    } kMessages[] = {
        {u"disable_next", u"next", true},     {u"disable_previous", u"previous", true},
        {u"disable_exit", u"exit", true},     {u"enable_next", u"next", false},
        {u"enable_previous", u"previous", false}, {u"enable_exit", u"exit", false},
    };
    for (const auto& entry : kMessages) {
        // A matching message from the page never reaches DialogMenu, and an unknown one is
        // dropped.
        if (text != entry.message) continue;
        Widget* widget = FindNamedWidget(entry.button);
        // A named widget is preferred; otherwise the dialog's button record of that name supplies
        // it.
        if (const ButtonRecord* record = widget ? nullptr : FindButton(entry.button)) widget = record->mWidget;
        if (widget) widget->SetDisabled(entry.disable);
        return;
    }
}
