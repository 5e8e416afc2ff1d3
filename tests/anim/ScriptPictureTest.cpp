// The script's pictures, plates, rectangles, counters and texts: the widget each "add" form
// and "add-rect" builds, the plate's text layout, text boxes, and drawing into another widget.
#include <gtest/gtest.h>

#include "anim/LiveValueRegistry.h"
#include "anim/NumericalTextWidget.h"
#include "anim/PictureCommands.h"
#include "anim/ScriptResources.h"
#include "data/Localization.h"
#include "tests/anim/BuildTestUtil.h"

namespace {

// ---- Command and attributes -> widget ----------------------------------------------------------

struct WidgetCase {
    // Used by PrintTo and by the instantiation's name generator, so each value must be a distinct
    // test-name suffix made of letters, digits and underscores only.
    const char* name;
    // Each command must give the widget the id "w", because the test finds the widget by that id.
    std::string command;  // builds the widget "w"
    // Compared with the widget's position truncated to int, plus its width and height.
    Rect bounds;
    // These defaults are what a command gives when it has no depth, opacity or z attribute, so a
    // case fills them in only where it expects something else.
    int depth = 0;
    float opacity = 1;
    float z = 0;
};

// Makes gtest print a failing case by its name rather than by the raw bytes of the struct.
void PrintTo(const WidgetCase& c, std::ostream* os) { *os << c.name; }

class CommandBuildsWidget : public BuildTest, public ::testing::WithParamInterface<WidgetCase> {};

// The card is 100 x 50; the sheet is 160 x 40 with a last argument of 4, and the
// ImageOfCelsIsOneCel case expects a widget 40 wide, a quarter of the sheet's width.
TEST_P(CommandBuildsWidget, WithTheStateTheAttributesGive) {
    AddImage(u"card", 100, 50);
    AddImage(u"sheet", 160, 40, 0xFFFFFFFFu, 4);
    // The command runs as a script on a test screen, and the widget is then found there by its id.
    TestAnimation* screen = Screen(Main(GetParam().command));
    auto* widget = Dynamic(*screen, u"w");
    ASSERT_NE(widget, nullptr);
    // Alignment subtracts from the given point. The card at (500, 400) aligned right and bottom
    // gives (400, 350), and centred gives (450, 375). The rectangle 30 x 40 at (10, 20), centred
    // and bottom-aligned, gives (-5, -20). A counter stands 4 above y, at 20 - 4 = 16; bottom
    // alignment also subtracts its height of 12, giving 4. "Hello" (50 x 11), centred and
    // bottom-aligned, gives (-15, 9).
    EXPECT_EQ((Rect{int(widget->mX), int(widget->mY), widget->mWidth, widget->mHeight}), GetParam().bounds);
    // Line heights add up: the offset-and-padding case expects 11 + 3 + 2 = 16. In "aaa bbb ccc"
    // at a width of 60, "aaa bbb" would need 65, so each word gets its own line: 30 wide and 11 +
    // 14 + 14 = 39 high.
    EXPECT_EQ(widget->mPriority, GetParam().depth);
    EXPECT_FLOAT_EQ(widget->mOpacity, GetParam().opacity);
    EXPECT_FLOAT_EQ(widget->mZ, GetParam().z);
    // Every widget an "add" form builds is expected to be a direct child of the screen, not of
    // some other widget.
    EXPECT_EQ(widget->mParent, screen);
}

// Texts in the "text" font: 10 pixels a character, a space 5, one line 11 high, each further
// line 14 more.
INSTANTIATE_TEST_SUITE_P(
    Pictures, CommandBuildsWidget,
    ::testing::Values(
        WidgetCase{"ImageAtItsTopLeftCorner", R"(<add image="card" id="w" x="500" y="400"/>)", {500, 400, 100, 50}},
        WidgetCase{"ImageAlignedRightAndBottom", R"(<add image="card" id="w" x="500" y="400" align="right" valign="bottom"/>)",
                   {400, 350, 100, 50}},
        WidgetCase{"ImageCentred", R"(<add image="card" id="w" x="500" y="400" align="center" valign="center"/>)",
                   {450, 375, 100, 50}},
        WidgetCase{"ImageOtherAlignIsTheLeftEdge", R"(<add image="card" id="w" x="500" y="400" align="middle"/>)",
                   {500, 400, 100, 50}},
        WidgetCase{"ImageOfCelsIsOneCel", R"(<add image="sheet" id="w" x="1" y="2"/>)", {1, 2, 40, 40}},
        WidgetCase{"ImageDepthOpacityAndZ", R"(<add image="card" id="w" depth="3" opacity="0.5" z="2"/>)",
                   {0, 0, 100, 50}, 3, 0.5f, 2},
        WidgetCase{"UnknownImageStillMakesAWidget", R"(<add image="nothing" id="w" x="7" y="8"/>)", {7, 8, 0, 0}},
        WidgetCase{"Rectangle", R"(<add-rect id="w" x="10" y="20" width="30" height="40" depth="-2" opacity="0.25"/>)",
                   {10, 20, 30, 40}, -2, 0.25f},
        WidgetCase{"RectangleAligned", R"(<add-rect id="w" x="10" y="20" width="30" height="40" align="center" valign="bottom"/>)",
                   {-5, -20, 30, 40}},
        WidgetCase{"RectangleIsHeldToTheLargestImage", R"(<add-rect id="w" width="100000" height="-5"/>)",
                   {0, 0, ScriptResources::kMaxImageSide, 0}},
        WidgetCase{"CounterStandsFourAbove", R"(<add template="%d" font="text" id="w" x="10" y="20" depth="5"/>)",
                   {10, 16, 0, 12}, 5},
        WidgetCase{"CounterBottomMovesUpByTheFontHeight",
                   R"(<add template="%d" font="text" id="w" x="10" y="20" valign="bottom"/>)", {10, 4, 0, 12}},
        WidgetCase{"Text", R"(<add text="Hello" lookup="false" font="text" id="w" x="10" y="20" depth="1" z="3"/>)",
                   {10, 20, 50, 11}, 1, 1, 3},
        WidgetCase{"TextAligned",
                   R"(<add text="Hello" lookup="false" font="text" id="w" x="10" y="20" align="center" valign="bottom"/>)",
                   {-15, 9, 50, 11}},
        WidgetCase{"TextWithOffsetAndPadding",
                   R"(<add text="Hello" lookup="false" font="text" id="w" text-dy="3" padding-bottom="2"/>)",
                   {0, 0, 50, 16}},
        WidgetCase{"TextWrapsAtTheWidth", R"(<add text="aaa bbb ccc" lookup="false" font="text" id="w" width="60"/>)",
                   {0, 0, 30, 39}},
        WidgetCase{"TextForcedToTheWidth",
                   R"(<add text="Hello" lookup="false" font="text" id="w" width="200" force-width="true"/>)",
                   {0, 0, 200, 11}},
        WidgetCase{"TextOpacityIsTheWidgets", R"(<add text="Hello" lookup="false" font="text" id="w" opacity="0"/>)",
                   {0, 0, 50, 11}, 0, 0}),
    [](const ::testing::TestParamInfo<WidgetCase>& info) { return std::string(info.param.name); });

using ScriptPictureTest = BuildTest;

// Two of the three widgets have no id, and all three still count, which shows that an empty name
// does not stop a widget being added.
TEST_F(ScriptPictureTest, EveryWidgetIsNamedByItsIdEvenAnEmptyOneAndDepthOrdersThem) {
    AddImage(u"card", 10, 10);
    TestAnimation* screen = Screen(Main(R"(<add image="card" depth="5"/><add image="card" id="a" depth="1"/>)"
                                        R"(<add image="card"/>)"));
    EXPECT_EQ(screen->GetWidgetCount(), 3);
    std::vector<int> depths;
    for (const Widget* child : screen->GetChildren()) depths.push_back(child->mPriority);
    // Children come back in ascending depth (0, 1, 5), not in the order the commands ran.
    EXPECT_EQ(depths, (std::vector<int>{0, 1, 5}));
    Widget* unnamed = screen->FindNamedWidget(u"");
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->mPriority, 0);  // the later unnamed widget took the empty name
}

