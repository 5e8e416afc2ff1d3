/*
 * Covers small utilities: reducing a Ratio, writing bits into a Buffer, error-code texts, a
 * re-entrant lock, and a profiler and a timer read through a fake clock installed with
 * platform::SetClock. Each clock test puts the real clock back by passing null at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "core/Buffer.h"
#include "core/CritSect.h"
#include "core/DirectXErrors.h"
#include "core/PerfTimer.h"
#include "core/Profiler.h"
#include "core/Ratio.h"

TEST(Ratio, Reduces) {
    struct Case {
        int n, d, rn, rd;
    };
    // Both terms are divided by their common divisor. 0:0 becomes 1:1, while a zero on one side
    // turns the other into 1, so 640:0 becomes 1:0.
    const Case cases[] = {{1280, 1024, 5, 4}, {1024, 768, 4, 3}, {1920, 1080, 16, 9}, {7, 7, 1, 1},
                          {0, 0, 1, 1},       {640, 0, 1, 0},    {0, 480, 0, 1}};
    for (const Case& c : cases) {
        Ratio r(c.n, c.d);
        EXPECT_EQ(r.mNumerator, c.rn) << c.n << ":" << c.d;
        EXPECT_EQ(r.mDenominator, c.rd) << c.n << ":" << c.d;
    }
}

TEST(Buffer, SizesInBits) {
    Buffer b;
    EXPECT_EQ(b.GetDataPtr(), nullptr);
    EXPECT_EQ(b.GetDataLen(), 0u);
    // Nine bits need two bytes, and bits fill from the low end, so 0x1FF gives 0xFF and then 0x01.
    b.WriteBits(0x1FF, 9);
    EXPECT_EQ(b.GetDataLen(), 2u);
    EXPECT_EQ(b.GetDataPtr()[0], 0xFF);
    EXPECT_EQ(b.GetDataPtr()[1], 0x01);
    const uint8_t bytes[] = {1, 2, 3};
    b.SetData(bytes, 3);
    EXPECT_EQ(b.GetDataLen(), 3u);
    EXPECT_EQ(b.GetDataPtr()[2], 3);
    b.Clear();
    EXPECT_EQ(b.GetDataLen(), 0u);
}

TEST(DirectXErrors, Texts) {
    EXPECT_EQ(GetDirectXErrorString(0x88760868),
              "The device is lost and cannot be restored at the current time, so rendering is not possible.");
    EXPECT_EQ(GetDirectXErrorString(0x80070057), "An invalid parameter was passed to the returning function ");
    // A code without a long text comes back as its name, and an unknown code as its hexadecimal
    // digits with no prefix.
    EXPECT_EQ(GetDirectXErrorString(0x887800AA), "DSERR_UNINITIALIZED");
    EXPECT_EQ(GetDirectXErrorString(0x1234), "1234");
}

// The holder enters again without waiting for itself; another thread gets in only once the
// holder has left as often as it entered.
TEST(CritSect, ReentersOnTheSameThreadAndOpensAfterTheLastLeave) {
    CritSect cs;
    std::vector<std::string> order;
    std::thread other;
    {
        AutoCrit outer(cs);
        {
            AutoCrit inner(cs);
            order.push_back("inner");
        }
        // The thread starts while outer still holds the lock, so it can record only after "outer"
        // is pushed and the lock is left; the final order shows that it waited.
        other = std::thread([&] {
            AutoCrit lock(cs);
            order.push_back("other");
        });
        order.push_back("outer");
    }
    other.join();
    EXPECT_EQ(order, (std::vector<std::string>{"inner", "outer", "other"}));
}

TEST(Profiler, FoldsNestedSamplesIntoOneSpan) {
    platform::FakeClock clock;
    platform::SetClock(&clock);
    Profiler& p = Profiler::Get();
    p.Start();
    {
        ProfileSection outer("draw");
        clock.Advance(2);
        {
            ProfileSection inner("draw");  // nested: one more call, same span
            clock.Advance(3);
        }
        clock.Advance(5);
    }
    { ProfileSection other("update"); clock.Advance(10); }
    p.Stop();
    platform::SetClock(nullptr);

    const auto& records = p.GetRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records.at("draw").calls, 2);
    // The total is 10, not 13, because the inner 3 lies inside the outer span; the average is 10
    // over 2 calls, and the longest is the outer span.
    EXPECT_DOUBLE_EQ(records.at("draw").totalMs, 10.0);
    EXPECT_DOUBLE_EQ(records.at("update").longest, 10.0);
    // Each share is of the 20 total, printed with the percent sign before the number.
    EXPECT_EQ(p.GetResults(),
              "Total Time: 20.00\n"
              "draw (2 calls, %50.00 time): 10.00 (5.00 avg, 10.00 longest)\n"
              "update (1 calls, %50.00 time): 10.00 (10.00 avg, 10.00 longest)\n");
}

TEST(PerfTimer, MeasuresClockTime) {
    platform::FakeClock clock;
    platform::SetClock(&clock);
    PerfTimer t;
    t.Start();
    clock.Advance(7);
    EXPECT_DOUBLE_EQ(t.GetDuration(), 7.0);
    // Stop freezes the duration, so the later Advance leaves it at 7.
    t.Stop();
    clock.Advance(7);
    EXPECT_DOUBLE_EQ(t.GetDuration(), 7.0);
    platform::SetClock(nullptr);
}
