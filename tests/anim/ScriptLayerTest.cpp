// Child animations, layers, drawing order and the placement of script buttons; and what keeps
// them safe: runs nest only so deep, a removed layer or a parent's removed widget is never
// used, a button is never attached into itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

#include "anim/WidgetCommands.h"
#include "core/GameLog.h"
#include "platform/Utf.h"
#include "tests/anim/BuildTestUtil.h"

namespace {

using ScriptLayerTest = BuildTest;

// ---- play --------------------------------------------------------------------------------------

TEST_F(ScriptLayerTest, PlayGivesTheChildItsParametersBeforeItsFirstCommand) {
    TestAnimation* screen =
        Screen(Main(R"(<define level="7"/><play animation="child" id="c" x="30" y="40" depth="2" speed="3")"
                    R"( from="level"/><persist/>)") +
               R"(<animation name="child"><define got-speed="speed" got-from="from" got-x="x"/><pause time="100"/>)"
               R"(</animation>)");
    auto* child = dynamic_cast<AnimationWidget*>(screen->FindNamedWidget(u"c"));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->mParent, screen);
    EXPECT_EQ(child->mX, 30);
    EXPECT_EQ(child->mY, 40);
    EXPECT_EQ(child->mPriority, 2);
    EXPECT_EQ(Var(*child, u"got-speed"), "3");
    EXPECT_EQ(Var(*child, u"got-from"), "7");
    EXPECT_EQ(Var(*child, u"got-x"), "x");  // not a parameter
    EXPECT_TRUE(child->mRemoveWhenFinished);
    EXPECT_EQ(child->GetAnimationListener(), static_cast<AnimationListener*>(screen));
    EXPECT_EQ(screen->GetWatchedAnimations().count(child->GetId()), 1u);
}

TEST_F(ScriptLayerTest, APlayedChildIsAwaitedAndLeavesWhenItsScriptEnds) {
    TestAnimation* screen = Screen(Main(R"(<play animation="child"/><wait-for-animations/><define done="1"/>)") +
                                   R"(<animation name="child"><pause time="3"/></animation>)");
    EXPECT_EQ(screen->GetChildCount(), 1);
    Tick(2);
    EXPECT_EQ(Var(*screen, u"done"), "<undefined>");
    Tick(2);
    EXPECT_EQ(Var(*screen, u"done"), "1");
    EXPECT_EQ(screen->GetChildCount(), 0);
}

// Removing the awaited child completes it; stopping must not let the script run on there and
// play a new child for the stop to remove, for ever.
TEST_F(ScriptLayerTest, RestartingALoopThatPlaysAndWaitsForItsChildEnds) {
    TestAnimation* screen = Screen(Main(R"(<loop><play animation="child" id="c"/><wait-for-animation id="c"/></loop>)") +
                                   R"(<animation name="child"><pause time="1000"/></animation>)");
    ASSERT_EQ(screen->GetChildCount(), 1);
    screen->RestartScript();
    EXPECT_EQ(screen->GetChildCount(), 1);
    EXPECT_EQ(screen->GetWaitKind(), Animator::kWaitAnimation);
    screen->StopChildren(false);
    EXPECT_EQ(screen->GetChildCount(), 0);
    Tick(1);  // the wait on the removed child ends: the loop plays the next
    EXPECT_EQ(screen->GetChildCount(), 1);
}

TEST_F(ScriptLayerTest, PlayOfAnUnknownScriptDoesNothing) {
    TestAnimation* screen = Screen(Main(R"(<play animation="nothing" id="c"/><define after="1"/>)"));
    EXPECT_EQ(screen->GetChildCount(), 0);
    EXPECT_EQ(screen->FindNamedWidget(u"c"), nullptr);
    EXPECT_EQ(Var(*screen, u"after"), "1");
}

