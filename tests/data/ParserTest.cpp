/*
 * Tests the Parser base class by subclassing it as XmlRecorder, which logs start, end and text
 * callbacks and samples the typed attribute getters on an element named e. The fixture runs in a
 * temporary working folder, routes parse reports into gParserReports, and restores the default
 * reporter afterwards. LoadFile finds names under properties/, while LoadXML takes the path as
 * given. Reports carry the line and file, and a handler can stop parsing quietly through mStop or
 * fail it through mErrorText.
 */
#include "data/Parser.h"

#include <gtest/gtest.h>

#include "data/AssetIdSource.h"
#include "data/PlayTime.h"
#include "platform/MessageBox.h"
#include "tests/data/DataTestUtil.h"

namespace {
// Collects every report made during a fixture test; SetUp clears it.
std::vector<WString> gParserReports;
void CaptureParserReport(const WString& report) { gParserReports.push_back(report); }

class XmlRecorder : public Parser {
public:
    // stopAt and failAt let a test choose which element ends parsing. The getters are sampled only
    // on e, so other elements never overwrite the results.
    void HandleElement(const WString& name) override {
        events.push_back(u"<" + name);
        if (name == stopAt) mStop = true;
        if (name == failAt) mErrorText = u"Handler says no";
        if (name == u"e") {
            ints = {GetAttributeInt(u"i"), GetAttributeInt(u"hex"), GetAttributeInt(u"junk"), GetAttributeIntOr(u"none", 5),
                    GetAttributeIntOr(u"empty", 5)};
            bools = {GetAttributeBool(u"b"), GetAttributeBool(u"c"), GetAttributeBool(u"d"), GetAttributeBool(u"none"),
                     GetAttributeBoolOr(u"none", true), GetAttributeBoolOr(u"d", true)};
            floats = {GetAttributeFloat(u"f"), GetAttributeFloat(u"junk"), GetAttributeFloat(u"none")};
            has = HasAttribute(u"empty") && !HasAttribute(u"none") && GetAttribute(u"none").empty();
            music = GetAttributeMusicId(u"m");
        }
    }
    void HandleElementEnd(const WString& name) override { events.push_back(u">" + name); }
    void HandleText(const WString& text) override { events.push_back(u"'" + text); }

    std::vector<WString> events;
    WString stopAt, failAt;
    std::vector<int> ints;
    std::vector<bool> bools;
    std::vector<float> floats;
    bool has = false;
    int music = -1;
};

class Fixture : public testing::Test {
protected:
    void SetUp() override {
        gParserReports.clear();
        SetParseErrorReporter(CaptureParserReport);
        ASSERT_TRUE(cwd.ok());
    }
    void TearDown() override { SetParseErrorReporter(nullptr); }
    TempDir tmp;
    ScopedCwd cwd{tmp.path()};
};

class FakeMusic : public AssetIdSource {
public:
    int GetSoundId(const WString&) override { return 0; }
    int GetVoiceId(const WString&) override { return 0; }
    int GetMusicId(const WString& name) override { return name == u"theme" ? 7 : 0; }
};
}  // namespace

TEST_F(Fixture, TypedGetters) {
    tmp.Write("properties/t.xml",
              "<e i=\"42\" hex=\"0x1F\" junk=\"abc\" empty=\"\" b=\"true\" c=\"1\" d=\"TRUE\" f=\"2.5\" m=\"theme\"/>");
    FakeMusic music;
    SetAssetIdSource(&music);
    XmlRecorder r;
    r.LoadFile("t.xml");
    SetAssetIdSource(nullptr);
    // Worked example: "0x1F" gives 31, junk and empty give 0, and a missing attribute takes the
    // fallback 5. Lowercase "true" and "1" are true but "TRUE" is false, even against a default of
    // true.
    EXPECT_EQ(r.ints, (std::vector<int>{42, 31, 0, 5, 0}));
    EXPECT_EQ(r.bools, (std::vector<bool>{true, true, false, false, true, false}));
    EXPECT_EQ(r.floats, (std::vector<float>{2.5f, 0.0f, 0.0f}));
    EXPECT_TRUE(r.has);
    EXPECT_EQ(r.music, 7);
    EXPECT_EQ(r.events, (std::vector<WString>{u"<e", u">e"}));
    EXPECT_TRUE(gParserReports.empty());
    // WStringToInt reads the leading digits and ignores the rest; an empty string gives 0.
    EXPECT_EQ(WStringToInt(u"12abc"), 12);
    EXPECT_EQ(WStringToInt(u""), 0);
}

