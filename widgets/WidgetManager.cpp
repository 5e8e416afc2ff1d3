/*
 * Routes mouse, keyboard and focus events into the widget tree rooted here, and drives the tree's
 * update, sub-frame and draw passes. Each event first calls ForgetDetached to drop references to
 * widgets that expired or left the tree. It then picks a target: the topmost hit widget for hover
 * and presses, the holder for drags and releases, and the focus widget for keys. When a widget
 * stops being the over, holder or focus widget, the reference is cleared before its handler runs,
 * so a handler that calls back into the manager finds that state already settled. Modal layers
 * form a stack whose top sets the modal widget and the masks for everything drawn before it, and
 * every pass starts from MakeFlagsRecord.
 */
#include "widgets/WidgetManager.h"

#include <algorithm>
#include <cstdint>

#include "core/IntRange.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/ClickListener.h"
#include "widgets/Widget.h"
#include "widgets/WidgetAppHost.h"

namespace {

// Negative codes are the right button, 0 the middle one and positive codes the left; MouseUp and
// ReleaseHolder report a middle-button release with code 3.
int ButtonBit(int clickCode) {
    if (clickCode < 0) return WidgetManager::kRightButton;
    if (clickCode == 0) return WidgetManager::kMiddleButton;
    return WidgetManager::kLeftButton;
}

// The hand cursor a leaving widget does not reset.
constexpr int kCursorKeptOnLeave = 11;

}  // namespace

WidgetManager::WidgetManager() {
    // The root is its own manager, and this value is what a widget's mManager is compared against
    // to tell whether it is still attached to this tree.
    mManager = this;
}

WidgetManager::~WidgetManager() {
    // The children are detached while the manager is still whole.
    RemoveAllChildren(false, false);
}

int WidgetManager::EffectiveBaseFlags() const {
    // While the application lacks focus, the lost-focus masks change the base word for every pass
    // and every hit search.
    return mAppHasFocus ? mBaseFlags : mLostFocusMasks.Apply(mBaseFlags);
}

FlagsRecord WidgetManager::MakeFlagsRecord() const {
    FlagsRecord record;
    record.mAbove = EffectiveBaseFlags();
    // mBelow is the same word with the below-modal masks applied as well.
    record.mBelow = mBelowModalMasks.Apply(record.mAbove);
    // With a modal widget a walk starts with mBelow and switches to mAbove once WalkChildren
    // reaches the modal widget; without one, every widget gets mAbove.
    record.mIsAbove = mModalWidget == nullptr;
    return record;
}

// ---- Hit search ------------------------------------------------------------------------------

// Topmost child first. Once the walk has passed the modal widget, everything it meets lies
// below it and gets the below-modal masks as well.
Widget* WidgetManager::FindWidgetAt(WidgetContainer* container, float x, float y, int flags, bool& belowModal,
                                    float& localX, float& localY) {
    // The container's own mask is applied first. Apply is idempotent (applying it twice gives the
    // same word), so masks applied again lower down change nothing.
    flags = container->mWidgetFlagsMod.Apply(flags);
    for (auto it = container->mChildren.rbegin(); it != container->mChildren.rend(); ++it) {
        Widget* child = *it;
        // A child without a manager is not attached: it cannot be hit and does not mark the modal
        // boundary.
        if (!child->mManager) continue;
        // belowModal is shared by reference with the recursive calls, so once the modal widget has
        // been passed anywhere in the tree, every widget met afterwards (drawn lower) gets the
        // below-modal masks.
        const int base = belowModal ? mBelowModalMasks.Apply(flags) : flags;
        const int childFlags = child->mWidgetFlagsMod.Apply(base);
        if (child->mVisible) {
            float cx = x, cy = y;
            child->FromParentCoords(cx, cy);
            // A clipping child rejects points outside itself for itself and all its children; a
            // non-clipping child lets its children be hit outside its bounds.
            if (!child->mClip || child->ContainsPoint(TruncateToInt(cx), TruncateToInt(cy))) {
                if (!child->mChildren.empty()) {
                    // Children are tried before the child itself because they are drawn over it;
                    // the recursion receives base and applies the child's own mask itself.
                    if (Widget* hit = FindWidgetAt(child, cx, cy, base, belowModal, localX, localY)) return hit;
                }
                // A child whose flags lack WIDGETFLAGS_MOUSE, or whose mMouseVisible is false, is
                // passed over, although its children were still tried above.
                if ((childFlags & WIDGETFLAGS_MOUSE) && child->mMouseVisible && child->HitTest(cx, cy)) {
                    localX = cx;
                    localY = cy;
                    return child;
                }
            }
        }
        // Set only after the modal widget and its children have been tried, so they keep the above
        // flags and only what comes after them is below.
        if (child == mModalWidget) belowModal = true;
    }
    return nullptr;
}