TEST_F(ScriptLayerTest, SameLayerChildrenBuildIntoTheParentsLayerAndSeeItsWidgets) {
    AddImage(u"card", 10, 10);
    TestAnimation* screen =
        Screen(Main(R"(<add image="card" id="panel"/><play animation="child" id="c" same-layer="true"/>)"
                    R"(<play animation="own" id="o"/><persist/>)") +
               R"(<animation name="child"><add image="card" id="mine"/><analyze id="panel" width="w"/>)"
               R"(<persist/></animation>)"
               R"(<animation name="own"><add image="card" id="mine"/><analyze id="panel" width="w"/>)"
               R"(<persist/></animation>)");
    auto* child = dynamic_cast<Animator*>(screen->FindNamedWidget(u"c"));
    auto* own = dynamic_cast<AnimationWidget*>(screen->FindNamedWidget(u"o"));
    Widget* mine = child->FindNamedWidget(u"mine");
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->mParent, screen);
    EXPECT_EQ(Var(*child, u"w"), "10");
    EXPECT_EQ(child->FindNamedWidget(u"self"), screen->FindNamedWidget(u"c"));
    EXPECT_EQ(own->FindNamedWidget(u"mine")->mParent, own);
    EXPECT_EQ(Var(*own, u"w"), "<undefined>");
}

TEST_F(ScriptLayerTest, ASameLayerChildNeverReachesAWidgetItsParentLost) {
    AddImage(u"card", 10, 10);
    TestAnimation* screen =
        Screen(Main(R"(<add image="card" id="panel"/><play animation="child" id="c" same-layer="true"/>)"
                    R"(<remove id="panel"/><persist/>)") +
               R"(<animation name="child"><pause time="2"/><analyze id="panel" width="w"/><persist/></animation>)");
    Tick(1);
    host.DeletePending();  // the panel is deleted
    Tick(3);
    auto* child = dynamic_cast<Animator*>(screen->FindNamedWidget(u"c"));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->FindNamedWidget(u"panel"), nullptr);
    EXPECT_EQ(Var(*child, u"w"), "<undefined>");
}

TEST_F(ScriptLayerTest, ASameLayerChildWaitsForItsParentsWidgetsToo) {
    AddImage(u"card", 10, 10);
    TestAnimation* screen =
        Screen(Main(R"(<add image="card" id="panel"/><pause time="1"/><play animation="child" id="c" same-layer="1"/>)"
                    R"(<persist/>)") +
               R"(<animation name="child"><wait/><define waited="1"/><persist/></animation>)");
    Dynamic(*screen, u"panel")->StartTween(100, 0, DynamicWidget::kNotGiven, 0, 0, 0, false, 10);  // ten ticks
    Tick(3);
    auto* child = dynamic_cast<Animator*>(screen->FindNamedWidget(u"c"));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(Var(*child, u"waited"), "<undefined>");
    Tick(10);
    EXPECT_EQ(Var(*child, u"waited"), "1");
}

// A script that plays itself starts a run inside a run inside a run... until the bound.
class NestedRuns : public BuildTest {
protected:
    NestedRuns() {
        std::filesystem::create_directories(logDir / "desktop");
        GameLog::Open(true, "Palmoria");
    }
    ~NestedRuns() override { GameLog::Disable(); }
    std::string Log() const {
        const std::string bytes = logDir.Read("desktop/Palmoria.log");
        std::string out;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) out += bytes[i + 1] == 0 ? bytes[i] : '?';
        return out;
    }
    TempDir logDir;
    ScopedEnv desktop{"XDG_DESKTOP_DIR", logDir / "desktop"};
};

TEST_F(NestedRuns, AScriptThatPlaysItselfStopsAtTheBoundWithALogLine) {
    Load(R"(<animation name="again"><add name="n" value="1"/><play animation="again" id="inner"/><persist/></animation>)");
    auto* top = new AnimationWidget(u"again", 0, 0, false);
    manager->AddChild(top);
    int depth = 0;
    for (Widget* widget = top; widget; widget = dynamic_cast<Animator*>(widget)->FindNamedWidget(u"inner")) ++depth;
    // The innermost run was stopped and its widget left with its script.
    EXPECT_EQ(depth, Animator::kMaxNestedRuns);
    EXPECT_NE(Log().find("Script \"again\" started 32 runs deep inside other scripts and was stopped"),
              std::string::npos)
        << Log();
    Tick(2);
    EXPECT_EQ(top->mParent, manager.get());
}

