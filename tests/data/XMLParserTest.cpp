/*
 * Tests XMLParser by writing small documents to a temporary file and flattening each element
 * NextElement returns into one line, so a whole parse compares as a list of strings. The cases fix
 * how attributes, quotes, self-closing tags, entities, comments and instructions are read, and
 * which errors stop parsing and on which line. They also cover how the section and path follow
 * open elements. The same text must give the same elements in three encodings and when 64 KB read
 * blocks end inside a token.
 */
#include "data/XMLParser.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/StringUtil.h"
#include "tests/data/DataTestUtil.h"

namespace {
// Each element as one line: "S name a=1 b=2", "E name", "T text", "I name|instruction";
// a failure ends the list with "! error @line".
std::vector<std::string> Read(const std::string& xml, std::vector<std::string>* sections = nullptr) {
    // A fresh folder per call keeps cases apart. Parsing runs until NextElement returns false, and
    // a failure then adds the error text and current line number.
    TempDir tmp;
    tmp.Write("f.xml", xml);
    XMLParser p;
    EXPECT_TRUE(p.OpenFile(tmp / "f.xml"));
    std::vector<std::string> out;
    XMLElement e;
    while (p.NextElement(e)) {
        std::string line;
        switch (e.mType) {
            case XMLElement::TYPE_START: line = "S " + WStringToString(e.mValue); break;
            case XMLElement::TYPE_END: line = "E " + WStringToString(e.mValue); break;
            case XMLElement::TYPE_ELEMENT_TEXT: line = "T " + WStringToString(e.mValue); break;
            case XMLElement::TYPE_INSTRUCTION:
                line = "I " + WStringToString(e.mValue) + "|" + WStringToString(e.mInstruction);
                break;
            default: line = "?";
        }
        for (const auto* attr : e.mAttributeOrder)
            line += " " + WStringToString(attr->first) + "=" + WStringToString(attr->second);
        out.push_back(line);
        // The section and path are sampled after each element, so they show the state that element
        // left behind.
        if (sections) sections->push_back(WStringToString(p.GetSection()) + "|" + WStringToString(p.GetPath()));
    }
    if (p.HasFailed())
        out.push_back("! " + WStringToString(p.GetErrorText()) + " @" + std::to_string(p.GetCurrentLineNum()));
    return out;
}
using L = std::vector<std::string>;
}  // namespace