Widget* WidgetManager::GetWidgetAt(int x, int y, float* localX, float* localY) {
    bool belowModal = false;
    float lx = 0, ly = 0;
    Widget* hit = FindWidgetAt(this, float(x), float(y), EffectiveBaseFlags(), belowModal, lx, ly);
    // A disabled widget swallows the event.
    if (hit && hit->mDisabled) hit = nullptr;
    // Written whenever a pointer is given, with 0, 0 when the search found nothing.
    if (localX) *localX = lx;
    if (localY) *localY = ly;
    return hit;
}

// ---- Mouse -----------------------------------------------------------------------------------

void WidgetManager::EnterWidget(Widget* widget) {
    widget->mIsOver = true;
    if (widget->mHasHandCursor) widget->SetHandCursor(true);
    widget->MouseEnter();
}

void WidgetManager::LeaveWidget(Widget* widget) {
    widget->mIsOver = false;
    if (widget->mHasHandCursor) {
        const WidgetAppHost* host = GetWidgetAppHost();
        if (!host || host->GetCursor() != kCursorKeptOnLeave) widget->SetHandCursor(false);
    }
    widget->MouseLeave();
}

void WidgetManager::ForgetDetached() {
    // An expired reference is reset without calling any handler. A live widget whose mManager is
    // no longer this manager gets the leave, release and focus-lost handlers through ForgetWidget.
    for (WidgetRef<Widget>* ref : {&mOverWidget, &mHolder, &mFocusWidget, &mModalWidget}) {
        if (ref->Expired()) ref->Reset();
        else if (Widget* widget = *ref; widget && widget->mManager != this) ForgetWidget(widget);
    }
    // This keeps the held bits of a forgotten holder from carrying over to the next widget
    // pressed.
    if (!mHolder) mHeldButtons = 0;
}

void WidgetManager::MouseMoveTo(int x, int y) {
    ForgetDetached();
    // Only a real change of position sends MouseMove to the widget already under the mouse; a
    // recheck at the same point sends nothing.
    const bool moved = x != mLastMouseX || y != mLastMouseY;
    mLastMouseX = x;
    mLastMouseY = y;
    float lx = 0, ly = 0;
    WidgetRef<Widget> widget = GetWidgetAt(x, y, &lx, &ly);
    if (widget == mOverWidget) {
        if (moved && widget) widget->MouseMove(TruncateToInt(lx), TruncateToInt(ly));
        return;
    }
    if (Widget* old = mOverWidget) {
        // Cleared before LeaveWidget, so a handler that re-enters the manager sees no over widget
        // and cannot cause a second leave.
        mOverWidget = nullptr;
        LeaveWidget(old);
        // The leave handler may have taken the new widget out of the tree: look again.
        if (widget && widget->mManager != this) widget = GetWidgetAt(x, y, &lx, &ly);
        if (mOverWidget) return;  // the handler's own re-check placed the mouse already
    }
    mOverWidget = widget;
    if (!widget) return;
    EnterWidget(widget);
    // The enter handler may itself have moved the hover elsewhere, so MouseMove goes only to a
    // widget that is still the over widget.
    if (widget == mOverWidget) widget->MouseMove(TruncateToInt(lx), TruncateToInt(ly));
}

