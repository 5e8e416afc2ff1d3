// The widget tree: child order, passes that survive removal, attach and detach, removal.
#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <tuple>

#include "render/Graphics.h"
#include "tests/widgets/WidgetTestUtil.h"

namespace {

// The widgets that logged the event, in order.
std::vector<std::string> Visits(const std::vector<std::string>& log, const std::string& event) {
    // Matches only at the end of an entry, colon included. With "update", "B:update" gives "B",
    // while "B:updatef" and a nameless ":update" are skipped.
    const std::string suffix = ":" + event;
    std::vector<std::string> out;
    for (const std::string& entry : log)
        if (entry.size() > suffix.size() && entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(entry.substr(0, entry.size() - suffix.size()));
    return out;
}

std::vector<std::string> Updates(const std::vector<std::string>& log) { return Visits(log, "update"); }

}  // namespace

// One change to the tree made in the middle of a pass, together with the visit order expected
// because of it.
struct PassChangeCase {
    const char* name;
    // Runs inside B's update or draw; returns the widgets that left the tree.
    std::function<std::vector<Widget*>(std::map<std::string, RecordingWidget*>&, WidgetTest&)> change;
    // Widget names in the order the pass reaches them, P first.
    std::vector<std::string> visited;
};

enum class Pass { Update, Draw };

// gtest prints the parameters by name instead of dumping their bytes.
void PrintTo(const PassChangeCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(Pass pass, std::ostream* os) { *os << (pass == Pass::Update ? "update" : "draw"); }

class PassChangeTest : public WidgetTest, public ::testing::WithParamInterface<std::tuple<Pass, PassChangeCase>> {
public:
    // Add is protected, so the case lambdas, which receive only a WidgetTest&, cast to this class
    // to reach this wrapper. The cast holds because every test object here is a PassChangeTest.
    RecordingWidget* AddTo(WidgetContainer* parent, const std::string& name) { return Add(parent, name); }
};

TEST_P(PassChangeTest, ContinuesWithTheRightSibling) {
    const Pass pass = std::get<0>(GetParam());
    const PassChangeCase& change = std::get<1>(GetParam());
    // Nested under a parent, so the child list's own iterator does the work.
    RecordingWidget* parent = Add(manager.get(), "P");
    std::map<std::string, RecordingWidget*> w;
    // Children are added bottom first, so with no change a pass visits P, A, B, C, D.
    for (const char* name : {"A", "B", "C", "D"}) w[name] = Add(parent, name);
    std::vector<Widget*> removed;
    bool changed = false;
    // The change runs only on B's first visit. In RaiseSelfToTop, B is visited twice and would
    // otherwise be raised again.
    auto once = [&] {
        if (!changed) removed = change.change(w, *this);
        changed = true;
    };
    if (pass == Pass::Update) {
        w["B"]->onUpdate = once;
        manager->UpdateFrame();
        EXPECT_EQ(Updates(Take()), change.visited);
    } else {
        w["B"]->onDraw = once;
        Graphics g;
        manager->DrawWidgetTo(g);
        EXPECT_EQ(Visits(Take(), "draw"), change.visited);
    }

    // Removed widgets wait on the safe-delete list and are deleted after the pass.
    bool deleted = false;
    // Deletion is deferred, so these pointers are still valid: each is out of P but waiting on the
    // host.
    for (Widget* widget : removed) {
        EXPECT_FALSE(parent->HasChild(widget));
        EXPECT_TRUE(host.IsPending(widget));
        static_cast<RecordingWidget*>(widget)->destroyed = &deleted;
    }
    host.DeletePending();
    // Only cases that removed something flag a widget, so deleted must stay false for the others.
    EXPECT_EQ(deleted, !removed.empty());
}

const PassChangeCase kPassChanges[] = {
    {"RemoveSelf",
     [](auto& w, WidgetTest&) {
         // B leaves while the pass is inside its own hook, and the walk still goes on to C and D.
         w["B"]->RemoveFromParent();
         return std::vector<Widget*>{w["B"]};
     },
     {"P", "A", "B", "C", "D"}},
    {"RemoveNextSibling",
     [](auto& w, WidgetTest&) {
         // C leaves before the walk reaches it, so it is never visited.
         w["C"]->RemoveFromParent();
         return std::vector<Widget*>{w["C"]};
     },
     {"P", "A", "B", "D"}},
    {"RemovePreviousSibling",
     [](auto& w, WidgetTest&) {
         // A has already been visited. Its removal must not make the walk skip C.
         w["A"]->RemoveFromParent();
         return std::vector<Widget*>{w["A"]};
     },
     {"P", "A", "B", "C", "D"}},
    {"RemoveSelfAndNext",
     [](auto& w, WidgetTest&) {
         w["B"]->RemoveFromParent();
         w["C"]->RemoveFromParent();
         return std::vector<Widget*>{w["B"], w["C"]};
     },
     {"P", "A", "B", "D"}},
    {"RaiseSelfToTop",
     [](auto& w, WidgetTest&) {
         // B moves after D, and the walk reaches it a second time there.
         w["B"]->mParent->RaiseToTop(w["B"]);
         return std::vector<Widget*>{};
     },
     // Moved behind the walk: visited again at its new place.
     {"P", "A", "B", "C", "D", "B"}},
    {"AddSiblingAtTheEnd",
     [](auto& w, WidgetTest& t) {
         // E is appended after D, inside the same pass, and is visited in it.
         static_cast<PassChangeTest&>(t).AddTo(w["B"]->mParent, "E");
         return std::vector<Widget*>{};
     },
     {"P", "A", "B", "C", "D", "E"}},
};

// Two passes times six cases make twelve tests, named for example "UpdateRemoveSelf" or
// "DrawRaiseSelfToTop".
INSTANTIATE_TEST_SUITE_P(Widgets, PassChangeTest,
                         ::testing::Combine(::testing::Values(Pass::Update, Pass::Draw), ::testing::ValuesIn(kPassChanges)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == Pass::Update ? "Update" : "Draw") +
                                    std::get<1>(info.param).name;
                         });

// A picture of the tree taken while the update pass runs through it walks the same child lists;
// the update pass then goes on where it was, even when the widget it is at left during the draw.
TEST_F(WidgetTest, ADrawInsideAnUpdateKeepsTheUpdatePassInPlace) {
    RecordingWidget* parent = Add(manager.get(), "P");
    RecordingWidget* a = Add(parent, "A");
    for (const char* name : {"B", "C", "D"}) Add(parent, name);
    // A's update runs a full draw, and A removes itself during that draw. The update pass must
    // then resume at B.
    a->onDraw = [&] { a->RemoveFromParent(); };
    a->onUpdate = [&] {
        Graphics g;
        manager->DrawWidgetTo(g);
    };
    manager->UpdateFrame();
    const std::vector<std::string> all{"P", "A", "B", "C", "D"};
    const std::vector<std::string> events = Take();
    EXPECT_EQ(Visits(events, "draw"), all);
    EXPECT_EQ(Updates(events), all);
    EXPECT_TRUE(host.IsPending(a));
}

TEST_F(WidgetTest, ChildrenStayInPriorityOrder) {
    RecordingWidget* p = Make("P");
    // P gets priority 1, N gets -1, and A, B and C keep the default, so the groups read N | A, B,
    // C | P from bottom to top.
    p->mPriority = 1;
    manager->AddChild(p);
    RecordingWidget* a = Add(manager.get(), "A");
    RecordingWidget* b = Add(manager.get(), "B");
    RecordingWidget* c = Add(manager.get(), "C");
    RecordingWidget* n = Make("N");
    n->mPriority = -1;
    manager->AddChild(n);
    EXPECT_EQ(Order(*manager), "N,A,B,C,P");

    struct Step {
        std::function<void()> op;
        const char* order;
    } steps[] = {
        {[&] { manager->LowerToBottom(c); }, "N,C,A,B,P"},
        {[&] { manager->RaiseToTop(c); }, "N,A,B,C,P"},
        {[&] { manager->PlaceBelow(c, a); }, "N,C,A,B,P"},
        {[&] { manager->PlaceAbove(c, a); }, "N,A,C,B,P"},
        {[&] { manager->PlaceAbove(a, b); }, "N,C,B,A,P"},
        // Another priority group is never crossed.
        {[&] { manager->PlaceBelow(a, p); }, "N,C,B,A,P"},
        {[&] { manager->PlaceAbove(b, n); }, "N,B,C,A,P"},
        {[&] { manager->PlaceAbove(b, p); }, "N,C,A,B,P"},
        // The direct placements ignore priority.
        {[&] { manager->PlaceRelative(p, c); }, "N,P,C,A,B"},
        {[&] { manager->PlaceInFront(p, b); }, "N,C,A,B,P"},
    };
    for (const Step& step : steps) {
        step.op();
        EXPECT_EQ(Order(*manager), step.order);
    }
    // Every reorder tells the child.
    int orders = 0;
    for (const std::string& entry : log) orders += entry.find(":order") != std::string::npos;
    // The count expected is the number of steps, including the step that leaves the order
    // unchanged.
    EXPECT_EQ(orders, 10);
}

TEST_F(WidgetTest, AddingTwiceAndRemovingAStrangerDoNothing) {
    RecordingWidget* a = Add(manager.get(), "A");
    // Adding an existing child again keeps a single entry.
    manager->AddChild(a);
    EXPECT_EQ(manager->GetChildCount(), 1);
    RecordingWidget* stranger = Make("S");
    // Removing or raising a widget that is not a child changes nothing and queues nothing. The
    // test still owns it and deletes it.
    manager->RemoveChild(stranger);
    manager->RaiseToTop(stranger);
    EXPECT_EQ(host.safeDeleted, 0);
    delete stranger;
}

TEST_F(WidgetTest, RemovalAskedBeforeAParentHappensOnAdd) {
    RecordingWidget* a = Make("A");
    // With no parent yet, the request is only remembered. AddChild then carries it out at once:
    // the widget is queued and the flag is cleared.
    a->RemoveFromParent();
    manager->AddChild(a);
    EXPECT_FALSE(manager->HasChild(a));
    EXPECT_EQ(a->mManager, nullptr);
    EXPECT_TRUE(host.IsPending(a));
    EXPECT_FALSE(a->mRemovalRequested);
}

TEST_F(WidgetTest, RemoveKeepLeavesTheWidgetAlive) {
    RecordingWidget* a = Add(manager.get(), "A");
    // Keep removes the widget without queuing it and leaves mDeleteWhenRemoved unchanged: true in
    // the first round and false in the second.
    a->RemoveFromParentKeep();
    EXPECT_FALSE(manager->HasChild(a));
    EXPECT_EQ(host.safeDeleted, 0);
    EXPECT_TRUE(a->mDeleteWhenRemoved);

    a->mDeleteWhenRemoved = false;
    manager->AddChild(a);
    a->RemoveFromParentKeep();
    EXPECT_FALSE(a->mDeleteWhenRemoved);
    delete a;
}

TEST_F(WidgetTest, AttachIsTopDownAndDetachBottomUp) {
    RecordingWidget* p = Make("P");
    RecordingWidget* c = Add(p, "C");
    Add(c, "G");
    EXPECT_TRUE(Take().empty());  // nothing attaches without a manager
    // The subtree is attached only when it reaches the manager: parent first, then descendants.
    // The manager is also marked for redraw.
    manager->AddChild(p);
    EXPECT_EQ(Take(), (std::vector<std::string>{"P:attach", "C:attach", "G:attach"}));
    EXPECT_EQ(c->mManager, manager.get());
    EXPECT_TRUE(manager->mRedraw);

    // Detaching runs deepest first. Only P is queued, and its children are freed when P is
    // deleted.
    manager->RemoveChild(p);
    EXPECT_EQ(Take(), (std::vector<std::string>{"G:detach", "C:detach", "P:detach"}));
    EXPECT_EQ(c->mManager, nullptr);
    // Only the removed widget goes to the safe-delete list; its children go with it.
    EXPECT_EQ(host.pending, (std::vector<Widget*>{p}));
}

TEST_F(WidgetTest, InheritedValueFollowsTheTree) {
    RecordingWidget* p = Add(manager.get(), "P");
    RecordingWidget* c = Add(p, "C");
    // The value is pushed down to existing descendants and copied to children added later.
    p->SetInheritedValue(7);
    EXPECT_EQ(c->mInheritedValue, 7u);
    RecordingWidget* d = Add(c, "D");
    EXPECT_EQ(d->mInheritedValue, 7u);
    p->SetInheritedValue(0);  // 0 only when forced
    EXPECT_EQ(d->mInheritedValue, 7u);
    // Removing C resets C and its whole subtree to 0.
    p->RemoveChild(c);
    EXPECT_EQ(c->mInheritedValue, 0u);
    EXPECT_EQ(d->mInheritedValue, 0u);
}

TEST_F(WidgetTest, HitTestCoversTheHalfOpenRectangle) {
    RecordingWidget* a = Add(manager.get(), "A", 0, 0, 10, 5);
    struct {
        float x, y;
        bool hit;
    } cases[] = {{0, 0, true}, {9.9f, 4.9f, true}, {10, 0, false}, {0, 5, false}, {-0.1f, 0, false}};
    // x must lie in [0, 10) and y in [0, 5): the right and bottom edges miss. ContainsPoint, with
    // integer points, keeps the same bounds.
    for (const auto& c : cases) EXPECT_EQ(a->HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
    EXPECT_FALSE(a->ContainsPoint(10, 4));
    EXPECT_TRUE(a->ContainsPoint(9, 4));
}

TEST_F(WidgetTest, ScreenCoordinatesGoThroughEveryAncestor) {
    RecordingWidget* p = Add(manager.get(), "P", 100, 50);
    RecordingWidget* c = Add(p, "C", 10.5f, 20);
    float x = 1, y = 2;
    // Each ancestor's offset is added: 1 + 10.5 + 100 = 111.5 and 2 + 20 + 50 = 72.
    // FromScreenCoords undoes this.
    c->ToScreenCoords(x, y);
    EXPECT_FLOAT_EQ(x, 111.5f);
    EXPECT_FLOAT_EQ(y, 72);
    c->FromScreenCoords(x, y);
    EXPECT_FLOAT_EQ(x, 1);
    EXPECT_FLOAT_EQ(y, 2);
}

TEST_F(WidgetTest, InvisibleParentHidesItsSubtreeButKeepsUpdating) {
    RecordingWidget* p = Add(manager.get(), "P", 0, 0, 100, 100);
    Add(p, "C", 10, 10, 20, 20);
    p->SetVisible(false);
    Take();
    // The point (15, 15) lies over C, which spans 10 to 30, but the hidden parent gets no enter,
    // move or draw. Updates still run.
    manager->MouseMove(15, 15);
    manager->UpdateFrame();
    Graphics g(nullptr);
    manager->DrawWidgetTo(g);
    EXPECT_EQ(Take(), (std::vector<std::string>{"P:update", "C:update"}));

    p->SetVisible(true);
    manager->DrawWidgetTo(g);
    // Once P is visible, this draw resolves the hover first, giving C an enter and a move at 15 -
    // 10 = 5. The draws follow.
    EXPECT_EQ(Take(), (std::vector<std::string>{"C:enter", "C:move 5,5", "P:draw", "C:draw"}));
}

TEST_F(WidgetTest, SuspendedTreeSkipsUpdatesAndSubFrames) {
    Add(manager.get(), "A");
    Take();
    // Any nonzero suspend count holds off both the frame update and the sub-frame update.
    host.suspendCount = 1;
    manager->UpdateFrame();
    manager->SubFrameUpdate(0.5f);
    EXPECT_TRUE(Take().empty());
    host.suspendCount = 0;
    manager->UpdateFrame();
    manager->SubFrameUpdate(0.5f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A:update", "A:updatef"}));
}

TEST_F(WidgetTest, RemoveMaskHoldsOffUpdatesOfTheSubtree) {
    RecordingWidget* p = Add(manager.get(), "P");
    Add(p, "C");
    // Masking out update on P also holds off the updates of P's child C. Clearing the mask brings
    // both back.
    p->mWidgetFlagsMod.mRemoveFlags = WIDGETFLAGS_UPDATE;
    Take();
    manager->UpdateFrame();
    EXPECT_TRUE(Take().empty());
    p->mWidgetFlagsMod = FlagsMask{};
    manager->UpdateFrame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"P:update", "C:update"}));
}

