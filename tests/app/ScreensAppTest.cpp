// Screens in the real application, headless: the menu registry picks the active menu from the
// focus, inactive menus are suspended, typed characters reach the application's typed codes,
// and a quit confirmation ends the run.
#include "AppTestUtil.h"
#include "anim/AnimationStats.h"
#include "anim/ConfirmQuitMenu.h"
#include "anim/InterpreterMenu.h"
#include "anim/Menu.h"
#include "anim/Script.h"
#include "anim/ScriptCommands.h"
#include "data/Parser.h"
#include "render/D3DInterface.h"
#include "render/Image.h"
#include "widgets/WidgetRef.h"

namespace {

// Records each string handed to HandleTypedCode, in order, so a test can compare the whole
// sequence.
class ScreensApp : public ProbeApp {
public:
    void HandleTypedCode(const WString& text) override { typed.push_back(text); }
    std::vector<WString> typed;
};

class ScreensAppTest : public ::testing::Test {
protected:
    // gScriptMap is cleared before and after each test so scripts loaded here do not carry over.
    // "counting" adds 1 to n and pauses one tick per loop; "attacher" makes a 10 by 10 rect named
    // slot, waits one tick, then attaches the widget named dialog into it.
    ScreensAppTest() : mApp(mGame.Create<ScreensApp>()) {
        gScriptMap.Clear();
        // A menu counts its ticks while it runs.
        mScripts.Write("animations.xml", R"(<animations>
            <animation name="counting"><loop><add name="n" value="1"/><pause time="1"/></loop></animation>
            <animation name="confirm_menu"><persist/></animation>
            <animation name="attacher"><add-rect id="slot" x="50" y="50" width="10" height="10"/><pause time="1"/>
              <attach id="dialog" to="slot"/><persist/></animation>
          </animations>)");
        // Loads the animations just written from the temporary folder; the temporary object is
        // dropped at once, so only its effects on the loaded scripts matter.
        AnimationStats(false, {}, mScripts.path() + "/");
    }
    ~ScreensAppTest() override { gScriptMap.Clear(); }

    // Starts the game, blocks until mLoadingDone turns true, then runs one tick so menus shown
    // afterwards join a running application.
    void Run() {
        ASSERT_TRUE(mGame.Start());
        mApp.mLoadingDone.wait(false);
        ASSERT_TRUE(mGame.Tick(1));
    }
    // Each call shows a new menu running "counting"; adding it to the widget manager makes it the
    // active menu.
    InterpreterMenu* Show() {
        auto* menu = new InterpreterMenu(u"counting");
        menu->AddToWidgetManager();
        return menu;
    }
    // Reads n as a float and truncates it; since counting adds 1 per tick, three ticks give at
    // least 3.
    static int Count(const Animator& menu) { return int(Animator::ParseFloat(menu.GetVariable(u"n"))); }
    // A suspended menu carries kSuspendFlag among the flags its modifier removes, which is what
    // keeps the mouse from it.
    static bool TakesNoMouse(const Menu& menu) { return (menu.mWidgetFlagsMod.mRemoveFlags & Menu::kSuspendFlag) != 0; }

