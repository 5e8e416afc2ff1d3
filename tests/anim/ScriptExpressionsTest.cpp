// The variable and expression commands, the lookups and "analyze", run by a script.
#include <gtest/gtest.h>

#include "anim/LiveValueRegistry.h"
#include "data/Constants.h"
#include "data/Localization.h"
#include "render/Image.h"
#include "tests/anim/AnimatorTestUtil.h"
#include "widgets/ButtonWidget.h"

namespace {

// One script case: the body runs in "main", then the named variable is compared as text with the
// expected value.
struct ExpressionCase {
    const char* name;
    const char* body;  // the script
    const char16_t* variable;
    const char* expected;  // "<undefined>" for none
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const ExpressionCase& c, std::ostream* os) { *os << c.name; }

// Joins the animator fixture with value parameters, so each ExpressionCase runs in a fresh
// AnimatorTest.
class Expressions : public AnimatorTest, public ::testing::WithParamInterface<ExpressionCase> {
protected:
    // Fills the global tables that the lookup cases read: the int "speed" as 12, the real
    // "gravity" as 9.5, and "greeting" with its bracketed placeholder, which the lookup returns
    // unreplaced.
    Expressions() {
        gConstants.Set(u"speed", 12);
        gConstantReals.Set(u"gravity", 9.5);
        gLocalizedTexts.Set(u"greeting", u"Hello [player]");
    }
    // The tables are globals, so they are emptied after each case to keep these entries out of
    // other tests.
    ~Expressions() override {
        gConstants.Clear();
        gConstantReals.Clear();
        gLocalizedTexts.Clear();
    }
};

// Each case loads its own script, starts "main" and checks exactly one variable.
TEST_P(Expressions, WriteTheNamedVariable) {
    const ExpressionCase& c = GetParam();
    Load(std::string("<animation name=\"main\">") + c.body + "</animation>");
    TestAnimation* widget = Start(u"main");
    EXPECT_EQ(Var(*widget, c.variable), c.expected);
}

// Each case runs its body inside an animation named "main" and then reads one variable back as
// text. Arithmetic results are written as reals with six decimals, while int, mod, randint,
// strlen, comparisons and logic write whole numbers, with 1 or 0 for true or false. Equal bounds
// make rand and randint give a fixed result. The lookup cases depend on the constants the fixture
// sets, and the sysvalue case on the mouse x of 42 that the test host reports.
INSTANTIATE_TEST_SUITE_P(
    Cases, Expressions,
    ::testing::Values(
        ExpressionCase{"AddToAnUndefinedVariableCountsFromZero", R"(<add name="n" value="1"/><add name="n" value="1"/>)", u"n", "2.000000"},
        ExpressionCase{"AddTwoValues", R"(<add name="r" value1="2" value2="3.5"/>)", u"r", "5.500000"},
        ExpressionCase{"SubtractFromTheVariable", R"(<define x="10"/><subtract name="x" value="4"/>)", u"x", "6.000000"},
        ExpressionCase{"Multiply", R"(<multiply name="r" value1="2.5" value2="4"/>)", u"r", "10.000000"},
        ExpressionCase{"Divide", R"(<divide name="r" value1="1" value2="4"/>)", u"r", "0.250000"},
        ExpressionCase{"DivideByZeroIsInfinite", R"(<divide name="r" value1="1" value2="0"/>)", u"r", "inf"},
        ExpressionCase{"ModFollowsTheSignOfTheDividend", R"(<mod name="r" value1="-7" value2="3"/>)", u"r", "-1"},
        ExpressionCase{"ModByZeroLeavesTheDividend", R"(<mod name="r" value1="7" value2="0"/>)", u"r", "7"},
        ExpressionCase{"ModOfTheSmallestIntByMinusOne", R"(<mod name="r" value1="-2147483648" value2="-1"/>)", u"r", "0"},
        ExpressionCase{"IntCutsAtThePoint", R"(<define r="-3.700000"/><int name="r"/>)", u"r", "-3"},
        ExpressionCase{"IntReadsHexadecimal", R"(<int name="r" value="0x1F"/>)", u"r", "31"},
        ExpressionCase{"Sqrt", R"(<sqrt name="r" value="16"/>)", u"r", "4.000000"},
        ExpressionCase{"DistOfXAndY", R"(<dist name="r" x="3" y="4"/>)", u"r", "5.000000"},
        ExpressionCase{"DistOfTwoPoints", R"(<dist name="r" x1="1" x2="4" y1="5" y2="1"/>)", u"r", "5.000000"},
        ExpressionCase{"Abs", R"(<abs name="r" value="-2.5"/>)", u"r", "2.500000"},
        ExpressionCase{"ClampWithOnlyAMaximum", R"(<define r="12"/><clamp name="r" max="10"/>)", u"r", "10.000000"},
        ExpressionCase{"ClampWithOnlyAMinimum", R"(<define r="-12"/><clamp name="r" min="-10"/>)", u"r", "-10.000000"},
        ExpressionCase{"ClampWithoutBoundsKeepsTheValue", R"(<define r="123456"/><clamp name="r"/>)", u"r", "123456.000000"},
        ExpressionCase{"SinInDegrees", R"(<sin name="r" value="90"/>)", u"r", "1.000000"},
        ExpressionCase{"CosInDegrees", R"(<cos name="r" value="180"/>)", u"r", "-1.000000"},
        ExpressionCase{"TanInDegrees", R"(<tan name="r" value="45"/>)", u"r", "1.000000"},
        ExpressionCase{"AtanInDegrees", R"(<atan name="r" x="-1" y="1"/>)", u"r", "135.000000"},
        ExpressionCase{"RandIntBetweenEqualBounds", R"(<randint name="r" min="3" max="3"/>)", u"r", "3"},
        ExpressionCase{"RandBetweenEqualBounds", R"(<rand name="r" min="2" max="2"/>)", u"r", "2.000000"},
        ExpressionCase{"LessThan", R"(<less-than name="r" value1="1" value2="2"/>)", u"r", "1"},
        ExpressionCase{"GreaterOrEqualOnEqual", R"(<greater-than-or-equal-to name="r" value1="2" value2="2"/>)", u"r", "1"},
        ExpressionCase{"EqualComparesNumbers", R"(<equal-to name="r" value1="2.0" value2="2"/>)", u"r", "1"},
        ExpressionCase{"NotEqual", R"(<not-equal-to name="r" value1="2" value2="2"/>)", u"r", "0"},
        ExpressionCase{"AndOfTrueAndZero", R"(<and name="r" value1="true" value2="0"/>)", u"r", "0"},
        ExpressionCase{"OrOfAVariable", R"(<define f="1.000000"/><or name="r" value1="0" value2="f"/>)", u"r", "1"},
        ExpressionCase{"XorOfEqualValues", R"(<xor name="r" value1="1" value2="true"/>)", u"r", "0"},
        ExpressionCase{"NotOfALiteralThatIsNotTrue", R"(<not name="r" value="yes"/>)", u"r", "1"},
        ExpressionCase{"NotOfAVariableHoldingText", R"(<define v="yes"/><not name="r" value="v"/>)", u"r", "0"},
        ExpressionCase{"NotOfAVariableHoldingZero", R"(<define v="0.000000"/><not name="r" value="v"/>)", u"r", "1"},
        ExpressionCase{"StrLessPutsAPrefixFirst", R"(<str-less-than name="r" value1="ab" value2="abc"/>)", u"r", "1"},
        ExpressionCase{"StrEqualMindsCase", R"(<str-equal-to name="r" value1="a" value2="A"/>)", u"r", "0"},
        ExpressionCase{"StrGreaterIsOrdinal", R"(<str-greater-than name="r" value1="b" value2="abc"/>)", u"r", "1"},
        ExpressionCase{"AppendToTheVariable", R"(<define r="foo"/><append name="r" value="bar"/>)", u"r", "foobar"},
        ExpressionCase{"SubstringFromZeroCopiesTheWhole", R"(<substring name="r" value="hello" offset="0"/>)", u"r", "hello"},
        ExpressionCase{"SubstringWithALength", R"(<substring name="r" value="hello" offset="1" length="3"/>)", u"r", "ell"},
        ExpressionCase{"SubstringPastTheEndIsEmpty", R"(<substring name="r" value="hello" offset="10" length="2"/>)", u"r", ""},
        ExpressionCase{"SubstringBeforeTheStartCountsFromIt", R"(<substring name="r" value="hello" offset="-2" length="2"/>)", u"r", "he"},
        ExpressionCase{"Strlen", R"(<strlen name="r" value="hello"/>)", u"r", "5"},
        ExpressionCase{"FormatZeroPadded", R"(<format name="r" template="%03d" int="7"/>)", u"r", "007"},
        ExpressionCase{"FormatAReal", R"(<format name="r" template="%.2f s" float="3.14159"/>)", u"r", "3.14 s"},
        ExpressionCase{"FormatAText", R"(<format name="r" template="Hi %s!" string="Mirel"/>)", u"r", "Hi Mirel!"},
        ExpressionCase{"FormatTheVariableItself", R"(<define r="%d%%"/><format name="r" int="50"/>)", u"r", "50%"},
        ExpressionCase{"FormatWithTwoConversionsIsUnchanged", R"(<format name="r" template="%d-%d" int="1"/>)", u"r", "%d-%d"},
        ExpressionCase{"FormatOfTheWrongKindIsUnchanged", R"(<format name="r" template="%s" int="5"/>)", u"r", "%s"},
        ExpressionCase{"FormatWithAStarWidthIsUnchanged", R"(<format name="r" template="%*d" int="5"/>)", u"r", "%*d"},
        ExpressionCase{"FormatWithAPointerIsUnchanged", R"(<format name="r" template="%p %d" int="5"/>)", u"r", "%p %d"},
        ExpressionCase{"FormatWithoutAValueIsUnchanged", R"(<format name="r" template="x%d"/>)", u"r", "x%d"},
        ExpressionCase{"FormatWithA64BitSize", R"(<format name="r" template="%I64d" int="-5"/>)", u"r", "-5"},
        ExpressionCase{"LookupIntConstant", R"(<lookup name="r" int="speed"/>)", u"r", "12"},
        ExpressionCase{"LookupMissingIntConstant", R"(<lookup name="r" int="nothing"/>)", u"r", "0"},
        ExpressionCase{"LookupFloatConstant", R"(<lookup name="r" float="gravity"/>)", u"r", "9.500000"},
        ExpressionCase{"LookupLocalizedText", R"(<lookup name="r" string="greeting"/>)", u"r", "Hello [player]"},
        ExpressionCase{"LookupVarReadsTheNamedVariable", R"(<define v="target"/><define target="hit"/><lookup name="r" var="v"/>)", u"r", "hit"},
        ExpressionCase{"LookupVarOfAMissingVariableIsEmpty", R"(<lookup name="r" var="nothing"/>)", u"r", ""},
        ExpressionCase{"LookupVarCreatesTheMissingVariable", R"(<lookup name="r" var="nothing"/>)", u"nothing", ""},
        ExpressionCase{"LookupSysvalue", R"(<lookup name="r" sysvalue="mouse-x"/>)", u"r", "42"},
        ExpressionCase{"LookupOfAnUnknownHandleReadsNothing", R"(<define r="kept"/><lookup name="r" int-ptr="123456"/>)", u"r", "kept"},
        ExpressionCase{"Undefine", R"(<define r="1"/><undefine name="r"/>)", u"r", "<undefined>"},
        ExpressionCase{"WithoutANameNothingIsWritten", R"(<add value="1"/><lookup int="speed"/>)", u"", "<undefined>"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- analyze ---------------------------------------------------------------------------------

using AnalyzeTest = AnimatorTest;

// Analyze copies widget w's bounds into variables: its place relative to its parent, the edges and
// centre computed from it, and its absolute place offset by the animation's own position.
TEST_F(AnalyzeTest, AWidgetsPlaceAndSize) {
    Load(R"(<animation name="main"><analyze id="w" x="x" y="y" right="r" bottom="b" center-x="cx" center-y="cy")"
         R"( abs-x="ax" abs-y="ay" width="w" height="h" changing="busy"/></animation>)");
    // The animation is built by hand rather than through Start, so a named child can be attached
    // before its script runs.
    auto* widget = new TestAnimation(u"main");
    widget->SetPosition(100, 50);
    auto* w = new TestWidget();
    // With x 10, y 20, width 30 and height 41, the right edge is 10+30=40 and the bottom 20+41=61.
    // The centre is (25, 40.5), and with the animation at (100, 50) the absolute place is (110,
    // 70).
    w->SetBounds(10, 20, 30, 41);
    // Marks the widget as changing, so the "changing" attribute writes 1.
    w->busy = true;
    widget->AddNamedWidget(u"w", w);
    // The variables are read straight after AddChild, so the script has already run by the time
    // the animation joins the manager.
    manager->AddChild(widget);
    EXPECT_EQ(Var(*widget, u"x"), "10.000000");
    EXPECT_EQ(Var(*widget, u"y"), "20.000000");
    EXPECT_EQ(Var(*widget, u"r"), "40.000000");
    EXPECT_EQ(Var(*widget, u"b"), "61.000000");
    EXPECT_EQ(Var(*widget, u"cx"), "25.000000");
    EXPECT_EQ(Var(*widget, u"cy"), "40.500000");
    EXPECT_EQ(Var(*widget, u"ax"), "110.000000");
    EXPECT_EQ(Var(*widget, u"ay"), "70.000000");
    // Width and height come out as whole numbers, while places are written as reals with six
    // decimals.
    EXPECT_EQ(Var(*widget, u"w"), "30");
    EXPECT_EQ(Var(*widget, u"h"), "41");
    EXPECT_EQ(Var(*widget, u"busy"), "1");
}

// Analyze with button= finds the button through its registered record, not through a named widget.
TEST_F(AnalyzeTest, AButtonsPlaceAndImageNames) {
    Load(R"(<animation name="main"><analyze button="ok" x="x" bottom="b" width="w" up-image="up")"
         R"( over-image="over" disabled-image="off"/></animation>)");
    auto* widget = new TestAnimation(u"main");
    // Only the up image exists and carries a name; the over and disabled images are null, which
    // analyze reports as empty text.
    Image up(nullptr);
    up.mName = u"ok_up";
    auto* button = new ButtonWidget(u"", 0, 0, &up, nullptr, nullptr, nullptr);
    // The bottom is y 6 plus height 8, giving 14; the width 70 is written without decimals.
    button->SetBounds(5, 6, 70, 8);
    widget->AddChild(button);
    // The record ties the name "ok" to the button, which is what analyze looks up.
    auto record = std::make_shared<ButtonRecord>();
    record->mWidget = button;
    record->mName = u"ok";
    widget->RegisterButton(record);
    manager->AddChild(widget);
    EXPECT_EQ(Var(*widget, u"x"), "5.000000");
    EXPECT_EQ(Var(*widget, u"b"), "14.000000");
    EXPECT_EQ(Var(*widget, u"w"), "70");
    EXPECT_EQ(Var(*widget, u"up"), "ok_up");
    EXPECT_EQ(Var(*widget, u"over"), "");
    EXPECT_EQ(Var(*widget, u"off"), "");
}

// Unknown image and font names give zero for every measure, including the size of the text "abc".
TEST_F(AnalyzeTest, AMissingImageOrFontMeasuresZero) {
    Load(R"(<animation name="main"><analyze image="nowhere" width="w" height="h" cols="c" rows="r" frames="f"/>)"
         R"(<analyze font="nothing" text="abc" width="tw" height="th" ascent="ta"/></animation>)");
    TestAnimation* widget = Start(u"main");
    for (const char16_t* name : {u"w", u"h", u"c", u"r", u"f", u"tw", u"th", u"ta"}) EXPECT_EQ(Var(*widget, name), "0");
}

// ---- Live values -----------------------------------------------------------------------------

TEST_F(AnalyzeTest, APositionHandleReadsTheLiveFieldUntilTheWidgetGoes) {
    // Main stores live handles on w's x (as h) and y (as hy), then reads h as an integer; "again"
    // repeats only that lookup, so it sees whatever the field holds when it runs.
    Load(R"(<animation name="main"><analyze id="w" x-ptr="h" y-ptr="hy"/><lookup name="r" int-ptr="h"/>)"
         R"(<persist/></animation><animation name="again"><lookup name="r" int-ptr="h"/></animation>)");
    auto* widget = new TestAnimation(u"main");
    auto* w = new TestWidget();
    w->SetPosition(1.0f, 2.0f);
    widget->AddNamedWidget(u"w", w);
    manager->AddChild(widget);
    // The handle is stored in h as a decimal integer; a value of zero would mean no handle was
    // made.
    const int handle = std::stoi(Var(*widget, u"h"));
    EXPECT_NE(handle, 0);
    // X and y are separate fields, so they get separate handles.
    EXPECT_NE(Var(*widget, u"hy"), Var(*widget, u"h"));
    EXPECT_EQ(Var(*widget, u"r"), "1065353216");  // the bits of 1.0f
    w->SetPosition(2.0f, 2.0f);
    widget->CallScriptFromStartByName(u"again");
    EXPECT_EQ(Var(*widget, u"r"), "1073741824");  // 2.0f, read live
    // The same handle read as a float gives the value SetPosition stored.
    EXPECT_EQ(LiveValueRegistry::Get().ReadFloat(handle), 2.0f);

    w->RemoveFromParent();  // its handles go with it
    EXPECT_FALSE(LiveValueRegistry::Get().Has(handle));
    // R is seeded with "kept" so the lookup on the released handle can be seen to leave it
    // unchanged.
    widget->SetVariable(u"r", u"kept");
    widget->CallScriptFromStartByName(u"again");
    EXPECT_EQ(Var(*widget, u"r"), "kept");
}

// A plain Widget yields handle 0. The animation itself gets a real handle, which is gone once the
// animation has been removed and the host has deleted what was pending.
TEST_F(AnalyzeTest, NoHandleForAWidgetWhoseEndIsNotHeardOf) {
    Load(R"(<animation name="main"><analyze id="plain" x-ptr="h"/><analyze id="self" x-ptr="s"/></animation>)");
    auto* widget = new TestAnimation(u"main");
    Widget plain;
    widget->SetNamedWidget(u"plain", &plain);
    // "self" names the animation itself, so analyze takes a handle on the animation's own x.
    widget->SetNamedWidget(u"self", widget);
    manager->AddChild(widget);
    EXPECT_EQ(Var(*widget, u"h"), "0");
    const int self = std::stoi(Var(*widget, u"s"));
    EXPECT_TRUE(LiveValueRegistry::Get().Has(self));
    widget->RemoveFromParent();
    // The handle is checked only after DeletePending, when the removed animation has actually been
    // deleted.
    host.DeletePending();
    EXPECT_FALSE(LiveValueRegistry::Get().Has(self));
}

// Two screens show the same cash, the new one made before the old one goes: the old one's
// release leaves the new one reading.
TEST(LiveValueRegistry, EachOwnerReleasesOnlyItsOwnHandle) {
    // The registry is one shared instance, so each of these tests releases every owner it
    // registered before returning.
    LiveValueRegistry& registry = LiveValueRegistry::Get();
    int32_t cash = 148;
    int oldScreen = 0, newScreen = 0;
    // Both owners register the same int, yet ReleaseOwner removes only the handle its own owner
    // registered.
    const int oldHandle = registry.Register(&oldScreen, &cash);
    const int newHandle = registry.Register(&newScreen, &cash);
    registry.ReleaseOwner(&oldScreen);
    EXPECT_FALSE(registry.Has(oldHandle));
    // Changing cash after the old owner's release shows the surviving handle still reads the live
    // int.
    cash = 48;
    EXPECT_EQ(registry.ReadInt(newHandle), 48);
    registry.ReleaseOwner(&newScreen);
    EXPECT_FALSE(registry.Has(newHandle));
}

TEST(LiveValueRegistry, HandlesReadTheirValueUntilReleased) {
    LiveValueRegistry& registry = LiveValueRegistry::Get();
    int32_t cash = 250;
    float timer = 1.5f;
    int owner = 0;
    const int cashHandle = registry.Register(&owner, &cash);
    const int timerHandle = registry.Register(&owner, &timer);
    EXPECT_NE(cashHandle, 0);
    EXPECT_NE(cashHandle, timerHandle);
    EXPECT_EQ(registry.Register(&owner, &cash), cashHandle);  // the same value keeps its handle
    EXPECT_EQ(registry.ReadInt(cashHandle), 250);
    // An int handle can also be read as a float: 250 converts to 250.0f.
    EXPECT_EQ(registry.ReadFloat(cashHandle), 250.0f);
    cash = 300;
    EXPECT_EQ(registry.ReadInt(cashHandle), 300);  // the live value, not a copy
    EXPECT_EQ(registry.ReadFloat(timerHandle), 1.5f);

    registry.Release(cashHandle);
    // A released handle reads as nullopt rather than a stale value.
    EXPECT_EQ(registry.ReadInt(cashHandle), std::nullopt);
    const int again = registry.Register(&owner, &cash);
    EXPECT_NE(again, cashHandle);  // a released handle is not given out again
    registry.ReleaseOwner(&owner);
    EXPECT_FALSE(registry.Has(again));
    EXPECT_FALSE(registry.Has(timerHandle));
    // Handle 0 is never given out, so reading it finds nothing; analyze writes 0 when it makes no
    // handle.
    EXPECT_EQ(registry.ReadFloat(0), std::nullopt);
}

}  // namespace
