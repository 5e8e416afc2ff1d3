/*
 * Drives the window system that has no screen. Timers and injected input are read against a fake
 * clock, and a main window is placed in a set work area with a memory presenter. It also covers
 * the focus and size records from minimizing, cursors, the clipboard, close, and a failing Init.
 * The fixture installs its clock in SetUp and removes it in TearDown, and Pump drains one round of
 * records into a fresh vector.
 */
#include "platform/HeadlessWindowSystem.h"

#include <gtest/gtest.h>

#include "platform/Clock.h"

namespace {

using platform::MessageKind;
using platform::MessageRecord;

class HeadlessWindowSystemTest : public testing::Test {
protected:
    // Time starts at 1000, so a 10 ms timer is first due at 1010.
    platform::FakeClock clock{1000};
    platform::HeadlessWindowSystem window;

    void SetUp() override { platform::SetClock(&clock); }
    void TearDown() override { platform::SetClock(nullptr); }

    std::vector<MessageRecord> Pump() {
        std::vector<MessageRecord> out;
        window.PumpMessages(out);
        return out;
    }
    static MessageRecord Mouse(MessageKind kind, int x, int y) {
        MessageRecord r;
        r.kind = kind;
        r.x = x;
        r.y = y;
        return r;
    }
};

TEST_F(HeadlessWindowSystemTest, TimerRecordOncePerPeriodWithoutPilingUp) {
    window.SetTimer(10);
    EXPECT_TRUE(Pump().empty());
    clock.Advance(9);
    EXPECT_TRUE(Pump().empty());
    clock.Advance(1);
    auto out = Pump();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, MessageKind::Timer);
    EXPECT_EQ(out[0].time, 1010u);
    // At 1045 three periods have passed since 1010, yet the pump gives a single timer record:
    // missed periods do not pile up.
    clock.Advance(35);  // a late pump still gets one
    EXPECT_EQ(Pump().size(), 1u);
    EXPECT_TRUE(Pump().empty());
    // A period of zero stops the timer.
    window.SetTimer(0);
    clock.Advance(100);
    EXPECT_TRUE(Pump().empty());
}

TEST_F(HeadlessWindowSystemTest, InjectedRecordsComeOutInOrderAndMoveTheCursor) {
    window.SetTimer(10);
    clock.Advance(10);
    // Before any mouse record has been pumped, the pointer counts as outside the window.
    EXPECT_FALSE(window.MouseInWindow());
    window.CreateMainWindow({});
    window.Inject(Mouse(MessageKind::MouseMove, 5, 6));
    MessageRecord key;
    key.kind = MessageKind::KeyDown;
    key.key = 'A';
    window.Inject(key);
    // Negative coordinates are kept as they are; the cursor position read afterwards is that of
    // the last mouse record.
    window.Inject(Mouse(MessageKind::LButtonDown, 7, -8));
    auto out = Pump();
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].kind, MessageKind::MouseMove);
    EXPECT_EQ(out[1].key, 'A');
    EXPECT_EQ(out[2].kind, MessageKind::LButtonDown);
    EXPECT_EQ(out[2].time, 1010u);  // stamped when injected
    EXPECT_EQ(out[3].kind, MessageKind::Timer);  // the timer comes after the input
    int x, y;
    window.GetCursorPosition(x, y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, -8);
    EXPECT_TRUE(window.MouseInWindow());
}

TEST_F(HeadlessWindowSystemTest, WindowsArePlacedInTheWorkAreaAndPresentTheirClientSize) {
    platform::DisplayInfo display = window.GetDisplayInfo();
    // With a 1280 by 1024 work area, a 1024 by 768 window gets x = (1280 - 1024) / 2 = 128; the
    // expected y of 97 lies above the vertical centre of 128.
    display.workArea = {0, 0, 1280, 1024};
    window.SetDisplayInfo(display);
    platform::WindowSpec spec;
    spec.width = 1024;
    spec.height = 768;
    ASSERT_TRUE(window.CreateMainWindow(spec));
    EXPECT_EQ(window.Position().x, 128);
    EXPECT_EQ(window.Position().y, 97);
    int w, h;
    window.GetPresenter()->ClientSize(w, h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    uint32_t pixels[2] = {0xFF112233u, 0xFF445566u};
    // ShowFrame takes the pixels, width, height and row stride in bytes, here a 2 by 1 frame with
    // an 8-byte stride; the memory presenter keeps the pixels it was shown.
    EXPECT_TRUE(window.GetPresenter()->ShowFrame(pixels, 2, 1, 8));
    EXPECT_EQ(window.GetMemoryPresenter()->Frame()[1], 0xFF445566u);

    spec.fullScreen = true;
    // A full-screen spec gets the desktop's size instead of the spec's, and the count of windows
    // made reaches two.
    ASSERT_TRUE(window.CreateMainWindow(spec));
    window.GetPresenter()->ClientSize(w, h);
    EXPECT_EQ(w, int(display.desktop.width));
    EXPECT_EQ(h, int(display.desktop.height));
    EXPECT_EQ(window.WindowsCreated(), 2);
}

TEST_F(HeadlessWindowSystemTest, MinimizingAndRestoringDeliverWhatARealWindowWould) {
    window.CreateMainWindow({});
    window.ShowMainWindow(true);
    EXPECT_TRUE(window.HasFocus());
    // Focus goes at once, on the call; the matching Size and ActivateApp records wait for the next
    // pump and come in that order.
    window.MinimizeMainWindow();
    EXPECT_FALSE(window.HasFocus());
    auto out = Pump();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].kind, MessageKind::Size);
    EXPECT_EQ(out[0].size, platform::SizeKind::Minimized);
    EXPECT_EQ(out[1].kind, MessageKind::ActivateApp);
    EXPECT_FALSE(out[1].active);
    window.RestoreMainWindow();
    out = Pump();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].size, platform::SizeKind::Restored);
    EXPECT_TRUE(out[1].active);
    EXPECT_TRUE(window.HasFocus());
}

TEST_F(HeadlessWindowSystemTest, CursorsClipboardCloseAndMissingDisplay) {
    window.CreateMainWindow({});
    window.SetCursor(platform::kCursorDragging);
    EXPECT_EQ(window.Cursor(), platform::kCursorDragging);
    platform::CursorImage image{2, 2, 1, 1, {0, 0, 0, 0xFFFFFFFFu}};
    window.SetImageCursor(image);
    // Setting an image cursor leaves no numbered cursor: Cursor() reads -1 and ImageCursor() holds
    // the picture.
    EXPECT_EQ(window.Cursor(), -1);
    ASSERT_NE(window.ImageCursor(), nullptr);
    EXPECT_EQ(window.ImageCursor()->pixels, image.pixels);

    window.SetClipboardText(u"caf\u00E9");
    EXPECT_EQ(window.GetClipboardText(), u"caf\u00E9");

    window.PostClose();
    auto out = Pump();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, MessageKind::Close);

    platform::HeadlessWindowSystem noDisplay;
    // FailInit makes Init fail, with the given text as its error.
    noDisplay.FailInit("no display here");
    EXPECT_FALSE(noDisplay.Init());
    EXPECT_EQ(noDisplay.Error(), "no display here");
}

}  // namespace
