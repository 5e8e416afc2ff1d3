#include "widgets/WidgetContainer.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "render/Graphics.h"
#include "widgets/Widget.h"
#include "widgets/WidgetAppHost.h"
#include "widgets/WidgetManager.h"

namespace {

// Set while the outermost AddChild attaches a subtree, so nested attaches re-check the mouse
// once, at the end.
bool gAttaching = false;

void DetachSubtree(Widget* widget, WidgetManager* manager);

void DetachChildren(Widget* widget, WidgetManager* manager) {
    const std::vector<Widget*> children(widget->mChildren.begin(), widget->mChildren.end());
    for (Widget* child : children)
        if (widget->HasChild(child) && child->mManager) DetachSubtree(child, manager);
}

// Bottom-up: every descendant first, then the widget itself.
void DetachSubtree(Widget* widget, WidgetManager* manager) {
    DetachChildren(widget, manager);
    manager->ForgetWidget(widget);
    manager->DropSavedFocus(widget);
    widget->DetachedFromManager(manager);
    widget->RequestRedraw();
    widget->mManager = nullptr;
    // A child added while the subtree was leaving (a script whose wait ended on a detached child
    // plays its next one) took the manager from its parent: it leaves too. Children added from
    // here on get no manager, so this pass is the last.
    DetachChildren(widget, manager);
}

void ApplyMasks(const FlagsMask& masks, FlagsRecord& flags) {
    flags.mAbove = masks.Apply(flags.mAbove);
    flags.mBelow = masks.Apply(flags.mBelow);
}

}  // namespace

WidgetContainer::WidgetContainer() : mCurrentIterator(mChildren.end()) {}

WidgetContainer::~WidgetContainer() {
    RemoveAllChildren(false, false);
}

// A widget is in the list exactly while its parent is this container.
WidgetContainer::ChildList::iterator WidgetContainer::Find(const Widget* child) {
    if (!HasChild(child)) return mChildren.end();
    return static_cast<const WidgetContainer*>(child)->mNodeInParent;
}

bool WidgetContainer::HasChild(const Widget* child) const { return child && child->mParent == this; }

void WidgetContainer::Link(ChildList::iterator before, Widget* child) {
    static_cast<WidgetContainer*>(child)->mNodeInParent = mChildren.insert(before, child);
}

void WidgetContainer::Unlink(ChildList::iterator node) {
    auto moveOn = [node](ChildList::iterator& it, bool& moved) {
        if (it != node) return;
        it = std::next(node);
        moved = true;
    };
    moveOn(mCurrentIterator, mIteratorMoved);
    for (SuspendedWalk* walk = mSuspendedWalks; walk; walk = walk->next) moveOn(walk->it, walk->moved);
    mChildren.erase(node);
}

bool WidgetContainer::IsModalOf(const WidgetManager* manager, const Widget* child) {
    return manager && manager->mModalWidget.Holds(child);
}

// From the hint forward to the first sibling of at least the child's priority: before it when
// it is the first of the list or of equal priority. Otherwise backward to the first sibling of
// at most that priority, and right after it; at the front when there is none.
void WidgetContainer::InsertOrdered(ChildList::iterator hint, Widget* child) {
    const int priority = child->mPriority;
    auto it = hint;
    for (; it != mChildren.end(); ++it) {
        if ((*it)->mPriority >= priority) {
            if (it == mChildren.begin() || (*it)->mPriority == priority) {
                Link(it, child);
                return;
            }
            break;
        }
    }
    while (it != mChildren.begin()) {
        auto previous = std::prev(it);
        if ((*previous)->mPriority <= priority) {
            Link(it, child);
            return;
        }
        it = previous;
    }
    Link(mChildren.begin(), child);
}

bool WidgetContainer::IsWithin(const WidgetContainer* widget) const {
    if (!widget || widget->mTreeDepth > mTreeDepth) return false;
    const WidgetContainer* node = this;
    for (int steps = mTreeDepth - widget->mTreeDepth; steps > 0 && node; --steps) node = node->mParent;
    return node == widget;
}

int WidgetContainer::SubtreeHeight(int limit) const {
    if (mChildren.empty()) return 1;
    std::vector<const WidgetContainer*> level{this}, next;
    int height = 0;
    while (!level.empty() && height <= limit) {
        ++height;
        next.clear();
        for (const WidgetContainer* w : level) next.insert(next.end(), w->mChildren.begin(), w->mChildren.end());
        level.swap(next);
    }
    return height;
}

