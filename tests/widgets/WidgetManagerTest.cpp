// The widget manager: mouse routing, drags, focus, modal layers, keys, wheel and mapping.
#include <cstddef>
#include <new>

#include "platform/VirtualKeys.h"
#include "tests/widgets/WidgetTestUtil.h"
#include "widgets/ClickListener.h"

using Log = std::vector<std::string>;

// Events reach widgets in their own coordinates: the press at (110, 105) arrives as (10, 5).
TEST_F(WidgetTest, PressDragOffAndReleaseKeepsTheHolderUntilTheRelease) {
    RecordingWidget* button = Add(manager.get(), "B", 100, 100, 50, 20);
    RecordingWidget* other = Add(manager.get(), "N", 200, 100, 50, 20);
    Take();
    manager->MouseMove(110, 105);
    manager->MouseDown(110, 105, 1);
    EXPECT_EQ(Take(), (Log{"B:enter", "B:move 10,5", "B:pressed 10,5 0x1"}));
    EXPECT_TRUE(button->mIsDown);

    manager->MouseMove(210, 105);  // over the other widget, still held
    manager->MouseMove(215, 106);
    // While held, drags go to the holder in its coordinates even outside it (210 - 100 = 110). The
    // other widget is not entered until the release.
    EXPECT_EQ(Take(), (Log{"B:drag 110,5", "B:drag 115,6"}));
    EXPECT_TRUE(button->mIsOver);
    EXPECT_FALSE(other->mIsOver);

    manager->MouseUp(215, 106, 1);
    EXPECT_EQ(Take(), (Log{"B:released 115,6 0x1", "B:leave", "N:enter", "N:move 15,6"}));
    EXPECT_FALSE(button->mIsDown);
    EXPECT_EQ(manager->mHolder, nullptr);
    EXPECT_EQ(manager->mOverWidget, other);
}

TEST_F(WidgetTest, MouseUpReachesANestedWidgetInItsOwnCoordinates) {
    RecordingWidget* dialog = Add(manager.get(), "D", 100, 100, 200, 200);
    Add(dialog, "C", 10, 10, 20, 20);
    Take();
    manager->MouseDown(115, 115, 1);
    manager->MouseMove(118, 117);
    manager->MouseUp(118, 117, 1);
    // The deepest widget hit takes the events, so D logs nothing. (115, 115) minus D's (100, 100)
    // and C's (10, 10) gives (5, 5).
    EXPECT_EQ(Take(), (Log{"C:enter", "C:move 5,5", "C:pressed 5,5 0x1", "C:drag 8,7", "C:released 8,7 0x1"}));

    // The same for buttons released on the application's behalf.
    manager->MouseDown(116, 119, -1);
    // The release is delivered at the last down position, (6, 9), with the same button and count
    // as the press.
    manager->ReleaseHeldButtons();
    EXPECT_EQ(Take(), (Log{"C:move 6,9", "C:pressed 6,9 1x1", "C:released 6,9 1x1"}));
}

TEST_F(WidgetTest, ClickCodesReachWidgetsAsButtons) {
    Add(manager.get(), "A", 0, 0, 50, 50);
    manager->MouseMove(5, 5);
    Take();
    manager->MouseDown(5, 5, -2);
    manager->MouseDown(5, 5, 0);  // a second button during the hold goes to the same widget
    manager->MouseUp(5, 5, 0);
    manager->MouseUp(5, 5, -1);
    manager->MouseDown(5, 5, 2);
    manager->MouseUp(5, 5, 1);
    // Traced from the log: a negative code -n becomes button 1 with count n; code 0 becomes button
    // 2 with count 1; a positive code n becomes button 0 with count n.
    EXPECT_EQ(Take(), (Log{"A:pressed 5,5 1x2", "A:pressed 5,5 2x1", "A:released 5,5 2x1", "A:released 5,5 1x1",
                           "A:pressed 5,5 0x2", "A:released 5,5 0x1"}));
    EXPECT_EQ(manager->mHeldButtons, 0);
    EXPECT_EQ(manager->mDownButtons, 0);
}

