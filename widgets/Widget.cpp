/*
 * Gives widgets the base behaviour the manager drives: ids, the life block behind WidgetRef,
 * showing and disabling, Tab focus, translating mouse codes, hit tests, and attaching, detaching
 * and removal. Each widget draws its id from an atomic counter that starts at 1. Attaching runs
 * parent first, then children. Detaching makes the manager forget each child before the child's
 * manager is cleared. A removed widget goes to the installed host's safe-delete list unless it is
 * kept.
 */
#include "widgets/Widget.h"

#include <atomic>
#include <vector>

#include "core/IntRange.h"
#include "platform/VirtualKeys.h"
#include "widgets/WidgetAppHost.h"
#include "widgets/WidgetManager.h"

namespace {
std::atomic<int> gNextWidgetId{1};
}

// Relaxed ordering is enough, because only the uniqueness of each fetched id matters.
Widget::Widget() : mId(gNextWidgetId.fetch_add(1, std::memory_order_relaxed)) {}

Widget::~Widget() {
    // The life block is made only on request, so a widget without one has no refs to mark.
    if (mLife) mLife->mAlive = false;
}

const std::shared_ptr<WidgetLife>& Widget::GetLife() {
    if (!mLife) mLife = std::make_shared<WidgetLife>();
    return mLife;
}

void Widget::SetVisible(bool visible) {
    if (visible == mVisible) return;
    mVisible = visible;
    RequestRedraw();
    // Showing or hiding changes what lies under the mouse even when the mouse has not moved.
    if (mManager) mManager->RecheckMouseOver();
}

void Widget::SetDisabled(bool disabled) {
    if (disabled == mDisabled) return;
    mDisabled = disabled;
    if (disabled && mManager) mManager->ForgetWidget(this);
    RequestRedraw();
    if (!disabled && mManager) {
        // The last mouse position is converted to local coordinates; if it falls inside, the move
        // is replayed so hover starts at once.
        float x = float(mManager->mLastMouseX), y = float(mManager->mLastMouseY);
        FromScreenCoords(x, y);
        if (ContainsPoint(TruncateToInt(x), TruncateToInt(y)))
            mManager->MouseMove(mManager->mLastMouseX, mManager->mLastMouseY);
    }
}

void Widget::SetHandCursor(bool on) {
    if (!mManager) return;
    if (WidgetAppHost* host = GetWidgetAppHost()) host->SetCursor(on ? 1 : 0);
}

void Widget::DrawOverlayAtLayer(Graphics& g, int /*layer*/) {
    DrawOverlay(g);
}

void Widget::KeyPressed(int key) {
    if (key != platform::VK_TAB || !mManager) return;
    // A null link leaves the focus where it is.
    Widget* next = mManager->IsKeyDown(platform::VK_SHIFT) ? mShiftTabFocus : mTabFocus;
    if (next) mManager->SetFocusWidget(next);
}

void Widget::MouseDown(int x, int y, int clickCode) {
    // For example, 0 becomes middle with one click, -2 a right double click (button 1, two
    // clicks), and 3 a left triple click.
    if (clickCode == 0) MousePressed(x, y, 2, 1);
    else if (clickCode < 0) MousePressed(x, y, 1, -clickCode);
    else MousePressed(x, y, 0, clickCode);
}

void Widget::MouseUp(int x, int y, int clickCode) {
    MouseReleasedAt(x, y);
    // Middle is 3 here but 0 in MouseDown; a code of 0 takes the left branch with zero clicks.
    // MouseReleasedAt runs first for every code.
    if (clickCode == 3) MouseReleased(x, y, 2, 1);
    else if (clickCode < 0) MouseReleased(x, y, 1, -clickCode);
    else MouseReleased(x, y, 0, clickCode);
}

bool Widget::HitTest(float x, float y) {
    return x >= 0 && x < float(mWidth) && y >= 0 && y < float(mHeight);
}

void Widget::TakeNoMouse() {
    mMouseVisible = false;
    // Also clears the mouse flag in the mask this widget applies to the flags passed to its
    // subtree.
    mWidgetFlagsMod.mRemoveFlags |= WIDGETFLAGS_MOUSE;
}

bool Widget::PaintsAt(float x, float y) const {
    // A widget with zero or negative width or height paints nothing.
    return mWidth > 0 && mHeight > 0 && x >= 0 && x < float(mWidth) && y >= 0 && y < float(mHeight);
}

bool Widget::DrawsAt(float x, float y) const {
    if (!mVisible) return false;
    float lx = x, ly = y;
    // Only this level converts the point; children are given the original screen point and convert
    // it themselves.
    FromScreenCoords(lx, ly);
    if (PaintsAt(lx, ly)) return true;
    for (const Widget* child : mChildren)
        if (child->DrawsAt(x, y)) return true;
    return false;
}

bool Widget::DrawsNear(float x, float y, float slack) const {
    // Nine probes, the point first: slack 2 at (10, 10) also tries (8, 8), (12, 12) and the points
    // between.
    for (const float dy : {0.0f, -slack, slack})
        for (const float dx : {0.0f, -slack, slack})
            if (DrawsAt(x + dx, y + dy)) return true;
    return false;
}

bool Widget::ContainsPoint(int x, int y) {
    return x >= 0 && x < mWidth && y >= 0 && y < mHeight;
}

void Widget::AttachedToManager(WidgetManager* manager) {
    // A copy, because a child's attach can change the list; HasChild skips children that left in
    // the meantime.
    const std::vector<Widget*> children(mChildren.begin(), mChildren.end());
    for (Widget* child : children) {
        // A sibling's attach may have removed this widget from the tree, or the child from it.
        if (mManager != manager) return;
        if (!HasChild(child)) continue;
        child->mManager = manager;
        child->AttachedToManager(manager);
    }
    RequestRedraw();
    // Only a flag: the outermost AddChild re-checks the mouse once, after the whole subtree is
    // attached.
    if (mMouseVisible) manager->mRecheckMouse = true;
}

void Widget::DetachedFromManager(WidgetManager* manager) {
    const std::vector<Widget*> children(mChildren.begin(), mChildren.end());
    for (Widget* child : children) {
        // A child that already has no manager was detached elsewhere and is skipped.
        if (!HasChild(child) || !child->mManager) continue;
        manager->ForgetWidget(child);
        child->DetachedFromManager(manager);
        child->mManager = nullptr;
    }
}

void Widget::RemovedFromParent(WidgetContainer* /*parent*/) {
    // Kept widgets stay alive, and without a host nothing is queued.
    if (!mDeleteWhenRemoved) return;
    if (WidgetAppHost* host = GetWidgetAppHost()) host->SafeDeleteWidget(this);
}

void Widget::RemoveFromParent() {
    // RemoveChild clears this flag, so it stays set only when no parent took the request.
    mRemovalRequested = true;
    if (mParent) mParent->RemoveChild(this);
}

void Widget::RemoveFromParentKeep() {
    // The widget's own deletion setting is saved and put back, so the kept removal does not change
    // it.
    const bool deleteWhenRemoved = mDeleteWhenRemoved;
    mDeleteWhenRemoved = false;
    RemoveFromParent();
    mDeleteWhenRemoved = deleteWhenRemoved;
}

void Widget::SetBounds(float x, float y, int width, int height) {
    // Bounds that do not change cost no redraw or mouse re-check.
    if (x == mX && y == mY && width == mWidth && height == mHeight) return;
    mX = x;
    mY = y;
    mWidth = width;
    mHeight = height;
    RequestRedraw();
    if (mMouseVisible && mManager) mManager->RecheckMouseOver();
}
