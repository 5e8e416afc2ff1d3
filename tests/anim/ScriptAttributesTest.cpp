// Reading a command's attributes: substitution, value lists and colours.
#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "anim/ScriptAttributeSource.h"

namespace {
using TextMap = std::map<WString, WString, std::less<>>;

// A ScriptAttributeSource over two maps: FindAttribute and FindVariable each search their own map.
// The readers under test can therefore look up an attribute's text and then replace it with the
// value of a variable of that name.
class Command : public ScriptAttributeSource {
public:
    Command(TextMap attributes, TextMap variables = {})
        : mAttributes(std::move(attributes)), mVariables(std::move(variables)) {}
    const WString* FindAttribute(WStringView name) const override { return Find(mAttributes, name); }
    const WString* FindVariable(WStringView name) const override { return Find(mVariables, name); }

private:
    // Returns a pointer into the map that stays valid while the Command lives, or null when the
    // name is absent. The transparent std::less<> lets a WStringView be searched without building
    // a WString.
    static const WString* Find(const TextMap& map, WStringView name) {
        auto it = map.find(name);
        return it == map.end() ? nullptr : &it->second;
    }
    TextMap mAttributes, mVariables;
};

struct ListCase {
    const char* name;
    const char16_t* text;  // null: the attribute is absent
    // Passed to ReadValue as its third argument. With it set, pieces that name a variable stay as
    // written, as in RawKeepsNames.
    bool raw;
    std::vector<WString> expected;
};

// Lets GoogleTest print a failing case by its name rather than as raw bytes.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class ValueList : public ::testing::TestWithParam<ListCase> {};

TEST_P(ValueList, SplitsTrimsAndSubstitutes) {
    const ListCase& c = GetParam();
    TextMap attributes;
    // Only a non-null text creates the attribute, so the Absent and Empty rows test different
    // inputs that both give an empty list.
    if (c.text) attributes[u"value"] = c.text;
    // Substitution takes whole pieces only: "speed" becomes "2.5" but "speedy" stays text, and
    // "bee" names no variable, so it is kept as written.
    const Command command(attributes, {{u"speed", u"2.5"}, {u"b", u"bee"}});
    EXPECT_EQ(ReadValue(command, u"value", c.raw), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValueList,
    ::testing::Values(ListCase{"Absent", nullptr, false, {}}, ListCase{"Empty", u"", false, {}},
                      ListCase{"SpacesAroundPieces", u"a, b ,c", true, {u"a", u"b", u"c"}},
                      ListCase{"EmptyLastPieceDropped", u"1,2,", false, {u"1", u"2"}},
                      ListCase{"EmptyMiddlePieceKept", u"1,,2", false, {u"1", u"", u"2"}},
                      ListCase{"OnlySpacesAreTrimmed", u"\tx ,  ", false, {u"\tx"}},
                      ListCase{"VariablesSubstituted", u"speed, b, bee", false, {u"2.5", u"bee", u"bee"}},
                      ListCase{"RawKeepsNames", u"speed,b", true, {u"speed", u"b"}},
                      ListCase{"PartOfANameIsText", u"speedy", false, {u"speedy"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptAttributes, ATextNamingAVariableReadsItsValue) {
    // The variable with an empty name checks that an empty attribute stays empty instead of being
    // looked up.
    const Command command({{u"x", u"left"}, {u"y", u"12abc"}, {u"z", u"3.75"}, {u"w", u""}},
                          {{u"left", u"40.5"}, {u"", u"never"}});
    EXPECT_EQ(command.GetAttribute(u"x"), u"40.5");
    EXPECT_FLOAT_EQ(command.GetAttributeFloat(u"x"), 40.5f);
    // The int reader takes the leading digits of "12abc", while the float reader rejects the whole
    // text and gives 0.
    EXPECT_EQ(command.GetAttributeInt(u"y"), 12);
    EXPECT_FLOAT_EQ(command.GetAttributeFloat(u"y"), 0.0f);  // not a number at all
    // "3.75" read as an int truncates to 3.
    EXPECT_EQ(command.GetAttributeInt(u"z"), 3);
    EXPECT_TRUE(command.GetAttribute(u"w").empty());
    EXPECT_EQ(command.GetAttributeIntOr(u"missing", 7), 7);
    EXPECT_FLOAT_EQ(command.GetAttributeFloatOr(u"missing", 1.5f), 1.5f);
    // An attribute that is present but empty reads as 0; the fallback 7 is used only when the
    // attribute is absent.
    EXPECT_EQ(command.GetAttributeIntOr(u"w", 7), 0);
}

TEST(ScriptAttributes, ANumeralBeyondTheFloatRangeReadsAsTheLargestFloat) {
    // A one followed by forty zeros, 10^40, which is above the largest float of about 3.4 × 10^38.
    const WString huge = u"1" + WString(40, u'0');
    const Command command({{u"up", huge}, {u"down", u"-" + huge}, {u"list", u"5," + huge}});
    EXPECT_EQ(command.GetAttributeFloat(u"up"), std::numeric_limits<float>::max());
    EXPECT_EQ(command.GetAttributeFloat(u"down"), -std::numeric_limits<float>::max());
    // The second piece of the list, read through ParseScriptFloat, saturates the same way as the
    // attribute readers.
    EXPECT_EQ(ParseScriptFloat(ReadValue(command, u"list", false).at(1)), std::numeric_limits<float>::max());
    EXPECT_EQ(ParseScriptFloat(u"2.5"), 2.5f);
    EXPECT_EQ(ParseScriptFloat(u"2.5x"), 0.0f);
}

TEST(ScriptAttributes, ColourStartsWhiteAndTakesTheGivenComponentsTruncated) {
    EXPECT_EQ(ReadColorAttributes(Command({})), Color(255, 255, 255, 255));
    // Red 12.9 truncates to 12, and alpha names the variable level, so 128 is read; green and blue
    // keep the white default.
    EXPECT_EQ(ReadColorAttributes(Command({{u"red", u"12.9"}, {u"alpha", u"level"}}, {{u"level", u"128"}})),
              Color(12, 255, 255, 128));
    // Truncation goes toward zero, so -3.7 gives -3, and 99999999999 saturates at 2147483647;
    // neither value is limited to 0..255.
    EXPECT_EQ(ReadColorAttributes(Command(TextMap{{u"green", u"-3.7"}, {u"blue", u"99999999999"}})),
              Color(255, -3, 2147483647, 255));
}

}  // namespace
