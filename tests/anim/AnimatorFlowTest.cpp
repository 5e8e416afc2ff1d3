// The interpreter's flow on a headless widget manager: scripts run on a scripted widget, ticks go
// through the manager's passes, and the variables are checked after given numbers of ticks.
#include <gtest/gtest.h>

#include "anim/ScriptCommandTable.h"
#include "tests/anim/AnimatorTestUtil.h"
#include "widgets/ButtonWidget.h"

namespace {

// One point on a flow case's timeline: the tick count to reach and the variables expected there.
struct Check {
    // Counts add up from the start, so the checks of a case must be in ascending order. A count of
    // 0 looks at the state right after Start.
    int ticks;  // since the widget was attached
    std::vector<std::pair<const char16_t*, const char*>> variables;  // "<undefined>" for none
};

// A named case: the script text to load and the checks to run in order.
struct FlowCase {
    const char* name;
    std::string scripts;  // the widget plays "main"
    std::vector<Check> checks;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const FlowCase& c, std::ostream* os) { *os << c.name; }

// Copies each char16_t unit into a char, for the plain ASCII variable names shown in failure
// messages.
std::string Narrow(WStringView text) { return std::string(text.begin(), text.end()); }

std::string Sub(const std::string& body) { return "<animation name=\"sub\">" + body + "</animation>"; }

class ScriptFlow : public AnimatorTest, public ::testing::WithParamInterface<FlowCase> {};

// Starts "main" and ticks only the difference to each check's count. A later check therefore sees
// everything the earlier ticks did.
TEST_P(ScriptFlow, VariablesAfterTicks) {
    const FlowCase& c = GetParam();
    Load(c.scripts);
    TestAnimation* widget = Start(u"main");
    int ticks = 0;
    for (const Check& check : c.checks) {
        Tick(check.ticks - ticks);
        ticks = check.ticks;
        for (const auto& [name, value] : check.variables)
            EXPECT_EQ(Var(*widget, name), value) << "variable " << Narrow(name) << " after " << ticks << " ticks";
    }
}

// What Var yields for a variable that was never set.
const char* kUndefined = "<undefined>";

// The generator names each case after its name field, so names must be unique identifiers. Values
// from "add" and the arithmetic commands read as six-decimal floats, while "define" keeps its
// text. A pause of 3 changes "a" at tick 3, not 2. In the break case, "n" reaches 3 on the third
// pass, at tick 2, and stays there afterwards.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptFlow,
    ::testing::Values(
        FlowCase{"PauseCountsTicks",
                 Main(R"(<define a="1"/><pause time="3"/><define a="2"/>)"),
                 {{0, {{u"a", "1"}}}, {2, {{u"a", "1"}}}, {3, {{u"a", "2"}}}}},
        FlowCase{"PauseWithoutPositiveTimeGoesOn",
                 Main(R"(<pause/><pause time="-2"/><pause time="0"/><define a="1"/>)"),
                 {{0, {{u"a", "1"}}}}},
        FlowCase{"WaitForAnimationsGivesUpOneTick",
                 Main(R"(<define a="1"/><wait-for-animations/><define a="2"/>)"),
                 {{0, {{u"a", "1"}}}, {1, {{u"a", "2"}}}}},
        FlowCase{"LoopCountThreeRunsThreeTimes",
                 Main(R"(<loop count="3"><add name="n" value="1"/></loop><define done="1"/>)"),
                 {{0, {{u"n", "3.000000"}, {u"done", "1"}}}}},
        FlowCase{"LoopCountZeroSkipsItsChildren",
                 Main(R"(<loop count="0"><define x="1"/></loop><define done="1"/>)"),
                 {{0, {{u"x", kUndefined}, {u"done", "1"}}}}},
        FlowCase{"ContinueInTheSecondPassKeepsThreePasses",
                 Main(R"(<loop count="3"><add name="n" value="1"/><equal-to name="second" value1="n" value2="2"/>)"
                      R"(<if cond="second"><continue/></if><add name="m" value="1"/></loop>)"),
                 {{0, {{u"n", "3.000000"}, {u"m", "2.000000"}}}}},
        FlowCase{"BreakInsideANestedIfEndsAnEndlessLoop",
                 Main(R"(<loop><add name="n" value="1"/><greater-than name="big" value1="n" value2="2"/>)"
                      R"(<if cond="big"><break/></if><pause time="1"/></loop><define after="1"/>)"),
                 {{0, {{u"n", "1.000000"}, {u"after", kUndefined}}},
                  {1, {{u"n", "2.000000"}, {u"after", kUndefined}}},
                  {2, {{u"n", "3.000000"}, {u"after", "1"}}},
                  {5, {{u"n", "3.000000"}}}}},
        FlowCase{"EndlessLoopWithAPauseRunsOnePassPerTick",
                 Main(R"(<loop><add name="n" value="1"/><pause time="1"/></loop>)"),
                 {{0, {{u"n", "1.000000"}}}, {5, {{u"n", "6.000000"}}}}},
        FlowCase{"NestedLoopsCountSeparately",
                 Main(R"(<loop count="2"><loop count="3"><add name="n" value="1"/></loop><add name="m" value="1"/></loop>)"),
                 {{0, {{u"n", "6.000000"}, {u"m", "2.000000"}}}}},
        FlowCase{"AFalseConditionOnALoopRunsItsChildrenOnce",
                 Main(R"(<loop count="3" if="no"><add name="n" value="1"/></loop>)"),
                 {{0, {{u"n", "1.000000"}}}}},
        FlowCase{"ConditionAttributes",
                 Main(R"(<define flag="1.000000" off="0.000000"/><define a="x" if="flag"/><define b="y" unless="flag"/>)"
                      R"(<define c="z" if="undefined"/><define d="w" if="true"/><define e="v" if="off"/>)"
                      R"(<define f="u" unless="off"/>)"),
                 {{0, {{u"a", "x"}, {u"b", kUndefined}, {u"c", kUndefined}, {u"d", "w"}, {u"e", kUndefined}, {u"f", "u"}}}}},
        FlowCase{"IfAndUnlessCommandsGuardTheirChildren",
                 Main(R"(<define flag="1"/><if cond="flag"><define a="1"/></if><unless cond="flag"><define b="1"/></unless>)"
                      R"(<if cond="nothing"><define c="1"/></if><unless cond="nothing"><define d="1"/></unless>)"),
                 {{0, {{u"a", "1"}, {u"b", kUndefined}, {u"c", kUndefined}, {u"d", "1"}}}}},
        FlowCase{"CallPassesParametersAndReturnsToTheNextCommand",
                 Main(R"(<call animation="sub" p="5"/><define after="p"/>)") + Sub(R"(<define inner="p"/>)"),
                 {{0, {{u"inner", "5"}, {u"after", "5"}, {u"p", "5"}}}}},
        FlowCase{"CallIntoABlockingScriptReturnsWhenItsListEnds",
                 Main(R"(<call animation="sub"/><define after="1"/>)") + Sub(R"(<pause time="2"/><define inner="1"/>)"),
                 {{1, {{u"inner", kUndefined}, {u"after", kUndefined}}}, {2, {{u"inner", "1"}, {u"after", "1"}}}}},
        FlowCase{"CallOfAMissingScriptGoesOn",
                 Main(R"(<call animation="nowhere"/><define after="1"/>)"),
                 {{0, {{u"after", "1"}}}}},
        FlowCase{"LoopAroundACall",
                 Main(R"(<loop count="2"><call animation="sub"/></loop>)") + Sub(R"(<add name="n" value="1"/>)"),
                 {{0, {{u"n", "2.000000"}}}}},
        FlowCase{"LoadAfterRunsWhenTheScriptHasEnded",
                 Main(R"(<load-after animation="sub"/><define order="main"/><pause time="1"/>)"
                      R"(<append name="order" value=",main2"/>)") +
                     Sub(R"(<append name="order" value=",sub"/>)"),
                 {{0, {{u"order", "main"}}}, {1, {{u"order", "main,main2,sub"}}}}},
        FlowCase{"StopEndsTheScript",
                 Main(R"(<define a="1"/><stop/><define b="2"/>)"),
                 {{0, {{u"a", "1"}, {u"b", kUndefined}}}, {2, {{u"b", kUndefined}}}}},
        FlowCase{"DefineReadsVariablesInWholeTextsOnly",
                 Main(R"(<define a="5"/><define b="a" c="a5"/>)"),
                 {{0, {{u"b", "5"}, {u"c", "a5"}}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Hooks, events and the runtime's operations ----------------------------------------------

using AnimatorFlowTest = AnimatorTest;

// "hold" blocks without any wait kind, so ticks never resume it. Execute(true) from outside runs
// the rest: "handled" goes on, and the end of the list counts one finish.
TEST_F(AnimatorFlowTest, HookResultsBlockOrGoOn) {
    Load(Main(R"(<define a="1"/><hold/><define a="2"/><handled/><define b="1"/>)"));
    TestAnimation* widget = Start(u"main");
    Tick(3);
    EXPECT_EQ(Var(*widget, u"a"), "1");
    EXPECT_EQ(widget->GetWaitKind(), Animator::kWaitNone);
    EXPECT_FALSE(widget->IsScriptFinished());
    EXPECT_FALSE(widget->Execute(true));  // the game class resumes it
    EXPECT_EQ(Var(*widget, u"a"), "2");
    EXPECT_EQ(Var(*widget, u"b"), "1");
    EXPECT_EQ(widget->handled, 1);
    EXPECT_EQ(widget->finished, 1);
}

// "replace" plays "sub" in place of "main". The new script runs from its first command, a two-tick
// pause, and the rest of "main" is dropped.
TEST_F(AnimatorFlowTest, AScriptPlayedByACommandInItsPlaceStartsAtItsFirstCommand) {
    Load(Main(R"(<define a="1"/><replace/><define a="2"/>)") + Sub(R"(<pause time="2"/><define b="1"/>)"));
    TestAnimation* widget = Start(u"main");
    EXPECT_EQ(widget->GetWaitKind(), Animator::kWaitTime);  // the new script's first command waits
    EXPECT_EQ(Var(*widget, u"b"), "<undefined>");
    Tick(2);
    EXPECT_EQ(Var(*widget, u"b"), "1");
    EXPECT_EQ(Var(*widget, u"a"), "1");  // the replaced script never goes on
}

// "stop" counts as a finish through the hook, yet reports a block to its caller, so
// PlayScriptByName returns true.
TEST_F(AnimatorFlowTest, StopCallsOnScriptFinishedYetExecuteReportsBlocked) {
    Load(Main(R"(<define a="1"/><stop/><define b="2"/>)"));
    auto* widget = new TestAnimation(u"main");
    manager->AddChild(widget);
    EXPECT_EQ(widget->finished, 1);
    EXPECT_TRUE(widget->IsScriptFinished());
    // Restarting runs "main" from its first command up to "stop" again, a second finish.
    widget->RestartScript();
    EXPECT_EQ(widget->finished, 2);
    EXPECT_TRUE(widget->PlayScriptByName(u"main"));  // "stop" answers blocked
}

// "do" records the action, parameter and object on the child. Because forwardEvents sends the
// child's events on by default, the scripted parent receives the same event.
TEST_F(AnimatorFlowTest, DoSendsTheEventAndTheDefaultPassesItToAScriptedParent) {
    Load(Main(R"(<pause time="1"/>)") + Sub(R"(<do action="open" parameter="map" object="3"/>)"));
    TestAnimation* parent = Start(u"main");
    auto* child = new TestAnimation(u"sub");
    child->forwardEvents = true;
    parent->AddChild(child);
    EXPECT_EQ(child->events, std::vector<WString>{u"open|map|3"});
    EXPECT_EQ(parent->events, std::vector<WString>{u"open|map|3"});
}

// Ticks before AddChild do nothing. Attaching then runs the script up to its first block.
TEST_F(AnimatorFlowTest, ScriptStartsOnAttachNotAtConstruction) {
    Load(Main(R"(<define a="1"/>)"));
    auto* widget = new TestAnimation(u"main");
    Tick(2);
    EXPECT_EQ(Var(*widget, u"a"), kUndefined);
    manager->AddChild(widget);
    EXPECT_EQ(Var(*widget, u"a"), "1");
}

// An empty script body and an unknown name both end in OnEmptyScript. The unknown name still
// becomes the current script's name.
TEST_F(AnimatorFlowTest, AnEmptyOrMissingScriptCallsOnEmptyScript) {
    Load(Main("") + Sub(R"(<define a="1"/>)"));
    TestAnimation* widget = Start(u"sub");
    widget->PlayScriptByName(u"main");
    EXPECT_EQ(widget->empty, 1);
    widget->PlayScriptByName(u"nowhere");
    EXPECT_EQ(widget->empty, 2);
    EXPECT_EQ(widget->GetScript()->mName, u"nowhere");
    EXPECT_FALSE(HasScript(u"nowhere"));  // nothing entered into the table
}

// While "main" is paused, both calls queue and then run in call order once it ends: main, main2,
// sub, third. On a finished script a call runs at once.
TEST_F(AnimatorFlowTest, CallScriptWaitsForTheRunningScriptAndRunsAtOnceOnAFinishedOne) {
    Load(Main(R"(<define order="main"/><pause time="2"/><append name="order" value=",main2"/>)") +
         Sub(R"(<append name="order" value=",sub"/>)") +
         R"(<animation name="third"><append name="order" value=",third"/></animation>)");
    TestAnimation* widget = Start(u"main");
    widget->CallScriptByName(u"sub");
    widget->CallScriptByName(u"third");
    EXPECT_EQ(Var(*widget, u"order"), "main");
    Tick(2);
    EXPECT_EQ(Var(*widget, u"order"), "main,main2,sub,third");
    widget->CallScriptByName(u"sub");  // finished: runs now
    EXPECT_EQ(Var(*widget, u"order"), "main,main2,sub,third,sub");
}

// "persist" parks the script as a time wait that never ends, so 50 ticks leave "a" at 1.
TEST_F(AnimatorFlowTest, PersistParksUntilAScriptIsCalledFromStart) {
    Load(Main(R"(<define a="1"/><persist/><define a="2"/>)") + Sub(R"(<define b="1"/>)"));
    TestAnimation* widget = Start(u"main");
    Tick(50);
    EXPECT_EQ(widget->GetWaitKind(), Animator::kWaitTime);
    EXPECT_EQ(Var(*widget, u"a"), "1");
    widget->CallScriptByName(u"sub");  // a plain call waits behind the parked script
    EXPECT_EQ(Var(*widget, u"b"), kUndefined);
    // Calling from the start cuts the parked script off, so "a" never becomes 2, and runs "sub"
    // through to its end.
    widget->CallScriptFromStartByName(u"sub");  // cut off, then run at once
    EXPECT_EQ(Var(*widget, u"b"), "1");
    EXPECT_EQ(Var(*widget, u"a"), "1");
    EXPECT_TRUE(widget->IsScriptFinished());
}

// Adding an animation as a named widget makes the parent its listener. The child's "persist" at
// tick 2 is enough to end the parent's "wait-for-animation".
TEST_F(AnimatorFlowTest, PersistTellsTheListeningParent) {
    Load(Main(R"(<wait-for-animation id="child"/><define done="1"/>)") + Sub(R"(<pause time="2"/><persist/>)"));
    auto* parent = new TestAnimation(u"main");
    auto* child = new TestAnimation(u"sub");
    parent->AddNamedWidget(u"child", child);  // the parent listens to it
    EXPECT_EQ(child->GetAnimationListener(), static_cast<AnimationListener*>(parent));
    manager->AddChild(parent);
    Tick(1);
    EXPECT_EQ(Var(*parent, u"done"), kUndefined);
    Tick(1);  // the child persists: its script is not finished, yet the wait ends
    EXPECT_EQ(Var(*parent, u"done"), "1");
    EXPECT_FALSE(child->IsScriptFinished());
}

// A click wait without time has no limit, and the press sets its variable to 1. The second wait,
// with time 3, ends at its third tick with 0. Either way no click listener stays on the manager.
TEST_F(AnimatorFlowTest, ClickWaitsForAPressAndSetsTheClickedVariable) {
    Load(Main(R"(<click clicked="c"/><define after="1"/><click time="3" clicked="d"/><define after="2"/>)"));
    TestAnimation* widget = Start(u"main");
    Tick(20);
    EXPECT_EQ(Var(*widget, u"after"), kUndefined);
    // The mouse-down alone ends a click wait, as the button test below shows.
    manager->MouseDown(5, 5, 1);
    manager->MouseUp(5, 5, 1);
    EXPECT_EQ(Var(*widget, u"c"), "1");
    EXPECT_EQ(Var(*widget, u"after"), "1");
    Tick(2);
    EXPECT_EQ(Var(*widget, u"after"), "1");
    Tick(1);  // the time ran out
    EXPECT_EQ(Var(*widget, u"d"), "0");
    EXPECT_EQ(Var(*widget, u"after"), "2");
    EXPECT_TRUE(manager->mClickListeners.empty());
}

// The down and up that satisfy "press" do not also end the "click" that follows. Only the next
// mouse-down, anywhere on the manager, ends it.
TEST_F(AnimatorFlowTest, TheButtonPressThatStartsAClickWaitDoesNotEndIt) {
    Load(Main(R"(<press button="b"/><click clicked="c"/><define after="1"/>)"));
    auto* widget = new TestAnimation(u"main");
    auto* button = new ButtonWidget(&widget->GetDispatch());
    button->SetBounds(100, 100, 50, 20);
    manager->AddChild(button);
    auto record = std::make_shared<ButtonRecord>();
    record->mWidget = button;
    record->mName = u"b";
    widget->RegisterButton(record);
    manager->AddChild(widget);
    manager->MouseMove(110, 110);
    manager->MouseDown(110, 110, 1);
    manager->MouseUp(110, 110, 1);
    EXPECT_EQ(widget->GetWaitKind(), Animator::kWaitClick);
    EXPECT_EQ(Var(*widget, u"c"), kUndefined);
    manager->MouseDown(300, 300, 1);
    EXPECT_EQ(Var(*widget, u"c"), "1");
    EXPECT_EQ(Var(*widget, u"after"), "1");
}

// With mDeleteWhenRemoved false, RemoveFromParentKeep keeps the script's state. Ticks while
// detached do not count, and re-attaching does not rerun the script, so the 5-tick pause ends
// after 2 ticks before and 3 after.
TEST_F(AnimatorFlowTest, RemovalEndsTheScriptUnlessItsStateIsKept) {
    Load(Main(R"(<define a="1"/><pause time="5"/><define a="2"/>)"));
    TestAnimation* widget = Start(u"main");
    widget->mDeleteWhenRemoved = false;
    Tick(2);
    widget->RemoveFromParentKeep();
    Tick(10);  // detached: no updates
    manager->AddChild(widget);  // re-attached without running
    EXPECT_EQ(Var(*widget, u"a"), "1");
    Tick(2);
    EXPECT_EQ(Var(*widget, u"a"), "1");
    Tick(1);  // five attached ticks in all
    EXPECT_EQ(Var(*widget, u"a"), "2");

    // A plain RemoveFromParent ends the restarted script. Since the widget is not deleted on
    // removal, the test deletes it.
    widget->RestartScript();
    widget->RemoveFromParent();
    EXPECT_TRUE(widget->IsScriptFinished());
    delete widget;
}

// RestartIfCurrent restarts only when the name matches the running script: "n" becomes 2 from a
// second pass. RestartIfScriptDiffers switches only to a different name, which plays "sub".
TEST_F(AnimatorFlowTest, RestartIfCurrentRestartsOnlyTheNamedScript) {
    Load(Main(R"(<add name="n" value="1"/><persist/>)") + Sub(R"(<add name="m" value="1"/>)"));
    TestAnimation* widget = Start(u"main");
    EXPECT_FALSE(widget->RestartIfCurrent(u"sub"));
    EXPECT_TRUE(widget->RestartIfCurrent(u"main"));
    EXPECT_EQ(Var(*widget, u"n"), "2.000000");
    EXPECT_FALSE(widget->RestartIfScriptDiffers(u"main"));
    EXPECT_TRUE(widget->RestartIfScriptDiffers(u"sub"));
    EXPECT_EQ(Var(*widget, u"m"), "1.000000");
}

// "wait" stands as an idle wait while any named widget reports busy, and goes on at the first tick
// after none does.
TEST_F(AnimatorFlowTest, WaitWaitsUntilNoNamedWidgetIsBusy) {
    Load(Main(R"(<wait/><define a="1"/>)"));
    auto* widget = new TestAnimation(u"main");
    auto* child = new TestWidget();
    child->busy = true;
    widget->AddNamedWidget(u"child", child);
    manager->AddChild(widget);
    Tick(3);
    EXPECT_EQ(Var(*widget, u"a"), kUndefined);
    EXPECT_EQ(widget->GetWaitKind(), Animator::kWaitIdle);
    child->busy = false;
    Tick();
    EXPECT_EQ(Var(*widget, u"a"), "1");
}

// Removing "v" ends its wait at once, without a tick. The second "wait-for" then finds no "v" and
// passes, so "a" reaches 3 within the same call.
TEST_F(AnimatorFlowTest, WaitForEndsWhenTheWidgetIsIdleOrRemoved) {
    Load(Main(R"(<wait-for id="w"/><define a="1"/><wait-for id="v"/><define a="2"/><wait-for id="v"/><define a="3"/>)"));
    auto* widget = new TestAnimation(u"main");
    auto* w = new TestWidget();
    auto* v = new TestWidget();
    w->busy = v->busy = true;
    widget->AddNamedWidget(u"w", w);
    widget->AddNamedWidget(u"v", v);
    manager->AddChild(widget);
    Tick(2);
    EXPECT_EQ(widget->GetWaitKind(), Animator::kWaitWidget);
    w->busy = false;
    Tick();
    EXPECT_EQ(Var(*widget, u"a"), "1");
    v->RemoveFromParent();  // resumes at once; the next wait-for finds no "v"
    EXPECT_EQ(Var(*widget, u"a"), "3");
    EXPECT_EQ(widget->FindNamedWidget(u"v"), nullptr);
}

TEST_F(AnimatorFlowTest, WaitForAnimationEndsWhenTheChildScriptFinishesOrSignalsComplete) {
    Load(Main(R"(<wait-for-animation id="c1"/><define a="1"/><wait-for-animation id="c2"/><define a="2"/>)") +
         Sub(R"(<pause time="2"/>)") +
         R"(<animation name="signaller"><pause time="4"/><signal message="complete"/><persist/></animation>)");
    auto* parent = new TestAnimation(u"main");
    // AddNamedWidget attaches each child and makes the parent listen to it.
    parent->AddNamedWidget(u"c1", new TestAnimation(u"sub"));
    parent->AddNamedWidget(u"c2", new TestAnimation(u"signaller"));
    manager->AddChild(parent);
    Tick(1);
    EXPECT_EQ(Var(*parent, u"a"), kUndefined);
    Tick(2);  // c1 finished at tick 2; the parent sees it in its next test
    EXPECT_EQ(Var(*parent, u"a"), "1");
    Tick(1);  // c2 signals "complete" at tick 4
    EXPECT_EQ(Var(*parent, u"a"), "2");
}

// Plain AddChild of animations also puts them among the watched ones. Both have completed by tick
// 4, emptying the set, but "done" waits for the parent's test at tick 5.
TEST_F(AnimatorFlowTest, WaitForAnimationsWaitsUntilEveryListenedChildHasCompleted) {
    Load(Main(R"(<wait-for-animations/><define done="1"/>)") + Sub(R"(<pause time="2"/><signal message="complete"/>)") +
         R"(<animation name="long"><pause time="4"/><signal message="complete"/></animation>)");
    auto* parent = new TestAnimation(u"main");
    auto* a = new TestAnimation(u"sub");
    auto* b = new TestAnimation(u"long");
    parent->AddChild(a);
    parent->AddChild(b);
    EXPECT_EQ(parent->GetWatchedAnimations().size(), 2u);
    manager->AddChild(parent);
    Tick(4);  // b completes after the parent's test of tick 4
    EXPECT_EQ(Var(*parent, u"done"), kUndefined);
    EXPECT_TRUE(parent->GetWatchedAnimations().empty());
    Tick();
    EXPECT_EQ(Var(*parent, u"done"), "1");
}

// Each "signal" sends the child's id with its message to the parent during attach. The one with
// stop="true" parks the script with no wait kind, so only an outside Execute runs "after".
TEST_F(AnimatorFlowTest, SignalSendsMessagesAndStopParksTheScript) {
    Load(Main(R"(<pause time="100"/>)") +
         Sub(R"(<signal message="hello"/><signal message="done" stop="true"/><define after="1"/>)"));
    TestAnimation* parent = Start(u"main");
    auto* child = new TestAnimation(u"sub");
    parent->AddChild(child);
    ASSERT_EQ(parent->messages.size(), 2u);
    EXPECT_EQ(parent->messages[0], std::make_pair(child->GetId(), WString(u"hello")));
    EXPECT_EQ(parent->messages[1].second, u"done");
    EXPECT_EQ(child->GetWaitKind(), Animator::kWaitNone);
    Tick(5);
    EXPECT_EQ(Var(*child, u"after"), kUndefined);
    child->Execute(true);
    EXPECT_EQ(Var(*child, u"after"), "1");
}

// "define-in" writes each attribute but "id" into the target's variables. "speed" resolves to the
// parent's 7, while "x", not defined, stays as text.
TEST_F(AnimatorFlowTest, DefineInWritesTheTargetAnimatorsVariables) {
    Load(Main(R"(<define speed="7"/><define-in id="child" speed="speed" name="x"/>)") + Sub(R"(<persist/>)"));
    auto* parent = new TestAnimation(u"main");
    auto* child = new TestAnimation(u"sub");
    parent->AddNamedWidget(u"child", child);
    manager->AddChild(parent);
    EXPECT_EQ(Var(*child, u"speed"), "7");
    EXPECT_EQ(Var(*child, u"name"), "x");
    EXPECT_EQ(Var(*child, u"id"), kUndefined);
}

// ---- Buttons ---------------------------------------------------------------------------------

class AnimatorButtonTest : public AnimatorTest {
protected:
    // A button at (x, 100) of 50 x 20 on the manager, registered with the widget's script (which
    // may not run yet: a script that names a button missing from its table passes it by).
    ButtonWidget* AddButton(TestAnimation* widget, const WString& name, float x, std::shared_ptr<ButtonRecord>& record) {
        // The button reports to the widget's dispatch, which is how presses reach the script.
        auto* button = new ButtonWidget(&widget->GetDispatch());
        button->SetBounds(x, 100, 50, 20);
        manager->AddChild(button);
        // The record is handed back so a test can set its action fields after registering.
        record = std::make_shared<ButtonRecord>();
        record->mWidget = button;
        record->mName = name;
        widget->RegisterButton(record);
        return button;
    }
    // Moving first lets the manager see the pointer over the button before the down.
    void Press(int x) {
        manager->MouseMove(x, 110);
        manager->MouseDown(x, 110, 1);
    }
    void Release(int x) { manager->MouseUp(x, 110, 1); }
};

// "press" goes on at the mouse-down on its own button and ignores other buttons. "depress" on "b"
// waits for the release.
TEST_F(AnimatorButtonTest, PressAndDepressWaitForTheirButton) {
    Load(Main(R"(<press button="a"/><define step="1"/><depress button="b"/><define step="2"/>)"));
    auto* widget = new TestAnimation(u"main");
    std::shared_ptr<ButtonRecord> a, b;
    AddButton(widget, u"a", 100, a);
    ButtonWidget* bWidget = AddButton(widget, u"b", 200, b);
    manager->AddChild(widget);
    Press(210);  // the other button
    Release(210);
    EXPECT_EQ(Var(*widget, u"step"), kUndefined);
    Press(110);
    EXPECT_EQ(Var(*widget, u"step"), "1");
    Release(110);
    Press(210);
    EXPECT_EQ(Var(*widget, u"step"), "1");  // pressed, not yet clicked
    Release(210);
    EXPECT_EQ(Var(*widget, u"step"), "2");
    EXPECT_EQ(widget->GetLastButtonId(), bWidget->GetId());
}

// With time 3, the press wait gives up at the third tick.
TEST_F(AnimatorButtonTest, PressWaitTimesOut) {
    Load(Main(R"(<press button="a" time="3"/><define step="1"/>)"));
    auto* widget = new TestAnimation(u"main");
    std::shared_ptr<ButtonRecord> a;
    AddButton(widget, u"a", 100, a);
    manager->AddChild(widget);
    Tick(2);
    EXPECT_EQ(Var(*widget, u"step"), kUndefined);
    Tick(1);
    EXPECT_EQ(Var(*widget, u"step"), "1");
}

// Each button's record sets what a press or click does, with no script command naming it except
// "wait".
TEST_F(AnimatorButtonTest, ActionsPlayCallOrSendOnPressOrClick) {
    Load(Main(R"(<press button="wait"/><add name="resumed" value="1"/>)") +
         Sub(R"(<add name="called" value="1"/>)") + R"(<animation name="other"><define played="1"/></animation>)");
    auto* widget = new TestAnimation(u"main");
    std::shared_ptr<ButtonRecord> wait, call, send, play;
    AddButton(widget, u"wait", 400, wait);
    AddButton(widget, u"call", 100, call);
    call->mActionKind = ButtonRecord::kCallScript;
    call->mActionTarget = u"sub";
    AddButton(widget, u"send", 200, send);
    send->mActionKind = ButtonRecord::kSendAction;
    send->mActionTarget = u"close";
    send->mParameter = u"now";
    send->mObject = 2;
    send->mActOnClick = true;
    AddButton(widget, u"play", 300, play);
    play->mActionKind = ButtonRecord::kPlayScript;
    play->mActionTarget = u"other";
    manager->AddChild(widget);

    // The call action runs "sub" as a subroutine and then returns to the "press" the script stood
    // at, so the wait on "wait" stays and "resumed" stays unset.
    Press(110);  // a subroutine; then the "press" the script stood at runs again
    Release(110);
    EXPECT_EQ(Var(*widget, u"called"), "1.000000");
    EXPECT_EQ(widget->GetWaitKind(), Animator::kWaitPress);
    EXPECT_EQ(Var(*widget, u"resumed"), kUndefined);
    Press(210);
    EXPECT_TRUE(widget->events.empty());  // acts on the click
    Release(210);
    EXPECT_EQ(widget->events, std::vector<WString>{u"close|now|2"});
    // The play action replaces the script at the press itself.
    Press(310);
    EXPECT_EQ(Var(*widget, u"played"), "1");
}

// Each entry runs the leave script and then the hover script, and each exit runs the leave script.
// "button-id" resolves to the button's name, so enter, exit and enter log "-a", "-a-" and "-a--a".
TEST_F(AnimatorButtonTest, EnteringRunsTheLeaveAndHoverScriptsEachTime) {
    Load(Main(R"(<pause time="1000"/>)") +
         R"(<animation name="hover"><append name="log" value="button-id"/><persist/></animation>)"
         R"(<animation name="leave"><append name="log" value="-"/></animation>)");
    TestAnimation* widget = Start(u"main");
    // Skipping to the end lets the hover and leave scripts run at once instead of queueing behind
    // the long pause.
    widget->SkipToEnd();
    widget->SetVariable(u"log", u"");
    std::shared_ptr<ButtonRecord> a;
    AddButton(widget, u"a", 100, a);
    a->mHoverScript = u"hover";
    a->mLeaveScript = u"leave";
    manager->MouseMove(110, 110);
    EXPECT_EQ(Var(*widget, u"log"), "-a");
    manager->MouseMove(10, 10);
    EXPECT_EQ(Var(*widget, u"log"), "-a-");
    manager->MouseMove(110, 110);
    EXPECT_EQ(Var(*widget, u"log"), "-a--a");
}

// Removing a button takes it out of both the named lookup and the count of registered buttons.
TEST_F(AnimatorButtonTest, ARemovedButtonLeavesBothTables) {
    Load(Main(R"(<pause time="1000"/>)"));
    TestAnimation* widget = Start(u"main");
    std::shared_ptr<ButtonRecord> a;
    ButtonWidget* button = AddButton(widget, u"a", 100, a);
    EXPECT_EQ(widget->FindButton(u"a"), a.get());
    button->RemoveFromParent();
    EXPECT_EQ(widget->FindButton(u"a"), nullptr);
    EXPECT_EQ(widget->GetButtonCount(), 0);
}

// Deleting the widget clears the listener of a button it had registered, which was removed and
// kept.
TEST_F(AnimatorButtonTest, ButtonsOutlivingTheWidgetListenToNobody) {
    Load(Main(R"(<pause time="1000"/>)"));
    TestAnimation* widget = Start(u"main");
    std::shared_ptr<ButtonRecord> a;
    ButtonWidget* button = AddButton(widget, u"a", 100, a);
    button->mDeleteWhenRemoved = false;
    widget->RemoveFromParent();
    host.DeletePending();  // the widget is gone; its button was removed and kept
    EXPECT_EQ(button->mListener, nullptr);
    EXPECT_EQ(button->mParent, nullptr);
    delete button;
}

// ---- The stages other parts fill -------------------------------------------------------------

class CommandTableTest : public AnimatorTest {
protected:
    // The command table is shared, so every test keyword is removed from every stage and the
    // widget handler is cleared, leaving the default behavior for later tests.
    ~CommandTableTest() override {
        for (auto stage : {ScriptCommandTable::kCreate, ScriptCommandTable::kTarget, ScriptCommandTable::kButton,
                           ScriptCommandTable::kGeneral})
            for (const char16_t* keyword : {u"add", u"stop", u"sound", u"move", u"spin"})
                ScriptCommandTable::Get().Remove(stage, keyword);
        ScriptCommandTable::Get().SetWidgetCommandHandler(nullptr);
    }
    // Registers a handler that logs "stage:keyword", plus the target's id when there is one, and
    // returns the given answer. The stage prints as its number: 0 create, 1 target, 2 button, 3
    // general.
    void Record(ScriptCommandTable::Stage stage, const char16_t* keyword, ScriptStep answer) {
        ScriptCommandTable::Get().Add(stage, keyword, [this, stage, answer](Animator&, const ScriptCommand& command, Widget* target) {
            calls.push_back(std::to_string(stage) + ":" + std::string(command.mName.begin(), command.mName.end()) +
                            (target ? ":" + std::to_string(target->GetId()) : ""));
            return answer;
        });
    }
    std::vector<std::string> calls;
    std::vector<std::string> widgetCommands;
};

// Order of use: "add" is declined by the create stage and falls to the arithmetic "add". "stop"
// with an id goes to the target stage and "move" with a button to the button stage. Both "spin"
// commands go to the widget handler, and the one with an unknown id gets the scripted widget
// itself as its target. The general stage's "sound" blocks, so "after" stays unset.
TEST_F(CommandTableTest, EachStageIsTriedInTheCommandOrder) {
    Record(ScriptCommandTable::kCreate, u"add", ScriptStep::kNotHandled);  // no widget attribute: not taken
    Record(ScriptCommandTable::kTarget, u"stop", ScriptStep::kNext);
    Record(ScriptCommandTable::kGeneral, u"sound", ScriptStep::kBlock);
    Record(ScriptCommandTable::kButton, u"move", ScriptStep::kNext);
    ScriptCommandTable::Get().SetWidgetCommandHandler([this](Animator&, const ScriptCommand& command, Widget* target) {
        widgetCommands.push_back(std::string(command.mName.begin(), command.mName.end()) + ":" +
                                 std::to_string(target->GetId()));
        return ScriptStep::kNext;
    });
    Load(Main(R"(<add name="n" value="2"/><stop id="w"/><move button="b"/><spin id="w"/><spin id="missing"/>)"
              R"(<sound name="x"/><define after="1"/>)"));
    auto* widget = new TestAnimation(u"main");
    auto* w = new TestWidget();
    widget->AddNamedWidget(u"w", w);
    auto* button = new ButtonWidget(&widget->GetDispatch());
    widget->AddChild(button);
    auto record = std::make_shared<ButtonRecord>();
    record->mWidget = button;
    record->mName = u"b";
    widget->RegisterButton(record);
    manager->AddChild(widget);

    const std::string wId = std::to_string(w->GetId());
    EXPECT_EQ(calls, (std::vector<std::string>{"0:add", "1:stop:" + wId, "2:move:" + std::to_string(button->GetId()),
                                               "3:sound"}));
    EXPECT_EQ(Var(*widget, u"n"), "2.000000");  // the arithmetic "add"
    EXPECT_FALSE(widget->IsScriptFinished());   // "stop" with an id did not end the script
    EXPECT_EQ(widget->GetLayerWidget(), widget);
    EXPECT_EQ(widgetCommands, (std::vector<std::string>{"spin:" + wId, "spin:" + std::to_string(widget->GetId())}));
    EXPECT_EQ(Var(*widget, u"after"), kUndefined);  // the "sound" handler blocked
}

}  // namespace