bool WidgetManager::MouseMove(int x, int y) {
    // While a widget holds buttons, every move is a drag sent to it, and no hover search takes
    // place.
    if (mHolder && mHeldButtons) return MouseDrag(x, y);
    mMouseInside = true;
    MouseMoveTo(x, y);
    return true;
}

bool WidgetManager::MouseDrag(int x, int y) {
    ForgetDetached();
    mMouseInside = true;
    mLastMouseX = x;
    mLastMouseY = y;
    // During a drag only the holder may stay the over widget. Any other widget is left, and
    // nothing is entered until the release calls MouseMoveTo.
    if (mOverWidget && mOverWidget != mHolder) {
        Widget* old = mOverWidget;
        mOverWidget = nullptr;
        LeaveWidget(old);
    }
    if (Widget* holder = mHolder) {
        float lx = float(x), ly = float(y);
        // Drag coordinates are converted into the holder's own space through every ancestor, even
        // when the mouse is outside the holder.
        holder->FromScreenCoords(lx, ly);
        holder->MouseDrag(TruncateToInt(lx), TruncateToInt(ly));
    }
    return true;
}

bool WidgetManager::MouseDown(int x, int y, int clickCode) {
    const int bit = ButtonBit(clickCode);
    // The physical button is recorded before the hover update, so any RecheckMouseOver run by a
    // handler during this press does nothing.
    mDownButtons |= bit;
    MouseMoveTo(x, y);

    // Listeners are copied so they may add or remove listeners during either round; the same copy
    // serves the after round.
    const std::vector<ClickListener*> listeners = mClickListeners;
    for (ClickListener* listener : listeners) listener->BeforeMouseDown(clickCode);

    // Run again after the listeners, which may have taken widgets out of the tree.
    ForgetDetached();
    float lx = 0, ly = 0;
    WidgetRef<Widget> target;
    if (mHolder) {
        // A second button pressed during a hold goes to the same widget.
        target = mHolder;
        lx = float(x);
        ly = float(y);
        target->FromScreenCoords(lx, ly);
    } else {
        target = GetWidgetAt(x, y, &lx, &ly);
    }
    // The bit is recorded even when nothing was hit; mHolder is then null, and MouseUp or the next
    // ForgetDetached drops the bit.
    mHeldButtons |= bit;
    mLastButtonCode = clickCode;
    mHolder = target;
    // Focus moves before MouseDown, so a focus-accepting target already has the focus when its
    // handler runs.
    if (target && target->AcceptsFocus()) SetFocusWidget(target);
    // The old focus widget's FocusLost may have taken the target out of the tree.
    if (target && target->mManager == this) {
        target->mIsDown = true;
        target->MouseDown(TruncateToInt(lx), TruncateToInt(ly), clickCode);
    }

    for (ClickListener* listener : listeners) listener->AfterMouseDown(clickCode);
    return true;
}

bool WidgetManager::MouseUp(int x, int y, int clickCode) {
    ForgetDetached();
    const int bit = ButtonBit(clickCode);
    mDownButtons &= ~bit;
    // Only a button this holder took goes to it, and the holder is kept until its last held button
    // is up. Example: left then right pressed, left released gives MouseUp with the left code, and
    // the widget stays the holder.
    if (mHolder && (mHeldButtons & bit)) {
        Widget* holder = mHolder;
        mHeldButtons &= ~bit;
        if (!mHeldButtons) mHolder = nullptr;
        holder->mIsDown = false;
        // Through every ancestor, so a widget inside a moved parent gets its own coordinates.
        float lx = float(x), ly = float(y);
        holder->FromScreenCoords(lx, ly);
        // The middle button's code 0 is reported as 3 on release.
        holder->MouseUp(TruncateToInt(lx), TruncateToInt(ly), clickCode == 0 ? 3 : clickCode);
    } else {
        mHeldButtons &= ~bit;
    }
    // The hover is updated after the release, entering whatever now lies under the mouse.
    MouseMoveTo(x, y);
    return true;
}

