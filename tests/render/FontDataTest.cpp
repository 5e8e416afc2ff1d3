// Font descriptors: each command's checks in their order with the exact error texts, and what
// the commands build.
#include "render/FontData.h"
#include "render/Image.h"
#include "core/StringUtil.h"
#include "tests/render/FontFixture.h"

namespace {

// Every test starts with a 64x16 sheet whose first 8x16 cell is red.
class FontDataTest : public FontTest {
protected:
    void SetUp() override {
        FontTest::SetUp();
        WriteSheet("fonts/sheet.png", 64, 16, {{Rect{0, 0, 8, 16}, 0xFFFF0000u}});
    }
    // Loads the text as "fonts/case.txt" into a fresh FontData.
    FontData& LoadText(const std::string& text) {
        // Each call overwrites the same file and replaces the FontData, so one test can load
        // several descriptors in turn.
        dir.Write("fonts/case.txt", text);
        data = std::make_unique<FontData>();
        loaded = data->Load(true, "fonts/case.txt");
        return *data;
    }
    std::unique_ptr<FontData> data;
    bool loaded = false;
};

TEST_F(FontDataTest, ErrorsInTheirOrder) {
    struct Case {
        const char* text;
        std::vector<std::string> errors;
    };
    // Each text must fail, and the errors raised must match exactly and in order. Several texts
    // report "Undefined Layer" before "Invalid Parameter Type". Bounds: 60 + 5 passes the width of
    // 64, 16 + 1 passes the height of 16, and 1 + 2147483647 would overflow an int, so each is
    // rejected.
    const Case cases[] = {
        {"Bogus 1;", {"Unknown Command"}},
        {"CreateLayer A B;", {"Invalid Number of Parameters"}},
        {"SetDefaultPointSize;", {"Invalid Number of Parameters"}},
        {"LayerSetAscent Nope 3;", {"Undefined Layer", "Invalid Parameter Type"}},
        {"CreateLayer A; LayerSetAscent (A) 3;", {"Undefined Layer", "Invalid Parameter Type"}},
        // A missing layer is found before a parameter of the wrong type.
        {"CreateLayerFrom (X) Nope;", {"Undefined Layer", "Invalid Parameter Type"}},
        {"CreateLayer (A);", {"Invalid Parameter Type"}},
        {"CreateLayer A; LayerSetAscent A (1 2);", {"Invalid Parameter Type"}},
        {"CreateLayer A; LayerSetOffset A (1 2 3);", {"Invalid Parameter Type"}},
        {"CreateLayer A; LayerSetCharWidths A ('ab') (1);", {"Invalid Parameter Type"}},
        {"CreateLayer A; LayerSetKerningPairs A ('a') (1);", {"Invalid Parameter Type"}},
        {"CreateLayer A; LayerSetCharWidths A (x) (1);", {"Invalid Parameter Type"}},
        {"CreateLayer A; LayerSetCharOffsets A ('a') ((1 2 3));", {"Invalid Parameter Type"}},
        {"Define 12 (1 2);", {"Invalid Parameter Type"}},
        {"CreateHorzSpanRectList R (0 0 5) (1 2);", {"Invalid Parameter Type"}},
        // A span whose x would leave the int range.
        {"CreateHorzSpanRectList R (2147483000 0 5 20) (1000 1);", {"Invalid Parameter Type"}},
        {"CreateHorzSpanRectList R (-2147483000 0 5 20) (-1000 1);", {"Invalid Parameter Type"}},
        // Types are checked before list sizes.
        {"CreateLayer A; LayerSetCharWidths A ('a' 'b' 'c') (1 2);", {"List Size Mismatch"}},
        {"CreateLayer A; LayerSetImageMap A ('a' 'b') ((0 0 1 1));", {"List Size Mismatch"}},
        {"SetCharMap ('a' 'b') ('c');", {"List Size Mismatch"}},
        {"CreateLayer A; CreateLayer a;", {"Layer Already Exists"}},
        {"CreateLayer A; CreateLayerFrom A A;", {"Layer Already Exists"}},
        {"CreateLayer A; LayerSetImageMap A ('a') ((0 0 1 1));", {"Layer image not set"}},
        {"CreateLayer A; LayerSetImage A 'sheet'; LayerSetImageMap A ('a') ((60 0 5 16));",
         {"Image rectangle out of bounds"}},
        {"CreateLayer A; LayerSetImage A 'sheet'; LayerSetImageMap A ('a') ((0 0 8 17));",
         {"Image rectangle out of bounds"}},
        {"CreateLayer A; LayerSetImage A 'sheet'; LayerSetImageMap A ('a') ((-1 0 8 16));",
         {"Image rectangle out of bounds"}},
        {"CreateLayer A; LayerSetImage A 'sheet'; LayerSetImageMap A ('a') ((1 0 2147483647 16));",
         {"Image rectangle out of bounds"}},
        // The reader's own failures.
        {"Cmd a(b);", {"Unexpected List Start"}},
        {"CreateLayer 'A;", {"Unterminated Single Quotes"}},
        // A byte sequence UTF-8 does not allow ends the file with the decoder's error.
        {"\xEF\xBB\xBF" "CreateLayer A; \xFF CreateLayer B;", {"Illegal Character"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The error boxes are cleared for each case so each comparison sees only that text's
        // errors.
        boxes.boxes.clear();
        LoadText(c.text);
        EXPECT_FALSE(loaded);
        EXPECT_EQ(Errors(), c.errors);
    }
}

TEST_F(FontDataTest, ReportNamesTheFileAndLine) {
    LoadText("CreateLayer A;\n\nBogus;\n");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, "FATAL ERROR");
    EXPECT_EQ(boxes.boxes[0].text,
              "Font Descriptor Error in fonts/case.txt\r\nfonts/case.txt on Line 3:\r\n\r\nUnknown Command");
}

TEST_F(FontDataTest, MissingFileIsReportedAndNothingIsLoaded) {
    FontData fd;
    EXPECT_FALSE(fd.Load(true, "fonts/none.txt"));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.find("Unable to open file fonts/none.txt"), std::string::npos);
    EXPECT_FALSE(fd.Load(true, "fonts/none.txt"));  // never twice
}

// Loading with reporting off fails silently.
TEST_F(FontDataTest, WithoutReportingNothingIsShown) {
    dir.Write("fonts/case.txt", "Bogus;");
    FontData fd;
    EXPECT_FALSE(fd.Load(false, "fonts/case.txt"));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(FontDataTest, CommandsBuildLayers) {
    // Command and layer names match without regard to case, and tags are stored upper case. The
    // image name is the path relative to the working folder, with no extension.
    FontData& fd = LoadText(R"(# a comment
  createlayer Main;
  SETDEFAULTPOINTSIZE 14;
  LayerSetImage main 'sheet';
  LayerSetImageMap Main ('a' 'b') ((0 0 8 16) (56 4 8 12));
  LayerSetCharOffsets Main ('b') ((1 6));
  LayerSetCharWidths Main ('a' 'b') (9 10);
  LayerSetKerningPairs Main ('ab' 'ba') (-2 3);
  LayerSetCharOrders Main ('b') (2);
  LayerSetOffset Main (3 -4);
  LayerSetAscent Main 12; LayerSetAscentPadding Main 1; LayerSetLineSpacingOffset Main -2;
  LayerSetSpacing Main 1; LayerSetBaseOrder Main -1; LayerSetDrawMode Main 1;
  LayerPointRange Main 10 20; LayerSetPointSize Main 12;
  LayerRequireTags Main ('bold'); LayerExcludeTags Main ('Small');
  CreateLayerFrom Copy MAIN;
)");
    ASSERT_TRUE(loaded) << (boxes.boxes.empty() ? "" : boxes.boxes[0].text);
    EXPECT_EQ(fd.mDefaultPointSize, 14);
    ASSERT_EQ(fd.mFontLayerList.size(), 2u);
    FontLayer* main = fd.GetLayer(u"MAIN");
    ASSERT_NE(main, nullptr);
    ASSERT_NE(main->mImage, nullptr);
    EXPECT_EQ(main->mImage->mWidth, 64);
    EXPECT_EQ(main->mImage->mName, u"fonts/sheet");
    const CharData* b = main->FindCharData(u'b');
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->mImageRect, (Rect{56, 4, 8, 12}));
    EXPECT_EQ(b->mOffset, (Point{1, 6}));
    EXPECT_EQ(b->mWidth, 10);
    EXPECT_EQ(b->mOrder, 2);
    // Each kerning pair is stored on its first character for the one that follows: 'ba' gives 'b'
    // an offset of 3 before 'a'.
    EXPECT_EQ(b->mKerningOffsets.at(u'a'), 3);
    EXPECT_EQ(main->FindCharData(u'a')->mKerningOffsets.at(u'b'), -2);
    EXPECT_EQ(main->mHeight, 16);  // the largest rect height + y offset (at the time of the map)
    EXPECT_EQ(main->mOffsetX, 3);
    EXPECT_EQ(main->mOffsetY, -4);
    EXPECT_EQ(main->mAscent, 12);
    EXPECT_EQ(main->mAscentPadding, 1);
    EXPECT_EQ(main->mLineSpacingOffset, -2);
    EXPECT_EQ(main->mSpacing, 1);
    EXPECT_EQ(main->mBaseOrder, -1);
    EXPECT_EQ(main->mDrawMode, 1);
    EXPECT_EQ(main->mMinPointSize, 10);
    EXPECT_EQ(main->mMaxPointSize, 20);
    EXPECT_EQ(main->mPointSize, 12);
    EXPECT_EQ(main->mRequiredTags, std::vector<WString>{u"BOLD"});
    EXPECT_EQ(main->mExcludedTags, std::vector<WString>{u"SMALL"});
    FontLayer* copy = fd.GetLayer(u"copy");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, main);
    // The copy is a separate layer but shares the same image object and the same character data.
    EXPECT_EQ(copy->mImage, main->mImage);
    EXPECT_EQ(copy->FindCharData(u'b')->mImageRect, b->mImageRect);
    EXPECT_EQ(copy->mAscent, 12);
}

