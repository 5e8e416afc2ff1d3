// The script button: how "add" with "button" builds, sizes and places the button, the record
// that ties it to the script, and what pressing it does.
#include <gtest/gtest.h>

#include "anim/ScriptAppHost.h"
#include "data/Localization.h"
#include "tests/anim/BuildTestUtil.h"

namespace {

using ScriptButtonTest = BuildTest;

// ---- Size and place ----------------------------------------------------------------------------

struct PlaceCase {
    const char* name;
    std::string attributes;  // besides button="b" x="200" y="100"
    // The expected place and size, as x, y, width and height.
    Rect bounds;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class ButtonPlacement : public BuildTest, public ::testing::WithParamInterface<PlaceCase> {};

// The caption rows follow the font: "Play" is 4 × 10 = 40 wide and 11 high, so centred it starts
// at 200 - 20 = 180. "ab cd" at width 25 wraps into two lines of 20, 11 + 14 = 25 high, centred at
// 190. With no image named "nothing", the button takes the 20-pixel caption "Go", right-aligned at
// 180.
TEST_P(ButtonPlacement, FollowsTheAttributes) {
    // "tall" has an odd height for the vertical centring row, and "bigUp" with "bigDisabled" are
    // the state images found for type="big".
    AddImage(u"plain", 60, 20);
    AddImage(u"tall", 60, 31);
    AddImage(u"bigUp", 100, 40);
    AddImage(u"bigDisabled", 100, 40);
    // Traced at x 200: no align or "left" puts the left edge on x, "right" gives 200 - 60 = 140,
    // and any other text ("center", "middle", "c") centres at 200 - 30 = 170. Vertically, "center"
    // on height 31 gives 100 - 15 = 85, the half rounded down, and "bottom" gives 100 - 20 = 80.
    TestAnimation* screen = Screen(Main(R"(<add button="b" x="200" y="100" )" + GetParam().attributes + "/>"));
    ButtonWidget* button = Button(*screen, u"b");
    ASSERT_NE(button, nullptr);
    // Place and size are compared as one Rect, so a failing row shows all four values; mX and mY
    // are converted to int first.
    EXPECT_EQ((Rect{int(button->mX), int(button->mY), button->mWidth, button->mHeight}), GetParam().bounds);
}

// A caption-only button measures its caption in the "button" font: 10 pixels a character, a
// space 5, one line 11 high and each further line 14 more.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonPlacement,
    ::testing::Values(
        PlaceCase{"ImageWithoutAlignHasItsLeftEdgeOnX", R"(image="plain")", {200, 100, 60, 20}},
        PlaceCase{"LeftAlignIsTheSame", R"(image="plain" align="left")", {200, 100, 60, 20}},
        PlaceCase{"OtherAlignStaysCentredOnX", R"(image="plain" align="center")", {170, 100, 60, 20}},
        PlaceCase{"RightAlignEndsOnX", R"(image="plain" align="right")", {140, 100, 60, 20}},
        PlaceCase{"ValignCenterHalvesAnOddHeightDown", R"(image="tall" valign="center")", {200, 85, 60, 31}},
        PlaceCase{"ValignBottomEndsOnY", R"(image="plain" valign="bottom")", {200, 80, 60, 20}},
        PlaceCase{"StateImagesNamedByTheType", R"(type="big" align="middle")", {150, 100, 100, 40}},
        PlaceCase{"CaptionOnlyCentred", R"(type="none" text="Play" lookup="false" align="center")",
                  {180, 100, 40, 11}},
        PlaceCase{"CaptionOnlyLeftWithoutAlign", R"(type="none" text="Play" lookup="false")", {200, 100, 40, 11}},
        PlaceCase{"CaptionOnlyWrapsAtTheWidth", R"(type="none" text="ab cd" lookup="false" width="25" align="c")",
                  {190, 100, 20, 25}},
        PlaceCase{"MissingImageIsSizedByTheCaption", R"(image="nothing" text="Go" lookup="false" align="right")",
                  {180, 100, 20, 11}},
        PlaceCase{"DepthDoesNotMoveIt", R"(image="plain" depth="7")", {200, 100, 60, 20}}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// The define sets the margin of type "big". The caption wraps at the 200-pixel image less 10 on
// each side, 180, both for width 500 and for width 150. Type "small", with no margin defined,
// gives a wrap width of 0.
TEST_F(ScriptButtonTest, TheTypesMarginNarrowsTheCaptionWhateverTheWidth) {
    AddImage(u"bigUp", 200, 40);
    TestAnimation* screen = Screen(Main(R"(<define big-margin="10"/><add button="m" type="big" width="500"/>)"
                                        R"(<add button="w" type="big" width="150"/><add button="n" type="small"/>)"));
    EXPECT_EQ(Button(*screen, u"m")->mLabelWrapWidth, 180);
    EXPECT_EQ(Button(*screen, u"w")->mLabelWrapWidth, 180);
    EXPECT_EQ(Button(*screen, u"n")->mLabelWrapWidth, 0);
}

// "play" is looked up and shown as "Play now", lookup="false" keeps the text as written, and a key
// with no localized text gives an empty caption.
TEST_F(ScriptButtonTest, CaptionIsLookedUpUnlessLookupIsFalse) {
    gLocalizedTexts.Set(u"play", u"Play now");
    AddImage(u"plain", 60, 20);
    TestAnimation* screen = Screen(Main(R"(<add button="a" image="plain" text="play"/>)"
                                        R"(<add button="b" image="plain" text="play" lookup="false"/>)"
                                        R"(<add button="c" image="plain" text="missing"/>)"));
    EXPECT_EQ(Button(*screen, u"a")->mLabel, u"Play now");
    EXPECT_EQ(Button(*screen, u"b")->mLabel, u"play");
    EXPECT_EQ(Button(*screen, u"c")->mLabel, u"");
    // The table is global, so it is emptied to keep this entry out of later tests.
    gLocalizedTexts.Clear();
}

// ---- The button's fields -----------------------------------------------------------------------

TEST_F(ScriptButtonTest, WithoutADownImageThePressShowsTheNormalImageAndNothingShifts) {
    // "plain" has only a normal image, "pressed" adds a down image, and "set" gives the pressed
    // offsets and depress itself.
    Image* up = AddImage(u"up", 60, 20);
    Image* down = AddImage(u"down", 60, 20);
    TestAnimation* screen = Screen(Main(R"(<add button="plain" image="up"/>)"
                                        R"(<add button="pressed" image="up" down-image="down"/>)"
                                        R"(<add button="set" image="up" down-text-offset-x="3" depress="true")"
                                        R"( down-button-offset="2"/>)"));
    ButtonWidget* plain = Button(*screen, u"plain");
    // With no down image, the pressed state draws the normal image and the record acts on the
    // press rather than on the click.
    EXPECT_EQ(plain->mDownImage, up);
    EXPECT_EQ(plain->mPressedLabelShiftX, 0);
    EXPECT_EQ(plain->mPressedLabelShiftY, 0);
    EXPECT_FALSE(screen->FindButton(u"plain")->mActOnClick);
    ButtonWidget* pressed = Button(*screen, u"pressed");
    EXPECT_EQ(pressed->mDownImage, down);
    // A down image brings a one-pixel label shift in each direction and makes the action wait for
    // the click.
    EXPECT_EQ(pressed->mPressedLabelShiftX, 1);
    EXPECT_EQ(pressed->mPressedLabelShiftY, 1);
    EXPECT_TRUE(screen->FindButton(u"pressed")->mActOnClick);
    ButtonWidget* set = Button(*screen, u"set");
    // down-text-offset-x overrides the shift and down-button-offset sets the image offset.
    // depress="true" makes the record act on the click even without a down image.
    EXPECT_EQ(set->mPressedLabelShiftX, 3);
    EXPECT_EQ(set->mPressedImageOffset, 2);
    EXPECT_TRUE(screen->FindButton(u"set")->mActOnClick);
}

TEST_F(ScriptButtonTest, FlagsSoundsFontsAndImagesComeFromTheirAttributes) {
    AddImage(u"up", 60, 20);
    Image* off = AddImage(u"off", 60, 20);
    // Sound attributes are names the host maps to ids: "tick" becomes the press sound 4 and "blip"
    // the hover sound 5.
    host.soundIds[u"tick"] = 4;
    host.soundIds[u"blip"] = 5;
    // "font" and "font-over" set their states' fonts; the down state, named by no attribute, stays
    // null.
    TestFont big;
    host.fonts[u"big"] = &big;
    TestAnimation* screen =
        Screen(Main(R"(<add button="b" image="up" disabled-image="off" check-pixels="true" text-offset-x="2")"
                    R"( text-offset-y="-3" do-finger="false" sound="false" sound-down="tick" sound-over="blip")"
                    R"( font="big" font-over="big" depth="4" hover="h" leave="l"/>)"
                    R"(<add button="d" image="up"/>)"));
    ButtonWidget* b = Button(*screen, u"b");
    EXPECT_EQ(b->mDisabledImage, off);
    EXPECT_TRUE(b->mPerPixelHit);
    EXPECT_EQ(b->mLabelOffsetX, 2);
    EXPECT_EQ(b->mLabelOffsetY, -3);
    EXPECT_FALSE(b->mHasHandCursor);
    EXPECT_FALSE(b->mPlaySounds);
    EXPECT_EQ(b->mPressSound, 4);
    EXPECT_EQ(b->mHoverSound, 5);
    EXPECT_NE(b->GetStateFont(ButtonWidget::STATE_OVER), nullptr);
    EXPECT_EQ(b->GetStateFont(ButtonWidget::STATE_DOWN), nullptr);
    EXPECT_EQ(b->mPriority, 4);
    // Button events go to the screen's dispatch, and the button is a child of the screen.
    EXPECT_EQ(b->mListener, &screen->GetDispatch());
    EXPECT_EQ(b->mParent, screen);
    const ButtonRecord* record = screen->FindButton(u"b");
    // The hover and leave attributes keep script names in the record, not on the widget.
    EXPECT_EQ(record->mHoverScript, u"h");
    EXPECT_EQ(record->mLeaveScript, u"l");
    // The same record is also reachable through the widget's id.
    EXPECT_EQ(screen->FindButtonById(b->GetId()), record);
    // The constructor's values stay where an attribute is absent.
    ButtonWidget* d = Button(*screen, u"d");
    EXPECT_TRUE(d->mHasHandCursor);
    EXPECT_TRUE(d->mPlaySounds);
    EXPECT_EQ(d->mPressedImageOffset, 1);
    EXPECT_EQ(d->mPressSound, -1);
}

// ---- Actions -----------------------------------------------------------------------------------

struct ActionCase {
    const char* name;
    std::string attributes;
    // The ButtonRecord constant the row expects in mActionKind.
    int kind;
    // The expected mActionTarget: the chosen attribute's text, or empty.
    const char16_t* target;
};

void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

class ButtonAction : public BuildTest, public ::testing::WithParamInterface<ActionCase> {};

// The order is launch, call, action: the first with non-empty text sets both the kind and the
// target. Parameter and object do not change the choice.
TEST_P(ButtonAction, TheFirstNonEmptyOfLaunchCallAndActionDecides) {
    AddImage(u"up", 60, 20);
    TestAnimation* screen = Screen(Main(R"(<add button="b" image="up" )" + GetParam().attributes + "/>"));
    const ButtonRecord* record = screen->FindButton(u"b");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->mActionKind, GetParam().kind);
    EXPECT_EQ(record->mActionTarget, GetParam().target);
}

// Launch wins even when call and action are given, and an empty launch falls through to call.
// Three empty texts count as no action, as does a command with none of them.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonAction,
    ::testing::Values(ActionCase{"Launch", R"(launch="a" call="b" action="c")", ButtonRecord::kPlayScript, u"a"},
                      ActionCase{"EmptyLaunchGivesCall", R"(launch="" call="b" action="c")", ButtonRecord::kCallScript,
                                 u"b"},
                      ActionCase{"Action", R"(action="quit" parameter="p" object="3")", ButtonRecord::kSendAction,
                                 u"quit"},
                      ActionCase{"AllEmptyIsNoAction", R"(launch="" call="" action="")", ButtonRecord::kNoAction, u""},
                      ActionCase{"NoneIsNoAction", "", ButtonRecord::kNoAction, u""}),
    [](const ::testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.name); });

