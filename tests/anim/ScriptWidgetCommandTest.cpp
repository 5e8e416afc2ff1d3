// The widget commands: visibility, the enabled state, order, the flag masks, merging one
// widget's picture into another, and random points on a widget.
#include <gtest/gtest.h>

#include "tests/anim/BuildTestUtil.h"
#include "widgets/WidgetFlags.h"

namespace {

using ScriptWidgetCommandTest = BuildTest;

// ---- Flags and masks ---------------------------------------------------------------------------

struct FlagCase {
    // The case's name is also the generated test name, through PrintTo and the name lambda of the
    // instantiation, so it must stay a valid test identifier.
    const char* name;
    std::string commands;  // on the rectangle "w"
    // The defaults are the state a freshly added rectangle is expected to have: visible, enabled,
    // draw layer 0, no flag masks, batch parameter 0 and mouse visible.
    bool visible = true;
    bool disabled = false;
    int drawLayer = 0;
    // Masks compared with the widget's mWidgetFlagsMod: flags the commands asked to set, and flags
    // they asked to clear.
    int32_t add = 0, remove = 0;
    int batch = 0;
    bool mouseVisible = true;
};

// Makes the test output print a case by its name only, rather than dumping the whole struct.
void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }

class WidgetFlags : public BuildTest, public ::testing::WithParamInterface<FlagCase> {};

// Builds a screen from one script in which the rectangle "w" is added first and the case's
// commands then run on it, so each case starts from a plain rectangle's state.
TEST_P(WidgetFlags, FollowTheCommands) {
    TestAnimation* screen = Screen(Main(R"(<add-rect id="w" width="4" height="4"/>)" + GetParam().commands));
    Widget* w = screen->FindNamedWidget(u"w");
    ASSERT_NE(w, nullptr);
    const FlagCase& expected = GetParam();
    EXPECT_EQ(w->mVisible, expected.visible);
    EXPECT_EQ(w->mDisabled, expected.disabled);
    EXPECT_EQ(w->mDrawLayer, expected.drawLayer);
    EXPECT_EQ(w->mWidgetFlagsMod.mAddFlags, expected.add);
    EXPECT_EQ(w->mWidgetFlagsMod.mRemoveFlags, expected.remove);
    EXPECT_EQ(w->mBatchParam, expected.batch);
    EXPECT_EQ(w->mMouseVisible, expected.mouseVisible);
}

// Short names so each case below fits its masks on one line.
constexpr int32_t kBatch = WIDGETFLAGS_BATCH, kOffscreen = WIDGETFLAGS_OFFSCREEN, kMouse = WIDGETFLAGS_MOUSE;