// Checks that a counter steps toward a live integer at its speed instead of jumping straight to
// the new value.
TEST_F(ScriptPictureTest, CounterFollowsItsLiveValue) {
    int cash = 40;
    // The handle from Register goes into the "integer" attribute as text, and this is how the
    // counter finds the value in cash.
    const int handle = LiveValueRegistry::Get().Register(this, &cash);
    TestAnimation* screen =
        Screen(Main(R"(<add template="$%d" lookup="false" font="text" id="c" integer=")" + std::to_string(handle) +
                    R"(" speed="5" align="right"/>)"));
    auto* counter = dynamic_cast<NumericalTextWidget*>(screen->FindNamedWidget(u"c"));
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->GetText(), u"$40");
    // align="right" is expected to show up as justification 1 on the counter.
    EXPECT_EQ(counter->mJustification, 1);
    cash = 52;
    // At speed 5, two ticks move the counter from 40 to 45 and then to 50.
    Tick(2);
    EXPECT_EQ(counter->GetText(), u"$50");
    // One more step of 5 would pass the target, so the counter stops at 52 instead of showing 55.
    Tick(1);
    EXPECT_EQ(counter->GetText(), u"$52");
    // Pairs with the Register call above, so the registry no longer refers to the local cash once
    // the test ends.
    LiveValueRegistry::Get().ReleaseOwner(this);
}