TEST_F(WidgetTest, DisabledWidgetSwallowsThePress) {
    RecordingWidget* below = Add(manager.get(), "A", 0, 0, 100, 100);
    RecordingWidget* above = Add(manager.get(), "D", 0, 0, 50, 50);
    // The disabled widget lies on top of A where the mouse is, so A gets nothing either.
    above->SetDisabled(true);
    Take();
    manager->MouseMove(10, 10);
    manager->MouseDown(10, 10, 1);
    manager->MouseUp(10, 10, 1);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(below->mIsDown);
    EXPECT_EQ(manager->mOverWidget, nullptr);

    // Enabling it under the mouse replays the move.
    above->SetDisabled(false);
    EXPECT_EQ(Take(), (Log{"D:enter", "D:move 10,10"}));
    // Disabling it again makes the manager forget it.
    above->SetDisabled(true);
    EXPECT_EQ(Take(), (Log{"D:leave"}));
}

TEST_F(WidgetTest, ModalLayerShutsOutWidgetsBelowAndRestoresFocus) {
    RecordingWidget* screen = Add(manager.get(), "S", 0, 0, 800, 600);
    RecordingWidget* field = Add(screen, "F", 10, 10, 100, 20);
    field->mAcceptsFocus = true;
    // The screen's modal layer lets its subtree work, so clicking the focus-accepting field gives
    // it the focus.
    manager->AddModalLayer(screen, manager->mDefaultModalMasks);
    manager->MouseDown(20, 15, 1);
    manager->MouseUp(20, 15, 1);
    EXPECT_EQ(manager->GetFocusWidget(), field);
    Take();

    RecordingWidget* dialog = Add(manager.get(), "D", 300, 200, 200, 100);
    manager->AddModalLayer(dialog, manager->mDefaultModalMasks);
    // D:attach comes from Add, since the log was not taken in between. The new layer sends the
    // field its leave and focus loss.
    EXPECT_EQ(Take(), (Log{"D:attach", "F:leave", "F:focus-"}));
    EXPECT_EQ(manager->GetFocusWidget(), nullptr);

    manager->MouseMove(20, 15);
    manager->MouseDown(20, 15, 1);
    manager->MouseUp(20, 15, 1);
    manager->KeyDown('A');
    // Mouse and key input below the modal layer is dropped without any log entry.
    EXPECT_TRUE(Take().empty());
    manager->MouseDown(310, 210, 1);
    manager->MouseUp(310, 210, 1);
    EXPECT_EQ(Take(), (Log{"D:enter", "D:move 10,10", "D:pressed 10,10 0x1", "D:released 10,10 0x1"}));

    manager->RemoveModalLayer(dialog);
    EXPECT_EQ(manager->GetFocusWidget(), field);
    EXPECT_EQ(Take(), (Log{"F:focus+"}));
    dialog->RemoveFromParent();
    manager->MouseMove(21, 15);
    manager->MouseDown(21, 15, 1);
    // D was still under the mouse after the modal layer went, so removing D sends its leave before
    // its detach. The next move then enters F.
    EXPECT_EQ(Take(), (Log{"D:leave", "D:detach", "F:enter", "F:move 11,5", "F:pressed 11,5 0x1"}));
}

TEST_F(WidgetTest, TheModalWidgetKeepsTheFocusAndTheMouseItHad) {
    RecordingWidget* dialog = Add(manager.get(), "D", 0, 0, 100, 100);
    manager->SetFocusWidget(dialog);
    manager->MouseMove(10, 10);
    Take();
    // Making the already focused, hovered widget modal sends no leave and no focus loss.
    manager->AddModalLayer(dialog, manager->mDefaultModalMasks);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(manager->GetFocusWidget(), dialog);
    EXPECT_EQ(manager->mOverWidget, dialog);
}

TEST_F(WidgetTest, ModalLayerReleasesAHoldBelowIt) {
    Add(manager.get(), "A", 0, 0, 100, 100);
    manager->MouseDown(10, 10, 1);
    Take();
    RecordingWidget* dialog = Add(manager.get(), "D", 300, 300, 10, 10);
    manager->AddModalLayer(dialog, manager->mDefaultModalMasks);
    // The hold below the new layer ends with a leave and then a release at the press's local
    // position.
    EXPECT_EQ(Take(), (Log{"D:attach", "A:leave", "A:released 10,10 0x1"}));
    EXPECT_EQ(manager->mHolder, nullptr);
}