TEST_F(Fixture, ReportsErrorsWithLineAndFile) {
    std::string xml = "<a>\n";
    for (int i = 2; i < 12; ++i) xml += "<b/>\n";
    xml += "</c>\n";  // line 12
    tmp.Write("properties/bad.xml", xml);
    XmlRecorder r;
    r.LoadFile("bad.xml");
    ASSERT_EQ(gParserReports.size(), 1u);
    EXPECT_EQ(gParserReports[0], u"End 'c' Doesn't Match Start 'a' on Line 12 in File 'properties/bad.xml'");
    // 21 events come from the start of a plus ten b elements logged as start and end. The
    // mismatched end tag then stops parsing with exactly one report.
    EXPECT_EQ(r.events.size(), 21u);  // everything before the error was handled
}

TEST_F(Fixture, HandlerErrorsStopsAndMissingFiles) {
    tmp.Write("x.xml", "<a>\n<b>hi</b><c/></a>");
    XmlRecorder failing;
    failing.failAt = u"b";
    failing.LoadXML("x.xml");
    // Setting mErrorText stops before b's text and reports the handler's message with the tag's
    // line. mStop ends parsing after the first start with no report, and a missing file adds no
    // report either.
    EXPECT_EQ(failing.events, (std::vector<WString>{u"<a", u"<b"}));
    ASSERT_EQ(gParserReports.size(), 1u);
    EXPECT_EQ(gParserReports[0], u"Handler says no on Line 2 in File 'x.xml'");

    XmlRecorder stopping;
    stopping.stopAt = u"a";
    stopping.LoadXML("x.xml");
    EXPECT_EQ(stopping.events, (std::vector<WString>{u"<a"}));

    XmlRecorder missing;
    missing.LoadXML("absent.xml");
    EXPECT_TRUE(missing.events.empty());
    EXPECT_EQ(gParserReports.size(), 1u);
}

// With the reporter reset to null, the default path shows one box titled "FATAL ERROR". The single
// byte read from the file comes back as two bytes in the box text.
TEST_F(Fixture, DefaultReportIsAFatalErrorBox) {
    SetParseErrorReporter(nullptr);
    platform::RecordingMessageBoxSink sink;
    platform::SetMessageBoxSink(&sink);
    tmp.Write("y.xml", "<a>\n</\xE9>");
    XmlRecorder r;
    r.LoadXML("y.xml");
    platform::SetMessageBoxSink(nullptr);
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].title, "FATAL ERROR");
    EXPECT_EQ(sink.boxes[0].text, "End '\xC3\xA9' Doesn't Match Start 'a' on Line 2 in File 'y.xml'");
}

// WriteAttributes emits the four fields as quoted attributes in a fixed order, and Reset zeroes
// each of them.
TEST(PlayTime, WritesAttributes) {
    PlayTime t;
    t.mStarted = 1;
    t.mHours = 2;
    t.mMinutes = 3;
    t.mCentiseconds = 4;
    EXPECT_EQ(t.WriteAttributes(), u"started=\"1\" hours=\"2\" minutes=\"3\" centiseconds=\"4\"");
    t.Reset();
    EXPECT_EQ(t.WriteAttributes(), u"started=\"0\" hours=\"0\" minutes=\"0\" centiseconds=\"0\"");
}
