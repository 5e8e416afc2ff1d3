// The demo's screen built by its script alone (tools/script_demo) from the built demo pak: what
// it shows, that its parts move on, and that pressing one of its buttons runs the button's
// action; and the tool on a script that removes its own screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "ScriptDemoTool.h"
#include "ScriptScreen.h"
#include "anim/AnimationWidget.h"
#include "anim/ButtonRecord.h"
#include "anim/NumericalTextWidget.h"
#include "data/PakWriter.h"
#include "tests/support/TempDir.h"
#include "widgets/ButtonWidget.h"
#include "tools/common/BuildPaths.h"

namespace {

class ScriptDemoTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(screen.GetError(), ""); }
    Widget* Named(const char16_t* name) const { return screen.GetScreen()->FindNamedWidget(name); }

    ScriptScreen screen{kDemoPak, u"script_demo"};
};

TEST_F(ScriptDemoTest, TheScriptBuildsTheWholeScreen) {
    AnimationWidget* main = screen.GetScreen();
    EXPECT_EQ(main->GetButtonCount(), 4);
    for (const char16_t* name : {u"play", u"options", u"quit", u"help"}) {
        const ButtonRecord* record = main->FindButton(name);
        ASSERT_NE(record, nullptr);
        EXPECT_NE(dynamic_cast<ButtonWidget*>(record->mWidget.Get()), nullptr);
    }
    // Every button but the caption has its pictures.
    EXPECT_NE(dynamic_cast<ButtonWidget*>(main->FindButton(u"play")->mWidget.Get())->mNormalImage, nullptr);
    EXPECT_NE(dynamic_cast<ButtonWidget*>(main->FindButton(u"options")->mWidget.Get())->mNormalImage, nullptr);
    EXPECT_EQ(dynamic_cast<ButtonWidget*>(main->FindButton(u"help")->mWidget.Get())->mNormalImage, nullptr);
    auto* box = dynamic_cast<DynamicWidget*>(Named(u"welcome"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->mWidth, 360);
    EXPECT_GT(box->mHeight, 48);  // the frame and three lines of text
    EXPECT_EQ(Named(u"heart")->mParent, box);
    EXPECT_EQ(Named(u"shade")->mWidth, 360);
    // The guests are child animations of their own.
    int guests = 0;
    for (Widget* child : main->GetChildren()) guests += dynamic_cast<AnimationWidget*>(child) != nullptr;
    EXPECT_EQ(guests, 2);
}

TEST_F(ScriptDemoTest, TheCounterCountsTowardsTheCoinsAndTheSparklesComeAndGo) {
    auto* counter = dynamic_cast<NumericalTextWidget*>(Named(u"counter"));
    ASSERT_NE(counter, nullptr);
    screen.Coins() = 30;
    screen.Tick(5);
    EXPECT_EQ(counter->GetText(), u"Coins: 15");
    screen.Tick(10);
    EXPECT_EQ(counter->GetText(), u"Coins: 30");
    Widget* coin = Named(u"coin");
    EXPECT_GE(coin->GetChildCount(), 2);
    EXPECT_LE(coin->GetChildCount(), 4);  // each lasts 40 ticks, two come every 25
}

TEST_F(ScriptDemoTest, PressingPlayRunsItsAction) {
    screen.Tick(3);
    EXPECT_EQ(Named(u"go"), nullptr);
    ASSERT_TRUE(screen.ClickButton(u"play"));
    EXPECT_EQ(screen.GetScreen()->GetVariable(u"played"), u"1");
    EXPECT_NE(Named(u"go"), nullptr);
    // The screen's own script goes on with its sparkles.
    screen.Tick(30);
    EXPECT_FALSE(screen.GetScreen()->IsScriptFinished());
    EXPECT_TRUE(screen.WritePng(::testing::TempDir() + "script_demo_pressed.png"));
}

// The demo content with its "script_demo" replaced by one that removes its own screen, by
// itself or when a button is pressed: the tool draws what is left and says so instead of
// reading the screen that is gone.
struct RemovalCase {
    const char* name;
    const char* scripts;  // the animations of "anims/script_demo.xml"
    std::vector<std::string> extraArgs;
};

void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }

class ScriptDemoToolTest : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(ScriptDemoToolTest, AScriptThatRemovesItsScreenIsReported) {
    const RemovalCase& c = GetParam();
    TempDir dir;
    PakWriter writer;
    std::string error;
    ASSERT_TRUE(writer.AddFolder(kDemoContent, error)) << error;
    const std::string xml = std::string("<animations>") + c.scripts + "</animations>";
    // A later entry of the same name replaces the first when the archive is mounted.
    ASSERT_TRUE(writer.AddFile("properties/anims/script_demo.xml", std::vector<uint8_t>(xml.begin(), xml.end()), 0,
                               error));
    ASSERT_TRUE(writer.Write(dir / "removing.pak", error)) << error;
    std::vector<std::string> args = {"--pak", dir / "removing.pak", "--out", dir / "frame.png", "--ticks", "10"};
    args.insert(args.end(), c.extraArgs.begin(), c.extraArgs.end());
    std::ostringstream out, err;
    EXPECT_EQ(RunScriptDemo(args, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("(the script removed its screen)"), std::string::npos) << out.str();
    EXPECT_TRUE(std::filesystem::exists(dir / "frame.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Removals, ScriptDemoToolTest,
    ::testing::Values(
        RemovalCase{"DuringTheRun", R"(<animation name="script_demo"><pause time="2"/><remove id="self"/></animation>)",
                    {}},
        RemovalCase{"ByAPressedButton",
                    R"(<animation name="script_demo"><add button="leave" type="Medium" text="play" x="650" y="392")"
                    R"( align="center" call="script_demo_leave"/><persist/></animation>)"
                    R"(<animation name="script_demo_leave"><remove id="self"/></animation>)",
                    {"--press", "leave"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
