/*
 * Checks two test doubles of the platform layer: a fake clock that moves only when slept on or
 * advanced, and a message-box sink that records each box and returns a preset answer; each test
 * installs its double globally and removes it with a null pointer at the end.
 */
#include "platform/Clock.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

TEST(FakeClock, AdvancesOnlyWhenTold) {
    // The start lies 16 ticks below 2^32, so the 40 ms sleep wraps the counter to 24: it reads
    // lower than start, yet unsigned subtraction still gives 40.
    platform::FakeClock clock(0xFFFFFFF0u);
    platform::SetClock(&clock);
    uint32_t start = platform::TimeGetTime();
    platform::SleepMs(40);  // sleeping advances fake time, and wraps like a 32-bit counter
    EXPECT_EQ(platform::TimeGetTime() - start, 40u);
    EXPECT_LT(platform::TimeGetTime(), start);
    platform::SetClock(nullptr);
}

TEST(MessageBox, RecordingSink) {
    platform::RecordingMessageBoxSink sink;
    sink.answer = platform::MessageBoxResult::No;
    platform::SetMessageBoxSink(&sink);
    EXPECT_EQ(platform::ShowMessageBox("FATAL ERROR", "boom", platform::MessageBoxKind::YesNo),
              platform::MessageBoxResult::No);
    platform::SetMessageBoxSink(nullptr);
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].title, "FATAL ERROR");
    EXPECT_EQ(sink.boxes[0].text, "boom");
}