// ---- Plates ------------------------------------------------------------------------------------

TEST(PlateText, AShortTextGivesANarrowPlate) {
    TestFont font;
    // "Hi" is 20 x 11, which already fits the available 32, so the wrap width stays at the value
    // passed in.
    const auto layout = PictureCommands::LayOutPlateText(&font, u"Hi", 32);
    EXPECT_EQ(layout.mWidth, 20);
    EXPECT_EQ(layout.mHeight, 11);
    EXPECT_EQ(layout.mWrapWidth, 32);
}

TEST(PlateText, ALongTextGrowsTheWrapWidthByTensUntilItFits) {
    TestFont font;
    // Two lines (25 high) fit in 32: "aaaa bbbb" (85) needs a wrap width of 92.
    const auto layout = PictureCommands::LayOutPlateText(&font, u"aaaa bbbb cccc", 32);
    // At a wrap width of 82 the text splits into three lines, 39 high, which is more than 32. Only
    // at 92 do the 85 pixels of "aaaa bbbb" share one line.
    EXPECT_EQ(layout.mWrapWidth, 92);
    EXPECT_EQ(layout.mWidth, 85);
    EXPECT_EQ(layout.mHeight, 25);
}

TEST(PlateText, ATextThatCanNeverFitStopsOnOneLine) {
    TestFont font;
    // No height here, not even 5, can hold one 11-high line, so the widening always goes on until
    // the text sits on one line. The list runs down to -2147483647 to check that the search still
    // ends.
    for (int available : {5, 0, -100000, -2147483647}) {
        const auto layout = PictureCommands::LayOutPlateText(&font, u"Hello there", available);
        // "Hello there" on one line is 50 + 5 + 50 = 105 wide, and the wrap width ends within one
        // step of ten of that.
        EXPECT_EQ(layout.mWidth, 105) << available;
        EXPECT_EQ(layout.mHeight, 11) << available;
        EXPECT_LT(layout.mWrapWidth, 115) << available;
    }
    // An explicit newline keeps two lines however wide the wrap gets: the width is the longer
    // "cdef" (40), and the height is 11 + 14 = 25.
    const auto lines = PictureCommands::LayOutPlateText(&font, u"ab\ncdef", 5);
    EXPECT_EQ(lines.mWidth, 40);
    EXPECT_EQ(lines.mHeight, 25);
    // With no font, nothing can be measured, and the width comes back as 0.
    const auto none = PictureCommands::LayOutPlateText(nullptr, u"Hello", 5);
    EXPECT_EQ(none.mWidth, 0);
}

TEST_F(ScriptPictureTest, PlateTextIsCentredBetweenTheMargins) {
    // The three plate pieces share one height (40). The left and right pieces set the margins, and
    // the text takes the place of the centre piece.
    AddImage(u"plate_left", 8, 40);
    AddImage(u"plate_center", 4, 40);
    AddImage(u"plate_right", 6, 40);
    TestAnimation* screen = Screen(Main(R"(<add textends="plate" text="Hi" lookup="false" font="text" id="p")"
                                        R"( x="100" y="50" margin-top="6" margin-bottom="2" align="right"/>)"));
    DynamicWidget* plate = Dynamic(*screen, u"p");
    ASSERT_NE(plate, nullptr);
    // Width 8 + 20 + 6 = 34, which is the left piece, the text and the right piece. Aligned right
    // at x 100, the plate starts at 66.
    EXPECT_EQ((Rect{int(plate->mX), int(plate->mY), plate->mWidth, plate->mHeight}), (Rect{66, 50, 34, 40}));
    // The plate is put together into a new image that the widget owns, not taken from one stored
    // image.
    EXPECT_TRUE(plate->mOwnsImage);
    // font is the fixture's recording font: each draw call leaves an entry with its text, position
    // and colour.
    ASSERT_EQ(font.drawn.size(), 1u);
    // (40 - 11 - 2 + 6) / 2 = 16 is the text's top; the font draws at the baseline 7 below.
    EXPECT_EQ(font.drawn[0].x, 8);
    EXPECT_EQ(font.drawn[0].y, 16 + 7);
}

