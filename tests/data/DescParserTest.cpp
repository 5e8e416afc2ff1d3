/*
 * Tests DescParser through Recorder, a subclass that logs each command as rendered by DataToString
 * and stores a copy for each "Define name value". ReadText writes the text to a temporary file,
 * runs ReadLines, and returns the commands, the result and the error text. The tests cover
 * splitting on semicolons, lists, quotes, comments and escapes, the error messages, the nesting
 * limit, and looking up defines by name case-insensitively and dereferencing them. The static
 * helpers Unquote, IsImmediate and the deep copy of ListDataElement are checked as well.
 */
#include "data/DescParser.h"

#include <gtest/gtest.h>

#include "core/StringUtil.h"
#include "tests/data/DataTestUtil.h"

namespace {
// Records each command as DataToString of its elements; "Define name value" stores a copy.
class Recorder : public DescParser {
public:
    // Takes the first element to be a single word; returning false for "Bad" makes ReadLines stop
    // there.
    bool HandleCommand(const ListDataElement& params) override {
        commands.push_back(DataToString(&params));
        const auto& v = params.mElementVector;
        if (static_cast<const SingleDataElement&>(*v[0]).mString == u"Define" && v.size() == 3)
            SetDefine(static_cast<const SingleDataElement&>(*v[1]).mString, v[2]->Duplicate());
        return static_cast<const SingleDataElement&>(*v[0]).mString != u"Bad";
    }
    std::vector<WString> commands;
};

struct Outcome {
    std::vector<WString> commands;
    bool ok;
    WString error;
};

Outcome ReadText(const std::string& text) {
    TempDir tmp;
    tmp.Write("d.txt", text);
    Recorder r;
    Outcome o;
    o.ok = r.ReadLines(tmp / "d.txt");
    o.commands = r.commands;
    o.error = r.GetErrorText();
    return o;
}
using W = std::vector<WString>;
}  // namespace

TEST(DescParser, SplitsAndTokenizesCommands) {
    struct Case {
        const char* text;
        W commands;
    } cases[] = {
        {"Define Size 12; LayerCreate Main", {u"(Define, Size, 12)", u"(LayerCreate, Main)"}},
        {"Define Size 12\nLayerCreate Main", {u"(Define, Size, 12, LayerCreate, Main)"}},
        {"Cmd (1, 2, (3 4)) 'a b' x", {u"(Cmd, (1, 2, (3, 4)), 'a b', x)"}},
        {"  # comment line\r\n\t# another\nCmd a # b", {u"(Cmd, a, #, b)"}},
        {"Cmd \"x;y\" 'it''s';;  ;\n\n", {u"(Cmd, \"x;y\", 'it''s')"}},
        {"Cmd a\\,b \"q\\\"uote\"", {u"(Cmd, a,b, \"q\"uote\")"}},
        {"Cmd a\\", {u"(Cmd, a)"}},  // a trailing backslash escapes nothing
        {"Cmd ()", {u"(Cmd, ())"}},
    };
    for (const Case& c : cases) {
        Outcome o = ReadText(c.text);
        EXPECT_TRUE(o.ok) << c.text;
        EXPECT_EQ(o.commands, c.commands) << c.text;
    }
}

TEST(DescParser, ErrorTexts) {
    struct Case {
        const char* text;
        const char16_t* error;
    } cases[] = {
        {"Cmd a(b)", u"Unexpected List Start"},
        {"Cmd a)", u"Unexpected List End"},
        {"Cmd (a", u"Unterminated List"},
        {"Cmd \"a", u"Unterminated Double Quotes"},
        {"Cmd 'a", u"Unterminated Single Quotes"},
        {"(a) b", u"Missing Command"},
        {"\xEF\xBB\xBF" "Cmd \xC0\x80", u"Illegal Character"},
    };
    for (const Case& c : cases) {
        Outcome o = ReadText(c.text);
        EXPECT_EQ(o.error, c.error) << c.text;
    }
    EXPECT_FALSE(ReadText("Cmd (a").ok);
    Outcome stopped = ReadText("A; Bad; C");
    EXPECT_FALSE(stopped.ok);
    // Bad is recorded before its false result stops reading, so C is never handled.
    EXPECT_EQ(stopped.commands, (W{u"(A)", u"(Bad)"}));
}

TEST(DescParser, DeepNestingIsRefusedNotOverflowed) {
    // 100000 opening parentheses are refused with an error instead of exhausting the stack.
    Outcome o = ReadText("Cmd " + std::string(100000, '('));
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.error, u"Lists Nested Too Deeply");
}