void WidgetManager::ReleaseHolder(int x, int y) {
    Widget* holder = mHolder;
    const int held = mHeldButtons;
    // Cleared first: a button-up may remove the widget, which forgets it again.
    mHolder = nullptr;
    mHeldButtons = 0;
    if (!holder) return;
    float lx = float(x), ly = float(y);
    holder->FromScreenCoords(lx, ly);
    // Each held button gets its own MouseUp, in the order left, right, middle. Example: with left
    // and middle held, the holder gets code 1 and then code 3.
    const struct {
        int bit, code;
    } buttons[] = {{kLeftButton, 1}, {kRightButton, -1}, {kMiddleButton, 3}};
    for (const auto& button : buttons) {
        if (!(held & button.bit)) continue;
        holder->mIsDown = false;
        holder->MouseUp(TruncateToInt(lx), TruncateToInt(ly), button.code);
    }
}

void WidgetManager::ReleaseHeldButtons() {
    if (mHolder && mHeldButtons) ReleaseHolder(mLastMouseX, mLastMouseY);
}

bool WidgetManager::MouseExit() {
    ForgetDetached();
    mMouseInside = false;
    if (Widget* old = mOverWidget) {
        mOverWidget = nullptr;
        LeaveWidget(old);
    }
    return true;
}

bool WidgetManager::MouseWheel(int delta) {
    ForgetDetached();
    // The wheel goes to the widget under the mouse, not to the focus widget.
    if (mOverWidget) mOverWidget->MouseWheelTurned(delta);
    return true;
}

void WidgetManager::RecheckMouseOver() {
    // Nothing is done while any physical button is down; the hover then changes only through
    // MouseDrag and the release.
    if (mDownButtons) return;
    ForgetDetached();
    if (!mHolder) {
        // Without a holder, the hover is searched again at the last position, but only while the
        // mouse has not exited.
        if (mMouseInside) MouseMoveTo(mLastMouseX, mLastMouseY);
    } else if (mOverWidget && GetWidgetAt(mLastMouseX, mLastMouseY) != mHolder) {
        Widget* old = mOverWidget;
        mOverWidget = nullptr;
        LeaveWidget(old);
    }
}

void WidgetManager::ForgetWidget(Widget* widget) {
    if (!widget) return;
    // The order is: hover left, holder's buttons released, focus lost, modal pointer dropped. The
    // modal layer stack itself is untouched here.
    if (widget == mOverWidget) {
        mOverWidget = nullptr;
        LeaveWidget(widget);
    }
    if (widget == mHolder) ReleaseHolder(mLastMouseX, mLastMouseY);
    if (widget == mFocusWidget) {
        mFocusWidget = nullptr;
        widget->FocusLost();
    }
    if (widget == mModalWidget) mModalWidget = nullptr;
}

// ---- Keyboard and focus ----------------------------------------------------------------------

bool WidgetManager::KeyDown(int key) {
    ForgetDetached();
    // Keys outside 0 to kKeyCount-1 still reach the focus widget, but they are not recorded, so
    // AppLostFocus sends them no KeyUp.
    if (key >= 0 && key < kKeyCount) mKeyDown[key] = true;
    if (mFocusWidget) mFocusWidget->KeyPressed(key);
    return true;
}

bool WidgetManager::KeyUp(int key) {
    ForgetDetached();
    if (key >= 0 && key < kKeyCount) mKeyDown[key] = false;
    if (mFocusWidget) mFocusWidget->KeyReleased(key);
    return true;
}

bool WidgetManager::CharTyped(WChar ch) {
    ForgetDetached();
    if (mFocusWidget) mFocusWidget->KeyChar(ch);
    return true;
}

