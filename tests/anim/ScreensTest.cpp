// The screen base classes on a headless widget manager with an application stand-in: typed
// codes, placement, popups and their overlays, the dialog cross-fade, notice and confirmation
// dialogs, the "overlay" command, the title screen and the transition.
#include <gtest/gtest.h>

#include "anim/ConfirmMainMenu.h"
#include "anim/ConfirmQuitMenu.h"
#include "anim/InterpreterMenu.h"
#include "anim/OverlayAnimation.h"
#include "anim/PopupMenu.h"
#include "anim/TitleScreen.h"
#include "anim/Transition.h"
#include "data/Constants.h"
#include "render/Image.h"
#include "tests/anim/ScreenTestUtil.h"
#include "widgets/WidgetFlags.h"

// Readable rectangles in failure messages.
void PrintTo(const Rect& r, std::ostream* os) { *os << r.x << "," << r.y << " " << r.w << "x" << r.h; }

namespace {

// Wraps a body in an animation element under the given name, so concatenated results let one Load
// define several named scripts.
std::string ScreenScript(const char* name, const std::string& body) {
    return std::string("<animation name=\"") + name + "\">" + body + "</animation>";
}

// Tests the widget's remove mask; in the fade tests a set WIDGETFLAGS_DRAW bit means the owner is
// being kept from drawing.
bool HasFlag(const Widget& widget, int flag) { return (widget.mWidgetFlagsMod.mRemoveFlags & flag) != 0; }

// ---- Typed codes ------------------------------------------------------------------------------

struct TypedCase {
    const char* name;
    // Keys are typed one at a time through the manager; handed is the exact list the application
    // must receive, in order.
    std::u16string keys;
    std::vector<WString> handed;
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class TypedCodes : public ScreenTest, public ::testing::WithParamInterface<TypedCase> {};

// Nothing is handed before the eighth key; after that each key hands the last eight, so
// "xruvintal" hands "xruvinta" on the eighth key and "ruvintal" on the ninth.
TEST_P(TypedCodes, TheLastEightCharactersGoToTheApplication) {
    auto* menu = new InterpreterMenu(u"none");
    app.AddDialog(menu);
    for (WChar key : GetParam().keys) manager->CharTyped(key);
    EXPECT_EQ(app.typed, GetParam().handed);
}

INSTANTIATE_TEST_SUITE_P(Cases, TypedCodes,
                         ::testing::Values(TypedCase{"SevenKeysHandNothing", u"abcdefg", {}},
                                           TypedCase{"EightKeysHandThemOnce", u"ruvintal", {u"ruvintal"}},
                                           TypedCase{"NineKeysHandTheLastEightTwice", u"xruvintal",
                                                     {u"xruvinta", u"ruvintal"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Placement --------------------------------------------------------------------------------

struct PlacementCase {
    const char* name;
    int imageWidth, imageHeight;  // 0: no image
    // Passed straight to the Menu constructor; the cases show raised giving a priority of 2
    // instead of 0.
    bool raised, centred;
    Rect bounds;
    // Expected priority, which the test also expects as the draw layer.
    int priority;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class MenuPlacement : public ScreenTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(MenuPlacement, BoundsFollowTheBackgroundAndTheFlags) {
    const PlacementCase& c = GetParam();
    Image image(nullptr);
    // The image is only created for a nonzero width, and the menu gets null otherwise.
    if (c.imageWidth) image.Create(c.imageWidth, c.imageHeight);
    Menu menu(c.imageWidth ? &image : nullptr, c.raised, c.centred);
    EXPECT_EQ(Rect({int(menu.mX), int(menu.mY), menu.mWidth, menu.mHeight}), c.bounds);
    EXPECT_EQ(menu.mPriority, c.priority);
    EXPECT_EQ(menu.mDrawLayer, c.priority);
}

// Centring halves each size separately with truncation: 400x300 gives 512-200=312 and 384-150=234,
// and 401x301 also gives 512-200=312 and 384-150=234, where halving the difference would give 311.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuPlacement,
    ::testing::Values(PlacementCase{"NoImageCoversTheScreen", 0, 0, false, true, {0, 0, 1024, 768}, 0},
                      PlacementCase{"CentredImage", 400, 300, false, true, {312, 234, 400, 300}, 0},
                      PlacementCase{"OddSizesHalveTruncated", 401, 301, true, true, {312, 234, 401, 301}, 2},
                      PlacementCase{"UncentredImageAtTheOrigin", 400, 300, false, false, {0, 0, 400, 300}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Removal ----------------------------------------------------------------------------------

TEST_F(ScreenTest, AMenuLeavesThroughTheDialogListAndAPlainChildMenuStillLeaves) {
    auto* dialog = new InterpreterMenu(u"none");
    app.AddDialog(dialog);
    auto* child = new InterpreterMenu(u"none");
    dialog->AddChild(child);
    // The child was never added as a dialog, so the dialog list cannot find it and it still has to
    // leave its parent.
    child->RemoveFromParent();  // no dialog: it leaves its parent as any widget does
    EXPECT_EQ(child->mParent, nullptr);
    dialog->RemoveFromParent();
    // One kill shows the dialog's removal went through the application's dialog list.
    EXPECT_EQ(app.kills[dialog->GetId()], 1);
    EXPECT_EQ(dialog->mParent, nullptr);
}

// ---- Popups -----------------------------------------------------------------------------------

TEST_F(ScreenTest, APopupClosedTwiceIsRemovedOnceWhenItsOutroEnds) {
    // Loading a popup_outro script makes a popup's removal play this 10-tick outro first.
    Load(ScreenScript("popup_outro", R"(<pause time="10"/>)"));
    auto* popup = new PopupMenu(nullptr);
    const int id = popup->GetId();
    app.AddDialog(popup);
    popup->RemoveFromParent();
    Tick(3);
    // The second call must neither start another outro nor kill the popup early.
    popup->RemoveFromParent();  // while the outro plays
    EXPECT_EQ(app.kills[id], 0);
    // Until the outro ends the popup stays under the manager.
    EXPECT_EQ(popup->mParent, manager.get());
    Tick(10);  // killed, then deleted
    EXPECT_EQ(app.kills[id], 1);
    EXPECT_TRUE(app.dialogs.empty());
}

TEST_F(ScreenTest, APopupComesInUnderItsIntroOverlayAndGoesAtOnceWithoutAnOutroScript) {
    // The intro script defines seen in the overlay and holds it for 5 ticks.
    Load(ScreenScript("popup_intro", R"(<define seen="1"/><pause time="5"/>)"));
    auto* popup = new PopupMenu(nullptr);
    app.AddDialog(popup);
    ASSERT_EQ(popup->GetChildCount(), 1);
    auto* intro = dynamic_cast<OverlayAnimation*>(popup->GetChildren().front());
    ASSERT_NE(intro, nullptr);
    // The intro overlay resolves the name menu to the popup itself.
    EXPECT_EQ(intro->FindNamedWidget(u"menu"), popup);
    EXPECT_EQ(Var(*intro, u"seen"), "1");
    // Six ticks outlast the five-tick pause.
    Tick(6);
    EXPECT_EQ(popup->GetChildCount(), 0);  // the intro went with its script
    // No popup_outro script is loaded here, so removal kills the popup immediately.
    popup->RemoveFromParent();
    EXPECT_EQ(app.kills[popup->GetId()], 1);
}

// ---- The "overlay" command --------------------------------------------------------------------

TEST_F(ScreenTest, OverlayCoversTheApplicationInTheHostMenuWithTheCommandsVariables) {
    // The child's overlay command gets speed as 3, the value of the child's speed variable, and
    // tint as the text red.
    Load(ScreenScript("screen", R"(<persist/>)") +
         ScreenScript("child", R"(<define speed="3"/><overlay animation="glow" id="glow" speed="speed" tint="red"/>)") +
         ScreenScript("glow", R"(<pause time="4"/>)"));
    auto* screen = new InterpreterMenu(u"screen");
    app.AddDialog(screen);
    auto* child = new TestAnimation(u"child");
    child->mX = 100;
    child->mY = 50;
    // The screen is moved to x=10 while the child sits at 100,50; the overlay's expected rectangle
    // ignores the child's offset and undoes the screen's, so it covers the whole 1024x768 area.
    screen->mX = 10;
    screen->AddChild(child);

    auto* overlay = dynamic_cast<OverlayAnimation*>(child->FindNamedWidget(u"glow"));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->mParent, screen);  // the host menu, not the child's layer
    EXPECT_EQ(Rect({int(overlay->mX), int(overlay->mY), overlay->mWidth, overlay->mHeight}), Rect({-10, 0, 1024, 768}));
    EXPECT_EQ(overlay->mPriority, OverlayAnimation::kOverlayLayer);
    EXPECT_EQ(Var(*overlay, u"speed"), "3");
    EXPECT_EQ(Var(*overlay, u"tint"), "red");
    // The id attribute names the overlay and does not become one of its variables.
    EXPECT_EQ(Var(*overlay, u"id"), "<undefined>");
    // The child watches the overlay by its id until the overlay's script ends.
    EXPECT_EQ(child->GetWatchedAnimations().count(overlay->GetId()), 1u);

    Tick(5);  // the overlay's script ended: it left and its name with it
    EXPECT_EQ(child->FindNamedWidget(u"glow"), nullptr);
    // Only the child remains under the screen once the overlay has left.
    EXPECT_EQ(screen->GetChildCount(), 1);
    EXPECT_TRUE(child->GetWatchedAnimations().empty());
}

TEST_F(ScreenTest, OverlayWithoutAHostMenuOrAScriptIsSkipped) {
    Load(ScreenScript("main", R"(<overlay animation="glow" id="a"/><overlay animation="missing" id="b"/><define after="1"/>)") +
         ScreenScript("glow", R"(<pause time="4"/>)"));
    // With no menu above the widget, both overlay commands are skipped, the missing script among
    // them, and the script carries on to define after.
    TestAnimation* widget = Start(u"main");  // straight under the manager: no screen
    EXPECT_EQ(widget->FindNamedWidget(u"a"), nullptr);
    EXPECT_EQ(widget->FindNamedWidget(u"b"), nullptr);
    // No overlay was added anywhere: the manager still holds only the widget.
    EXPECT_EQ(manager->GetChildCount(), 1);
    EXPECT_EQ(Var(*widget, u"after"), "1");
}

// ---- The "notice-menu" command ----------------------------------------------------------------

TEST_F(ScreenTest, NoticeMenuBlocksTheScriptUntilTheNoticeHasClosed) {
    // The notice closes itself after 5 ticks and then plays a 3-tick outro, and the screen's
    // define must not run before that outro ends.
    Load(ScreenScript("screen", R"(<notice-menu text="welcome"/><define after="1"/>)") +
         ScreenScript("notice_menu", R"(<pause time="5"/><do action="close"/>)") +
         ScreenScript("popup_outro", R"(<pause time="3"/>)"));
    auto* screen = new InterpreterMenu(u"screen");
    app.AddDialog(screen);
    // The screen and its notice both go through the dialog list.
    ASSERT_EQ(app.dialogs.size(), 2u);
    auto* notice = dynamic_cast<NoticeMenu*>(screen->GetNoticeMenu());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(app.active, notice);
    EXPECT_EQ(Var(*notice, u"text-font"), "menu");
    // The screen keeps running behind the notice while it waits.
    EXPECT_FALSE(screen->IsUpdateSuspended());
    // The wait is a notice wait, not an update suspension.
    EXPECT_EQ(screen->GetWaitKind(), Animator::kWaitNoticeMenu);

    Tick(6);  // "close": the outro plays
    // Closing alone does not release the screen; the wait lasts through the outro.
    EXPECT_EQ(Var(*screen, u"after"), "<undefined>");
    Tick(3);
    EXPECT_EQ(Var(*screen, u"after"), "1");
    EXPECT_EQ(app.dialogs.size(), 1u);
    // With the notice gone, the screen is the active menu again.
    EXPECT_EQ(app.active, screen);
    EXPECT_TRUE(screen->SetSuspendWhenInactive(true));  // given back
}

// ---- Dialog cross-fade ------------------------------------------------------------------------

class DialogFade : public ScreenTest {
protected:
    // At 0.1 opacity a tick a fade takes about ten ticks; the destructor clears the constants so
    // other tests do not see this speed.
    DialogFade() { gConstantReals.Set(u"dialog_fade_speed", 0.1); }
    ~DialogFade() override { gConstantReals.Clear(); }

    // An owner screen with a dialog over it, both shown.
    void Open() {
        Load(ScreenScript("confirm_menu", R"(<persist/>)"));
        owner = new InterpreterMenu(u"none");
        app.AddDialog(owner);
        // The owner is passed in so the dialog can hide it while shown and let it be drawn again
        // on close.
        dialog = new ConfirmMenu(u"Leave?", u"Really", u"ok", u"cancel", owner);
        app.AddDialog(dialog);
    }

    InterpreterMenu* owner = nullptr;
    ConfirmMenu* dialog = nullptr;
};

TEST_F(DialogFade, ClicksDoNotReachADialogWhileItFadesIn) {
    Open();
    ASSERT_EQ(dialog->GetFadeState(), DialogMenu::kFadingIn);
    EXPECT_TRUE(HasFlag(*owner, WIDGETFLAGS_DRAW));
    // During the fade-in the centre point hits nothing, neither the dialog nor the owner under it.
    EXPECT_EQ(manager->GetWidgetAt(500, 400), nullptr);
    Tick(5);
    EXPECT_EQ(manager->GetWidgetAt(500, 400), nullptr);
    Tick(6);  // opacity 1 at 0.1 a tick
    EXPECT_EQ(dialog->GetFadeState(), DialogMenu::kShown);
    // Once fully shown, the owner snapshot is hidden.
    EXPECT_FALSE(dialog->GetOwnerSnapshot()->mVisible);
    EXPECT_EQ(manager->GetWidgetAt(500, 400), dialog);
    EXPECT_TRUE(HasFlag(*owner, WIDGETFLAGS_DRAW));  // the owner stays hidden behind the dialog
}

TEST_F(DialogFade, CloseFadesBackThenTheOwnerIsDrawnAgainAndTheDialogLeaves) {
    Open();
    const int id = dialog->GetId();
    Tick(11);
    // The close event starts the fade-out and shows the owner snapshot again.
    dialog->OnScriptEvent(u"close", u"", 0);
    EXPECT_EQ(dialog->GetFadeState(), DialogMenu::kFadingOut);
    EXPECT_TRUE(dialog->GetOwnerSnapshot()->mVisible);
    // Five ticks are not enough to fade out; the kill only comes on the second batch.
    Tick(5);
    EXPECT_EQ(app.kills[id], 0);
    Tick(6);
    EXPECT_EQ(app.kills[id], 1);
    // After the dialog leaves, the owner is drawable and active again.
    EXPECT_FALSE(HasFlag(*owner, WIDGETFLAGS_DRAW));
    EXPECT_EQ(app.active, owner);
}

// A dialog closed with "close" cannot be confirmed by a click on its fading picture.
TEST_F(DialogFade, ClicksDoNotReachADialogWhileItFadesOut) {
    Open();
    Tick(11);
    ASSERT_EQ(manager->GetWidgetAt(500, 400), dialog);
    // Calling Close directly behaves like the close event: the dialog stops taking clicks at once.
    dialog->Close();
    EXPECT_EQ(manager->GetWidgetAt(500, 400), nullptr);
    Tick(5);
    EXPECT_EQ(manager->GetWidgetAt(500, 400), nullptr);
}

TEST_F(DialogFade, AnOwnerLeavingMidFadeIsNotTouchedAgain) {
    Open();
    Tick(3);
    const int ownerId = owner->GetId(), dialogId = dialog->GetId();
    // The owner is killed and then deleted mid fade, and the dialog must drop its pointer rather
    // than use it later.
    app.KillDialogWidget(owner);
    host.DeletePending();  // the owner is gone for good
    EXPECT_EQ(dialog->GetOwner(), nullptr);
    Tick(10);
    EXPECT_EQ(dialog->GetFadeState(), DialogMenu::kShown);
    dialog->Close();
    Tick(12);
    EXPECT_EQ(app.kills[dialogId], 1);
    // The owner's kill count stays at one: closing the dialog does not kill it again.
    EXPECT_EQ(app.kills[ownerId], 1);
}

TEST_F(DialogFade, AnOwnerTakenOutAndKeptIsDrawnWhenItComesBack) {
    Open();
    Tick(3);
    // Taking the owner out without deleting it also makes the dialog forget it, so the owner comes
    // back drawable.
    owner->RemoveFromParentKeep();
    EXPECT_EQ(dialog->GetOwner(), nullptr);
    app.AddDialog(owner);
    EXPECT_FALSE(HasFlag(*owner, WIDGETFLAGS_DRAW));
}

TEST_F(DialogFade, ADialogKilledBeforeItsFadeEndedLetsTheOwnerBeDrawnAgain) {
    Open();
    Tick(3);
    // Killing the dialog mid fade must clear the owner's hidden flag.
    app.KillDialogWidget(dialog);
    EXPECT_FALSE(HasFlag(*owner, WIDGETFLAGS_DRAW));
}

// ---- Confirmation dialogs ---------------------------------------------------------------------

class CountingConfirm : public ConfirmMenu {
public:
    // No owner: only the confirm count and the close are looked at.
    CountingConfirm() : ConfirmMenu(u"t", u"x", u"ok", u"cancel", nullptr) {}
    void Confirm() override {
        // Counting happens before the base Confirm, which still has to run for the dialog to
        // close.
        ++confirmed;
        ConfirmMenu::Confirm();
    }
    int confirmed = 0;
};

struct ConfirmCase {
    const char* name;
    const char16_t* event;
    int confirmed;
    bool closed;
};

void PrintTo(const ConfirmCase& c, std::ostream* os) { *os << c.name; }

class ConfirmEvents : public ScreenTest, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(ConfirmEvents, OkConfirmsAndCloseOnlyCloses) {
    const ConfirmCase& c = GetParam();
    // The script defines extra variables, while ok-text and cancel-text must still carry the
    // constructor's button texts.
    Load(ScreenScript("confirm_menu", R"(<define shown-title="title" shown-ok="ok-text"/><persist/>)"));
    auto* dialog = new CountingConfirm();
    app.AddDialog(dialog);
    EXPECT_EQ(Var(*dialog, u"ok-text"), "ok");
    EXPECT_EQ(Var(*dialog, u"cancel-text"), "cancel");
    dialog->OnScriptEvent(c.event, u"", 0);
    EXPECT_EQ(dialog->confirmed, c.confirmed);
    EXPECT_EQ(app.kills[dialog->GetId()], c.closed ? 1 : 0);
}

// ok confirms once and closes, close closes without confirming, and any other event does neither.
INSTANTIATE_TEST_SUITE_P(Cases, ConfirmEvents,
                         ::testing::Values(ConfirmCase{"Ok", u"ok", 1, true}, ConfirmCase{"Close", u"close", 0, true},
                                           ConfirmCase{"OtherEvent", u"options", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenTest, QuitConfirmationEndsTheApplicationAndItsCloseOnlyCloses) {
    Load(ScreenScript("confirm_menu", R"(<persist/>)"));
    auto* quit = new ConfirmQuitMenu();
    app.AddDialog(quit);
    quit->OnScriptEvent(u"ok", u"", 0);
    EXPECT_EQ(app.shutdowns, 1);
    // Closing after ok does not shut down a second time, and the dialog is killed only once in
    // all.
    quit->OnScriptEvent(u"close", u"", 0);
    EXPECT_EQ(app.shutdowns, 1);
    EXPECT_EQ(app.kills[quit->GetId()], 1);
}

// Its ShowMainMenu adds a fresh menu as a dialog, so the test can check that this new menu is the
// one that survives.
class MainMenuBoard : public Board {
public:
    explicit MainMenuBoard(FakeMenuHost& app) : mApp(app) {}
    void ShowMainMenu() override {
        ++shown;
        mApp.AddDialog(new InterpreterMenu(u"none"));
    }
    void ShowMap() override {}
    PlayTime* GetCurrentProfile() override { return nullptr; }
    int shown = 0;

private:
    FakeMenuHost& mApp;
};

TEST_F(ScreenTest, BackToTheMainMenuClosesEveryMenuButTheNewMainMenu) {
    Load(ScreenScript("confirm_menu", R"(<persist/>)"));
    MainMenuBoard board(app);
    app.board = &board;
    auto* pause = new InterpreterMenu(u"none");
    app.AddDialog(pause);
    auto* confirm = new ConfirmMainMenu(pause, u"main");
    app.AddDialog(confirm);
    EXPECT_EQ(Var(*confirm, u"ok-text"), "main_confirm");
    // ok stops the sound loops, has the board show the main menu, and kills both the pause menu
    // and the confirmation.
    confirm->OnScriptEvent(u"ok", u"", 0);
    EXPECT_EQ(app.loopStops, 1);
    EXPECT_EQ(board.shown, 1);
    EXPECT_EQ(app.kills[pause->GetId()], 1);
    EXPECT_EQ(app.kills[confirm->GetId()], 1);
    ASSERT_EQ(app.dialogs.size(), 1u);  // the main menu
    EXPECT_EQ(app.menus.size(), 1u);
    // The board is a local, so the pending widgets are deleted and the host's board pointer is
    // cleared before it goes out of scope.
    host.DeletePending();
    app.board = nullptr;
}

// ---- Title screen and transition --------------------------------------------------------------

TEST_F(ScreenTest, TheTitleScreenKeepsRunningAndHandsOverToTheBoard) {
    // A nonzero suspend count makes ordinary menus suspend their updates, which the title screen
    // must not do.
    host.suspendCount = 1;
    auto* title = new TitleScreen(nullptr);
    app.AddDialog(title);
    auto* other = new InterpreterMenu(u"none");
    app.AddDialog(other);
    EXPECT_TRUE(other->IsUpdateSuspended());
    EXPECT_FALSE(title->IsUpdateSuspended());
    // Handing over creates the board and kills the title screen.
    title->FinishToBoard();
    EXPECT_EQ(app.boardsCreated, 1);
    EXPECT_EQ(app.kills[title->GetId()], 1);
    host.suspendCount = 0;
}

TEST_F(ScreenTest, ATransitionShowsTheScreenUnderItsPictureAndLeavesWithItsScript) {
    Load(ScreenScript("transition", R"(<pause time="4"/>)"));
    // The hook wraps a screen shown through a transition in a Transition.
    app.makeTransition = [](Menu* screen) { return new Transition(u"transition", screen, true); };
    auto* screen = new InterpreterMenu(u"none");
    screen->mThroughTransition = true;
    // With mThroughTransition set, adding the screen returns the transition rather than the
    // screen.
    Widget* shown = screen->AddToWidgetManager();
    auto* transition = dynamic_cast<Transition*>(shown);
    ASSERT_NE(transition, nullptr);
    const int id = transition->GetId();
    // The screen itself still goes under the manager, with the transition drawn above it.
    EXPECT_EQ(screen->mParent, manager.get());
    EXPECT_EQ(transition->mPriority, 1);
    // The screenshot widget holds the captured picture the transition shows.
    ASSERT_NE(transition->FindNamedWidget(u"screenshot"), nullptr);
    EXPECT_EQ(manager->GetChildren().back(), transition);
    // Five ticks outlast the four-tick pause: the transition is killed and the screen becomes
    // active.
    Tick(5);
    EXPECT_EQ(app.kills[id], 1);
    EXPECT_EQ(app.active, screen);
}

TEST_F(ScreenTest, ATransitionWithoutAScriptLeavesAtOnce) {
    // No missing script is loaded, so the transition is killed as soon as it is added.
    auto* transition = new Transition(u"missing", nullptr, false);
    app.AddDialog(transition);
    EXPECT_EQ(app.kills[transition->GetId()], 1);
}

}  // namespace