void WidgetContainer::SetTreeDepth(int depth) {
    mTreeDepth = depth;
    if (mChildren.empty()) return;
    std::vector<WidgetContainer*> open{this};
    while (!open.empty()) {
        WidgetContainer* widget = open.back();
        open.pop_back();
        for (Widget* child : widget->mChildren) {
            child->mTreeDepth = widget->mTreeDepth + 1;
            if (!child->mChildren.empty()) open.push_back(child);
        }
    }
}

WidgetContainer::AddResult WidgetContainer::AddChild(Widget* child) {
    if (!child || IsWithin(child)) return AddResult::kRefused;
    if (HasChild(child)) return AddResult::kAdded;
    if (mTreeDepth + child->SubtreeHeight(kMaxTreeDepth - mTreeDepth) > kMaxTreeDepth) return AddResult::kTooDeep;
    // A widget belongs to one container.
    if (child->mParent) {
        child->RemoveFromParentKeep();
        // It is still somewhere (it plays its way out, or its leaving put it elsewhere): it stays.
        if (child->mParent) return HasChild(child) ? AddResult::kAdded : AddResult::kRefused;
    }
    bool outermost = false;
    if (mManager && !gAttaching) {
        gAttaching = true;
        outermost = true;
    }
    InsertOrdered(mChildren.end(), child);
    child->mManager = mManager;
    child->mParent = this;
    child->SetTreeDepth(mTreeDepth + 1);
    child->SetInheritedValue(mInheritedValue);
    child->AddedToParent(this);
    if (WidgetManager* manager = mManager) {
        child->AttachedToManager(manager);
        if (outermost) {
            gAttaching = false;
            if (manager->mRecheckMouse) {
                manager->mRecheckMouse = false;
                manager->RecheckMouseOver();
            }
        }
        manager->mRedraw = true;
    } else if (outermost) {
        // The container left the tree while the child was being added.
        gAttaching = false;
    }
    // It asked to be removed while it had no parent.
    if (child->mRemovalRequested) RemoveChild(child);
    return AddResult::kAdded;
}

void WidgetContainer::RemoveChild(Widget* child) {
    auto node = Find(child);
    if (node == mChildren.end()) return;
    Unlink(node);
    child->mRemovalRequested = false;
    child->mParent = nullptr;
    child->SetTreeDepth(1);
    child->SetInheritedValue(0, true);
    if (child->mManager) DetachSubtree(child, child->mManager);
    child->RemovedFromParent(this);
}

void WidgetContainer::SetFocusWidget(Widget* widget) {
    if (mManager && mManager != this) mManager->SetFocusWidget(widget);
}

void WidgetContainer::ToParentCoords(float& x, float& y) const {
    x += mX;
    y += mY;
}

void WidgetContainer::FromParentCoords(float& x, float& y) const {
    x -= mX;
    y -= mY;
}

void WidgetContainer::ToScreenCoords(float& x, float& y) const {
    for (const WidgetContainer* c = this; c; c = c->mParent) c->ToParentCoords(x, y);
}

void WidgetContainer::FromScreenCoords(float& x, float& y) const {
    if (mParent) mParent->FromScreenCoords(x, y);
    FromParentCoords(x, y);
}

void WidgetContainer::RequestRedraw() {
    if (mParent) mParent->RequestRedraw();
    else if (mManager) mManager->mRedraw = true;
}

bool WidgetContainer::IsUpdateSuspended() const {
    if (mParent) return mParent->IsUpdateSuspended();
    const WidgetAppHost* host = GetWidgetAppHost();
    return host && host->GetSuspendCount() > 0;
}

void WidgetContainer::UpdateChecked() {
    if (!IsUpdateSuspended()) Update();
}

void WidgetContainer::UpdateFChecked(float fraction) {
    if (!IsUpdateSuspended()) UpdateF(fraction);
}


void WidgetContainer::UpdateAll(FlagsRecord& flags) {
    const FlagsRecord saved = flags;
    ApplyMasks(mWidgetFlagsMod, flags);
    // The widget may leave the tree in its own update; its children are then detached too.
    if (WidgetManager* manager = mManager) {
        if ((flags.Current() & WIDGETFLAGS_UPDATE) && manager != this) UpdateChecked();
        WalkChildren(manager, flags, [&](Widget* child) { child->UpdateAll(flags); });
    }
    flags.mAbove = saved.mAbove;
    flags.mBelow = saved.mBelow;
}

