#pragma once
// A widget the device layer draws at the mouse instead of a cursor picture (dragging).
class Image;

class CursorWidget {
public:
    virtual ~CursorWidget() = default;
    // Hidden from the normal widget drawing while it is the cursor.
    virtual void SetVisible(bool visible) = 0;
    // Draws the widget with its children at the mouse, (x, y) of the target; the widget's own
    // position is its offset from there.
    virtual void DrawCursor(Image& target, int x, int y) = 0;
};