TEST_F(WidgetTest, LosingAppFocusReleasesHeldKeysOnce) {
    RecordingWidget* field = Add(manager.get(), "F");
    Take();
    manager->SetFocusWidget(field);
    manager->KeyDown('A');
    manager->KeyDown(300);  // forwarded, never recorded as held
    manager->CharTyped(u'a');
    EXPECT_TRUE(manager->IsKeyDown('A'));
    manager->AppLostFocus();
    manager->AppLostFocus();
    // Only the key recorded as held gets a keyup, so 300 gets none. The second AppLostFocus adds
    // nothing.
    EXPECT_EQ(Take(), (Log{"F:focus+", "F:keydown 65", "F:keydown 300", "F:char 97", "F:keyup 65", "F:focus-"}));
    EXPECT_FALSE(manager->IsKeyDown('A'));
    EXPECT_EQ(manager->GetFocusWidget(), field);  // kept for when the application comes back

    // No focus is handed out while the application is away.
    RecordingWidget* other = Add(manager.get(), "O");
    manager->SetFocusWidget(other);
    manager->AppGainedFocus();
    // O receives focus+ only once the application gains focus back.
    EXPECT_EQ(Take(), (Log{"O:attach", "F:focus-", "O:focus+"}));
}

TEST_F(WidgetTest, FocusGoesOnlyToWidgetsOfThisTree) {
    RecordingWidget* a = Add(manager.get(), "A");
    manager->SetFocusWidget(a);
    RecordingWidget* loose = Make("L");
    // A widget outside the manager's tree is refused. The old focus is still dropped, leaving
    // none.
    manager->SetFocusWidget(loose);
    EXPECT_EQ(manager->GetFocusWidget(), nullptr);
    EXPECT_EQ(Take(), (Log{"A:attach", "A:focus+", "A:focus-"}));
    // The loose widget was never owned by the tree, so the test deletes it itself.
    delete loose;
}

TEST_F(WidgetTest, TabFollowsTheFocusLinks) {
    RecordingWidget* a = Add(manager.get(), "A");
    RecordingWidget* b = Add(manager.get(), "B");
    RecordingWidget* c = Add(manager.get(), "C");
    a->mTabFocus = b;
    a->mShiftTabFocus = c;
    manager->SetFocusWidget(a);
    manager->KeyDown(platform::VK_TAB);
    EXPECT_EQ(manager->GetFocusWidget(), b);
    manager->SetFocusWidget(a);
    manager->KeyDown(platform::VK_SHIFT);
    // Shift is never released, so the next Tab also follows the shift link.
    manager->KeyDown(platform::VK_TAB);
    EXPECT_EQ(manager->GetFocusWidget(), c);
    manager->KeyDown(platform::VK_TAB);  // C has no link
    EXPECT_EQ(manager->GetFocusWidget(), c);
}

TEST_F(WidgetTest, WheelGoesToTheWidgetUnderTheMouse) {
    RecordingWidget* field = Add(manager.get(), "F", 0, 0, 10, 10);
    Add(manager.get(), "W", 100, 100, 10, 10);
    manager->SetFocusWidget(field);
    manager->MouseMove(105, 105);
    Take();
    // The wheel goes to the widget under the mouse, W, not to the focused F.
    manager->MouseWheel(-120);
    EXPECT_EQ(Take(), (Log{"W:wheel -120"}));
    manager->MouseExit();
    // Once the mouse has left the window, the wheel reaches no widget.
    manager->MouseWheel(120);
    EXPECT_EQ(Take(), (Log{"W:leave"}));
}

