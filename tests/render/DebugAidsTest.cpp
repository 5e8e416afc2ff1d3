// Screenshots, the image dump page and the frame-rate overlay.
#include "platform/Clock.h"
#include "render/FpsOverlay.h"
#include "render/Graphics.h"
#include "render/ImageDump.h"
#include "render/ImageFiles.h"
#include "render/Screenshot.h"
#include "tests/render/RenderFixture.h"
#include "tests/render/TestFont.h"
#include "tests/support/TempDir.h"

#include <filesystem>

// Only .png names of the form image<number> count: image99.jpg, other.png and imageX.png are
// skipped, so 10 + 1 = 11. A missing folder gives 1.
TEST(Screenshot, NextNumberIsOnePastTheHighest) {
    TempDir dir;
    EXPECT_EQ(NextScreenshotNumber(dir / "missing"), 1);
    for (const char* name : {"image3.png", "image10.png", "image99.jpg", "other.png", "imageX.png"}) dir.Write(name, "");
    EXPECT_EQ(NextScreenshotNumber(dir.path()), 11);
    dir.Write("image99999999999.png", "");  // no int: not one of ours
    EXPECT_EQ(NextScreenshotNumber(dir.path()), 11);
}

// Nothing is past the largest number: the next screenshot takes the lowest free one.
TEST(Screenshot, AfterTheLargestNumberTheLowestFreeOneIsTaken) {
    TempDir dir;
    for (const char* name : {"image2147483647.png", "image1.png", "image2.png", "image4.png"}) dir.Write(name, "");
    // The highest used number is INT_MAX, and 3 is the lowest number not taken by 1, 2 and 4.
    EXPECT_EQ(NextScreenshotNumber(dir.path()), 3);
}

TEST_F(RenderTest, TakeScreenshotWritesTheDrawBufferAsTheNextPng) {
    host.width = 8;
    host.height = 6;
    Open();
    TempDir dir;
    {
        // The Graphics object is scoped so its drawing is finished before the screenshot reads the
        // buffer.
        Graphics g(d3d->mDrawBuffer);
        g.SetColor(Color(10, 20, 30));
        g.FillRect(0, 0, 8, 6);
        g.SetColor(Color(200, 0, 0));
        g.FillRect(2, 1, 3, 2);
    }
    dir.Write("shots/image3.png", "");
    dir.Write("shots/image10.png", "");
    std::string path = TakeScreenshot(d3d.get(), dir / "shots");
    EXPECT_EQ(path, dir / "shots/image11.png");
    auto image = LoadPNGImage(path);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->mWidth, 8);
    // Colour(10, 20, 30) packs to 0xFF0A141E. The red rectangle starts at (2, 1), which is index 1
    // * 8 + 2.
    EXPECT_EQ(image->mBits[0], 0xFF0A141Eu);
    EXPECT_EQ(image->mBits[1 * 8 + 2], 0xFFC80000u);
    // Without an interface no file is written and the path is empty.
    EXPECT_EQ(TakeScreenshot(nullptr, dir / "shots"), "");
}

TEST_F(RenderTest, DumpImageListWritesThePageAndEachImage) {
    Open();
    TempDir dir;
    MakeImage(100, 50, std::vector<uint32_t>(5000, 0xFF00FF00u));
    MakeImage(4, 4, std::vector<uint32_t>(16, 0xFFFF0000u));
    dir.Write("_dump/stale.txt", "old");
    // The dump empties its folder first, so the stale file must be gone afterwards.
    ASSERT_TRUE(DumpImageList(*d3d, dir.path()));
    std::string page = dir.Read("_dump/imagelist.html");
    EXPECT_EQ(page.rfind("<HTML><BODY BGCOLOR=EEEEFF><CENTER><FONT SIZE=+2><B>", 0), 0u);
    EXPECT_NE(page.find("Total Image Allocation: "), std::string::npos);
    // Largest first: the 100 x 50 image is img0000.
    size_t big = page.find("100 x 50<BR>20,000 bytes"), small = page.find("4 x 4<BR>64 bytes");
    EXPECT_NE(big, std::string::npos);
    EXPECT_NE(small, std::string::npos);
    EXPECT_LT(big, small);
    EXPECT_NE(page.find("<TD>Totals</TD>"), std::string::npos);
    auto first = LoadPNGImage(dir / "_dump/img0000.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->mWidth, 100);
    auto thumb = LoadJPEGImage(dir / "_dump/thumb0000.jpg");
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->mWidth, 64);
    EXPECT_FALSE(std::filesystem::exists(dir / "_dump/stale.txt"));
}