TEST_F(ScriptPictureTest, APlateWithoutItsPiecesIsSkipped) {
    AddImage(u"plate_left", 8, 40);
    AddImage(u"plate_right", 6, 40);
    // plate_center is missing, so the "add" is dropped. The define after it shows that the script
    // still runs to its end.
    TestAnimation* screen = Screen(Main(R"(<add textends="plate" text="Hi" id="p"/><define after="1"/>)"));
    EXPECT_EQ(screen->FindNamedWidget(u"p"), nullptr);
    EXPECT_EQ(screen->GetChildCount(), 0);
    EXPECT_EQ(Var(*screen, u"after"), "1");
}

// ---- Texts -------------------------------------------------------------------------------------

TEST_F(ScriptPictureTest, TextIsLookedUpAndGetsThePlayersName) {
    gLocalizedTexts.Set(u"greet", u"Hello [player]");
    Screen(Main(R"(<add text="greet" font="text" id="a"/><add text="Hi [player]!" lookup="false" font="text" id="b"/>)"
                R"(<add text="missing" font="text" id="c"/>)"));
    ASSERT_EQ(font.drawn.size(), 2u);
    // [player] is replaced by the fixture's player name, both in a looked-up text and in a literal
    // one.
    EXPECT_EQ(font.drawn[0].text, u"Hello Mirel");
    EXPECT_EQ(font.drawn[1].text, u"Hi Mirel!");
    gLocalizedTexts.Clear();
}

TEST_F(ScriptPictureTest, JustificationPlacesEachLineInsideTheText) {
    // "ab cdef" wraps at 50 into "ab" (20) over "cdef" (40): the text is 40 wide.
    TestAnimation* screen =
        Screen(Main(R"(<add text="ab cdef" lookup="false" font="text" id="l" width="50" x="100"/>)"
                    R"(<add text="ab cdef" lookup="false" font="text" id="c" width="50" x="100" justification="center"/>)"
                    R"(<add text="ab cdef" lookup="false" font="text" id="r" width="50" x="100" justification="right"/>)"));
    ASSERT_EQ(font.drawn.size(), 6u);
    // Positions are within the widget's own image. "ab" is 20 wide in a 40-wide text: left puts it
    // at 0, centre at (40 - 20) / 2 = 10, right at 20. "cdef" fills the width, so it sits at 0 in
    // all three.
    const int expected[3][2] = {{0, 0}, {10, 0}, {20, 0}};
    for (int text = 0; text < 3; ++text) {
        EXPECT_EQ(font.drawn[2 * text].text, u"ab");
        EXPECT_EQ(font.drawn[2 * text].x, expected[text][0]) << text;
        EXPECT_EQ(font.drawn[2 * text + 1].x, expected[text][1]) << text;
    }
    // Justification places the lines, not the widget.
    for (const char16_t* name : {u"l", u"c", u"r"}) EXPECT_EQ(Dynamic(*screen, name)->mX, 100);
}

TEST_F(ScriptPictureTest, AFadedInTextIsDrawnWholeAndFadedByItsWidget) {
    TestAnimation* screen =
        Screen(Main(R"(<add text="Hi" lookup="false" font="text" id="t" opacity="0" red="128" alpha="200"/>)"));
    ASSERT_EQ(font.drawn.size(), 1u);
    EXPECT_EQ(font.drawn[0].color.mRed, 128);
    EXPECT_EQ(font.drawn[0].color.mAlpha, 200);
    EXPECT_EQ(Dynamic(*screen, u"t")->mOpacity, 0);
}

TEST_F(ScriptPictureTest, ATextToAWidgetThatDoesNotExistIsSkipped) {
    TestAnimation* screen = Screen(Main(R"(<add text="Hi" lookup="false" font="text" id="t" to="nothing"/>)"
                                        R"(<define after="1"/>)"));
    // With no target, no widget is made and nothing is drawn, and the define after it still runs.
    EXPECT_EQ(screen->FindNamedWidget(u"t"), nullptr);
    EXPECT_TRUE(font.drawn.empty());
    EXPECT_EQ(Var(*screen, u"after"), "1");
}