// The layer height is the largest rect height plus y offset at the time of the map. With an offset
// of 3, 10 + 3 = 13 is below the 16 of 'b', so the height is 16; with an offset of 8, 10 + 8 = 18.
TEST_F(FontDataTest, ImageMapHeightCountsOffsetsSetBefore) {
    FontData& fd = LoadText(R"(CreateLayer M; LayerSetImage M 'sheet';
LayerSetCharOffsets M ('a') ((0 3));
LayerSetImageMap M ('a' 'b') ((0 0 8 10) (8 0 4 16));)");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(fd.GetLayer(u"m")->mHeight, 16);
    LoadText(R"(CreateLayer M; LayerSetImage M 'sheet';
LayerSetCharOffsets M ('a') ((0 8));
LayerSetImageMap M ('a' 'b') ((0 0 8 10) (8 0 4 16));)");
    EXPECT_EQ(data->GetLayer(u"m")->mHeight, 18);
    // An offset near the int range saturates the height instead of wrapping it.
    LoadText(R"(CreateLayer M; LayerSetImage M 'sheet';
LayerSetCharOffsets M ('a') ((0 2147483647));
LayerSetImageMap M ('a') ((0 0 8 10));)");
    EXPECT_EQ(data->GetLayer(u"m")->mHeight, 2147483647);
}