// The same script with a wait before its "play": each child is played in the sub-frame pass
// that visits it next, and its wait counts from the tick after, so the script adds one widget a
// tick (the first frame ends) until the tree's depth bound stops it.
class SelfPlayingAfterAWait : public NestedRuns, public ::testing::WithParamInterface<const char*> {};

TEST_P(SelfPlayingAfterAWait, GrowsOneWidgetATickUpToTheBound) {
    Load(std::string(R"(<animation name="again">)") + GetParam() +
         R"(<play animation="again" id="inner"/><persist/></animation>)");
    auto* top = new AnimationWidget(u"again", 0, 0, false);
    manager->AddChild(top);
    auto depth = [&] {
        int count = 0;
        for (Widget* widget = top; widget; widget = dynamic_cast<Animator*>(widget)->FindNamedWidget(u"inner")) ++count;
        return count;
    };
    EXPECT_EQ(depth(), 1);
    for (int tick = 1; tick <= 3; ++tick) {
        Tick();
        EXPECT_EQ(depth(), 1 + tick) << "after tick " << tick;
    }
    Tick(WidgetContainer::kMaxTreeDepth + 5);
    // Under the manager, the widget at the bound that would have played deeper was stopped, and
    // a played child leaves its parent when its script ends.
    EXPECT_EQ(depth(), WidgetContainer::kMaxTreeDepth - 2);
    EXPECT_NE(Log().find("Script \"again\" would nest its widgets more than 128 deep and was stopped"), std::string::npos)
        << Log();
}

INSTANTIATE_TEST_SUITE_P(Waits, SelfPlayingAfterAWait,
                         ::testing::Values(R"(<pause time="1"/>)", R"(<wait-for-animations/>)"),
                         [](const auto& info) { return info.index == 0 ? "Pause" : "WaitForAnimations"; });

// Plain widgets nested by a loop, each made the layer of the next or each button moved into a
// new one: the script is stopped once its widgets would lie deeper than a layer may, and the
// passes over the tree that follow stay shallow.
struct NestingCase {
    const char* name;
    const char* body;
};

void PrintTo(const NestingCase& c, std::ostream* os) { *os << c.name; }

class EndlessNesting : public NestedRuns, public ::testing::WithParamInterface<NestingCase> {
protected:
    // The most widgets from the root down to any widget, the root counted, without recursion.
    static int TreeDepth(const WidgetContainer& root) {
        std::vector<std::pair<const WidgetContainer*, int>> open{{&root, 1}};
        int deepest = 0;
        while (!open.empty()) {
            const auto [widget, depth] = open.back();
            open.pop_back();
            deepest = std::max(deepest, depth);
            for (const Widget* child : widget->mChildren) open.push_back({child, depth + 1});
        }
        return deepest;
    }
};

TEST_P(EndlessNesting, StopsAtTheLayerBoundWithALogLine) {
    AddImage(u"up", 6, 6);
    Load(Main(GetParam().body));
    TestAnimation* screen = Start(u"main");
    ASSERT_EQ(screen->mParent, manager.get());
    EXPECT_TRUE(screen->IsScriptFinished());
    EXPECT_LE(TreeDepth(*manager), WidgetContainer::kMaxTreeDepth);
    EXPECT_GE(TreeDepth(*manager), WidgetContainer::kMaxTreeDepth - 1) << "the script nested up to the bound";
    EXPECT_NE(Log().find("Script \"main\" would nest its widgets more than 128 deep and was stopped"), std::string::npos)
        << Log();
    Tick(3);
    EXPECT_EQ(screen->mParent, manager.get());
}