TEST_F(ScriptPictureTest, ATextToAnotherWidgetIsDrawnIntoItsOwnCopyAtTheSameScreenPlace) {
    // Keeps the stored panel image so the test can check below that it is left as it was.
    Image* panel = AddImage(u"panel", 100, 100, 0xFF0000FFu);
    TestAnimation* screen = Screen(Main(R"(<add image="panel" id="panel" x="50" y="40"/>)"
                                        R"(<add text="Hi" lookup="false" font="text" id="t" to="panel" x="60")"
                                        R"( y="70" opacity="0.5"/>)"));
    // Text drawn into another widget makes no widget of its own.
    EXPECT_EQ(screen->FindNamedWidget(u"t"), nullptr);
    DynamicWidget* target = Dynamic(*screen, u"panel");
    EXPECT_TRUE(target->mOwnsImage);
    // The target gets its own copy of the image to draw on, and the host's stored image stays as
    // it was.
    EXPECT_NE(target->mImage, panel);
    EXPECT_EQ(host.images[u"panel"], panel);
    ASSERT_EQ(font.drawn.size(), 1u);
    // Screen point (60, 70) minus the panel's (50, 40) gives (10, 30) inside the copy, and the
    // baseline adds 7 to y.
    EXPECT_EQ(font.drawn[0].x, 10);
    EXPECT_EQ(font.drawn[0].y, 30 + 7);
    // Opacity 0.5 scales the full alpha of 255 to 127, with the 127.5 truncated.
    EXPECT_EQ(font.drawn[0].color.mAlpha, 127);
}

// ---- Text boxes (pixels) -----------------------------------------------------------------------

// Nine 4 x 4 pieces, each its own colour.
class TextBoxTest : public DeviceBuildTest {
protected:
    // The pieces are named "box_" plus a column letter (l, c, r) plus a row letter (t, c, b),
    // giving nine distinct colours. Red steps with the column and green with the row.
    TextBoxTest() {
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row) {
                const WString name = WString(u"box_") + u"lcr"[column] + u"tcb"[row];
                AddImage(name, 4, 4, Color(40 + column * 100, 40 + row * 100, 200).ToInt());
            }
    }
    // Must use the same formula as the constructor, or the pixel checks compare against the wrong
    // colours.
    static uint32_t PieceColor(int column, int row) { return Color(40 + column * 100, 40 + row * 100, 200).ToInt(); }
};

TEST_F(TextBoxTest, APieceSitsAtEachCornerAndEdgeAroundTheText) {
    TestAnimation* screen = Screen(Main(R"(<add textbox="box" text="Hi" lookup="false" font="text" id="b")"
                                        R"( text-dy="2" x="30" y="40"/>)"));
    DynamicWidget* box = Dynamic(*screen, u"b");
    ASSERT_NE(box, nullptr);
    // The text (20 x 11) and the 4-pixel frame: the box is only as wide as the text needs.
    EXPECT_EQ((Rect{int(box->mX), int(box->mY), box->mWidth, box->mHeight}), (Rect{30, 40, 28, 19}));
    // Sample points in each piece's area: x 0, 12 and 27 are the left frame, the middle and the
    // right frame of the 28-wide box; y 0, 9 and 18 do the same down its 19 rows.
    const int xs[3] = {0, 12, 27}, ys[3] = {0, 9, 18};
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(Pixel(box->mImage, xs[column], ys[row]), PieceColor(column, row)) << column << "," << row;
    ASSERT_EQ(font.drawn.size(), 1u);
    EXPECT_EQ(font.drawn[0].x, 4);
    // The frame (4), then text-dy (2), then the baseline (7).
    EXPECT_EQ(font.drawn[0].y, 4 + 2 + 7);
}