// The screen's buttons side by side at y 100..120: the action runs on the press without a down
// image, on the click with one.
class ButtonPress : public BuildTest {
protected:
    // Five 60 x 20 buttons start at x 0, 100, 200, 300 and 400 with y 100, so a press at x + 10, y
    // 110 lands on exactly one. "sub" adds 1 to calls each time it runs, which reads back as
    // "1.000000", then "2.000000".
    TestAnimation* MakeScreen() {
        AddImage(u"up", 60, 20);
        AddImage(u"down", 60, 20);
        return Screen(Main(R"(<add button="launch" image="up" x="0" y="100" launch="other"/>)"
                           R"(<add button="call" image="up" x="100" y="100" call="sub"/>)"
                           R"(<add button="act" image="up" x="200" y="100" action="quit" parameter="p" object="3"/>)"
                           R"(<add button="click" image="up" down-image="down" x="300" y="100" call="sub"/>)"
                           R"(<add button="early" image="up" down-image="down" depress="false" x="400" y="100")"
                           R"( call="sub"/>)"
                           R"(<persist/>)") +
                      R"(<animation name="other"><define launched="1"/><persist/></animation>)"
                      R"(<animation name="sub"><add name="calls" value="1"/></animation>)");
    }
};

// The press at 110 lands on the call button and runs "sub" once; the release does not run it
// again. The action button sends "quit|p|3", joining action, parameter and object with bars. The
// launch button makes "other" the screen's script.
TEST_F(ButtonPress, KindsOneTwoAndThreePlayCallAndSend) {
    TestAnimation* screen = MakeScreen();
    manager->MouseMove(110, 110);
    manager->MouseDown(110, 110, 1);
    EXPECT_EQ(Var(*screen, u"calls"), "1.000000");  // on the press: no down image
    manager->MouseUp(110, 110, 1);
    EXPECT_EQ(Var(*screen, u"calls"), "1.000000");
    Click(210, 110);
    ASSERT_EQ(screen->events.size(), 1u);
    EXPECT_EQ(screen->events[0], u"quit|p|3");
    Click(10, 110);
    EXPECT_EQ(Var(*screen, u"launched"), "1");
    EXPECT_EQ(screen->GetScript()->mName, u"other");
}

