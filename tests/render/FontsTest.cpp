// The font registry: image and system fonts from "fonts.xml", the path cache, the default font,
// aliases (one naming an undefined font is skipped), colours and the counting pass.
#include "render/Fonts.h"
#include "render/ImageFont.h"
#include "render/SysFont.h"
#include "tests/render/FontFixture.h"

namespace {

// Every test gets a 16 x 16 sheet whose left 8 x 16 block is the rectangle mapped to 'A'. It also
// gets two descriptors, p.txt and q.txt, with identical text, so only their paths tell them apart.
class FontsTest : public FontTest {
protected:
    void SetUp() override {
        FontTest::SetUp();
        WriteSheet("fonts/sheet.png", 16, 16, {{Rect{0, 0, 8, 16}, 0xFFFFFFFFu}});
        const std::string desc = R"(SetDefaultPointSize 10; CreateLayer M; LayerSetImage M '../fonts/sheet';
LayerSetImageMap M ('A') ((0 0 8 16)); LayerSetCharWidths M ('A') (9); LayerSetAscent M 12;)";
        dir.Write("fonts/p.txt", desc);
        dir.Write("fonts/q.txt", desc);
    }
    void TearDown() override {
        // The font table is static, so it is emptied here, or one test's fonts would still answer
        // GetFont in the next. This runs before the base fixture releases the assets and the host.
        Fonts::ClearFontTable();
        FontTest::TearDown();
    }
    void WriteFonts(const std::string& body) { dir.Write("properties/fonts.xml", "<fonts>\n" + body + "</fonts>\n"); }
};

