#pragma once
// A raised screen in the middle of the application's area that comes in and goes out through
// full-screen overlay scripts: "popup_intro" plays over it when it is shown, and closing it
// plays "popup_outro" first; the popup leaves when the outro ends. Each overlay knows the popup
// as "menu". Where the data has no such script the popup comes in, or goes, at once.
#include "anim/Menu.h"

class PopupMenu : public Menu {
public:
    explicit PopupMenu(Image* background);

    void AttachedToManager(WidgetManager* manager) override;
    // Plays the outro, or leaves at once (no intro, no outro script, not shown, hidden or not
    // drawn).
    // A close while the outro plays changes nothing: the popup leaves once, when it ends.
    void RemoveFromParent() override;
    void OnAnimationEvent(int widgetId) override;

    bool mIntro = true;

protected:
    bool IsOutroPlaying() const { return mOutroId != 0 && !mOutroEnded; }

private:
    int mOutroId = 0;  // the outro overlay's widget id; 0 before a close
    bool mOutroEnded = false;
};
