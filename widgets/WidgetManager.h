#pragma once
// The root of the widget tree. Routes every mouse, keyboard and focus event from the
// application to a widget (the widget under the mouse, the widget holding the mouse, the focus
// widget), keeps the stack of modal layers, runs the update, sub-frame and draw passes from
// the root and drains the deferred overlays during a frame.
//
// Click codes: a positive count is the left button with that many clicks, a negative count the
// right button, 0 the middle button. Widgets receive the middle button's release as code 3.
#include <climits>
#include <cstdint>
#include <vector>

#include "render/Rect.h"
#include "core/Text.h"
#include "widgets/WidgetContainer.h"
#include "widgets/WidgetRef.h"

class ClickListener;
class Graphics;
class Image;
class Widget;

class WidgetManager : public WidgetContainer {
public:
    static constexpr int kNoOverlayLayer = INT_MAX;
    static constexpr int kKeyCount = 255;
    // Held-button bits.
    static constexpr int kLeftButton = 1, kRightButton = 2, kMiddleButton = 4;

    WidgetManager();
    ~WidgetManager() override;

    // From the application, in game coordinates. Each returns true.
    bool MouseDown(int x, int y, int clickCode);
    bool MouseUp(int x, int y, int clickCode);
    bool MouseMove(int x, int y);
    bool MouseDrag(int x, int y);
    bool MouseExit();
    bool MouseWheel(int delta);
    bool KeyDown(int key);
    bool KeyUp(int key);
    bool CharTyped(WChar ch);
    void AppGainedFocus();
    // Releases the keys still held (one KeyReleased each) and takes the focus widget's focus.
    void AppLostFocus();
    // A button-up for every button held on the holding widget; the hold ends.
    void ReleaseHeldButtons();

    // One tick of the tree; returns the redraw flag.
    bool UpdateFrame();
    bool SubFrameUpdate(float fraction);
    // How many sub-frame passes have begun: during a pass, the number of that pass.
    uint64_t GetSubFramePass() const { return mSubFramePass; }
    // Draws the frame into the screen image when the redraw flag is set; true when it drew.
    bool DrawScreen();
    // Every visible top-level widget into the context.
    void DrawWidgetTo(Graphics& g);
    // A new image of the manager's size (owned by the caller) with the widget's subtree drawn
    // at its screen position; null without a screen image.
    Image* RenderWidgetToImage(Widget* widget);
    void SetDirty() { mRedraw = true; }

    void SetFocusWidget(Widget* widget) override;
    Widget* GetFocusWidget() const { return mFocusWidget; }
    void AddModalLayer(Widget* widget, const FlagsMask& masks);
    void RemoveModalLayer(Widget* widget);
    // Each listener once.
    void AddClickListener(ClickListener* listener);
    void RemoveClickListener(ClickListener* listener);

    // game: where the draw buffer sits in game coordinates; window: where it lands in the window.
    void SetCoordinateMapping(const Rect& game, const Rect& window);
    // A window point into game coordinates. An axis without extent (a minimised window) is
    // left as it is.
    void MapMouseCoords(int& x, int& y) const;
    // The reverse: a game point to the window's.
    void UnmapMouseCoords(int& x, int& y) const;

    // Drops every reference to the widget: over (leave handling), hold (button-ups), focus
    // (FocusLost) and modal. The tree calls it for every widget that leaves; a widget deleted
    // without leaving is dropped silently (the references read null).
    void ForgetWidget(Widget* widget);
    // The widget a press at the point would reach, and the point in its coordinates; null
    // when a disabled widget is hit.
    Widget* GetWidgetAt(int x, int y, float* localX = nullptr, float* localY = nullptr);
    // After layout changes: moves the over state to the widget now under the mouse.
    void RecheckMouseOver();
    bool IsKeyDown(int key) const { return key >= 0 && key < kKeyCount && mKeyDown[key]; }
    bool HasAppFocus() const { return mAppHasFocus; }

    // Deferred overlays: the widget's DrawOverlayAtLayer runs before the first widget of a
    // higher draw layer is drawn, or at the end of the frame.
    void DeferOverlay(Widget* widget, int layer);
    void DrawOverlaysBelow(int layer);

    // Called while a subtree detaches: a layer that saved the widget as its focus drops it.
    void DropSavedFocus(Widget* widget);

    struct ModalLayer {
        WidgetRef<Widget> mWidget;
        WidgetRef<Widget> mSavedFocus;
        FlagsMask mMasks;
    };
    struct DeferredOverlay {
        WidgetRef<Widget> mWidget;  // null once drawn
        int mLayer = 0;
    };

    Graphics* mCurrentGraphics = nullptr;
    bool mRedraw = false;
    Image* mScreenImage = nullptr;  // not owned
    std::vector<DeferredOverlay> mDeferredOverlays;
    int mCurrentOverlayLayer = kNoOverlayLayer;
    bool mAppHasFocus = true;
    WidgetRef<Widget> mFocusWidget;
    WidgetRef<Widget> mHolder;
    WidgetRef<Widget> mOverWidget;
    WidgetRef<Widget> mModalWidget;
    FlagsMask mLostFocusMasks;
    FlagsMask mBelowModalMasks;
    FlagsMask mDefaultModalMasks{0, WIDGETFLAGS_MOUSE | WIDGETFLAGS_KEYBOARD};
    std::vector<ModalLayer> mModalLayers;
    Rect mGameRect, mWindowRect;
    bool mMouseInside = false;
    int mLastMouseX = 0, mLastMouseY = 0;
    int mHeldButtons = 0;
    int mDownButtons = 0;
    bool mRecheckMouse = false;
    bool mKeyDown[kKeyCount] = {};
    int mLastButtonCode = 0;
    int mBaseFlags = WIDGETFLAGS_UPDATE | WIDGETFLAGS_DRAW | WIDGETFLAGS_MOUSE | WIDGETFLAGS_KEYBOARD;
    std::vector<ClickListener*> mClickListeners;

private:
    uint64_t mSubFramePass = 0;

    int EffectiveBaseFlags() const;
    FlagsRecord MakeFlagsRecord() const;
    void MouseMoveTo(int x, int y);
    // Before each event: a widget kept here that has left this tree without being forgotten is
    // forgotten now, one deleted is dropped.
    void ForgetDetached();
    Widget* FindWidgetAt(WidgetContainer* container, float x, float y, int flags, bool& belowModal,
                         float& localX, float& localY);
    void EnterWidget(Widget* widget);
    void LeaveWidget(Widget* widget);
    // The holder gets a button-up for each held button at (x, y) of the game; the hold ends.
    void ReleaseHolder(int x, int y);
    void ApplyModalLayer(const ModalLayer& layer);
    void DrawTopLevel(FlagsRecord& flags, Graphics& g);
    void DrawPendingOverlays(int belowLayer, bool all);
};