TEST_F(RenderTest, DumpImageListGivesUpWhenTheFolderCannotBeMade) {
    Open();
    TempDir dir;
    dir.Write("blocker", "a file where the data folder should be");
    platform::FakeClock clock;
    platform::SetClock(&clock);
    // A file stands where the folder must go. The fake clock shows the retries end after less than
    // five seconds of simulated waiting.
    EXPECT_FALSE(DumpImageList(*d3d, dir / "blocker"));
    platform::SetClock(nullptr);
    EXPECT_LE(clock.NowMs(), 5000u);  // a few tries, not forever
}

TEST_F(RenderTest, FrameRateOverlayCountsFramesPerSecond) {
    Open();
    platform::FakeClock clock;
    platform::SetClock(&clock);
    TestFont font;
    {
        FpsOverlay overlay(d3d.get(), &font);
        overlay.RequestReset();
        // A reset shows 0 at once, drawn at (2, 8) in a 50x16 image.
        overlay.Prepare(0, 0, 0);  // the reset shows 0
        EXPECT_EQ(overlay.GetShownValue(), 0);
        ASSERT_NE(overlay.GetImage(), nullptr);
        EXPECT_EQ(overlay.GetImage()->mWidth, 50);
        EXPECT_EQ(overlay.GetImage()->mHeight, 16);
        ASSERT_EQ(font.drawn.size(), 1u);
        EXPECT_EQ(font.drawn[0].text, u"FPS: 0");
        EXPECT_EQ(font.drawn[0].x, 2);
        EXPECT_EQ(font.drawn[0].y, 8);
        // 59 frames of 16667 microseconds are 983,353 microseconds, under a second, so the text is
        // not redrawn.
        for (int i = 0; i < 59; ++i) {
            clock.AdvanceMicros(16667);
            overlay.Prepare(0, 0, 0);
        }
        EXPECT_EQ(font.drawn.size(), 1u);  // not a second yet
        // The sixtieth frame brings the total to 1,000,020 microseconds, so a second has passed
        // and 60 frames are shown.
        clock.AdvanceMicros(16667);
        overlay.Prepare(0, 0, 0);
        EXPECT_EQ(overlay.GetShownValue(), 60);
        EXPECT_EQ(font.drawn.back().text, u"FPS: 60");
        // With a first argument of 1 the overlay shows the other two values joined by a comma
        // instead of the frame rate.
        overlay.Prepare(1, 12, 34);
        EXPECT_EQ(font.drawn.back().text, u"12,34");
        // The overlay's corner sits 10 pixels in from the screen's.
        Image* screen = MakeTarget(100, 80, 0xFFFFFFFFu);
        Graphics g(screen);
        overlay.Draw(g, 100, 80);
        uint32_t* bits = screen->GetBits();
        // The pixel 11 in from the bottom-right corner is covered and the one 10 in is not, so the
        // overlay's edge lies 10 pixels from the screen's.
        EXPECT_EQ(bits[size_t(80 - 11) * 100 + (100 - 11)], 0xFF000000u);
        EXPECT_EQ(bits[size_t(80 - 10) * 100 + (100 - 10)], 0xFFFFFFFFu);
    }
    platform::SetClock(nullptr);
}
