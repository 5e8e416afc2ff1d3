// What keeps a script from hanging the game or reaching freed widgets: stopping children always
// ends, waits on widgets that go away end without reading them, sound loops are stopped once,
// notice screens, loops without a body, and runs that never wait.
#include <gtest/gtest.h>

#include <filesystem>

#include "anim/ScriptCommandTable.h"
#include "core/GameLog.h"
#include "tests/anim/AnimatorTestUtil.h"

namespace {


using AnimatorSafetyTest = AnimatorTest;

// With no layer widget, the next named widget is recorded by name but, as the note below says,
// never put under a parent, so no removal of it can ever be reported.
TEST_F(AnimatorSafetyTest, StopChildrenEndsForWidgetsThatCannotReportTheirRemoval) {
    Load(Main("<persist/>"));
    TestAnimation* widget = Start(u"main");
    widget->SetLayerWidget(nullptr);
    auto* loose = new TestWidget();  // never added: removing it reports nothing
    widget->AddNamedWidget(u"loose", loose);
    // The layer widget is set again so "plain" is really attached, which is why its mParent is
    // checked after the stop.
    widget->SetLayerWidget(widget);
    auto* plain = new Widget();  // not a RemovalWidget: nobody hears it go
    widget->AddNamedWidget(u"plain", plain);
    // The count includes both named entries, even the one that has no parent.
    ASSERT_EQ(widget->GetWidgetCount(), 2);

    widget->StopChildren(false);
    EXPECT_EQ(widget->GetWidgetCount(), 0);
    EXPECT_EQ(widget->FindNamedWidget(u"loose"), nullptr);
    EXPECT_EQ(widget->FindNamedWidget(u"plain"), nullptr);
    EXPECT_EQ(plain->mParent, nullptr);
    // StopChildren must drop the name of a widget that cannot report its removal, rather than
    // leave it waiting for a report that never comes.
    EXPECT_FALSE(loose->mRemovalRequested);  // not flagged for a later removal either
    // "loose" was never attached, so nothing else deletes it; the test does.
    delete loose;
}

// The fixture adds a "make" create command that adds a busy TestWidget named "w" and counts each
// call; since IsWidgetBusy reads busy, a wait-for on "w" blocks until "w" is gone.
class StopChildrenWhileWaiting : public AnimatorTest {
protected:
    StopChildrenWhileWaiting() {
        ScriptCommandTable::Get().Add(ScriptCommandTable::kCreate, u"make", [this](Animator& a, const ScriptCommand&, Widget*) {
            auto* w = new TestWidget();
            w->busy = true;
            a.AddNamedWidget(u"w", w);
            ++made;
            return ScriptStep::kNext;
        });
    }
    // The command is taken out of the shared table because its lambda holds this fixture, which is
    // about to be destroyed.
    ~StopChildrenWhileWaiting() override { ScriptCommandTable::Get().Remove(ScriptCommandTable::kCreate, u"make"); }
    int made = 0;
};

// Trace: Start runs make (1) and blocks on "w"; the restart removes that "w", runs make (2) and
// blocks on the new "w"; StopChildren removes it but must not run the loop on, so only the next
// tick makes the third.
TEST_F(StopChildrenWhileWaiting, TheStoppedScriptDoesNotRunOnAndMakeNewWidgets) {
    Load(Main(R"(<loop><make/><wait-for id="w"/></loop>)"));
    TestAnimation* widget = Start(u"main");
    ASSERT_EQ(made, 1);
    widget->RestartScript();  // removing "w" ends the wait, but resumes nothing while stopping
    EXPECT_EQ(made, 2);
    // Only the second "w" is left; the first went with the restart.
    EXPECT_EQ(widget->GetWidgetCount(), 1);

    widget->StopChildren(false);
    EXPECT_EQ(made, 2);
    // The wait kind is still set after the stop; only the tick clears it.
    EXPECT_EQ(widget->GetWaitKind(), Animator::kWaitWidget);
    Tick();  // the wait on the removed widget ends at the next tick
    EXPECT_EQ(made, 3);
}

// RemoveFromParentKeep detaches the scripted widget but keeps its script state, so the awaited
// widget can be removed and deleted while no tick reaches the waiter.
TEST_F(AnimatorSafetyTest, AnAwaitedWidgetThatGoesWhileDetachedIsNeverReadAgain) {
    Load(Main(R"(<wait-for id="w"/><define a="1"/>)"));
    auto* widget = new TestAnimation(u"main");
    auto* w = new TestWidget();
    w->busy = true;
    bool destroyed = false;
    w->destroyed = &destroyed;
    widget->AddNamedWidget(u"w", w);
    manager->AddChild(widget);
    ASSERT_EQ(widget->GetWaitKind(), Animator::kWaitWidget);

    widget->RemoveFromParentKeep();
    w->RemoveFromParent();
    // Removed widgets are deleted only when the host's pending list is flushed; the flag shows "w"
    // is really freed before the waiter is attached again.
    host.DeletePending();
    ASSERT_TRUE(destroyed);
    manager->AddChild(widget);  // state kept: nothing runs on attach
    EXPECT_EQ(Var(*widget, u"a"), "<undefined>");
    // The first tick after attaching sees that the awaited widget is gone and ends the wait
    // without touching the freed object.
    Tick();
    EXPECT_EQ(Var(*widget, u"a"), "1");
}

// The same case as the one above, with wait-for-animation on a child TestAnimation whose pause is
// still running.
TEST_F(AnimatorSafetyTest, AnAwaitedAnimationThatGoesWhileDetachedIsNeverReadAgain) {
    Load(Main(R"(<wait-for-animation id="c"/><define a="1"/>)") +
         R"(<animation name="child"><pause time="1000"/></animation>)");
    auto* widget = new TestAnimation(u"main");
    auto* child = new TestAnimation(u"child");
    bool destroyed = false;
    child->destroyed = &destroyed;
    widget->AddNamedWidget(u"c", child);
    manager->AddChild(widget);
    ASSERT_EQ(widget->GetWaitKind(), Animator::kWaitAnimation);

    widget->RemoveFromParentKeep();
    child->RemoveFromParent();
    host.DeletePending();
    ASSERT_TRUE(destroyed);
    manager->AddChild(widget);
    Tick();
    EXPECT_EQ(Var(*widget, u"a"), "1");
}

// A widget named with SetNamedWidget (or found in a parent's table) is not watched here: its
// removal is not reported to the waiting script. The wait still ends once it leaves the tree,
// and nothing reads it after its deletion.
TEST_F(AnimatorSafetyTest, AWaitOnAWidgetItDoesNotWatchEndsWhenTheWidgetGoes) {
    Load(Main(R"(<wait-for id="w"/><define a="1"/>)"));
    auto* other = new TestWidget();
    other->busy = true;
    manager->AddChild(other);
    auto* widget = new TestAnimation(u"main");
    // Named with SetNamedWidget, the widget stays a child of the manager, not of the waiting
    // widget.
    widget->SetNamedWidget(u"w", other);
    manager->AddChild(widget);
    ASSERT_EQ(widget->GetWaitKind(), Animator::kWaitWidget);
    // While the widget is still busy, a tick does not end the wait.
    Tick();
    EXPECT_EQ(Var(*widget, u"a"), "<undefined>");
    other->RemoveFromParent();
    Tick();
    EXPECT_EQ(Var(*widget, u"a"), "1");
    host.DeletePending();
    // After the deferred delete, the name no longer resolves, so no dangling pointer is handed
    // out.
    EXPECT_EQ(widget->FindNamedWidget(u"w"), nullptr);
}

TEST_F(AnimatorSafetyTest, AWaitOnAParentsAnimationEndsWhenItIsDeleted) {
    Load(Main("<persist/>") + R"(<animation name="child"><pause time="1000"/></animation>)" +
         R"(<animation name="waiter"><wait-for-animation id="c"/><define a="1"/></animation>)");
    TestAnimation* parent = Start(u"main");
    auto* child = new TestAnimation(u"child");
    parent->AddNamedWidget(u"c", child);
    auto* waiter = new TestAnimation(u"waiter");
    // With shared parent names, "c" in the waiter's script resolves to the parent's child, which
    // the check below confirms.
    waiter->SetSharesParentNames(true);
    parent->Listen(waiter);
    parent->AddChild(waiter);
    ASSERT_EQ(waiter->GetWaitKind(), Animator::kWaitAnimation);
    ASSERT_EQ(waiter->GetAwaitedWidget(), child);
    child->RemoveFromParent();  // reported to the parent only
    // The child is really deleted before the tick, so the waiter must not read it.
    host.DeletePending();
    Tick();
    EXPECT_EQ(Var(*waiter, u"a"), "1");
}

TEST_F(AnimatorSafetyTest, SoundLoopsAreStoppedOnceAtDetachThenForgotten) {
    Load(Main("<persist/>"));
    TestAnimation* widget = Start(u"main");
    widget->NoteSoundLoopStarted(7);
    widget->NoteSoundLoopStarted(7);
    widget->NoteSoundLoopStarted(3);
    widget->RemoveFromParentKeep();
    // Each noted start is stopped, duplicates included, and they come back in ascending id order,
    // not in the order the loops were noted.
    EXPECT_EQ(scriptHost.stoppedLoops, (std::vector<int>{3, 7, 7}));
    EXPECT_TRUE(widget->GetSoundLoops().empty());
    manager->AddChild(widget);
    // The list was emptied at the first detach, so a second detach stops nothing more.
    widget->RemoveFromParentKeep();
    EXPECT_EQ(scriptHost.stoppedLoops.size(), 3u);
    // The widget is attached again so that it is in the manager's tree when the fixture tears
    // down.
    manager->AddChild(widget);
}

TEST_F(AnimatorSafetyTest, NoticeMenuWithContinueGoesOnAtOnce) {
    // With continue="true" the script does not wait on the menu, so "after" is defined in the same
    // run that Start begins.
    Load(Main(R"(<notice-menu text="hi" continue="true"/><define after="1"/>)"));
    TestAnimation* widget = Start(u"main");
    EXPECT_EQ(Var(*widget, u"after"), "1");
    EXPECT_EQ(scriptHost.noticeTexts, std::vector<WString>{u"hi"});
    ASSERT_EQ(scriptHost.notices.size(), 1u);
    // The menu is shown on the manager because the fixture sets it as the host's dialog parent.
    EXPECT_EQ(scriptHost.notices[0]->mParent, manager.get());
    EXPECT_TRUE(widget->IsScriptFinished());
}

TEST_F(AnimatorSafetyTest, NoticeMenuWaitsForItsRemovalAndGivesBackTheSuspendSetting) {
    // The first text names the variable t and shows its value "text"; "again" is no variable and
    // is shown as written.
    Load(Main(R"(<define t="text"/><notice-menu text="t"/><define after="1"/><notice-menu text="again" unpause="false"/>)"
              R"(<define after="2"/>)"));
    auto* menu = new TestMenu();
    manager->AddChild(menu);
    TestAnimation* widget = Start(u"main", menu);
    EXPECT_EQ(widget->GetWaitKind(), Animator::kWaitNoticeMenu);
    // While the notice waits, the hosting menu's suspend setting is turned off.
    EXPECT_FALSE(menu->suspendWhenInactive);
    // Time alone never ends a notice wait.
    Tick(5);
    EXPECT_EQ(Var(*widget, u"after"), "<undefined>");

    scriptHost.notices[0]->RemoveFromParent();
    // Removing the notice resumes the script at once, without a tick.
    EXPECT_EQ(Var(*widget, u"after"), "1");
    EXPECT_TRUE(menu->suspendWhenInactive);  // restored; the second menu leaves it alone
    EXPECT_EQ(scriptHost.noticeTexts, (std::vector<WString>{u"text", u"again"}));
    scriptHost.notices[1]->RemoveFromParent();
    EXPECT_EQ(Var(*widget, u"after"), "2");
}

TEST_F(AnimatorSafetyTest, ANewNoticeMenuReplacesTheOpenOne) {
    // Both menus are created in one run; the first, with continue, leaves the script to go on to
    // the second.
    Load(Main(R"(<notice-menu text="a" continue="true"/><notice-menu text="b"/><define after="1"/>)"));
    TestAnimation* widget = Start(u"main");
    ASSERT_EQ(scriptHost.notices.size(), 2u);
    EXPECT_EQ(scriptHost.notices[1]->mParent, manager.get());
    EXPECT_EQ(widget->GetNoticeMenu(), scriptHost.notices[1]);
    EXPECT_EQ(widget->GetWaitKind(), Animator::kWaitNoticeMenu);  // the first one's removal did not resume
}

TEST_F(AnimatorSafetyTest, NoticeMenuWithoutAScreenGoesOn) {
    // With makeNotices off, CreateNoticeMenu returns null, and the script must go on rather than
    // wait for a screen that does not exist.
    scriptHost.makeNotices = false;
    Load(Main(R"(<notice-menu text="hi"/><define after="1"/>)"));
    TestAnimation* widget = Start(u"main");
    EXPECT_EQ(Var(*widget, u"after"), "1");
}

TEST_F(AnimatorSafetyTest, ALoopWithoutChildrenIsSkippedAndCapturesNoLaterEnd) {
    // A loop with no children, counted or not, must not swallow the commands after it; "sub" runs
    // once and "after" is reached.
    Load(Main(R"(<loop count="2"/><call animation="sub"/><loop/><define after="1"/>)") +
         R"(<animation name="sub"><add name="n" value="1"/></animation>)");
    TestAnimation* widget = Start(u"main");
    // Numeric variables are stored in the "%f" style, so 1 reads back as "1.000000".
    EXPECT_EQ(Var(*widget, u"n"), "1.000000");
    EXPECT_EQ(Var(*widget, u"after"), "1");
    EXPECT_EQ(widget->GetLoopDepth(), 0u);
    EXPECT_TRUE(widget->IsScriptFinished());
}

// The log is opened in a temporary desktop folder so the runaway scripts' log lines can be read
// back.
class RunawayScripts : public AnimatorTest {
protected:
    RunawayScripts() {
        std::filesystem::create_directories(logDir / "desktop");
        // The ScopedEnv member is built before this body runs, so XDG_DESKTOP_DIR already points
        // into logDir when the log opens.
        GameLog::Open(true, "Palmoria");
    }
    ~RunawayScripts() override { GameLog::Disable(); }
    // The file is read as two-byte little-endian units: a unit whose high byte is zero keeps its
    // low byte, any other becomes '?', and an odd last byte is dropped.
    std::string Log() const {
        const std::string bytes = logDir.Read("desktop/Palmoria.log");
        std::string out;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) out += bytes[i + 1] == 0 ? bytes[i] : '?';
        return out;
    }
    TempDir logDir;
    ScopedEnv desktop{"XDG_DESKTOP_DIR", logDir / "desktop"};
};