INSTANTIATE_TEST_SUITE_P(
    Loops, EndlessNesting,
    ::testing::Values(
        NestingCase{"EachRectTheNextLayer", R"(<loop><add-rect id="r" width="1" height="1"/><set-layer id="r"/></loop>)"},
        NestingCase{"EachButtonIntoANewOne",
                    R"(<add button="b" image="up"/><loop><add button="a" image="up"/><attach button="b" to-button="a"/>)"
                    R"(<add button="b" image="up"/><attach button="a" to-button="b"/></loop>)"},
        NestingCase{"EachRectIntoANewOne",
                    R"(<add-rect id="b" width="1" height="1"/><loop><add-rect id="a" width="1" height="1"/>)"
                    R"(<attach id="b" to="a"/><add-rect id="b" width="1" height="1"/><attach id="a" to="b"/></loop>)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every command of the command table and every widget command, run once where its widget goes
// well inside the tree and once where it would go past the bound. The commands found to put a
// widget into the layer (or move one there) the first time must, the second time, put nothing
// there, stop the script and say so in the log; none may leave the tree deeper than the bound.
struct CommandProbe {
    std::string name;     // for the test's name
    std::string command;  // the script element
};

void PrintTo(const CommandProbe& p, std::ostream* os) { *os << p.name; }

std::vector<CommandProbe> EveryCommand() {
    RegisterScriptCommands();
    // What makes each kind of command act on the layer "deep": a new widget there, the scripted
    // widget "mover" or the button "b" moved there, or "deep" itself as the command's widget.
    const std::string common = R"( animation="leaf" image="pic" width="4" height="4" points="1" tries="100")";
    const std::pair<ScriptCommandTable::Stage, std::string> stages[] = {
        {ScriptCommandTable::kCreate, R"( id="made")"},
        {ScriptCommandTable::kTarget, R"( id="mover" to="deep")"},
        {ScriptCommandTable::kButton, R"( button="b" to="deep")"},
        {ScriptCommandTable::kGeneral, ""},
    };
    const char* stageNames[] = {"Create", "Target", "Button", "General"};
    std::vector<CommandProbe> probes;
    auto add = [&](const std::string& stage, const WString& keyword, const std::string& attributes) {
        const std::string name = platform::Utf16ToUtf8(keyword);
        std::string id = stage + "_";
        for (char c : name) id += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        probes.push_back({id, "<" + name + attributes + common + "/>"});
    };
    for (const auto& [stage, attributes] : stages)
        for (const WString& keyword : ScriptCommandTable::Get().Keywords(stage)) add(stageNames[stage], keyword, attributes);
    for (const WString& keyword : WidgetCommands::Keywords()) add("Widget", keyword, R"( id="deep")");
    return probes;
}

class EveryCommandAtTheBound : public NestedRuns, public ::testing::WithParamInterface<CommandProbe> {
protected:
    struct Outcome {
        int intoLayer = 0;  // widgets under "deep" after the command
        int deepest = 0;    // the deepest widget of the tree
        bool logged = false;
        bool wentOn = false;  // the command after it ran
        bool moverStayed = false, buttonStayed = false;
    };

    static int Count(const WidgetContainer& root) {
        int count = 0;
        for (const Widget* child : root.mChildren) count += 1 + Count(*child);
        return count;
    }
    static int Deepest(const WidgetContainer& root) {
        int deepest = root.GetTreeDepth();
        for (const Widget* child : root.mChildren) deepest = std::max(deepest, Deepest(*child));
        return deepest;
    }

    // A screen whose layer "deep" lies at that depth, the command run into it.
    Outcome Probe(const std::string& command, int layerDepth) {
        AddImage(u"pic", 4, 4);
        Load(R"(<animation name="leaf"><persist/></animation>)" +
             Main(R"(<hold/><set-layer id="deep"/>)" + command + R"(<define done="1"/>)"));
        auto* screen = new TestAnimation(u"main");
        manager->AddChild(screen);  // held before its first command that needs the names
        Widget* deep = screen;
        while (deep->GetTreeDepth() < layerDepth) {
            auto* next = new DynamicWidget(0, 0, nullptr, 1.0f);
            next->SetBounds(0, 0, 10, 10);
            deep->AddChild(next);
            deep = next;
        }
        auto* mover = new DynamicWidget(0, 0, nullptr, 1.0f);
        mover->SetBounds(0, 0, 10, 10);
        screen->AddChild(mover);
        auto* button = new ButtonWidget();
        screen->AddChild(button);
        auto record = std::make_shared<ButtonRecord>();
        record->mWidget = button;
        record->mName = u"b";
        screen->RegisterButton(record);
        screen->SetNamedWidget(u"deep", deep);
        screen->SetNamedWidget(u"mover", mover);
        const size_t logged = Log().size();
        screen->Execute(true);

        Outcome out;
        out.intoLayer = Count(*deep);
        out.deepest = Deepest(*manager);
        out.logged = Log().find("Script \"main\" would nest its widgets more than 128 deep and was stopped", logged) !=
                     std::string::npos;
        out.wentOn = Var(*screen, u"done") == "1";
        out.moverStayed = mover->mParent == screen;
        out.buttonStayed = button->mParent == screen;
        screen->RemoveFromParent();
        Tick();
        return out;
    }
};

TEST_P(EveryCommandAtTheBound, PutsNothingPastItAndStopsTheScriptThatTried) {
    const Outcome inside = Probe(GetParam().command, 10);
    const Outcome bound = Probe(GetParam().command, WidgetContainer::kMaxTreeDepth);
    EXPECT_EQ(bound.intoLayer, 0);
    EXPECT_LE(bound.deepest, WidgetContainer::kMaxTreeDepth);
    // Not a command that puts a widget in the layer: where that would be too deep it does as much.
    if (inside.intoLayer == 0) return;
    EXPECT_TRUE(bound.logged) << Log();
    EXPECT_FALSE(bound.wentOn);
    // A widget it would have moved stays where it was.
    EXPECT_TRUE(bound.moverStayed);
    EXPECT_TRUE(bound.buttonStayed);
}

INSTANTIATE_TEST_SUITE_P(Table, EveryCommandAtTheBound, ::testing::ValuesIn(EveryCommand()),
                         [](const auto& info) { return info.param.name; });

// The probe reaches what it is for: these commands put a widget into the layer.
TEST_F(EveryCommandAtTheBound, TheProbeMakesTheCommandsThatAddOrMoveWidgetsDoSo) {
    for (const CommandProbe& probe : EveryCommand())
        for (const char* name : {"Create_add", "Create_add_rect", "Create_play", "Target_attach", "Button_attach",
                                 "Widget_pick"})
            if (probe.name == name) {
                EXPECT_GT(Probe(probe.command, 10).intoLayer, 0) << name;
            }
}

// A script the table lacks ends as it starts, with one line in the log for its name: a widget
// made to go with its script goes as it is added (or as it is told to play one), one that stays
// stays.
using MissingScripts = NestedRuns;

TEST_F(MissingScripts, AWidgetWhoseScriptIsMissingEndsAtOnce) {
    Load(R"(<animation name="waiting"><persist/></animation>)");
    auto* going = new AnimationWidget(u"lost_one", 0, 0, true);
    auto* staying = new AnimationWidget(u"lost_one", 0, 0, false);
    auto* later = new AnimationWidget(u"waiting", 0, 0, true);
    manager->AddChild(going);
    manager->AddChild(staying);
    manager->AddChild(later);
    EXPECT_EQ(going->mParent, nullptr);
    EXPECT_EQ(staying->mParent, manager.get());
    EXPECT_EQ(later->mParent, manager.get());
    later->PlayScriptByName(u"lost_later");
    EXPECT_EQ(later->mParent, nullptr);
    staying->PlayScriptByName(u"lost_one");
    Tick(2);
    EXPECT_EQ(staying->mParent, manager.get());
    const std::string log = Log();
    for (const char* name : {"lost_one", "lost_later"}) {
        const std::string line = std::string("Script \"") + name + "\" does not exist";
        const size_t first = log.find(line);
        EXPECT_NE(first, std::string::npos) << log;
        EXPECT_EQ(log.find(line, first + 1), std::string::npos) << "said once: " << name;
    }
    EXPECT_EQ(log.find("\"waiting\""), std::string::npos) << "a script that exists is never reported";
}

// A script made in code from data (a station's settings, played under the station's name) is
// not missing however empty: nothing is said of it.
TEST_F(MissingScripts, AnEmptyScriptMadeInCodeIsNotMissing) {
    auto* widget = new AnimationWidget(u"", 0, 0, false);
    auto settings = std::make_shared<Script>();
    settings->mName = u"lounge";
    widget->PlayScript(settings);
    manager->AddChild(widget);
    Tick(2);
    EXPECT_EQ(widget->mParent, manager.get());
    EXPECT_EQ(Log().find("\"lounge\""), std::string::npos) << Log();
}

// ---- Layers and order --------------------------------------------------------------------------

TEST_F(ScriptLayerTest, PushSetAndPopLayerChooseWhereNewWidgetsGo) {
    AddImage(u"card", 10, 10);
    TestAnimation* screen =
        Screen(Main(R"(<add image="card" id="panel"/><push-layer/><set-layer id="panel"/><add image="card" id="a"/>)"
                    R"(<add image="card" id="b"/><add-rect id="c"/><pop-layer/><add image="card" id="d"/>)"
                    R"(<pop-layer/><add image="card" id="e"/>)"));
    Widget* panel = screen->FindNamedWidget(u"panel");
    for (const char16_t* id : {u"a", u"b", u"c"}) EXPECT_EQ(screen->FindNamedWidget(id)->mParent, panel);
    EXPECT_EQ(screen->FindNamedWidget(u"d")->mParent, screen);
    EXPECT_EQ(screen->FindNamedWidget(u"e")->mParent, screen);
    EXPECT_EQ(screen->GetLayerWidget(), screen);
}

TEST_F(ScriptLayerTest, ALayerThatLeftTheTreeIsNeverUsedAgain) {
    AddImage(u"card", 10, 10);
    TestAnimation* screen = Screen(Main(R"(<add image="card" id="panel"/><set-layer id="panel"/><push-layer/>)"
                                        R"(<remove id="panel"/><pause time="2"/><add image="card" id="a"/>)"
                                        R"(<pop-layer/><add image="card" id="b"/>)"));
    Tick(1);  // the panel is deleted after this tick's passes
    EXPECT_EQ(screen->FindNamedWidget(u"a"), nullptr);
    Tick(1);
    EXPECT_EQ(screen->FindNamedWidget(u"a")->mParent, screen);
    EXPECT_EQ(screen->FindNamedWidget(u"b")->mParent, screen);
}

// Four widgets A, B, C, D in the screen; put-in-front and put-behind move the first.
struct SwapCase {
    const char* name;
    std::string command;
    std::string order;
};

void PrintTo(const SwapCase& c, std::ostream* os) { *os << c.name; }

class SwapOrder : public BuildTest, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(SwapOrder, MovesTheFirstNextToTheSecond) {
    AddImage(u"card", 10, 10);
    AddImage(u"up", 10, 10);
    TestAnimation* screen = Screen(Main(R"(<add image="card" id="A"/><add image="card" id="B"/>)"
                                        R"(<add image="card" id="C"/><add button="D" image="up"/><add-rect id="E"/>)"
                                        R"(<push-layer/><set-layer id="E"/><add-rect id="X"/><pop-layer/>)" +
                                        GetParam().command));
    std::map<const Widget*, std::string> names;
    for (const char16_t* id : {u"A", u"B", u"C", u"E"}) names[screen->FindNamedWidget(id)] = char(id[0]);
    names[screen->FindButton(u"D")->mWidget] = "D";
    std::string order;
    for (const Widget* child : screen->GetChildren()) order += names[child];
    EXPECT_EQ(order, GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(
    Layers, SwapOrder,
    ::testing::Values(SwapCase{"InFront", R"(<put-in-front id1="A" id2="C"/>)", "BCADE"},
                      SwapCase{"Behind", R"(<put-behind button1="D" id2="B"/>)", "ADBCE"},
                      SwapCase{"ButtonsByName", R"(<put-in-front button1="D" id2="A"/>)", "ADBCE"},
                      SwapCase{"AnUnknownIdFallsBackToTheButton", R"(<put-behind id1="nothing" button1="D" id2="A"/>)",
                               "DABCE"},
                      SwapCase{"SecondOutsideTheLayerSendsTheFirstToTheFront", R"(<put-behind id1="A" id2="X"/>)",
                               "BCDEA"},
                      SwapCase{"FirstOutsideTheLayerStays", R"(<put-in-front id1="X" id2="A"/>)", "ABCDE"},
                      SwapCase{"MissingSecondDoesNothing", R"(<put-in-front id1="A" id2="nothing"/>)", "ABCDE"}),
    [](const ::testing::TestParamInfo<SwapCase>& info) { return std::string(info.param.name); });

// ---- Script buttons: move and attach -----------------------------------------------------------

struct MoveCase {
    const char* name;
    std::string attributes;
    float x, y;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class MoveButton : public BuildTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveButton, PlacesTheButtonAtOnce) {
    AddImage(u"up", 60, 31);
    TestAnimation* screen = Screen(Main(R"(<add button="b" image="up" x="100" y="50"/><move button="b" )" +
                                        GetParam().attributes + "/>"));
    ButtonWidget* button = Button(*screen, u"b");
    EXPECT_EQ(button->mX, GetParam().x);
    EXPECT_EQ(button->mY, GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(Buttons, MoveButton,
                         ::testing::Values(MoveCase{"OnlyDxMovesFromWhereItIs", R"(dx="10")", 110, 50},
                                           MoveCase{"ToAPoint", R"(x="5.5" y="7")", 5.5f, 7},
                                           MoveCase{"RightAndBottom", R"(x="300" y="200" align="right" valign="bottom")",
                                                    240, 169},
                                           MoveCase{"Centred", R"(x="300" y="200" align="center" valign="center" dy="-1")",
                                                    270, 184}),
                         [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(ScriptLayerTest, AttachKeepsTheButtonsPlaceRecordsAndListener) {
    AddImage(u"up", 60, 20);
    AddImage(u"card", 300, 300);
    TestAnimation* screen = Screen(Main(R"(<add image="card" id="panel" x="100" y="0"/>)"
                                        R"(<add button="b" image="up" x="150" y="100" call="sub"/>)"
                                        R"(<attach button="b" to="panel"/><persist/>)") +
                                   R"(<animation name="sub"><add name="calls" value="1"/></animation>)");
    ButtonWidget* button = Button(*screen, u"b");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->mParent, screen->FindNamedWidget(u"panel"));
    EXPECT_EQ(button->mX, 50);  // 100 to the right of the button's old parent
    EXPECT_EQ(button->mListener, &screen->GetDispatch());
    EXPECT_EQ(screen->FindButtonById(button->GetId()), screen->FindButton(u"b"));
    Click(160, 110);
    EXPECT_EQ(Var(*screen, u"calls"), "1.000000");
    // Still the script's: stopping its children takes it away.
    screen->StopChildren(false);
    EXPECT_EQ(button->mParent, nullptr);
}

TEST_F(ScriptLayerTest, AttachWithoutATargetThatExistsOrIntoItselfIsSkipped) {
    AddImage(u"up", 60, 20);
    TestAnimation* screen = Screen(Main(R"(<add button="b" image="up" x="150" y="100"/>)"
                                        R"(<add button="c" image="up" x="0" y="0"/><attach button="c" to-button="b"/>)"
                                        R"(<attach button="b"/><attach button="b" to="nothing"/>)"
                                        R"(<attach button="b" to-button="b"/><attach button="b" to-button="c"/>)"
                                        R"(<define after="1"/>)"));
    ButtonWidget* b = Button(*screen, u"b");
    ButtonWidget* c = Button(*screen, u"c");
    EXPECT_EQ(c->mParent, b);  // a button may hold another
    EXPECT_EQ(b->mParent, screen);
    EXPECT_EQ(b->mX, 150);
    EXPECT_EQ(Var(*screen, u"after"), "1");
    EXPECT_EQ(screen->GetButtonCount(), 2);
}

}  // namespace
