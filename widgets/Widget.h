#pragma once
// A widget: visibility, the disabled state, keyboard focus, the mouse state flags and every
// input operation the widget manager calls. Every on-screen object derives from it.
#include <cstdint>
#include <memory>

#include "render/Rect.h"
#include "core/Text.h"
#include "widgets/WidgetContainer.h"
#include "widgets/WidgetRef.h"

class Widget : public WidgetContainer {
public:
    Widget();
    // Every WidgetRef to the widget reads null from here on.
    ~Widget() override;

    virtual void OrderChanged() {}
    // Redraws and makes the manager re-check the widget under the mouse.
    virtual void SetVisible(bool visible);
    // Disabling makes the manager forget the widget; enabling replays the mouse over it.
    virtual void SetDisabled(bool disabled);
    // Sets the application cursor to the hand (1) or the pointer (0) while attached.
    virtual void SetHandCursor(bool on);
    virtual bool AcceptsFocus() { return mAcceptsFocus; }
    virtual void DrawOverlayAtLayer(Graphics& g, int layer);
    virtual void DrawOverlay(Graphics& /*g*/) {}
    virtual void FocusGained() { mHasFocus = true; }
    virtual void FocusLost() { mHasFocus = false; }
    virtual void KeyChar(WChar /*ch*/) {}
    // Tab moves the focus along the Tab link, Shift+Tab along the other one.
    virtual void KeyPressed(int key);
    virtual void KeyReleased(int /*key*/) {}
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}
    virtual void MouseMove(int /*x*/, int /*y*/) {}
    // button: 0 left, 1 right, 2 middle.
    virtual void MousePressed(int /*x*/, int /*y*/, int /*button*/, int /*clicks*/) {}
    // clickCode: positive left (that many clicks), negative right, 0 middle.
    virtual void MouseDown(int x, int y, int clickCode);
    virtual void MouseReleased(int /*x*/, int /*y*/, int /*button*/, int /*clicks*/) {}
    // clickCode: positive left, negative right, 3 middle.
    virtual void MouseUp(int x, int y, int clickCode);
    virtual void MouseReleasedAt(int /*x*/, int /*y*/) {}
    virtual void MouseDrag(int /*x*/, int /*y*/) {}
    virtual void MouseWheelTurned(int /*delta*/) {}
    virtual bool HitTest(float x, float y);
    virtual Rect GetLocalBounds() const { return Rect{0, 0, mWidth, mHeight}; }
    // Top-down: children are attached after their parent.
    virtual void AttachedToManager(WidgetManager* manager);
    virtual void DetachedFromManager(WidgetManager* manager);
    virtual void AddedToParent(WidgetContainer* /*parent*/) {}
    // Hands the widget to the application's safe-delete list unless it is kept.
    virtual void RemovedFromParent(WidgetContainer* parent);
    // Asks the parent to remove the widget; without a parent the next AddChild removes it.
    virtual void RemoveFromParent();
    // The same without queuing the widget for deletion.
    virtual void RemoveFromParentKeep();
    virtual bool ContainsPoint(int x, int y);

    // Neither the widget nor anything drawn in it is hit by the mouse: a picture lying over
    // what takes the presses lets them through.
    void TakeNoMouse();
    // Its own picture shows at the point (its own coordinates): its bounds, for a plain widget.
    virtual bool PaintsAt(float x, float y) const;
    // A shown picture of the widget or of its subtree shows at the screen point (PaintsAt of each).
    bool DrawsAt(float x, float y) const;
    // DrawsAt the point or a point `slack` pixels from it, across or aslant: a person's aim at a
    // picture that bobs or blinks.
    bool DrawsNear(float x, float y, float slack) const;

    void SetBounds(float x, float y, int width, int height);
    void SetPosition(float x, float y) { SetBounds(x, y, mWidth, mHeight); }
    int GetId() const { return mId; }
    // What a WidgetRef shares with the widget (made on first use).
    const std::shared_ptr<WidgetLife>& GetLife();

    const int mId;
    bool mVisible = true;
    bool mMouseVisible = true;
    bool mDisabled = false;
    bool mHasFocus = false;
    bool mIsDown = false;
    bool mIsOver = false;
    bool mHasHandCursor = false;
    bool mAcceptsFocus = false;
    bool mDeleteWhenRemoved = true;
    bool mRemovalRequested = false;
    WidgetRef<Widget> mShiftTabFocus;
    WidgetRef<Widget> mTabFocus;

private:
    std::shared_ptr<WidgetLife> mLife;
};
