#pragma once
// The game's side of what a level asks of the application: its sounds through the catalogue,
// the system cursor numbers, the player's custom-cursor setting, and a board widget drawn at
// the mouse as the software cursor. The board installs one while it lives.
#include "render/CursorWidget.h"
#include "resort/board/ResortHost.h"
#include "widgets/WidgetRef.h"

class ResortAppHost : public ResortHost {
public:
    void Install();
    ~ResortAppHost() override;

    void PlaySoundByName(const WString& name) override;
    void SetCursor(int number) override;
    int GetCursor() const override;
    void SetSoftwareCursor(Widget* widget) override;
    bool UsesCustomCursors() const override;

private:
    // The device draws this at the mouse: the widget with its children, hidden from the
    // board's own drawing meanwhile.
    class WidgetCursor : public CursorWidget {
    public:
        void SetVisible(bool visible) override;
        void DrawCursor(Image& target, int x, int y) override;
        WidgetRef<Widget> mWidget;  // the board's
    };
    WidgetCursor mCursor;
};
