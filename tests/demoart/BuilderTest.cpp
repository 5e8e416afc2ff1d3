// The builder on a small catalogue of its own: files at their declared sizes, sheets cut into
// cels, stale outputs removed, a filter writing only what it names, the contact sheet.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "render/ImageFiles.h"
#include "tests/support/TempDir.h"
#include "tools/demoart/Builder.h"
#include "tools/demoart/Catalog.h"

using namespace demoart;

namespace {

// Every test below builds from this catalogue: one 10 x 6 image, a sheet of 3 by 2 cels of 4 x 3
// pixels (so 12 x 6 in all), and a 0.01 s sound of 441 samples.
Catalog Small() {
    Catalog c;
    c.Image("images/ui/dot.png", 10, 6, "a dot", [](Canvas& canvas) { canvas.Fill(Path::Circle(5, 3, 2), Rgba::Hex(0xFF0000)); });
    // Each cel is filled with a grey as light as its index.
    c.Sheet("images/ui/cels.png", 4, 3, 3, 2, "six cels", [](Canvas& cel, int i) {
        // The grey grows by 0x11 per channel for each cel, from 0x111111 for cel 0 to 0x666666 for
        // cel 5, so no channel carries into the next.
        cel.Fill(Path::Rect(0, 0, 4, 3), Rgba::Hex(0x111111 * uint32_t(i + 1)));
    });
    c.Sound("sounds/beep.wav", 0.01, "a beep", [] { return std::vector<float>(441, 0.25f); });
    return c;
}

TEST(Builder, WritesEachOutputAtItsSizeAndCutsSheetsIntoCels) {
    TempDir dir;
    const Catalog catalog = Small();
    std::string error;
    // The error text is printed only if writing fails, so a failure says which output broke.
    ASSERT_TRUE(Builder(catalog).WriteAll(dir.path(), "", error)) << error;
    auto dot = LoadPNGImage(dir / "images/ui/dot.png");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->mWidth, 10);
    EXPECT_EQ(dot->mHeight, 6);
    // Pixels are stored row by row, so the circle's centre (5, 3) is at index 3 * 10 + 5 = 35,
    // expected as opaque red in ARGB.
    EXPECT_EQ(dot->mBits[3 * 10 + 5], 0xFFFF0000u);
    EXPECT_EQ(dot->mBits[0], 0u);  // transparent around it
    auto cels = LoadPNGImage(dir / "images/ui/cels.png");
    ASSERT_NE(cels, nullptr);
    ASSERT_EQ(cels->mWidth, 12);
    ASSERT_EQ(cels->mHeight, 6);
    for (int i = 0; i < 6; ++i) {
        // These are the cel centres: the column i % 3 times the cel width 4, plus 2, and the row i
        // / 3 times the cel height 3, plus 1; cel 4 gives (6, 4).
        const int x = (i % 3) * 4 + 2, y = (i / 3) * 3 + 1;
        EXPECT_EQ(cels->mBits[size_t(y * 12 + x)], 0xFF000000u | 0x111111u * uint32_t(i + 1)) << "cel " << i;
    }
    // A 44-byte WAV header plus 441 samples of two bytes each.
    EXPECT_EQ(dir.Read("sounds/beep.wav").size(), 44u + 882);
}

// Only files under the builder's own folders that the catalogue no longer lists go, nested ones
// too; fonts/ lies outside them and is left alone.
TEST(Builder, WritingEverythingRemovesStaleOutputsOnly) {
    TempDir dir;
    dir.Write("images/ui/renamed_long_ago.png", "old");
    dir.Write("images/deep/er/gone.png", "old");
    dir.Write("fonts/sheet.png", "not ours");
    const Catalog catalog = Small();
    std::string error;
    ASSERT_TRUE(Builder(catalog).WriteAll(dir.path(), "", error)) << error;
    EXPECT_FALSE(std::filesystem::exists(dir / "images/ui/renamed_long_ago.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "images/deep/er/gone.png"));
    EXPECT_EQ(dir.Read("fonts/sheet.png"), "not ours");
    EXPECT_TRUE(std::filesystem::exists(dir / "images/ui/dot.png"));
}

TEST(Builder, AFilterWritesOnlyWhatItNamesAndRemovesNothing) {
    TempDir dir;
    dir.Write("images/ui/other.png", "keep");
    const Catalog catalog = Small();
    std::string error;
    // The filter works as a path prefix: only the beep is written, the image is not, and unlisted
    // files survive.
    ASSERT_TRUE(Builder(catalog).WriteAll(dir.path(), "sounds/", error)) << error;
    EXPECT_TRUE(std::filesystem::exists(dir / "sounds/beep.wav"));
    EXPECT_FALSE(std::filesystem::exists(dir / "images/ui/dot.png"));
    EXPECT_EQ(dir.Read("images/ui/other.png"), "keep");
}

TEST(Builder, AFolderThatCannotBeWrittenIsReported) {
    TempDir dir;
    // A plain file named images stops the images/ui folder from being made, and the error has to
    // name the output it was writing.
    dir.Write("images", "a file where the folder should be");
    const Catalog catalog = Small();
    std::string error;
    EXPECT_FALSE(Builder(catalog).WriteAll(dir.path(), "", error));
    EXPECT_NE(error.find("images/ui/dot.png"), std::string::npos) << error;
}

TEST(Builder, TheContactSheetTilesEveryOutputWithItsName) {
    TempDir dir;
    const Catalog catalog = Small();
    std::string error;
    // Three outputs in tiles 128 wide give a width of 384; the expected height is 128 * 3 / 4 = 96
    // plus 30, so 126.
    ASSERT_TRUE(Builder(catalog).ContactSheet(dir / "sheet.png", "", 128, error)) << error;
    auto sheet = LoadPNGImage(dir / "sheet.png");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->mWidth, 3 * 128);
    EXPECT_EQ(sheet->mHeight, 128 * 3 / 4 + 30);
    // A filter that matches no output makes the contact sheet fail.
    EXPECT_FALSE(Builder(catalog).ContactSheet(dir / "none.png", "music/", 128, error));
}

}  // namespace