// The "click" button, which has a down image, runs "sub" only on the release. "early" has a down
// image too, but depress="false" moves its action to the press, so calls reaches 2 there and the
// release adds nothing.
TEST_F(ButtonPress, WithADownImageTheActionWaitsForTheClickUnlessDepressIsFalse) {
    TestAnimation* screen = MakeScreen();
    manager->MouseMove(310, 110);
    manager->MouseDown(310, 110, 1);
    // Before the release "sub" has not run, so calls does not exist yet.
    EXPECT_EQ(Var(*screen, u"calls"), "<undefined>");
    manager->MouseUp(310, 110, 1);
    EXPECT_EQ(Var(*screen, u"calls"), "1.000000");
    manager->MouseMove(410, 110);
    manager->MouseDown(410, 110, 1);
    EXPECT_EQ(Var(*screen, u"calls"), "2.000000");
    manager->MouseUp(410, 110, 1);
    EXPECT_EQ(Var(*screen, u"calls"), "2.000000");
}

// "press" holds the script until button b is pressed, so the define after it runs only once the
// click arrives, even though b has no action.
TEST_F(ScriptButtonTest, AButtonWithoutActionStillEndsItsPressWait) {
    AddImage(u"up", 60, 20);
    TestAnimation* screen = Screen(Main(R"(<add button="b" image="up" x="0" y="100"/><press button="b"/>)"
                                        R"(<define pressed="1"/>)"));
    EXPECT_EQ(Var(*screen, u"pressed"), "<undefined>");
    Click(10, 110);
    EXPECT_EQ(Var(*screen, u"pressed"), "1");
}