// A loop that never waits is stopped after a fixed count of commands, the script is marked
// finished once, and the cut is logged with the script's name.
TEST_F(RunawayScripts, AnEndlessLoopIsCutOffWithALogLineNamingTheScript) {
    Load(R"(<animation name="spinner"><loop><add name="n" value="1"/></loop></animation>)");
    TestAnimation* widget = Start(u"spinner");
    EXPECT_TRUE(widget->IsScriptFinished());
    EXPECT_EQ(widget->finished, 1);
    // The loop command and then one "add" per command until the bound.
    EXPECT_EQ(Var(*widget, u"n"), std::to_string(Animator::kMaxCommandsPerRun - 1) + ".000000");
    EXPECT_NE(Log().find("Script \"spinner\" ran 100000 commands without waiting"), std::string::npos) << Log();
    // Later ticks do not start the cut-off loop again.
    Tick(3);
    EXPECT_EQ(Var(*widget, u"n"), std::to_string(Animator::kMaxCommandsPerRun - 1) + ".000000");
}

// A script that calls itself without end is stopped in the same way, and every call level is
// unwound.
TEST_F(RunawayScripts, EndlessCallsAreCutOffToo) {
    Load(R"(<animation name="again"><call animation="again"/></animation>)");
    TestAnimation* widget = Start(u"again");
    EXPECT_TRUE(widget->IsScriptFinished());
    EXPECT_EQ(widget->GetCallDepth(), 0u);
    EXPECT_NE(Log().find("Script \"again\""), std::string::npos);
}

}  // namespace