TEST_F(FontDataTest, RectEndingAtTheImageEdgeIsAccepted) {
    // 56 + 8 = 64 ends exactly at the sheet's right edge, which is accepted.
    FontData& fd = LoadText("CreateLayer M; LayerSetImage M 'sheet'; LayerSetImageMap M ('a') ((56 0 8 16));");
    EXPECT_TRUE(loaded);
    EXPECT_EQ(fd.GetLayer(u"M")->FindCharData(u'a')->mImageRect, (Rect{56, 0, 8, 16}));
}

TEST_F(FontDataTest, EntriesBeforeAFailingRectKeepTheirEffect) {
    // 'b' at x 70 is outside the 64-pixel sheet, so loading stops there. 'a' keeps its rect and
    // 'c' is never mapped.
    FontData& fd = LoadText(
        "CreateLayer M; LayerSetImage M 'sheet'; LayerSetImageMap M ('a' 'b' 'c') ((0 0 4 4) (70 0 1 1) (0 0 2 2));");
    EXPECT_FALSE(loaded);
    FontLayer* layer = fd.GetLayer(u"M");
    EXPECT_EQ(layer->FindCharData(u'a')->mImageRect, (Rect{0, 0, 4, 4}));
    EXPECT_EQ(layer->FindCharData(u'c'), nullptr);
}