TEST(DescParser, ConversionsAndDefinitions) {
    TempDir tmp;
    tmp.Write("d.txt", "Define size 12; Define Pair (1, 0x10); Define Chars ('a', \"b\", size); Define Name 'x''y'");
    Recorder r;
    ASSERT_TRUE(r.ReadLines(tmp / "d.txt"));
    // Define names match case-insensitively: "size" is found as SIZE, and "Pair" as pair.
    ASSERT_NE(r.GetDefine(u"SIZE"), nullptr);
    EXPECT_EQ(DescParser::DataToString(r.GetDefine(u"pair")), u"(1, 0x10)");

    SingleDataElement sizeName(u"Size"), literal(u"'lit''s'"), name(u"name");
    WString text;
    // A name resolves through the defines (Size gives 12), a quoted literal is unquoted, and a
    // define that holds a quoted string gives its unquoted text, x'y.
    EXPECT_TRUE(r.DataToStringArg(&sizeName, text));
    EXPECT_EQ(text, u"12");
    EXPECT_TRUE(r.DataToStringArg(&literal, text));
    EXPECT_EQ(text, u"lit's");
    EXPECT_TRUE(r.DataToStringArg(&name, text));
    EXPECT_EQ(text, u"x'y");
    SingleDataElement pairName(u"pair");
    // Fails because pair names a list, not a single value.
    EXPECT_FALSE(r.DataToStringArg(&pairName, text));  // names a list

    std::vector<int> ints;
    EXPECT_TRUE(r.DataToIntVector(&pairName, ints));
    // 0x10 parses as 16.
    EXPECT_EQ(ints, (std::vector<int>{1, 16}));
    std::vector<WString> strings;
    SingleDataElement chars(u"chars");
    EXPECT_TRUE(r.DataToStringVector(&chars, strings));
    // The name size inside the list is dereferenced to 12, and the quotes around a and b are
    // stripped.
    EXPECT_EQ(strings, (W{u"a", u"b", u"12"}));

    SingleDataElement unknown(u"nothing");
    EXPECT_FALSE(r.DataToStringVector(&unknown, strings));
    EXPECT_EQ(r.GetErrorText(), u"Unable to Dereference \"nothing\"");

    ListDataElement list, out;
    size_t pos = 0;
    ASSERT_TRUE(r.Tokenize(u"(Pair, 'q', -3, (size)) missing", list, false, pos));
    // Dereference works recursively: Pair and size inside the nested list are replaced, 'q' loses
    // its quotes and -3 stays as written.
    EXPECT_TRUE(r.Dereference(*static_cast<ListDataElement*>(list.mElementVector[0].get()), out));
    EXPECT_EQ(DescParser::DataToString(&out), u"((1, 0x10), q, -3, (12))");
    ListDataElement out2;
    // The whole list fails on its unknown name, and the error text names that word.
    EXPECT_FALSE(r.Dereference(list, out2));
    EXPECT_EQ(r.GetErrorText(), u"Unable to Dereference \"missing\"");
}

TEST(DescParser, SmallHelpers) {
    EXPECT_EQ(DescParser::Unquote(u"'it''s'"), u"it's");
    // Quotes are removed only when the text both starts and ends with one.
    EXPECT_EQ(DescParser::Unquote(u"plain'"), u"plain'");
    // A token is immediate when it starts with a digit, a sign or a quote; empty text, plain names
    // and a leading underscore are not.
    for (const char16_t* t : {u"1", u"-x", u"+2", u"'a'", u"\"b\""}) EXPECT_TRUE(DescParser::IsImmediate(t)) << WStringToString(t);
    for (const char16_t* t : {u"", u"name", u"_1"}) EXPECT_FALSE(DescParser::IsImmediate(t)) << WStringToString(t);

    ListDataElement inner, outer;
    inner.mElementVector.push_back(std::make_unique<SingleDataElement>(u"2"));
    inner.mElementVector.push_back(std::make_unique<SingleDataElement>(u"3"));
    outer.mElementVector.push_back(std::make_unique<SingleDataElement>(u"1"));
    outer.mElementVector.push_back(inner.Duplicate());
    // The copy constructor copies deeply, so clearing the inner list of outer leaves the copy
    // intact.
    ListDataElement copy = outer;  // deep copy
    static_cast<ListDataElement&>(*outer.mElementVector[1]).mElementVector.clear();
    EXPECT_EQ(DescParser::DataToString(&copy), u"(1, (2, 3))");
}