// Cases fill FlagCase in field order (name, commands, visible, disabled, drawLayer, add, remove,
// batch, mouseVisible). "BatchWithoutAttributesKeepsItsParameter" is an example: the first batch
// stores depth 5 with enable 0, and the bare second batch sets kBatch in add while the parameter
// stays 5. "CrossfadeDisable" gives disable precedence over enable: only remove gets kOffscreen.
// An unknown command leaves every default in place.
INSTANTIATE_TEST_SUITE_P(
    WidgetCommands, WidgetFlags,
    ::testing::Values(
        FlagCase{"Hide", R"(<hide id="w"/>)", false},
        FlagCase{"ShowAfterHide", R"(<hide id="w"/><show id="w"/>)"},
        FlagCase{"Disable", R"(<disable id="w"/>)", true, true},
        FlagCase{"EnableAfterDisable", R"(<disable id="w"/><enable id="w"/>)"},
        FlagCase{"SetPriorityIsTheDrawLayer", R"(<set-priority id="w" priority="3"/>)", true, false, 3},
        FlagCase{"BatchWithoutAttributesKeepsItsParameter", R"(<batch id="w" depth="5" enable="0"/><batch id="w"/>)",
                 true, false, 0, kBatch, 0, 5},
        FlagCase{"BatchOff", R"(<batch id="w"/><batch id="w" enable="false" depth="2"/>)", true, false, 0, 0, 0, 2},
        FlagCase{"Crossfade", R"(<crossfade id="w"/>)", true, false, 0, kOffscreen},
        FlagCase{"CrossfadeEnableFalse", R"(<crossfade id="w"/><crossfade id="w" enable="false"/>)"},
        FlagCase{"CrossfadeDisable", R"(<crossfade id="w" disable="true" enable="true"/>)", true, false, 0, 0,
                 kOffscreen},
        FlagCase{"CrossfadeDisableFalse", R"(<crossfade id="w" disable="true"/><crossfade id="w" disable="false"/>)"},
        FlagCase{"AllowMouseDisable", R"(<allow-mouse id="w" disable="true"/>)", true, false, 0, 0, kMouse},
        FlagCase{"AllowMouseBoth", R"(<allow-mouse id="w" disable="false" enable="true"/>)", true, false, 0, kMouse},
        FlagCase{"AllowMouseNeither", R"(<allow-mouse id="w"/>)"},
        FlagCase{"MouseVisibleWithoutEnableIsOff", R"(<mouse-visible id="w"/>)", true, false, 0, 0, 0, 0, false},
        FlagCase{"MouseVisibleOn", R"(<mouse-visible id="w" enable="false"/><mouse-visible id="w" enable="true"/>)"},
        FlagCase{"AnUnknownCommandDoesNothing", R"(<shimmer id="w"/>)"}),
    [](const ::testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

// ---- Order and removal -------------------------------------------------------------------------

std::string OrderOf(const Animator& a, const WidgetContainer& parent) {
    // Maps each widget with a one-character name to that character; widgets with longer names are
    // left out.
    std::map<const Widget*, char> names;
    for (const auto& [name, widget] : a.GetNamedWidgets())
        if (name.size() == 1) names[widget] = char(name[0]);
    std::string out;
    // Walks the children in their stored drawing order; a child without a one-character name shows
    // as '?'.
    for (const Widget* child : parent.GetChildren()) out += names.count(child) ? names[child] : '?';
    return out;
}

TEST_F(ScriptWidgetCommandTest, DepthAndFrontAndBackReorderAmongSiblings) {
    TestAnimation* screen = Screen(Main(R"(<add-rect id="a"/><add-rect id="b"/><add-rect id="c"/><add-rect id="d"/>)"
                                        R"(<bring-to-back id="c"/><define one="1"/>)"
                                        R"(<bring-to-front id="a"/><define two="1"/>)"
                                        R"(<set-depth id="b" depth="-1"/><depth id="d" depth="1"/><persist/>)"));
    // The moves alone would leave c b d a. The expected "bcad" puts b (depth -1) first and d
    // (depth 1) last, while c stays ahead of a at depth 0, so siblings are ordered by depth with
    // earlier moves kept among equals.
    EXPECT_EQ(OrderOf(*screen, *screen), "bcad");
    EXPECT_EQ(screen->FindNamedWidget(u"b")->mPriority, -1);
    EXPECT_EQ(screen->FindNamedWidget(u"d")->mPriority, 1);
}

TEST_F(ScriptWidgetCommandTest, RemoveTakesTheWidgetOutOfTheTreeAndTheTables) {
    TestAnimation* screen = Screen(Main(R"(<add-rect id="a"/><remove id="a"/>)"));
    EXPECT_EQ(screen->FindNamedWidget(u"a"), nullptr);
    // Both the named-widget table and the child list must lose the widget.
    EXPECT_EQ(screen->GetChildCount(), 0);
}

// ---- Random points -----------------------------------------------------------------------------

// 20 x 10, its left half opaque.
class PointTest : public BuildTest {
protected:
    // Builds "half" as a 20 x 10 picture whose pixels are row-major (index y * 20 + x). Only
    // columns 0 to 9 are set to opaque white, and "clear" is the same size with every pixel 0.
    PointTest() {
        // The fixture's images vector owns the picture, while host.images holds only a raw pointer
        // to it.
        images.push_back(std::make_unique<Image>(nullptr, false));
        Image* half = images.back().get();
        std::vector<uint32_t> pixels(200, 0);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) pixels[size_t(y) * 20 + size_t(x)] = 0xFFFFFFFFu;
        half->SetBits(20, 10, false, pixels.data());
        host.images[u"half"] = half;
        AddImage(u"clear", 20, 10, 0);
    }
    // Copies the child list into a vector so the tests can take its size and index it.
    std::vector<Widget*> Children(const Widget* parent) {
        return std::vector<Widget*>(parent->GetChildren().begin(), parent->GetChildren().end());
    }
};

TEST_F(PointTest, GetPointFindsAnOpaquePixelOrLeavesTheVariables) {
    TestAnimation* screen = Screen(Main(R"(<add image="half" id="w" x="100" y="100"/><add image="clear" id="c"/>)"
                                        R"(<define px="-1" py="-1" cx="-1" cy="-1"/>)"
                                        R"(<get-point id="w" x="px" y="py" found="ok"/>)"
                                        R"(<get-point id="c" x="cx" y="cy" found="none" tries="50"/>)"));
    EXPECT_EQ(Var(*screen, u"ok"), "1");
    const int px = std::stoi(Var(*screen, u"px")), py = std::stoi(Var(*screen, u"py"));
    // The widget sits at (100, 100), yet the point must lie in 0..9, so get-point reports
    // coordinates local to the widget.
    EXPECT_TRUE(px >= 0 && px < 10 && py >= 0 && py < 10) << px << "," << py;
    // Fifty tries on an all-transparent picture find nothing. The "found" variable becomes "0",
    // and x and y keep their -1 from the define.
    EXPECT_EQ(Var(*screen, u"none"), "0");
    EXPECT_EQ(Var(*screen, u"cx"), "-1");
    EXPECT_EQ(Var(*screen, u"cy"), "-1");
}

TEST_F(PointTest, PickAddsAnAnimationAtEachPointFound) {
    TestAnimation* screen =
        Screen(Main(R"(<add image="half" id="w" x="100" y="100"/><add image="clear" id="c"/>)"
                    R"(<add-rect id="t" x="40" y="50"/>)"
                    R"(<pick id="w" animation="spark" points="3"/><pick id="c" animation="spark" points="3"/>)"
                    R"(<pick id="w" animation="spark" target="t" tries="1000000000"/>)") +
        R"(<animation name="spark"><persist/></animation>)");
    // The persisting "spark" animation keeps each picked child alive, so the three points on "w"
    // remain as its children.
    const std::vector<Widget*> sparks = Children(screen->FindNamedWidget(u"w"));
    ASSERT_EQ(sparks.size(), 3u);
    for (Widget* spark : sparks) {
        EXPECT_NE(dynamic_cast<AnimationWidget*>(spark), nullptr);
        EXPECT_TRUE(spark->mX >= 0 && spark->mX < 10 && spark->mY >= 0 && spark->mY < 10);
    }
    EXPECT_EQ(screen->FindNamedWidget(u"c")->GetChildCount(), 0);
    // In the target, at the same place on screen.
    const std::vector<Widget*> moved = Children(screen->FindNamedWidget(u"t"));
    ASSERT_EQ(moved.size(), 1u);
    // The point on "w" lies at screen (100 + px, 100 + py). Re-expressed in "t" at (40, 50), that
    // gives x in 60..69 and y in 50..59. The huge tries count still yields one spark, since half
    // the pixels are opaque.
    EXPECT_TRUE(moved[0]->mX >= 60 && moved[0]->mX < 70 && moved[0]->mY >= 50 && moved[0]->mY < 60);
}

// ---- Merge (pixels) ----------------------------------------------------------------------------

class MergeTest : public DeviceBuildTest {
protected:
    // Opaque colours in 0xAARRGGBB form.
    static constexpr uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu;
    // Registers the two solid pictures before the script runs, builds the screen, and returns the
    // "with" widget. The screen is kept in screenWidget for later lookups.
    DynamicWidget* Merged(const std::string& commands) {
        AddImage(u"red", 10, 10, kRed);
        AddImage(u"blue", 20, 20, kBlue);
        screenWidget = Screen(Main(commands));
        return Dynamic(*screenWidget, u"with");
    }
    TestAnimation* screenWidget = nullptr;
};

// Blue is 20 x 20 at (20, 20), and red is 10 x 10 at (35, 25). In blue's local space red covers x
// 15..24 and y 5..14, clipped at x 19.
TEST_F(MergeTest, DrawsTheWidgetIntoTheOthersOwnCopyAndRemovesIt) {
    DynamicWidget* with = Merged(R"(<add image="blue" id="with" x="20" y="20"/><add image="red" id="t" x="35" y="25"/>)"
                                 R"(<merge id="t" with="with"/>)");
    Image* blue = host.images[u"blue"];
    EXPECT_EQ(screenWidget->FindNamedWidget(u"t"), nullptr);
    EXPECT_TRUE(with->mOwnsImage);
    EXPECT_EQ((Rect{int(with->mX), int(with->mY), with->mWidth, with->mHeight}), (Rect{20, 20, 20, 20}));
    EXPECT_EQ(Pixel(with->mImage, 16, 6), kRed);
    EXPECT_EQ(Pixel(with->mImage, 19, 14), kRed);  // the rest is cut off at the image's edge
    EXPECT_EQ(Pixel(with->mImage, 14, 6), kBlue);
    // The shared "blue" picture is unchanged, so the red went into the widget's own copy, which
    // mOwnsImage reports.
    EXPECT_EQ(Pixel(blue, 16, 6), kBlue);
}

TEST_F(MergeTest, ExpandGrowsThePictureWithoutMovingItOnScreen) {
    DynamicWidget* with = Merged(R"(<add image="blue" id="with" x="20" y="20"/><add image="red" id="t" x="5" y="35"/>)"
                                 R"(<merge id="t" with="with" expand="true" remove="false"/>)");
    ASSERT_NE(screenWidget->FindNamedWidget(u"t"), nullptr);
    // The union of blue (20..40, 20..40) and red (5..15, 35..45) spans x 5..40 and y 20..45,
    // giving {5, 20, 35, 25}. The origin moves to (5, 20) so nothing shifts on screen.
    EXPECT_EQ((Rect{int(with->mX), int(with->mY), with->mWidth, with->mHeight}), (Rect{5, 20, 35, 25}));
    EXPECT_EQ(Pixel(with->mImage, 20, 5), kBlue);   // screen 25, 25
    EXPECT_EQ(Pixel(with->mImage, 2, 20), kRed);    // screen 7, 40
    // Local (2, 2) is screen (7, 22): left of blue and above red, so the new area starts
    // transparent.
    EXPECT_EQ(Pixel(with->mImage, 2, 2), 0u);       // covered by neither
}

TEST_F(MergeTest, WithoutAWidgetToMergeIntoNothingHappens) {
    Merged(R"(<add image="blue" id="with"/><add image="red" id="t"/><merge id="t" with="nothing"/>)"
           R"(<merge id="t" with="t"/><merge id="t"/><define after="1"/>)");
    EXPECT_NE(screenWidget->FindNamedWidget(u"t"), nullptr);
    EXPECT_EQ(Var(*screenWidget, u"after"), "1");
}

}  // namespace