TEST_F(FontDataTest, HorizontalSpanRectangles) {
    // Rects start at the given x and each width advances it: 0, 0 + 5 = 5, 5 + 7 = 12, each taking
    // the list's y and height of 20.
    FontData& fd = LoadText("CreateHorzSpanRectList Row (0 0 99 20) (5 7 6);");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(DescParser::DataToString(fd.GetDefine(u"row")), u"((0, 0, 5, 20), (5, 0, 7, 20), (12, 0, 6, 20))");
    // The list serves as an image map.
    FontData& used = LoadText(R"(CreateHorzSpanRectList Row (10 2 0 12) (5 7);
CreateLayer M; LayerSetImage M 'sheet'; LayerSetImageMap M ('x' 'y') Row;)");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(used.GetLayer(u"M")->FindCharData(u'y')->mImageRect, (Rect{15, 2, 7, 12}));
}

TEST_F(FontDataTest, DefinesReplaceAndCopy) {
    // A later Define replaces an earlier one, and Define Other Size copies the value 13 that Size
    // holds at that moment.
    FontData& fd = LoadText(R"(Define Size 12; Define Size 13; Define Other Size; Define Widths (4 5);
SetDefaultPointSize Other; CreateLayer M; LayerSetCharWidths M ('a' 'b') Widths;)");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(fd.mDefaultPointSize, 13);
    EXPECT_EQ(DescParser::DataToString(fd.GetDefine(u"other")), u"13");
    EXPECT_EQ(fd.GetLayer(u"M")->FindCharData(u'b')->mWidth, 5);
}

TEST_F(FontDataTest, CharMapTakesLowBytes) {
    // UTF-8 with a signature: U+0141 maps from its low byte 0x41 ('A'); U+0162 maps to 0x62 ('b').
    FontData& fd = LoadText("\xEF\xBB\xBFSetCharMap ('\xC5\x81' 'x') ('z' '\xC5\xA2');");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(fd.mCharMap[u'A'], u'z');
    EXPECT_EQ(fd.mCharMap[u'x'], u'b');
    // Characters with no mapping map to themselves, and MapChar passes 0x141 through unchanged.
    EXPECT_EQ(fd.mCharMap[u'c'], u'c');
    EXPECT_EQ(fd.MapChar(u'A'), u'z');
    EXPECT_EQ(fd.MapChar(0x141), 0x141);
}

TEST_F(FontDataTest, BatchFontsFlagTheirImages) {
    dir.Write("fonts/case.txt", "CreateLayer M; LayerSetImage M 'sheet';");
    FontData fd;
    // Batch mode must be set before Load so the images it creates get the batch flag.
    fd.mBatch = true;
    ASSERT_TRUE(fd.Load(true, "fonts/case.txt"));
    Image* image = fd.GetLayer(u"M")->mImage;
    EXPECT_TRUE(image->mFlags & Image::kFlagBatchFont);
    // The textures made again for the flag still hold the picture.
    ASSERT_TRUE(image->CheckTextures());
    // After its bits are purged, the image must rebuild them from its textures: texel 0 is the red
    // cell, and texel 63 lies outside that cell and stays transparent.
    image->PurgeBits();
    ASSERT_NE(image->GetBits(), nullptr);
    EXPECT_EQ(image->GetBits()[0], 0xFFFF0000u);
    EXPECT_EQ(image->GetBits()[63], 0u);
}

}  // namespace