void WidgetManager::SetFocusWidget(Widget* widget) {
    // Setting the current focus again sends nothing, and passing null only takes the focus away.
    if (widget == mFocusWidget) return;
    if (Widget* old = mFocusWidget) {
        mFocusWidget = nullptr;
        old->FocusLost();
    }
    // Only a widget of this tree can hold the focus.
    if (!widget || widget->mManager != this) return;
    mFocusWidget = widget;
    // Without application focus the widget becomes the focus silently and gets FocusGained later
    // from AppGainedFocus.
    if (mAppHasFocus) widget->FocusGained();
}

void WidgetManager::AppGainedFocus() {
    if (mAppHasFocus) return;
    mAppHasFocus = true;
    if (mFocusWidget) mFocusWidget->FocusGained();
}

void WidgetManager::AppLostFocus() {
    if (!mAppHasFocus) return;
    // Physical buttons are forgotten, but a holder keeps its held buttons.
    mDownButtons = 0;
    // Each recorded key gets a KeyUp while mAppHasFocus is still true, so the focus widget sees
    // every release.
    for (int key = 0; key < kKeyCount; ++key)
        if (mKeyDown[key]) KeyUp(key);
    mAppHasFocus = false;
    // The focus widget keeps its place and loses only the application's focus, so AppGainedFocus
    // can give it back.
    if (mFocusWidget) mFocusWidget->FocusLost();
}

// ---- Modal layers and listeners --------------------------------------------------------------

void WidgetManager::ApplyModalLayer(const ModalLayer& layer) {
    mModalWidget = layer.mWidget;
    mBelowModalMasks = layer.mMasks;
    // The modal widget itself is not below its own layer.
    auto below = [this](const Widget* widget) {
        return widget && widget != mModalWidget && IsBefore(widget, mModalWidget);
    };
    // A layer that takes the mouse flag from the widgets below drops their hover and their hold;
    // one that takes the keyboard flag drops their focus.
    if (mBelowModalMasks.mRemoveFlags & WIDGETFLAGS_MOUSE) {
        if (below(mOverWidget)) {
            Widget* old = mOverWidget;
            mOverWidget = nullptr;
            LeaveWidget(old);
        }
        if (below(mHolder)) ReleaseHolder(mLastMouseX, mLastMouseY);
    }
    if ((mBelowModalMasks.mRemoveFlags & WIDGETFLAGS_KEYBOARD) && below(mFocusWidget)) {
        Widget* old = mFocusWidget;
        mFocusWidget = nullptr;
        old->FocusLost();
    }
    // The hover is then searched again and may land on the modal widget or on something above it.
    RecheckMouseOver();
}

void WidgetManager::AddModalLayer(Widget* widget, const FlagsMask& masks) {
    // The focus in effect under the current top layer is saved in that layer, so RemoveModalLayer
    // can restore it when the new layer goes.
    if (!mModalLayers.empty()) mModalLayers.back().mSavedFocus = mFocusWidget;
    mModalLayers.push_back(ModalLayer{widget, nullptr, masks});
    // A copy is taken because handlers run by ApplyModalLayer may add or remove layers and move
    // the vector.
    const ModalLayer layer = mModalLayers.back();
    ApplyModalLayer(layer);
}

void WidgetManager::RemoveModalLayer(Widget* widget) {
    // Layers of widgets deleted without taking their layer away go too.
    std::erase_if(mModalLayers, [](const ModalLayer& layer) { return layer.mWidget.Expired(); });
    // The search runs from the top, so when a widget has two layers, the upper one is removed.
    auto it = std::find_if(mModalLayers.rbegin(), mModalLayers.rend(),
                           [&](const ModalLayer& layer) { return layer.mWidget == widget; });
    if (it == mModalLayers.rend()) return;
    const bool top = it == mModalLayers.rbegin();
    // next(it).base() is the forward iterator to the same layer; for the top layer that is end() -
    // 1.
    mModalLayers.erase(std::next(it).base());
    // Removing a layer below the top changes nothing that is in effect.
    if (!top || mModalLayers.empty()) return;
    const ModalLayer layer = mModalLayers.back();
    ApplyModalLayer(layer);
    // The saved focus comes back only when no widget holds the focus after the new top has been
    // applied.
    if (!mFocusWidget && layer.mSavedFocus) SetFocusWidget(layer.mSavedFocus);
}

