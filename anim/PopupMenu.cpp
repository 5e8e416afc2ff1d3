/*
 * Adds an intro overlay when the popup is attached and, on a close, an outro overlay whose end
 * triggers the actual removal. When the outro's event arrives, OnAnimationEvent sets mOutroEnded
 * and calls RemoveFromParent again, which then takes the plain Menu path.
 */
#include "anim/PopupMenu.h"

#include "anim/OverlayAnimation.h"
#include "anim/Script.h"
#include "widgets/WidgetFlags.h"

namespace {
const char16_t kIntroScript[] = u"popup_intro";
const char16_t kOutroScript[] = u"popup_outro";
}  // namespace

PopupMenu::PopupMenu(Image* background) : Menu(background, true, true) {}

void PopupMenu::AttachedToManager(WidgetManager* manager) {
    Menu::AttachedToManager(manager);
    // When mIntro is false, the popup gets no intro here and no outro in RemoveFromParent.
    if (!mIntro || !HasScript(kIntroScript)) return;
    auto* intro = new OverlayAnimation(kIntroScript);
    intro->SetNamedWidget(u"menu", this);
    AddChild(intro);
}

void PopupMenu::RemoveFromParent() {
    if (IsOutroPlaying()) return;
    // A popup whose draw flag is in the remove mask cannot show an outro, so it leaves at once.
    const bool notDrawn = (mWidgetFlagsMod.mRemoveFlags & WIDGETFLAGS_DRAW) != 0;
    if (!mIntro || mOutroEnded || !mVisible || notDrawn || !mManager || !HasScript(kOutroScript)) {
        Menu::RemoveFromParent();
        return;
    }
    // The outro plays over a popup that keeps running even when another menu takes the focus.
    SetSuspendWhenInactive(false);
    auto* outro = new OverlayAnimation(kOutroScript);
    outro->SetNamedWidget(u"menu", this);
    mOutroId = outro->GetId();
    Listen(outro);
    AddChild(outro);
}

void PopupMenu::OnAnimationEvent(int widgetId) {
    Menu::OnAnimationEvent(widgetId);
    // Only the outro's own event counts, and it counts only once.
    if (mOutroId == 0 || widgetId != mOutroId || mOutroEnded) return;
    mOutroEnded = true;
    RemoveFromParent();
}
