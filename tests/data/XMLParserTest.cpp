#include "data/XMLParser.h"

#include <gtest/gtest.h>

#include "shell/StringUtil.h"
#include "tests/data/DataTestUtil.h"

namespace {
// Each element as one line: "S name a=1 b=2", "E name", "T text", "I name|instruction";
// a failure ends the list with "! error @line".
std::vector<std::string> Read(const std::string& xml, std::vector<std::string>* sections = nullptr) {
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
        if (sections) sections->push_back(WStringToString(e.mSection) + "|" + WStringToString(p.GetPath()));
    }
    if (p.HasFailed())
        out.push_back("! " + WStringToString(p.GetErrorText()) + " @" + std::to_string(p.GetCurrentLineNum()));
    return out;
}
using L = std::vector<std::string>;
}  // namespace

TEST(XMLParser, ReadsElements) {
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
    L sections;
    EXPECT_EQ(Read("<a><b/>x</a>", &sections), (L{"S a", "S b", "E b", "T x", "E a"}));
    EXPECT_EQ(sections, (L{"|a", "a|a/b", "a/b|a", "a|a", "a|"}));
}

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
        {"\xEF\xBB\xBF<a>x\xC0\x80</a>", {"S a", "! Unexpected End of File @1"}},
        {"\xEF\xBB\xBF<a/>\xFF", {"S a", "E a", "! Illegal Character @1"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(c.xml), c.expect) << c.xml;
}

TEST(XMLParser, DecodeEntities) {
    EXPECT_EQ(DecodeXMLEntities(u"a &lt; &amp;lt; &foo; b"), u"a < &lt; & b");
    EXPECT_EQ(DecodeXMLEntities(u"&#65; &LT; & x"), u"& & & x");
    EXPECT_EQ(DecodeXMLEntities(u"no semicolon &amp"), u"no semicolon &amp");
}