void WidgetManager::DropSavedFocus(Widget* widget) {
    // Every layer is cleared, so a later RemoveModalLayer never gives the focus back to this
    // widget.
    for (ModalLayer& layer : mModalLayers)
        if (layer.mSavedFocus == widget) layer.mSavedFocus = nullptr;
}

void WidgetManager::AddClickListener(ClickListener* listener) {
    if (!listener) return;
    // A listener is added once, at the end, and is called after the earlier ones in MouseDown.
    if (std::find(mClickListeners.begin(), mClickListeners.end(), listener) == mClickListeners.end())
        mClickListeners.push_back(listener);
}

void WidgetManager::RemoveClickListener(ClickListener* listener) {
    // Every occurrence of the listener is removed.
    mClickListeners.erase(std::remove(mClickListeners.begin(), mClickListeners.end(), listener),
                          mClickListeners.end());
}

// ---- Coordinates -----------------------------------------------------------------------------

void WidgetManager::SetCoordinateMapping(const Rect& game, const Rect& window) {
    mGameRect = game;
    mWindowRect = window;
    // The full size keeps an equal margin on both sides of the game area: game x 80 and width 640
    // give 800.
    mWidth = game.w + 2 * game.x;
    mHeight = game.h + 2 * game.y;
}

void WidgetManager::MapMouseCoords(int& x, int& y) const {
    if (mWindowRect.w != 0)
        x = int((int64_t(x) - mWindowRect.x) * mGameRect.w / mWindowRect.w + mGameRect.x);
    if (mWindowRect.h != 0)
        y = int((int64_t(y) - mWindowRect.y) * mGameRect.h / mWindowRect.h + mGameRect.y);
}

void WidgetManager::UnmapMouseCoords(int& x, int& y) const {
    // This is the inverse: 400 gives (400-80)*1600/640 = 800. Integer division can lose a pixel,
    // so a round trip is not always exact.
    if (mGameRect.w != 0 && mWindowRect.w != 0) x = int((int64_t(x) - mGameRect.x) * mWindowRect.w / mGameRect.w + mWindowRect.x);
    if (mGameRect.h != 0 && mWindowRect.h != 0) y = int((int64_t(y) - mGameRect.y) * mWindowRect.h / mGameRect.h + mWindowRect.y);
}

// ---- Passes ----------------------------------------------------------------------------------

bool WidgetManager::UpdateFrame() {
    FlagsRecord flags = MakeFlagsRecord();
    UpdateAll(flags);
    // The return tells the caller whether a redraw is pending; DrawScreen clears that request.
    return mRedraw;
}

bool WidgetManager::SubFrameUpdate(float fraction) {
    ++mSubFramePass;
    FlagsRecord flags = MakeFlagsRecord();
    SubFrameUpdateAll(flags, fraction);
    return mRedraw;
}

void WidgetManager::DrawTopLevel(FlagsRecord& flags, Graphics& g) {
    WalkChildren(this, flags, [&](Widget* child) {
        // Each visible top-level child draws into its own copy of the graphics, moved to its
        // position, so translations do not add up across siblings.
        if (!child->mVisible) return;
        Graphics childGraphics(g);
        childGraphics.Translate(child->mX, child->mY);
        child->DrawAll(flags, childGraphics);
    });
}