    IsolatedFolders mFolders;
    TempDir mScripts;
    HeadlessGame mGame;
    ScreensApp& mApp;
};

// Showing a second menu freezes the first (no updates, no mouse) until the second is removed and
// focus returns.
TEST_F(ScreensAppTest, TheFocusedMenuIsActiveAndAnInactiveOneIsSuspendedUntilItIsActiveAgain) {
    Run();
    InterpreterMenu* first = Show();
    ASSERT_EQ(mApp.GetActiveMenu(), first);
    ASSERT_TRUE(mGame.Tick(3));
    const int before = Count(*first);
    EXPECT_GE(before, 3);

    InterpreterMenu* second = Show();
    EXPECT_EQ(mApp.GetActiveMenu(), second);
    EXPECT_TRUE(first->IsUpdateSuspended());
    EXPECT_TRUE(TakesNoMouse(*first));
    EXPECT_FALSE(TakesNoMouse(*second));
    ASSERT_TRUE(mGame.Tick(5));
    EXPECT_EQ(Count(*first), before);  // frozen
    EXPECT_GE(Count(*second), 5);

    second->RemoveFromParent();  // killed as a dialog: the focus goes back
    // Only the first menu is left in the dialog list once the second is removed.
    EXPECT_EQ(mApp.GetDialogCount(), 1);
    EXPECT_EQ(mApp.GetActiveMenu(), first);
    EXPECT_FALSE(first->IsUpdateSuspended());
    EXPECT_FALSE(TakesNoMouse(*first));
    ASSERT_TRUE(mGame.Tick(2));
    EXPECT_GT(Count(*first), before);
}

// A nonzero mSuspendCount suspends every menu at once; after it is reset, a menu waiting for a
// click stays frozen until a click arrives.
TEST_F(ScreensAppTest, EveryMenuIsSuspendedWhileTheApplicationIsAndAWaitingMenuRunsOnceClicked) {
    Run();
    InterpreterMenu* menu = Show();
    mApp.mSuspendCount = 1;
    EXPECT_TRUE(menu->IsUpdateSuspended());
    mApp.mSuspendCount = 0;

    menu->SetWaitingForClick(true);
    ASSERT_TRUE(mGame.Tick(1));
    const int before = Count(*menu);
    ASSERT_TRUE(mGame.Tick(3));
    EXPECT_EQ(Count(*menu), before);
    // The pointer is moved to the click point first, so the click lands where the pointer already
    // is.
    mGame.MouseMove(100, 100);
    mGame.Click(100, 100);
    ASSERT_TRUE(mGame.Tick(3));
    EXPECT_FALSE(menu->IsUpdateSuspended());
    EXPECT_GT(Count(*menu), before);
}

// Losing and regaining focus must clear the suspend flag again without dropping the pending wait
// for a click.
TEST_F(ScreensAppTest, AMenuWaitingForAClickStillTakesItAfterLosingAndRegainingTheFocus) {
    Run();
    InterpreterMenu* menu = Show();
    menu->SetWaitingForClick(true);
    InterpreterMenu* other = Show();  // the waiting menu goes inactive...
    other->RemoveFromParent();        // ...and active again
    ASSERT_EQ(mApp.GetActiveMenu(), menu);
    EXPECT_FALSE(TakesNoMouse(*menu));
    ASSERT_TRUE(mGame.Tick(1));
    const int before = Count(*menu);
    mGame.MouseMove(100, 100);
    mGame.Click(100, 100);
    ASSERT_TRUE(mGame.Tick(3));
    EXPECT_FALSE(menu->IsUpdateSuspended());
    EXPECT_GT(Count(*menu), before);
}

// Typed text keeps the last eight characters: after "xruvinta" the application gets that string,
// and the ninth character 'l' shifts it to "ruvintal", which it gets as well.
TEST_F(ScreensAppTest, CharactersTypedIntoTheFocusedMenuReachTheTypedCodes) {
    Run();
    InterpreterMenu* menu = Show();
    platform::MessageRecord record;
    record.kind = platform::MessageKind::Char;
    for (char16_t ch : std::u16string(u"xruvintal")) {
        record.character = ch;
        mGame.Inject(record);
    }
    ASSERT_TRUE(mGame.Tick(1));
    EXPECT_EQ(menu->GetTypedText(), u"ruvintal");
    EXPECT_EQ(mApp.mWidgetManager->GetFocusWidget(), menu);
    EXPECT_EQ(mApp.typed, (std::vector<WString>{u"xruvinta", u"ruvintal"}));
}

// The 40 by 30 teal picture is placed at (10, 20). In a 40-wide snapshot of the tree, row 25
// column 15 lies inside the picture (teal) and row 5 column 5 lies outside it (0). The full-frame
// snapshot is mWidth wide and shows teal at the same point.
TEST_F(ScreensAppTest, SnapshotsHoldTheTreeDrawnAnewOrTheLastFrame) {
    Run();
    constexpr uint32_t kTeal = 0xFF208080;
    std::vector<uint32_t> pixels(40 * 30, kTeal);
    Image picture(mApp.mD3DInterface.get(), false);
    picture.SetBits(40, 30, false, pixels.data());
    auto* menu = new Menu(&picture, false, false);
    menu->SetPosition(10, 20);
    menu->AddToWidgetManager();

    menu->TakeSnapshot(true);  // of the menu's size: the picture at its place in the tree
    ASSERT_NE(menu->GetSnapshot(), nullptr);
    EXPECT_EQ(menu->GetSnapshot()->mWidth, 40);
    const uint32_t* drawn = menu->GetSnapshot()->GetBits();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn[25 * 40 + 15], kTeal);
    EXPECT_EQ(drawn[5 * 40 + 5], 0u);

    ASSERT_TRUE(mGame.DrawFrame());
    menu->TakeSnapshot(false);  // the whole frame
    ASSERT_NE(menu->GetSnapshot(), nullptr);
    EXPECT_EQ(menu->GetSnapshot()->mWidth, mApp.mWidth);
    const uint32_t* frame = menu->GetSnapshot()->GetBits();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame[25 * mApp.mWidth + 15], kTeal);
    // Deferred deletion is run now, while the stack Image the menu was given still exists.
    menu->RemoveFromParent();
    mApp.ProcessSafeDeleteList();
}

// A script moves a shown screen into a widget of its own ("attach"): the screen leaves the dialog
// list, which queued it for deletion, and lives on in its new parent.
TEST_F(ScreensAppTest, AScreenAttachedElsewhereByAScriptIsNotDeleted) {
    RegisterScriptCommands();  // as the game application does
    Run();
    InterpreterMenu* dialog = Show();
    // The reference becomes false if the dialog is deleted, so the checks below detect a wrongly
    // queued deletion.
    const WidgetRef<Widget> watched = dialog;
    auto* attacher = new InterpreterMenu(u"attacher");
    // Binds the name that the script's attach command looks up.
    attacher->SetNamedWidget(u"dialog", dialog);
    attacher->AddToWidgetManager();
    // The dialog list holds the shown menu and the attacher.
    ASSERT_EQ(mApp.GetDialogCount(), 2);
    // Three ticks cover the attacher's rect creation, its one-tick pause and the attach.
    ASSERT_TRUE(mGame.Tick(3));
    ASSERT_TRUE(watched);
    Widget* slot = attacher->FindNamedWidget(u"slot");
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(dialog->mParent, slot);
    EXPECT_EQ(mApp.GetDialogCount(), 1);
    const int before = Count(*dialog);
    ASSERT_TRUE(mGame.Tick(2));
    ASSERT_TRUE(watched);
    EXPECT_GT(Count(*dialog), before);  // it still runs where it is
    ASSERT_TRUE(mGame.DrawFrame());
}

// An "ok" event from the quit confirmation ends the run: the next Tick reports false and Finish
// returns 0.
TEST_F(ScreensAppTest, QuitConfirmationOkEndsTheRun) {
    Run();
    auto* quit = new ConfirmQuitMenu();
    quit->AddToWidgetManager();
    EXPECT_EQ(mApp.GetActiveMenu(), quit);
    quit->OnScriptEvent(u"ok", u"", 0);
    EXPECT_FALSE(mGame.Tick(1));
    EXPECT_EQ(mGame.Finish(), 0);
}

}  // namespace
