// The game's scripted widget running its script over a DynamicWidget, the scripted-widget parts
// of the interpreter ("analyze", "when-done", the busy test of the waits), and the counter that
// follows a live value.
#include <gtest/gtest.h>

#include "anim/AnimationWidget.h"
#include "anim/LiveValueRegistry.h"
#include "anim/NumericalTextWidget.h"
#include "tests/anim/AnimatorTestUtil.h"

namespace {

// Wraps a script body in an animation element named "main", the name each scripted widget in this
// file is built to play.
std::string Main(const std::string& body) { return "<animation name=\"main\">" + body + "</animation>"; }

using AnimationWidgetTest = AnimatorTest;

// Without AddChild the script never starts, so ticking the manager neither defines "a" nor moves
// the widget from the x and y given to the constructor.
TEST_F(AnimationWidgetTest, ANeverAddedWidgetNeverRunsItsFirstCommand) {
    Load(Main(R"(<define a="1"/>)"));
    AnimationWidget widget(u"main", 10, 20, false);
    Tick(3);
    EXPECT_EQ(Var(widget, u"a"), "<undefined>");
    EXPECT_EQ(widget.mX, 10);
    EXPECT_EQ(widget.mY, 20);
}

// "analyze" with id "self" reads the scripted widget's own position, written back as floats with
// six decimals. The last constructor argument decides whether the widget leaves with its script.
TEST_F(AnimationWidgetTest, KnowsItselfAsSelfAndMayGoWithItsScript) {
    Load(Main(R"(<analyze id="self" x="x" y="y"/><pause time="2"/>)"));
    auto* staying = new AnimationWidget(u"main", 30, 40, false);
    auto* going = new AnimationWidget(u"main", 0, 0, true);
    manager->AddChild(staying);
    manager->AddChild(going);
    // The first commands run inside AddChild, so the values are there before any tick.
    EXPECT_EQ(Var(*staying, u"x"), "30.000000");
    EXPECT_EQ(Var(*staying, u"y"), "40.000000");
    Tick(1);
    // After one of the two paused ticks the leaving widget is still attached.
    EXPECT_EQ(going->mParent, manager.get());
    Tick(1);
    // Once the pause ends, only the widget built with false is left on the manager, so the test
    // touches only "staying" from here on.
    EXPECT_EQ(staying->mParent, manager.get());
    EXPECT_TRUE(manager->GetChildCount() == 1 && manager->HasChild(staying));
}

// "wait" passes while only the spinner moves, and "wait-for" passes on an idle mover. Later the
// mover's tween keeps "wait-for" blocking for about ten ticks.
TEST_F(AnimationWidgetTest, WaitsFollowTheScriptedWidgetsBusyTest) {
    Load(Main(R"(<wait/><define pushed="1"/><wait-for id="mover"/><define moved="1"/>)") +
         R"(<animation name="again"><wait-for id="mover"/><define moved="2"/></animation>)");
    auto* widget = new AnimationWidget(u"main", 0, 0, false);
    auto* spinner = new DynamicWidget(0, 0, nullptr, 1);
    auto* mover = new DynamicWidget(0, 0, nullptr, 1);
    widget->AddNamedWidget(u"spinner", spinner);
    widget->AddNamedWidget(u"mover", mover);
    spinner->Spin(5);  // a push never makes a widget busy
    manager->AddChild(widget);
    EXPECT_EQ(Var(*widget, u"pushed"), "1");
    EXPECT_EQ(Var(*widget, u"moved"), "1");

    mover->StartTween(100, 0, DynamicWidget::kNotGiven, 0, 0, 0, false, 10);  // about ten ticks
    // "main" has already finished, so the call runs "again" at once, up to its "wait-for".
    widget->CallScriptByName(u"again");
    // Five ticks are not enough for the tween, so "moved" keeps its first value.
    Tick(5);
    EXPECT_EQ(Var(*widget, u"moved"), "1");
    // Twelve ticks in all outlast the tween, so the wait has ended and "again" has gone on.
    Tick(7);
    EXPECT_EQ(Var(*widget, u"moved"), "2");
}

// Both "when-done" commands run at attach. The idle widget is removed then, and the busy one is
// removed by the fourth tick, once its tween toward 30 has stopped.
TEST_F(AnimationWidgetTest, WhenDoneRemovesAnIdleWidgetAtOnceAndABusyOneWhenItStops) {
    Load(Main(R"(<when-done id="idle" remove="true"/><when-done id="busy" remove="true" hide="false"/>)"));
    auto* widget = new AnimationWidget(u"main", 0, 0, false);
    auto* idle = new DynamicWidget(0, 0, nullptr, 1);
    auto* busy = new DynamicWidget(0, 0, nullptr, 1);
    widget->AddNamedWidget(u"idle", idle);
    widget->AddNamedWidget(u"busy", busy);
    busy->StartTween(30, 0, DynamicWidget::kNotGiven, 0, 0, 0, false, 10);
    manager->AddChild(widget);
    // The idle widget has already left the named table during AddChild.
    EXPECT_EQ(widget->FindNamedWidget(u"idle"), nullptr);
    EXPECT_EQ(widget->FindNamedWidget(u"busy"), busy);
    Tick(4);
    EXPECT_EQ(widget->FindNamedWidget(u"busy"), nullptr);
}

// Each attribute of "analyze" names the variable that receives one reading of widget "w". Floats
// come back with six decimals and integers as plain digits.
TEST_F(AnimationWidgetTest, AnalyzeReadsTheScriptedWidgetsState) {
    Load(Main(R"(<analyze id="w" z="z" opacity="o" angle="a" frame="f" scale-x="sx" flip-x="fx" flip-y="fy")"
              R"( image="img" cols="c" frames="n" abs-clip-x1="cx1" rel-clip-y2="cy2" depth="d")"
              R"( opacity-timer-0="t0" opacity-timer-5="t5" opacity-timer--1="tm"/>)"
              R"(<analyze id="w" oscillation="missing" timer="ot" x="never"/>)"));
    auto* widget = new AnimationWidget(u"main", 0, 0, false);
    // The opacity read back as "o" is the 0.5 given here.
    auto* w = new DynamicWidget(0, 0, nullptr, 0.5f);
    w->mZ = 2;
    w->mAngle = 45;
    w->mScaleX = 1.5f;
    // With false the horizontal flip reads 1 and the vertical one 0.
    w->Flip(false);
    w->SetClipRect(true, 3, 4, 300, 400);
    // mPriority is what "depth" reads.
    w->mPriority = 6;
    // The last argument is what opacity timer 0 reads: 3.14159265, formatted as 3.141593.
    w->StartOpacityPulse(0.25f, 10, -1, 0, 3.14159265f);  // at its middle: the opacity stays
    widget->AddNamedWidget(u"w", w);
    manager->AddChild(widget);
    EXPECT_EQ(Var(*widget, u"z"), "2.000000");
    EXPECT_EQ(Var(*widget, u"o"), "0.500000");
    EXPECT_EQ(Var(*widget, u"a"), "45.000000");
    EXPECT_EQ(Var(*widget, u"f"), "0");
    EXPECT_EQ(Var(*widget, u"sx"), "1.500000");
    EXPECT_EQ(Var(*widget, u"fx"), "1");
    EXPECT_EQ(Var(*widget, u"fy"), "0");
    EXPECT_EQ(Var(*widget, u"img"), "");  // no image: no name and no frames
    EXPECT_EQ(Var(*widget, u"c"), "0");
    EXPECT_EQ(Var(*widget, u"n"), "0");
    EXPECT_EQ(Var(*widget, u"cx1"), "3.000000");
    EXPECT_EQ(Var(*widget, u"cy2"), "1000000.000000");
    EXPECT_EQ(Var(*widget, u"d"), "6");
    EXPECT_EQ(Var(*widget, u"t0"), "3.141593");
    EXPECT_EQ(Var(*widget, u"t5"), "0.000000");  // waves the widget does not have read 0
    EXPECT_EQ(Var(*widget, u"tm"), "0.000000");
    EXPECT_EQ(Var(*widget, u"ot"), "0.000000");
    EXPECT_EQ(Var(*widget, u"never"), "<undefined>");  // "oscillation" reads nothing else
}

// ---- The counter -----------------------------------------------------------------------------

class CounterTest : public AnimatorTest {
protected:
    // The counters ask for a font named "digits", so the fixture's test font is registered under
    // that name.
    CounterTest() { host.fonts[u"digits"] = &font; }
    // Releases every handle this fixture registered as owner, so the shared registry keeps no
    // pointer to "cash" once the fixture is gone.
    ~CounterTest() override { LiveValueRegistry::Get().ReleaseOwner(this); }
    // Builds a counter at (10, 20) with the format "$%d" that follows the given handle and moves
    // by at most the given step. It is attached at once.
    NumericalTextWidget* AddCounter(int handle, int step) {
        auto* counter = new NumericalTextWidget(10, 20, -1, u"digits", u"$%d", handle, step);
        manager->AddChild(counter);
        return counter;
    }
    TestFont font;
    // The value a registered handle points at, read again at each tick.
    int32_t cash = 0;
};

// With a step of 5, the shown value goes from 0 toward 12 as 5, 10, 12, 12. From 12 toward -3 it
// moves one step, to 7.
TEST_F(CounterTest, FollowsTheValueThroughItsHandleByAtMostTheStep) {
    const int handle = LiveValueRegistry::Get().Register(this, &cash);
    NumericalTextWidget* counter = AddCounter(handle, 5);
    EXPECT_EQ(counter->GetText(), u"$0");
    EXPECT_EQ(counter->mHeight, 12);  // the font's height
    cash = 12;
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        Tick();
        shown.push_back(counter->GetShownValue());
    }
    EXPECT_EQ(shown, (std::vector<int>{5, 10, 12, 12}));
    EXPECT_EQ(counter->GetText(), u"$12");
    // HasChanged is false after a tick on which the shown value stayed at 12.
    EXPECT_FALSE(counter->HasChanged());
    cash = -3;
    Tick();
    EXPECT_EQ(counter->GetShownValue(), 7);
}

