/*
 * Checks that platform::SingleInstance grants the lock to only one holder per folder and name,
 * that a refused second instance can signal the holder (and each signal is seen by PollNotify
 * exactly once), and that the lock is released when its holder is destroyed so a later instance
 * can acquire it.
 */
#include "platform/SingleInstance.h"

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

TEST(SingleInstance, SecondInstanceNotifiesTheFirst) {
    TempDir tmp;
    platform::SingleInstance first(tmp.path(), "Palmoria");
    ASSERT_TRUE(first.Acquire());
    EXPECT_FALSE(first.PollNotify());

    platform::SingleInstance second(tmp.path(), "Palmoria");
    EXPECT_FALSE(second.Acquire());
    EXPECT_TRUE(second.NotifyRunningInstance());
    EXPECT_TRUE(first.PollNotify());
    EXPECT_FALSE(first.PollNotify());  // once per notify
}

TEST(SingleInstance, LockIsFreedWithTheInstance) {
    TempDir tmp;
    {
        platform::SingleInstance first(tmp.path(), "Palmoria");
        ASSERT_TRUE(first.Acquire());
    }
    platform::SingleInstance again(tmp.path(), "Palmoria");
    EXPECT_TRUE(again.Acquire());
    platform::SingleInstance otherFolder(tmp / "elsewhere", "Palmoria");
    EXPECT_TRUE(otherFolder.Acquire());  // a folder that cannot hold the lock does not stop the game
    EXPECT_FALSE(otherFolder.NotifyRunningInstance());
}