TEST_F(WidgetTest, DestroyingTheManagerQueuesTheTopLevelWidgets) {
    bool deleted = false;
    RecordingWidget* a = Add(manager.get(), "A");
    Add(a, "B")->destroyed = &deleted;
    manager.reset();
    // Only the top-level widget is queued. B goes when A is deleted.
    EXPECT_EQ(host.pending, (std::vector<Widget*>{a}));
    host.DeletePending();  // A's children are queued in turn
    EXPECT_TRUE(deleted);
}

// ---- One tree, a shallow one -------------------------------------------------------------------

TEST_F(WidgetTest, AChildAddedToASecondContainerLeavesTheFirstAndTheManagerForgetsIt) {
    RecordingWidget* first = Add(manager.get(), "A", 0, 0, 100, 100);
    RecordingWidget* second = Add(manager.get(), "B", 200, 0, 100, 100);
    RecordingWidget* w = Add(first, "W", 0, 0, 50, 50);
    w->mAcceptsFocus = true;
    manager->MouseMove(10, 10);
    // The press lands inside both A and W. W takes the focus and the mouse hold.
    manager->MouseDown(10, 10, 1);
    ASSERT_EQ(manager->GetFocusWidget(), w);
    ASSERT_EQ(manager->mHolder.Get(), w);
    Take();

    // Moving W to another container under the same manager keeps it alive and attached. It
    // detaches from its old place and attaches at the new one.
    EXPECT_EQ(second->AddChild(w), WidgetContainer::AddResult::kAdded);
    EXPECT_EQ(Order(*first), "");
    EXPECT_EQ(Order(*second), "W");
    EXPECT_EQ(w->mParent, second);
    EXPECT_EQ(w->mManager, manager.get());
    EXPECT_FALSE(host.IsPending(w)) << "moved, not deleted";
    // Where it was, it lost the mouse and the focus.
    EXPECT_EQ(manager->GetFocusWidget(), nullptr);
    EXPECT_EQ(manager->mHolder.Get(), nullptr);
    EXPECT_EQ(manager->mOverWidget.Get(), nullptr);
    const std::vector<std::string> events = Take();
    for (const char* event : {"W:leave", "W:focus-", "W:detach", "W:attach"})
        EXPECT_NE(std::find(events.begin(), events.end(), event), events.end()) << event;

    // The first container empties without it (it never reached the second's child again).
    first->RemoveAllChildren(true, true);
    EXPECT_EQ(Order(*second), "W");
}