TEST_F(WidgetTest, RemovingTheHolderEndsTheHold) {
    RecordingWidget* a = Add(manager.get(), "A", 0, 0, 50, 50);
    manager->MouseDown(5, 5, 1);
    Take();
    a->RemoveFromParent();
    // The hold ends before the detach. The later MouseUp then finds no holder and logs nothing.
    EXPECT_EQ(Take(), (Log{"A:leave", "A:released 5,5 0x1", "A:detach"}));
    EXPECT_EQ(manager->mHolder, nullptr);
    EXPECT_EQ(manager->mOverWidget, nullptr);
    manager->MouseUp(5, 5, 1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(WidgetTest, HidingTheWidgetUnderTheMouseMovesTheOverState) {
    Add(manager.get(), "A", 0, 0, 50, 50);
    RecordingWidget* b = Add(manager.get(), "B", 0, 0, 20, 20);
    manager->MouseMove(5, 5);
    Take();
    b->SetVisible(false);
    EXPECT_EQ(Take(), (Log{"B:leave", "A:enter", "A:move 5,5"}));
    // A hidden widget is skipped by hit testing even if its new bounds cover the mouse.
    b->SetBounds(0, 0, 30, 30);  // hidden: still not hit
    b->SetVisible(true);
    EXPECT_EQ(Take(), (Log{"A:leave", "B:enter", "B:move 5,5"}));
}

TEST_F(WidgetTest, HandCursorFollowsTheOverWidget) {
    RecordingWidget* a = Add(manager.get(), "A", 0, 0, 50, 50);
    a->mHasHandCursor = true;
    manager->MouseMove(5, 5);
    manager->MouseMove(60, 5);
    // The host is given 1 on entering the hand widget and 0 on leaving it.
    EXPECT_EQ(host.cursors, (std::vector<int>{1, 0}));
    host.cursor = 11;  // kept by a leaving widget
    manager->MouseMove(5, 5);
    host.cursor = 11;
    manager->MouseMove(60, 5);
    // On leaving, a cursor other than the hand, here 11, is left as it is.
    EXPECT_EQ(host.cursor, 11);
}

class RecordingClickListener : public ClickListener {
public:
    explicit RecordingClickListener(Log& log) : mLog(log) {}
    void BeforeMouseDown(int code) override { mLog.push_back("before " + std::to_string(code)); }
    void AfterMouseDown(int code) override { mLog.push_back("after " + std::to_string(code)); }
    Log& mLog;
};

// The listener is added twice but still runs once per press. It gets the raw code (-1, not a
// button) and also runs for a press that hits nothing. Releases do not call it.
TEST_F(WidgetTest, ClickListenersSurroundEveryPressOnce) {
    Add(manager.get(), "A", 0, 0, 50, 50);
    RecordingClickListener listener(log);
    manager->AddClickListener(&listener);
    manager->AddClickListener(&listener);
    Take();
    manager->MouseDown(5, 5, 1);
    manager->MouseDown(6, 6, -1);
    manager->MouseUp(6, 6, 1);
    manager->MouseUp(6, 6, -1);
    manager->MouseDown(500, 500, 1);  // also where nothing is hit
    manager->MouseUp(500, 500, 1);
    EXPECT_EQ(Take(), (Log{"A:enter", "A:move 5,5", "before 1", "A:pressed 5,5 0x1", "after 1", "A:move 6,6",
                           "before -1", "A:pressed 6,6 1x1", "after -1", "A:released 6,6 0x1",
                           "A:released 6,6 1x1", "A:leave", "before 1", "after 1"}));
    manager->RemoveClickListener(&listener);
    manager->MouseDown(6, 6, 1);
    EXPECT_EQ(Take(), (Log{"A:enter", "A:move 6,6", "A:pressed 6,6 0x1"}));
}

struct MappingCase {
    const char* name;
    Rect game, window;
    int x, y, mappedX, mappedY;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const MappingCase& c, std::ostream* os) { *os << c.name; }

class MappingTest : public WidgetTest, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(MappingTest, MapsWindowPointsIntoTheGame) {
    const MappingCase& c = GetParam();
    manager->SetCoordinateMapping(c.game, c.window);
    int x = c.x, y = c.y;
    manager->MapMouseCoords(x, y);
    EXPECT_EQ(x, c.mappedX);
    EXPECT_EQ(y, c.mappedY);
    // The manager's size is the game size plus its offset on both sides, for example 800 + 2 * 16
    // = 832.
    EXPECT_EQ(manager->mWidth, c.game.w + 2 * c.game.x);
    EXPECT_EQ(manager->mHeight, c.game.h + 2 * c.game.y);
}

INSTANTIATE_TEST_SUITE_P(Widgets, MappingTest,
                         ::testing::Values(MappingCase{"OneToOne", {0, 0, 800, 600}, {0, 0, 800, 600}, 17, 33, 17, 33},
                                           MappingCase{"Doubled", {0, 0, 800, 600}, {0, 0, 1600, 1200}, 401, 301, 200, 150},
                                           MappingCase{"Letterboxed", {0, 0, 800, 600}, {160, 0, 1200, 900}, 760, 450, 400, 300},
                                           MappingCase{"GameOffset", {16, 8, 800, 600}, {0, 0, 800, 600}, 10, 10, 26, 18},
                                           MappingCase{"Minimised", {0, 0, 800, 600}, {0, 0, 0, 0}, 12, 34, 12, 34},
                                           MappingCase{"NoHeight", {0, 0, 800, 600}, {0, 0, 400, 0}, 100, 34, 200, 34}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WidgetTest, RemovedModalWidgetNoLongerShutsOutTheTree) {
    Add(manager.get(), "A", 0, 0, 50, 50);
    RecordingWidget* dialog = Add(manager.get(), "D", 300, 300, 10, 10);
    manager->AddModalLayer(dialog, manager->mDefaultModalMasks);
    manager->RemoveModalLayer(dialog);  // the last layer: its masks stay until the widget goes
    manager->MouseDown(5, 5, 1);
    manager->MouseUp(5, 5, 1);
    Take();
    EXPECT_EQ(manager->mModalWidget, dialog);
    dialog->RemoveFromParent();
    EXPECT_EQ(manager->mModalWidget, nullptr);
    manager->MouseDown(5, 5, 1);
    EXPECT_EQ(Take(), (Log{"D:detach", "A:enter", "A:move 5,5", "A:pressed 5,5 0x1"}));
}

TEST_F(WidgetTest, LostFocusMasksApplyWhileTheApplicationIsAway) {
    Add(manager.get(), "A", 0, 0, 10, 10);
    // While the application is away, updates and mouse input are masked off from widgets.
    manager->mLostFocusMasks.mRemoveFlags = WIDGETFLAGS_UPDATE | WIDGETFLAGS_MOUSE;
    Take();
    manager->AppLostFocus();
    manager->UpdateFrame();
    manager->MouseMove(5, 5);
    EXPECT_TRUE(Take().empty());
    manager->AppGainedFocus();
    manager->UpdateFrame();
    manager->MouseMove(6, 6);
    EXPECT_EQ(Take(), (Log{"A:update", "A:enter", "A:move 6,6"}));
}

// The widget under the mouse is found before the old one leaves; a leave handler that takes
// the new one out of the tree (a guest's hover glow going with her) must not leave the manager
// holding it, or it reads the widget after its deletion.
TEST_F(WidgetTest, AWidgetTheLeaveHandlerRemovesNeverBecomesTheOverWidget) {
    RecordingWidget* a = Add(manager.get(), "A", 0, 0, 50, 50);
    RecordingWidget* b = Add(manager.get(), "B", 100, 100, 50, 50);
    // C is invisible to the mouse, so the move to (110, 110) hits B beneath it.
    Add(manager.get(), "C", 90, 90, 100, 100)->mMouseVisible = false;
    manager->MouseMove(5, 5);
    a->onLeave = [&] { b->RemoveFromParent(); };
    Take();
    manager->MouseMove(110, 110);
    EXPECT_EQ(Take(), (Log{"A:leave", "B:detach"}));
    EXPECT_EQ(manager->mOverWidget, nullptr);
    a->onLeave = nullptr;
    // B is deleted here. If the manager had kept B as its over widget, the moves below would reach
    // freed memory.
    host.DeletePending();
    manager->MouseMove(5, 5);
    manager->MouseDown(5, 5, 1);
    manager->MouseUp(5, 5, 1);
    EXPECT_EQ(Take(), (Log{"A:enter", "A:move 5,5", "A:pressed 5,5 0x1", "A:released 5,5 0x1"}));
}

// What the manager keeps reads null once the widget is deleted, whatever path it went.
TEST_F(WidgetTest, TheManagersWidgetsReadNullOnceDeleted) {
    RecordingWidget* a = Add(manager.get(), "A", 0, 0, 50, 50);
    manager->MouseMove(5, 5);
    manager->MouseDown(5, 5, 1);
    manager->SetFocusWidget(a);
    manager->AddModalLayer(a, manager->mDefaultModalMasks);
    WidgetRef<Widget> kept = a;
    EXPECT_EQ(kept.Get(), a);
    a->RemoveFromParent();
    // Removal only queues the widget. Deletion happens when the host flushes its pending list.
    EXPECT_EQ(kept.Get(), a) << "removed, not yet deleted";
    host.DeletePending();
    EXPECT_EQ(kept.Get(), nullptr);
    EXPECT_TRUE(kept.Expired());
    for (Widget* held : {manager->mOverWidget.Get(), manager->mHolder.Get(), manager->mFocusWidget.Get(),
                         manager->mModalWidget.Get()})
        EXPECT_EQ(held, nullptr);
    // Passing null still removes the layer whose widget has died.
    manager->RemoveModalLayer(nullptr);
    EXPECT_TRUE(manager->mModalLayers.empty()) << "the deleted widget's layer goes with it";
}

// A reference holds its own widget while it lives: never another, nor one made where it was.
TEST_F(WidgetTest, AReferenceHoldsOnlyItsLiveWidget) {
    // Placement new builds the second widget at the very address of the first, so a match by
    // address alone would wrongly hold it.
    alignas(Widget) std::byte place[sizeof(Widget)];
    Widget* first = new (place) Widget;
    Widget other;
    WidgetRef<Widget> kept = first;
    EXPECT_TRUE(kept.Holds(first));
    EXPECT_FALSE(kept.Holds(&other));
    EXPECT_FALSE(kept.Holds(nullptr));
    EXPECT_FALSE(WidgetRef<Widget>().Holds(nullptr));
    first->~Widget();
    Widget* second = new (place) Widget;
    ASSERT_EQ(second, first);
    EXPECT_FALSE(kept.Holds(second));
    second->~Widget();
}

// A child's attach that removes a later sibling: the sibling stays out of the tree.
TEST_F(WidgetTest, ASiblingRemovedDuringTheAttachIsNotAttached) {
    // P is built outside the tree, so both children attach only when it is added.
    RecordingWidget* parent = Make("P", 0, 0, 50, 50);
    RecordingWidget* first = Add(parent, "C1", 0, 0, 10, 10);
    RecordingWidget* second = Add(parent, "C2", 0, 0, 10, 10);
    first->onAttach = [&] { second->RemoveFromParent(); };
    Take();
    manager->AddChild(parent);
    EXPECT_EQ(Take(), (Log{"P:attach", "C1:attach"}));
    EXPECT_EQ(second->mManager, nullptr);
    // The removed sibling never attached and waits for deletion.
    EXPECT_TRUE(host.IsPending(second));
}

// A child's detach that adds a sibling (a script resumed by the end of its wait plays its next
// child): the newcomer leaves with the subtree, so nothing in it keeps the manager.
TEST_F(WidgetTest, AChildAddedWhileItsSubtreeLeavesLeavesToo) {
    RecordingWidget* parent = Add(manager.get(), "P", 0, 0, 50, 50);
    RecordingWidget* first = Add(parent, "C1", 0, 0, 10, 10);
    RecordingWidget* added = nullptr;
    first->onDetach = [&] { added = Add(parent, "C2", 0, 0, 10, 10); };
    Take();
    parent->RemoveFromParent();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(parent->mManager, nullptr);
    EXPECT_EQ(added->mManager, nullptr);
    // C2 attaches while P is still in the tree and detaches after P, so no widget of the subtree
    // keeps the manager.
    EXPECT_EQ(Take(), (Log{"C1:detach", "C2:attach", "P:detach", "C2:detach"}));
}