bool WidgetManager::DrawScreen() {
    // Nothing is drawn unless a redraw was requested and a screen image exists.
    if (!mRedraw || !mScreenImage) return false;
    FlagsRecord flags = MakeFlagsRecord();
    // Overlay state is reset so that nothing deferred in an earlier draw is drawn again.
    mCurrentOverlayLayer = kNoOverlayLayer;
    mDeferredOverlays.clear();
    mScreenImage->Clear();
    {
        Graphics g(mScreenImage);
        // mCurrentGraphics points at g only inside this block, so overlays drawn during the pass
        // can use it, and the pointer never outlives g.
        mCurrentGraphics = &g;
        DrawTopLevel(flags, g);
        // Draws whatever is still deferred after the tree, at any layer, lowest first.
        DrawPendingOverlays(kNoOverlayLayer, true);
        mCurrentGraphics = nullptr;
    }
    mRedraw = false;
    return true;
}

void WidgetManager::DrawWidgetTo(Graphics& g) {
    FlagsRecord flags = MakeFlagsRecord();
    // Draws the whole tree into g without clearing the target or resetting the redraw request.
    DrawTopLevel(flags, g);
}

Image* WidgetManager::RenderWidgetToImage(Widget* widget) {
    if (!widget || !mScreenImage) return nullptr;
    Image* image = new Image(mScreenImage->mDevice, true);
    // The image has the full manager size, and the translation puts the widget at its screen
    // position within it.
    image->Create(mWidth, mHeight);
    image->Clear();
    Graphics g(image);
    float x = 0, y = 0;
    widget->ToScreenCoords(x, y);
    g.Translate(x, y);
    FlagsRecord flags = MakeFlagsRecord();
    // Forced above, so a widget below the modal widget is drawn with the above flags.
    flags.mIsAbove = true;
    widget->DrawAll(flags, g);
    return image;
}

void WidgetManager::DeferOverlay(Widget* widget, int layer) {
    if (!widget) return;
    mDeferredOverlays.push_back(DeferredOverlay{widget, layer});
    // mCurrentOverlayLayer always holds the lowest pending layer.
    mCurrentOverlayLayer = std::min(mCurrentOverlayLayer, layer);
}

void WidgetManager::DrawOverlaysBelow(int layer) {
    DrawPendingOverlays(layer, false);
}

void WidgetManager::DrawPendingOverlays(int belowLayer, bool all) {
    // Draws one layer per round, lowest first, while something lower than belowLayer remains, or
    // anything at all when all is set. Example: overlays at 2 and 5 with belowLayer 4: layer 2 is
    // drawn, 5 becomes current, and the loop stops.
    while (!mDeferredOverlays.empty() && (all || mCurrentOverlayLayer < belowLayer)) {
        const int layer = mCurrentOverlayLayer;
        // By index: an overlay may defer further ones.
        for (size_t i = 0; i < mDeferredOverlays.size(); ++i) {
            // The entry is fetched again on every step because a deferral appended during drawing
            // may move the vector.
            DeferredOverlay& entry = mDeferredOverlays[i];
            if (!entry.mWidget || entry.mLayer != layer) continue;
            Widget* widget = entry.mWidget;
            // Cleared rather than erased so indices stay valid; an overlay deferred at this same
            // layer during the loop is appended and drawn in this round.
            entry.mWidget = nullptr;
            // Outside DrawScreen there are no graphics, and the entry is dropped without being
            // drawn.
            if (!mCurrentGraphics) continue;
            Graphics g(*mCurrentGraphics);
            float x = 0, y = 0;
            widget->ToScreenCoords(x, y);
            // The widget's screen position, less the origin of the game rect.
            g.Translate(x - float(mGameRect.x), y - float(mGameRect.y));
            widget->DrawOverlayAtLayer(g, layer);
        }
        bool pending = false;
        int next = kNoOverlayLayer;
        for (const DeferredOverlay& entry : mDeferredOverlays) {
            if (!entry.mWidget) continue;
            pending = true;
            next = std::min(next, entry.mLayer);
        }
        // When nothing remains, the list is emptied so dead entries do not pile up across draws.
        if (!pending) {
            mDeferredOverlays.clear();
            mCurrentOverlayLayer = kNoOverlayLayer;
            return;
        }
        mCurrentOverlayLayer = next;
    }
}