// A step of 0 takes the whole difference in one tick: 0 jumps to 1234, and HasChanged reports that
// tick.
TEST_F(CounterTest, AStepOfZeroJumpsAtTheNextTick) {
    const int handle = LiveValueRegistry::Get().Register(this, &cash);
    NumericalTextWidget* counter = AddCounter(handle, 0);
    cash = 1234;
    Tick();
    EXPECT_EQ(counter->GetShownValue(), 1234);
    EXPECT_TRUE(counter->HasChanged());
}

// The counter on a handle never issued shows 0. A released handle leaves its counter frozen at its
// last shown value, 50, even after "cash" becomes 80.
TEST_F(CounterTest, AnUnknownOrReleasedHandleReadsNothing) {
    cash = 50;
    const int handle = LiveValueRegistry::Get().Register(this, &cash);
    NumericalTextWidget* counter = AddCounter(handle, 0);
    NumericalTextWidget* unknown = AddCounter(987654, 0);
    // The value is read at attach, before any tick.
    EXPECT_EQ(counter->GetShownValue(), 50);
    EXPECT_EQ(unknown->GetText(), u"$0");
    LiveValueRegistry::Get().Release(handle);
    cash = 80;
    Tick(2);
    EXPECT_EQ(counter->GetShownValue(), 50);
    EXPECT_FALSE(counter->HasChanged());
    EXPECT_EQ(unknown->GetShownValue(), 0);
}