TEST_F(FontsTest, PathCacheLoadsEachDescriptorOncePerScaleAndBatch) {
    struct Case {
        const char* name;
        const char* body;
        int loads;
    };
    // A load is saved only when path, scale and batch all match the most recently loaded
    // descriptor. So scales 1, 2, 1 cost three loads, and batch default, false, true cost three as
    // well.
    const Case cases[] = {
        {"same path, scale and batch", R"(<font name="a" path="p.txt"/><font name="b" path="p.txt"/>
<font name="c" path="p.txt" scale="2"/>)", 2},
        {"the cache holds the latest", R"(<font name="a" path="p.txt" scale="1.0"/><font name="b" path="p.txt" scale="2.0"/>
<font name="c" path="p.txt" scale="1.0"/>)", 3},
        {"batch differs", R"(<font name="a" path="p.txt"/><font name="b" path="p.txt" batch="false"/>
<font name="c" path="p.txt" batch="true"/>)", 3},
        {"paths differ", R"(<font name="a" path="p.txt"/><font name="b" path="q.txt"/><font name="c" path="q.txt"/>)", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFonts(c.body);
        Fonts reader(false);
        reader.LoadFile("fonts.xml");
        EXPECT_EQ(reader.GetDescriptorLoads(), c.loads);
        for (const char16_t* name : {u"a", u"b", u"c"}) {
            auto* font = dynamic_cast<ImageFont*>(Fonts::GetFont(name));
            ASSERT_NE(font, nullptr);
            EXPECT_TRUE(font->IsLoaded());
            // Widths follow each font's scale: the descriptor gives 'A' a width of 9, so c in the
            // first case, at scale 2, reports 18.
            EXPECT_EQ(font->CharWidth(u'A'), int(9 * font->GetScale()));
        }
        // A cache hit still yields a separate font object.
        EXPECT_NE(Fonts::GetFont(u"a"), Fonts::GetFont(u"b"));
        Fonts::ClearFontTable();
    }
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(FontsTest, FontAttributes) {
    WriteFonts(R"(
<font name="title" path="p.txt" scale="0.5" batch="false" line-spacing-offset="-3" red="0"/>
<font name="ui" face="DejaVu Sans" size="12" bold="true" shadow="true" alpha="128" blue="7"/>
<font name="plain" face="DejaVu Sans"/>
)");
    EXPECT_EQ(Fonts::Load(false), 0);
    auto* title = dynamic_cast<ImageFont*>(Fonts::GetFont(u"title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetScale(), 0.5);
    EXPECT_FALSE(title->mBatch);
    EXPECT_EQ(title->GetLineSpacingOffset(), -3);
    // Unspecified colour components stay at 255; only red was given, as 0.
    EXPECT_EQ(title->mColor, Color(0, 255, 255, 255));
    auto* ui = dynamic_cast<SysFont*>(Fonts::GetFont(u"ui"));
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->mFaceName, "DejaVu Sans");
    EXPECT_EQ(ui->mPointSize, 12);
    EXPECT_TRUE(ui->mBold);
    EXPECT_FALSE(ui->mItalic);
    EXPECT_TRUE(ui->mShadow);
    EXPECT_EQ(ui->mColor, Color(255, 255, 7, 128));
    auto* plain = dynamic_cast<SysFont*>(Fonts::GetFont(u"plain"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->mPointSize, 0);
    EXPECT_FALSE(plain->mShadow);
    EXPECT_EQ(Fonts::GetFont(u"never"), nullptr);
}

TEST_F(FontsTest, TheFirstFontIsTheDefault) {
    WriteFonts(R"(<alias name="early" font="ui"/><font name="ui" face="DejaVu Sans" size="9" red="1"/>
<font name="other" path="p.txt"/>)");
    Fonts::Load(false);
    Font* first = Fonts::GetFont(u"ui");
    // The empty name gives the default, which is made from the first font element, here ui.
    auto* fallback = dynamic_cast<SysFont*>(Fonts::GetFont(u""));
    ASSERT_NE(fallback, nullptr);
    EXPECT_NE(fallback, first);
    EXPECT_EQ(fallback->mPointSize, 9);
    EXPECT_EQ(fallback->mColor.mRed, 1);  // the duplicate is made after the colour is set
    // The alias came before its font: it was skipped, not entered empty.
    EXPECT_EQ(Fonts::GetFont(u"early"), nullptr);
}

TEST_F(FontsTest, AliasesDuplicateAndMissingTargetsAreSkipped) {
    WriteFonts(R"(<font name="body" path="p.txt" green="9"/>
<alias name="text" font="body"/>
<alias name="ghost" font="nowhere"/>
<alias name="body2" font="text"/>)");
    int bumps = 0;
    Fonts::Load(false, [&] { ++bumps; });
    // The callback runs once per font or alias element, the skipped ghost included, so one font
    // plus three aliases make 4.
    EXPECT_EQ(bumps, 4);
    auto* text = dynamic_cast<ImageFont*>(Fonts::GetFont(u"text"));
    ASSERT_NE(text, nullptr);
    // An alias gets its own object, which carries its target's colour.
    EXPECT_NE(text, Fonts::GetFont(u"body"));
    EXPECT_EQ(text->mColor.mGreen, 9);
    EXPECT_EQ(Fonts::GetFont(u"ghost"), nullptr);
    // An alias may name another alias: body2 resolves through text.
    EXPECT_NE(Fonts::GetFont(u"body2"), nullptr);
}

TEST_F(FontsTest, CountingPassOnlyCounts) {
    WriteFonts(R"(<font name="a" path="p.txt"/><alias name="b" font="a"/><other/><font name="c" face="X"/>)");
    int bumps = 0;
    // Only font and alias elements count, so <other/> is left out of the 3. The callback is not
    // called, and neither a font nor a default is created.
    EXPECT_EQ(Fonts::Load(true, [&] { ++bumps; }), 3);
    EXPECT_EQ(bumps, 0);
    EXPECT_EQ(Fonts::GetFont(u"a"), nullptr);
    EXPECT_EQ(Fonts::GetFont(u""), nullptr);
}

TEST_F(FontsTest, ALaterFontReplacesTheEntry) {
    WriteFonts(R"(<font name="a" path="p.txt"/><font name="a" path="p.txt" red="3"/><font name="b" path="p.txt"/>)");
    Fonts reader(false);
    reader.LoadFile("fonts.xml");
    // The second definition of a took over the entry, so GetFont returns the font with red 3.
    EXPECT_EQ(Fonts::GetFont(u"a")->mColor.mRed, 3);
    // The replaced font was the cached one: b loads the descriptor again.
    EXPECT_EQ(reader.GetDescriptorLoads(), 2);
}

TEST_F(FontsTest, MissingFileLeavesTheTableEmpty) {
    // No fonts.xml was written, so the count is 0 and the loading pass adds nothing, not even a
    // default.
    EXPECT_EQ(Fonts::Load(true), 0);
    Fonts::Load(false);
    EXPECT_EQ(Fonts::GetFont(u""), nullptr);
}

}  // namespace