TEST_F(TextBoxTest, ForcedWidthGivenHeightAndAnEmptyText) {
    TestAnimation* screen =
        Screen(Main(R"(<add textbox="box" text="Hi" lookup="false" font="text" id="wide" width="100" force-width="1"/>)"
                    R"(<add textbox="box" text="Hi" lookup="false" font="text" id="fit" width="100"/>)"
                    R"(<add textbox="box" text="Hi" lookup="false" font="text" id="tall" height="30"/>)"
                    R"(<add textbox="box" id="frame" width="50" align="center" valign="center" x="100" y="100"/>)"));
    // Without force-width, width="100" only sets a limit: "fit" shrinks to 20 + 8 = 28, while
    // "wide" keeps the full 100.
    EXPECT_EQ(Dynamic(*screen, u"wide")->mWidth, 100);
    EXPECT_EQ(Dynamic(*screen, u"fit")->mWidth, 28);
    EXPECT_EQ(Dynamic(*screen, u"tall")->mHeight, 30);
    DynamicWidget* frame = Dynamic(*screen, u"frame");
    // An empty box is its frame: at least both corners of a side and a pixel between.
    EXPECT_EQ((Rect{int(frame->mX), int(frame->mY), frame->mWidth, frame->mHeight}), (Rect{75, 96, 50, 9}));
    // (25, 4) is in the middle column and the single middle row, so it shows the centre piece.
    EXPECT_EQ(Pixel(frame->mImage, 25, 4), PieceColor(1, 1));
    EXPECT_EQ(font.drawn.size(), 3u);  // nothing for the empty text
}

TEST_F(TextBoxTest, JustificationPlacesTheTextInsideTheBox) {
    TestAnimation* screen =
        Screen(Main(R"(<add textbox="box" text="Hi" lookup="false" font="text" id="c" width="100" force-width="1")"
                    R"( justification="center" x="10"/>)"
                    R"(<add textbox="box" text="Hi" lookup="false" font="text" id="r" width="100" force-width="1")"
                    R"( justification="right" x="10"/>)"));
    ASSERT_EQ(font.drawn.size(), 2u);
    // The inner width is 92: "Hi" (20) centred at 4 + 36, right at 4 + 72.
    EXPECT_EQ(font.drawn[0].x, 40);
    // Both texts are drawn within their boxes, so neither value depends on x.
    EXPECT_EQ(font.drawn[1].x, 76);
    EXPECT_EQ(Dynamic(*screen, u"c")->mX, 10);
    EXPECT_EQ(Dynamic(*screen, u"r")->mX, 10);
}

TEST_F(DeviceBuildTest, ARectangleWithOnlyASizeIsOpaqueBlack) {
    TestAnimation* screen = Screen(Main(R"(<add-rect id="r" width="6" height="4"/>)"
                                        R"(<add-rect id="half" width="2" height="2" red="1" alpha="0.5"/>)"));
    DynamicWidget* rect = Dynamic(*screen, u"r");
    EXPECT_TRUE(rect->mOwnsImage);
    // Checks two opposite corners, (0, 0) and (5, 3), of the 6 x 4 rectangle, so the whole area is
    // expected to be filled.
    EXPECT_EQ(Pixel(rect->mImage, 0, 0), 0xFF000000u);
    EXPECT_EQ(Pixel(rect->mImage, 5, 3), 0xFF000000u);
    EXPECT_EQ(Pixel(Dynamic(*screen, u"half")->mImage, 1, 1), Color(255, 0, 0, 127).ToInt());
}

TEST_F(DeviceBuildTest, APlateToAnotherWidgetChangesOnlyThatWidgetsCopy) {
    Image* panel = AddImage(u"panel", 40, 40, 0xFF0000FFu);
    AddImage(u"plate_left", 2, 10, 0xFFFF0000u);
    AddImage(u"plate_center", 2, 10, 0xFF00FF00u);
    AddImage(u"plate_right", 2, 10, 0xFFFF0000u);
    TestAnimation* screen = Screen(Main(R"(<add image="panel" id="panel" x="10" y="10"/>)"
                                        R"(<add textends="plate" to="panel" x="20" y="20"/>)"));
    DynamicWidget* target = Dynamic(*screen, u"panel");
    EXPECT_EQ(screen->GetWidgetCount(), 1);
    EXPECT_NE(target->mImage, panel);
    // The plate at (20, 20) lands 10 in from the panel at (10, 10). Point (5, 5) is outside the
    // plate, so it keeps the panel's blue.
    EXPECT_EQ(Pixel(target->mImage, 10, 10), 0xFFFF0000u);  // the left piece, 10 in from the panel
    EXPECT_EQ(Pixel(target->mImage, 5, 5), 0xFF0000FFu);
    // The stored panel image keeps its colour, because only the target widget's copy was drawn on.
    EXPECT_EQ(Pixel(panel, 10, 10), 0xFF0000FFu);
}

}  // namespace
