#pragma once
// The root class of the retained widget tree: children kept in ascending priority order (first
// drawn at the bottom), position and size, flag masks, and the recursive update, sub-frame and
// draw passes. Every pass walks the children through a live iterator, so a child may remove
// itself or a sibling, or be reordered, while the pass is running; a walk started inside
// another on the same container (a picture of a widget taken during an update) suspends the
// outer walk, whose position removals keep right too.
//
// The tree stays a tree, and a shallow one, whoever adds to it: a widget belongs to one
// container (adding it to another takes it out of the first), no widget goes inside itself,
// and no widget lies more than kMaxTreeDepth deep, so the recursive passes and every walk to
// the root stay short. Each widget knows its depth in its tree, so the test costs nothing for
// a widget added without children.
#include <cstdint>
#include <list>

#include "widgets/WidgetFlags.h"

class Graphics;
class Widget;
class WidgetManager;

class WidgetContainer {
public:
    using ChildList = std::list<Widget*>;

    WidgetContainer();
    // Removes every child (each goes to the safe-delete list unless it is kept).
    virtual ~WidgetContainer();
    WidgetContainer(const WidgetContainer&) = delete;
    WidgetContainer& operator=(const WidgetContainer&) = delete;

    // The most widgets from the root of a tree down to any widget, both counted.
    static constexpr int kMaxTreeDepth = 128;

    enum class AddResult {
        kAdded,    // the child is in this container (nothing happened when it already was)
        kTooDeep,  // refused: the child or a widget inside it would lie more than kMaxTreeDepth deep
        kRefused,  // refused: the child is null, this container or a container around it, or it
                   // did not leave its parent when asked (a popup playing its way out)
    };

    // Inserts by priority, after every sibling of equal or lower priority, and attaches the
    // child when this container is attached. A child of another container is first taken out of
    // it by RemoveFromParentKeep (kept, a script keeping its place). A refused child stays where
    // it was (and is not deleted: one without a parent is the caller's).
    virtual AddResult AddChild(Widget* child);
    // Detaches the child's subtree bottom-up and hands the child to its RemovedFromParent.
    virtual void RemoveChild(Widget* child);
    // Reaches the manager's focus.
    virtual void SetFocusWidget(Widget* widget);
    virtual void ToParentCoords(float& x, float& y) const;
    virtual void FromParentCoords(float& x, float& y) const;
    virtual void RequestRedraw();
    // Update unless updates are suspended.
    virtual void UpdateChecked();
    virtual void Update() {}
    virtual void UpdateAll(FlagsRecord& flags);
    virtual void UpdateFChecked(float fraction);
    virtual void UpdateF(float /*fraction*/) {}
    virtual void SubFrameUpdateAll(FlagsRecord& flags, float fraction);
    virtual void Draw(Graphics& /*g*/) {}
    virtual void DrawAll(FlagsRecord& flags, Graphics& g);
    // Asks up the tree; at the root, true while the application's suspend counter is above 0.
    virtual bool IsUpdateSuspended() const;

    // Through this container and every ancestor, and back.
    void ToScreenCoords(float& x, float& y) const;
    void FromScreenCoords(float& x, float& y) const;

    bool HasChild(const Widget* child) const;
    int GetChildCount() const { return int(mChildren.size()); }
    const ChildList& GetChildren() const { return mChildren; }

    // Reorders keep the child inside its priority group; each ends with the child's OrderChanged.
    void RaiseToTop(Widget* child);
    void LowerToBottom(Widget* child);
    void PlaceBelow(Widget* child, Widget* other);
    void PlaceAbove(Widget* child, Widget* other);
    // Directly after (in front of) or before the other child regardless of priority; at the end
    // when the other is not a child.
    void PlaceInFront(Widget* child, Widget* other);
    void PlaceRelative(Widget* child, Widget* other);

    void RemoveAllChildren(bool deleteToo, bool recurse);
    // Whether a is met before b in a depth-first walk from the root (a is drawn below b).
    bool IsBefore(const WidgetContainer* a, const WidgetContainer* b) const;
    // Copies the value down the subtree; 0 only when forced.
    void SetInheritedValue(uint32_t value, bool force = false);
    const WidgetContainer* GetRoot() const;
    // The widgets from the root of its tree down to this one, both counted: 1 for a root.
    int GetTreeDepth() const { return mTreeDepth; }

    ChildList mChildren;
    WidgetManager* mManager = nullptr;
    WidgetContainer* mParent = nullptr;
    // Copied from the parent; no screen sets it (a scripted widget finds its host menu through
    // its parents).
    uint32_t mInheritedValue = 0;
    bool mIteratorMoved = false;
    ChildList::iterator mCurrentIterator;
    float mX = 0, mY = 0;
    int mWidth = 0, mHeight = 0;
    bool mClip = false;
    FlagsMask mWidgetFlagsMod;
    int mDrawLayer = 0;
    int mPriority = 0;
    int mBatchParam = 0;

protected:
    // Visits each child in list order through the live iterator; a child that is the
    // manager's modal widget sets the record's above byte first. The manager may be null.
    template <class Visit>
    void WalkChildren(WidgetManager* manager, FlagsRecord& flags, Visit&& visit);
    // The child's node, or the end when it is not a child: no walk of the list.
    ChildList::iterator Find(const Widget* child);
    // Erases the node, moving a running pass past it.
    void Unlink(ChildList::iterator node);
    void InsertOrdered(ChildList::iterator hint, Widget* child);
    // Inserts the child before the position and keeps its node.
    void Link(ChildList::iterator before, Widget* child);

private:
    // The position of a walk that a nested walk on the same container suspended.
    struct SuspendedWalk {
        ChildList::iterator it;
        bool moved;
        SuspendedWalk* next;
    };
    static bool IsModalOf(const WidgetManager* manager, const Widget* child);

    // Whether this container is the widget or lies inside it (a walk up of at most the difference
    // of their depths).
    bool IsWithin(const WidgetContainer* widget) const;
    // The levels of the subtree, itself counted, up to one past the limit.
    int SubtreeHeight(int limit) const;
    // Sets the depth of this container and of everything inside it.
    void SetTreeDepth(int depth);

    SuspendedWalk* mSuspendedWalks = nullptr;
    int mTreeDepth = 1;
    // This widget's node in its parent's list while it has a parent, so that finding a child
    // never walks the list (a container may hold many thousands).
    ChildList::iterator mNodeInParent;

    template <class Place>
    void Reorder(Widget* child, Place&& place);
};

template <class Visit>
void WidgetContainer::WalkChildren(WidgetManager* manager, FlagsRecord& flags, Visit&& visit) {
    if (mChildren.empty()) return;  // most widgets, in every pass
    SuspendedWalk outer{mCurrentIterator, mIteratorMoved, mSuspendedWalks};
    mSuspendedWalks = &outer;
    mCurrentIterator = mChildren.begin();
    while (mCurrentIterator != mChildren.end()) {
        mIteratorMoved = false;
        Widget* child = *mCurrentIterator;
        if (IsModalOf(manager, child)) flags.mIsAbove = true;
        visit(child);
        if (!mIteratorMoved) ++mCurrentIterator;
    }
    mSuspendedWalks = outer.next;
    mCurrentIterator = outer.it;
    mIteratorMoved = outer.moved;
}