// ---- The application's button -----------------------------------------------------------------

class NoButtons : public FakeScriptHost {
public:
    // A host that refuses every button while keeping the labels it was asked for.
    ButtonWidget* MakeButton(int, int, const WString& label) override {
        labels.push_back(label);
        return nullptr;
    }
    std::vector<WString> labels;
};

TEST_F(ScriptButtonTest, AMenuButtonTheApplicationCannotMakeSkipsTheCommand) {
    {
        // While app exists it is the script host; its labels show that the menu button was
        // requested with the caption "play".
        NoButtons app;
        TestAnimation* screen = Screen(Main(R"(<add button="b" type="menu" text="play"/><define after="1"/>)"));
        EXPECT_EQ(app.labels, std::vector<WString>{u"play"});
        // With no widget, the command leaves no record and no child, and the script goes on to its
        // next command.
        EXPECT_EQ(screen->FindButton(u"b"), nullptr);
        EXPECT_EQ(screen->GetChildCount(), 0);
        EXPECT_EQ(Var(*screen, u"after"), "1");
    }
    // Points the script host back at the fixture's own host, since app was destroyed at the end of
    // the block.
    SetScriptAppHost(&scriptHost);
}

// With the default host, a menu button uses the "ButtonUp" image. It is 120 wide and centred on
// 300, so x is 300 - 60 = 240.
TEST_F(ScriptButtonTest, AMenuButtonIsTheStandardButtonByDefault) {
    Image* up = AddImage(u"ButtonUp", 120, 30);
    TestAnimation* screen = Screen(Main(R"(<add button="b" type="menu" x="300" y="50" align="center"/>)"));
    ButtonWidget* button = Button(*screen, u"b");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->mNormalImage, up);
    EXPECT_EQ(button->mX, 240);
}

}  // namespace