// Full opacity draws with alpha 255, and half opacity draws with 127, since 255 times 0.5 is
// 127.5. At zero opacity nothing is drawn, yet the text still follows the value.
TEST_F(CounterTest, DrawsInWhiteFadedByItsOpacityAndNothingAtZeroYetCounts) {
    const int handle = LiveValueRegistry::Get().Register(this, &cash);
    NumericalTextWidget* counter = AddCounter(handle, 0);
    cash = 7;
    Tick();
    Graphics g(nullptr);
    counter->Draw(g);
    ASSERT_EQ(font.drawn.size(), 1u);
    EXPECT_EQ(font.drawn[0].text, u"$7");
    EXPECT_EQ(font.drawn[0].y, 7);  // ascent less its padding: the first line's baseline
    EXPECT_EQ(font.drawn[0].color.mAlpha, 255);

    counter->mOpacity = 0.5f;
    counter->Draw(g);
    ASSERT_EQ(font.drawn.size(), 2u);
    EXPECT_EQ(font.drawn[1].color.mAlpha, 127);

    counter->mOpacity = 0;
    cash = 9;
    Tick();
    counter->Draw(g);
    EXPECT_EQ(font.drawn.size(), 2u);
    EXPECT_EQ(counter->GetText(), u"$9");
}

// "%s and %d" holds more than one integer conversion, so the text is the format itself rather than
// a formatted value.
TEST_F(CounterTest, AFormatWithoutOneIntegerConversionIsShownAsItStands) {
    cash = 5;
    const int handle = LiveValueRegistry::Get().Register(this, &cash);
    auto* counter = new NumericalTextWidget(0, 0, 0, u"digits", u"%s and %d", handle, 0);
    manager->AddChild(counter);
    EXPECT_EQ(counter->GetText(), u"%s and %d");
}

}  // namespace