void WidgetContainer::SubFrameUpdateAll(FlagsRecord& flags, float fraction) {
    const FlagsRecord saved = flags;
    ApplyMasks(mWidgetFlagsMod, flags);
    if (WidgetManager* manager = mManager) {
        if (flags.Current() & WIDGETFLAGS_UPDATE) UpdateFChecked(fraction);
        WalkChildren(manager, flags, [&](Widget* child) { child->SubFrameUpdateAll(flags, fraction); });
    }
    flags.mAbove = saved.mAbove;
    flags.mBelow = saved.mBelow;
}

void WidgetContainer::DrawAll(FlagsRecord& flags, Graphics& g) {
    if (mManager && mDrawLayer > mManager->mCurrentOverlayLayer) mManager->DrawOverlaysBelow(mDrawLayer);
    const FlagsRecord saved = flags;
    ApplyMasks(mWidgetFlagsMod, flags);
    if (mClip) g.ClipRect(0, 0, float(mWidth), float(mHeight));
    const int current = flags.Current();
    const bool draw = (current & WIDGETFLAGS_DRAW) != 0;
    if (draw) {
        g.SetBatching((current & WIDGETFLAGS_BATCH) != 0, mBatchParam);
        g.SetOffscreen((current & WIDGETFLAGS_OFFSCREEN) != 0);
    }
    if (mChildren.empty()) {
        if (draw) Draw(g);
    } else {
        const GraphicsState state = g;
        if (draw) Draw(g);
        // Live, as in the update pass: a child may leave the tree while it draws.
        WalkChildren(mManager, flags, [&](Widget* child) {
            if (!child->mVisible) return;
            g.CopyState(state);
            g.Translate(child->mX, child->mY);
            child->DrawAll(flags, g);
        });
    }
    flags.mAbove = saved.mAbove;
    flags.mBelow = saved.mBelow;
}

template <class Place>
void WidgetContainer::Reorder(Widget* child, Place&& place) {
    auto node = Find(child);
    if (node == mChildren.end()) return;
    Unlink(node);
    place();
    child->OrderChanged();
}

void WidgetContainer::RaiseToTop(Widget* child) {
    Reorder(child, [&] { InsertOrdered(mChildren.end(), child); });
}

void WidgetContainer::LowerToBottom(Widget* child) {
    Reorder(child, [&] { InsertOrdered(mChildren.begin(), child); });
}

void WidgetContainer::PlaceBelow(Widget* child, Widget* other) {
    if (child == other) return;
    Reorder(child, [&] { InsertOrdered(Find(other), child); });
}

void WidgetContainer::PlaceAbove(Widget* child, Widget* other) {
    if (child == other) return;
    Reorder(child, [&] {
        auto node = Find(other);
        InsertOrdered(node == mChildren.end() ? node : std::next(node), child);
    });
}

void WidgetContainer::PlaceInFront(Widget* child, Widget* other) {
    if (child == other) return;
    Reorder(child, [&] {
        auto node = Find(other);
        Link(node == mChildren.end() ? node : std::next(node), child);
    });
}

void WidgetContainer::PlaceRelative(Widget* child, Widget* other) {
    if (child == other) return;
    Reorder(child, [&] { Link(Find(other), child); });
}

void WidgetContainer::RemoveAllChildren(bool deleteToo, bool recurse) {
    while (!mChildren.empty()) {
        Widget* child = mChildren.front();
        if (deleteToo) child->mDeleteWhenRemoved = true;
        RemoveChild(child);
        if (recurse) child->RemoveAllChildren(deleteToo, recurse);
    }
}

const WidgetContainer* WidgetContainer::GetRoot() const {
    const WidgetContainer* root = this;
    while (root->mParent) root = root->mParent;
    return root;
}

namespace {
// 1: a met first, 2: b met first, 0: neither in this subtree.
int FirstMet(const WidgetContainer* node, const WidgetContainer* a, const WidgetContainer* b) {
    if (node == a) return 1;
    if (node == b) return 2;
    for (const Widget* child : node->mChildren)
        if (int met = FirstMet(child, a, b)) return met;
    return 0;
}
}  // namespace

bool WidgetContainer::IsBefore(const WidgetContainer* a, const WidgetContainer* b) const {
    return FirstMet(GetRoot(), a, b) == 1;
}

void WidgetContainer::SetInheritedValue(uint32_t value, bool force) {
    if (value == mInheritedValue || (value == 0 && !force)) return;
    mInheritedValue = value;
    for (Widget* child : mChildren) child->SetInheritedValue(value, force);
}