// A chain of plain widgets under the container: the last one.
Widget* Chain(WidgetContainer* parent, int length) {
    // Each new widget goes under the previous one, so Chain(manager, 3) gives depths 2, 3 and 4. A
    // length of 0 returns nullptr.
    Widget* last = nullptr;
    for (int i = 0; i < length; ++i) {
        last = new Widget();
        parent->AddChild(last);
        parent = last;
    }
    return last;
}

struct DepthCase {
    const char* name;
    int parentDepth;   // the manager counted as 1
    int childHeight;   // the levels of the child's subtree, itself counted
    WidgetContainer::AddResult result;
};

void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.name; }

class TreeDepth : public WidgetTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(TreeDepth, AChildIsTakenOnlyWhereNothingInItLiesPastTheBound) {
    const DepthCase& c = GetParam();
    WidgetContainer* parent = manager.get();
    // A chain of parentDepth - 1 widgets under the manager, which has depth 1, gives a parent at
    // exactly parentDepth.
    if (c.parentDepth > 1) parent = Chain(manager.get(), c.parentDepth - 1);
    ASSERT_EQ(parent->GetTreeDepth(), c.parentDepth);
    auto* child = new Widget();
    // A root counts as depth 1, so before the add the deepest widget has depth childHeight.
    Widget* deepest = c.childHeight > 1 ? Chain(child, c.childHeight - 1) : child;