TEST(XMLParser, ReadsElements) {
    // Unquoted values end at a space, '/' or '>', and an attribute without '=' gets an empty
    // value. Whitespace runs in text collapse to one space with the ends trimmed, an unknown
    // entity such as &foo; becomes a bare '&', and &cr; yields a newline. "<!--note-->" without
    // spaces reads as a start element with no end. A repeated attribute appears twice in the order
    // list, both showing the later value.
    struct Case {
        const char* xml;
        L expect;
    } cases[] = {
        {"<a b=\"1\" c=2>", {"S a b=1 c=2"}},
        {"<a b = \"x y\">", {"S a b=x y"}},
        {"<a b=\"\" c>", {"S a b= c="}},
        {"<a b=\"1\"/>", {"S a b=1", "E a"}},
        {"<a b=\"1\" />", {"S a b=1", "E a"}},
        {"<a/>", {"S a", "E a"}},
        {"<a b=x/>", {"S a b=x", "E a"}},
        // A quoted '/' or '=' belongs to the value: player names may end in '/'.
        {"<p name=\"Ann/\"></p>", {"S p name=Ann/", "E p"}},
        {"<p name=\"a=b\"/>", {"S p name=a=b", "E p"}},
        {"<t>  Hello \r\n  world  </t>", {"S t", "T Hello world", "E t"}},
        {"<t>say \"a < b\"</t>", {"S t", "T say \"a < b\"", "E t"}},
        {"<t>a &lt; &amp;lt; &foo; b</t>", {"S t", "T a < &lt; & b", "E t"}},
        {"<a v=\"&quot;x&apos;&gt;&nbsp;&cr;\"/>", {"S a v=\"x'> \n", "E a"}},
        {"<!-- note --><a/>", {"S a", "E a"}},
        {"<!--note-->", {"S !--note--"}},
        {"<?xml version=\"1.0\"?>", {"I xml| version=\"1.0\""}},
        {"<a b=\"1\" b=\"2\"/>", {"S a b=2 b=2", "E a"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(c.xml), c.expect) << c.xml;
}

TEST(XMLParser, TracksThePathOfOpenElements) {
    // After a start, the section is the enclosing path and the path includes the new element.
    // After an end, the section is the path just closed and the path drops to the parent; text
    // leaves both at the parent.
    L sections;
    EXPECT_EQ(Read("<a><b/>x</a>", &sections), (L{"S a", "S b", "E b", "T x", "E a"}));
    EXPECT_EQ(sections, (L{"|a", "a|a/b", "a/b|a", "a|a", "a|"}));
}

// Each error stops the parse with the text and line shown, while blank lines after the last end
// are no error. A '>' in text is refused, yet a '<' inside quotes in text was accepted above. In
// the last four cases the line reported is the one holding the bad byte.
TEST(XMLParser, Errors) {
    struct Case {
        const char* xml;
        L expect;
    } cases[] = {
        {"<a>\n</b>", {"S a", "! End 'b' Doesn't Match Start 'a' @2"}},
        {"</a>", {"! Unexpected End @1"}},
        {"<a <b>", {"! Unexpected '<' @1"}},
        {"<a>x > y</a>", {"S a", "! Unexpected '>' @1"}},
        {"<a>\n<b c=\"1", {"S a", "! Unexpected End of File @2"}},
        {"<a>\x0c</a>", {"S a", "! Illegal Character @1"}},
        {"<a></a>\n\n", {"S a", "E a"}},
        // A byte sequence UTF-8 does not allow, in text, in a tag and in a value.
        {"\xEF\xBB\xBF<a>x\xC0\x80</a>", {"S a", "! Illegal Character @1"}},
        {"\xEF\xBB\xBF<a>\n<b\xFF c=\"1\"/></a>", {"S a", "! Illegal Character @2"}},
        {"\xEF\xBB\xBF<a c=\"\xE2\x82\"/>", {"! Illegal Character @1"}},
        {"\xEF\xBB\xBF<a/>\xFF", {"S a", "E a", "! Illegal Character @1"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(c.xml), c.expect) << c.xml;
}

TEST(XMLParser, DecodeEntities) {
    EXPECT_EQ(DecodeXMLEntities(u"a &lt; &amp;lt; &foo; b"), u"a < &lt; & b");
    // Numeric and uppercase entities count as unknown and become a bare '&', and a lone '&' stays.
    // A name that runs to the end without ';' is kept as written.
    EXPECT_EQ(DecodeXMLEntities(u"&#65; &LT; & x"), u"& & & x");
    EXPECT_EQ(DecodeXMLEntities(u"no semicolon &amp"), u"no semicolon &amp");
}

TEST(XMLParser, DecodeEntitiesWithoutAClosingSemicolon) {
    // "&&&" stays as it is, while in "&& ;x" everything up to the ';' collapses into one '&',
    // leaving "&x".
    EXPECT_EQ(DecodeXMLEntities(u"&lt; & &amp"), u"< & &amp");
    EXPECT_EQ(DecodeXMLEntities(u"&&&"), u"&&&");
    EXPECT_EQ(DecodeXMLEntities(u"&& ;x"), u"&x");
}

// In <a b="1"c="2"> the closing quote does not end the value, so the rest joins it as "1c2". A
// doubled '=' is ignored, and '/' followed by spaces before '>' still self-closes. Entities are
// decoded in attribute names too, and a '/' right after the tag name joins the name when more
// follows.
TEST(XMLParser, AttributeSpellings) {
    struct Case {
        const char* xml;
        L expect;
    } cases[] = {
        {"<a b=\"1\"c=\"2\">", {"S a b=1c2"}},  // no space: the rest joins the value
        {"<a b= \"x\" c =y d>", {"S a b=x c=y d="}},
        {"<a\tb=\"1\"\r\n\tc=\"2\"/>", {"S a b=1 c=2", "E a"}},
        {"<a b==\"1\">", {"S a b=1"}},
        {"<a b=\"1\"=\"2\">", {"S a b=12"}},
        {"<a b=\"1\" / >", {"S a b=1", "E a"}},
        {"<a b=x/ >", {"S a b=x", "E a"}},
        {"<a b=\"x/\"/>", {"S a b=x/", "E a"}},
        {"<a &lt;=\"&gt;\" c=\"&amp;\"/>", {"S a <=> c=&", "E a"}},
        {"<a/ b=\"1\">", {"S a/ b=1"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(c.xml), c.expect) << c.xml;
}

TEST(XMLParser, SelfClosingTagsEndAsIfTheEndTagFollowed) {
    // The end element reads as "</name>" would, even where the name makes that fail.
    struct Case {
        const char* xml;
        L expect;
    } cases[] = {
        {"<a&amp;b/>", {"S a&b", "E a&b"}},
        {"<a\" b\"/>", {"S a b", "E a b"}},
        {"<a\"/\"b/>", {"S a/b", "! End 'a/b' Doesn't Match Start 'b' @1"}},
        {"<a\">\"/>", {"S a>", "! End 'a' Doesn't Match Start 'a>' @1"}},
        {"<a\"\n\"/>", {"S a\n", "! End 'a' Doesn't Match Start 'a\n' @3"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(c.xml), c.expect) << c.xml;
}

TEST(XMLParser, CountsLinesInValuesCommentsAndSpace) {
    TempDir tmp;
    tmp.Write("f.xml", "<a b=\"x\ny\">\n<!-- c\nd -->\n<e/>\r\n</a>\n</f>");
    XMLParser p;
    ASSERT_TRUE(p.OpenFile(tmp / "f.xml"));
    XMLElement e;
    std::vector<int> lines;
    while (p.NextElement(e)) lines.push_back(p.GetCurrentLineNum());
    EXPECT_EQ(lines, (std::vector<int>{2, 5, 5, 6}));
    EXPECT_EQ(p.GetErrorText(), u"Unexpected End");
    EXPECT_EQ(p.GetCurrentLineNum(), 7);
}

// Builds 4000 elements cycling through three shapes, then writes the same text as single bytes, as
// a two-byte form for characters at 0x80 and above, and as low-byte-first 16-bit units, each after
// its own leading bytes. Every form must give the same elements and no error, and must end on line
// one plus the count of line feeds.
TEST(XMLParser, ReadsTheSameInEveryEncodingAcrossBlocks) {
    // Well over one 64 KB block, so that block ends fall inside names, values, text and comments.
    WString text = u"<root>\n";
    L expect = {"S root"};
    for (int i = 0; i < 4000; ++i) {
        const WString n = StringToWString(std::to_string(i));
        const std::string s = std::to_string(i);
        if (i % 3 == 0) {
            text += u"<e i=\"" + n + u"\" v=\"caf\u00E9 " + n + u" &amp; x\"/>\n";
            expect.insert(expect.end(), {"S e i=" + s + " v=caf\xE9 " + s + " & x", "E e"});
        } else if (i % 3 == 1) {
            text += u"<t>  some  text " + n + u"\u00E9 </t>\n";
            expect.insert(expect.end(), {"S t", "T some text " + s + "\xE9", "E t"});
        } else {
            text += u"<!-- note\n" + n + u" -->\n<e i=\"" + n + u"\" w=x" + n + u"/>\n";
            expect.insert(expect.end(), {"S e i=" + s + " w=x" + s, "E e"});
        }
    }
    text += u"</root>\n";
    expect.push_back("E root");
    const int lineFeeds = int(std::count(text.begin(), text.end(), u'\n'));

    std::string latin1, utf8 = "\xEF\xBB\xBF", utf16 = "\xFF\xFE";
    for (WChar c : text) {
        latin1 += char(c);
        if (c < 0x80) {
            utf8 += char(c);
        } else {
            // Every character here is below 0x100, so two bytes suffice: 0xC0 joined with the high
            // bits, then 0x80 joined with the low six.
            utf8 += char(0xC0 | c >> 6);
            utf8 += char(0x80 | (c & 0x3F));
        }
        utf16 += char(c & 0xFF);
        utf16 += char(c >> 8);
    }
    for (const std::string* bytes : {&latin1, &utf8, &utf16}) {
        TempDir tmp;
        tmp.Write("f.xml", *bytes);
        XMLParser p;
        ASSERT_TRUE(p.OpenFile(tmp / "f.xml"));
        XMLElement e;
        L got;
        while (p.NextElement(e)) {
            std::string line = e.mType == XMLElement::TYPE_START ? "S " : e.mType == XMLElement::TYPE_END ? "E " : "T ";
            line += WStringToString(e.mValue);
            for (const auto* attr : e.mAttributeOrder)
                line += " " + WStringToString(attr->first) + "=" + WStringToString(attr->second);
            got.push_back(line);
        }
        EXPECT_FALSE(p.HasFailed()) << bytes->size();
        EXPECT_EQ(got, expect) << bytes->size();
        EXPECT_EQ(p.GetCurrentLineNum(), 1 + lineFeeds) << bytes->size();
    }
}

// Fillers of 65520 to 65539 spaces slide the 8-byte comment across the 65536 boundary one byte at
// a time, so each way of splitting "<!-- -->" between two blocks is read.
TEST(XMLParser, CommentsEndWhereverABlockEnds) {
    // Files are read in 64 KB blocks; a comment's "-->" may begin right after one.
    for (size_t filler = 65520; filler < 65540; ++filler)
        EXPECT_EQ(Read(std::string(filler, ' ') + "<!-- --><a/>"), (L{"S a", "E a"})) << filler;
}