    EXPECT_EQ(parent->AddChild(child), c.result);
    if (c.result == WidgetContainer::AddResult::kAdded) {
        EXPECT_EQ(child->mParent, parent);
        // The add is allowed only while parentDepth + childHeight stays at or below kMaxTreeDepth.
        // For example, (max - 3) + 3 fits, but (max - 2) + 3 is one too many.
        EXPECT_EQ(deepest->GetTreeDepth(), c.parentDepth + c.childHeight);
    } else {
        // Refused, it stays as it was: the caller's.
        EXPECT_EQ(child->mParent, nullptr);
        EXPECT_EQ(parent->GetChildCount(), 0);
        EXPECT_EQ(deepest->GetTreeDepth(), c.childHeight);
        // A refused child was never taken, so the test frees it.
        delete child;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bound, TreeDepth,
    ::testing::Values(
        DepthCase{"LeafAtTheBound", WidgetContainer::kMaxTreeDepth - 1, 1, WidgetContainer::AddResult::kAdded},
        DepthCase{"LeafPastTheBound", WidgetContainer::kMaxTreeDepth, 1, WidgetContainer::AddResult::kTooDeep},
        DepthCase{"SubtreeReachingTheBound", WidgetContainer::kMaxTreeDepth - 3, 3, WidgetContainer::AddResult::kAdded},
        DepthCase{"SubtreeOneLevelPast", WidgetContainer::kMaxTreeDepth - 2, 3, WidgetContainer::AddResult::kTooDeep},
        DepthCase{"TallerThanTheBoundAtTheRoot", 1, WidgetContainer::kMaxTreeDepth, WidgetContainer::AddResult::kTooDeep}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WidgetTest, DepthsFollowASubtreeThatMovesOrLeaves) {
    // The tail of a 100-long chain has depth 101, so moved gets 102 and its leaf 104.
    Widget* deepParent = Chain(manager.get(), 100);
    auto* moved = new Widget();
    Widget* movedLeaf = Chain(moved, 2);
    ASSERT_EQ(deepParent->AddChild(moved), WidgetContainer::AddResult::kAdded);
    EXPECT_EQ(movedLeaf->GetTreeDepth(), 104);

    // Moved near the root, it has room again below.
    ASSERT_EQ(manager->AddChild(moved), WidgetContainer::AddResult::kAdded);
    // Re-adding moves the subtree without queuing it: moved becomes 2 and the leaf 4. A further
    // kMaxTreeDepth - 4 levels under the leaf then end exactly at the bound.
    EXPECT_EQ(movedLeaf->GetTreeDepth(), 4);
    EXPECT_EQ(Chain(movedLeaf, WidgetContainer::kMaxTreeDepth - 4)->GetTreeDepth(), WidgetContainer::kMaxTreeDepth);

    // Out of the tree it is a root: its own tree counts from it.
    moved->RemoveFromParentKeep();
    EXPECT_EQ(moved->GetTreeDepth(), 1);
    EXPECT_EQ(movedLeaf->GetTreeDepth(), 3);
    delete moved;
}

TEST_F(WidgetTest, AWidgetNeverGoesInsideItself) {
    RecordingWidget* p = Add(manager.get(), "P");
    RecordingWidget* c = Add(p, "C");
    RecordingWidget* g = Add(c, "G");
    for (WidgetContainer* into : {static_cast<WidgetContainer*>(p), static_cast<WidgetContainer*>(c),
                                  static_cast<WidgetContainer*>(g)})
        EXPECT_EQ(into->AddChild(p), WidgetContainer::AddResult::kRefused);
    EXPECT_EQ(g->AddChild(c), WidgetContainer::AddResult::kRefused);
    EXPECT_EQ(p->AddChild(nullptr), WidgetContainer::AddResult::kRefused);
    EXPECT_EQ(p->mParent, manager.get());
    EXPECT_EQ(Order(*p), "C");
    EXPECT_EQ(Order(*c), "G");
    EXPECT_EQ(g->GetChildCount(), 0);
}
