#include "core/GameLog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/HostileFiles.h"
#include "tests/support/TempDir.h"

TEST(GameLog, WritesUtf16LinesOnlyWhenEnabled) {
    TempDir tmp;
    ScopedEnv desktop("XDG_DESKTOP_DIR", tmp.path());
    GameLog::Open(false, "Palmoria");
    GameLog::WriteLine(u"dropped", false);
    EXPECT_FALSE(std::filesystem::exists(tmp / "Palmoria.log"));

    GameLog::Open(true, "Palmoria");
    GameLog::WriteLine(u"", false);
    GameLog::WriteLine(u"Hi\u00e9", false);
    EXPECT_EQ(tmp.Read("Palmoria.log"), std::string("\r\0\n\0H\0i\0\xe9\0\r\0\n\0", 14));

    GameLog::WriteLine(u"Started Game", true);  // "[mm/dd/yy hh:mm:ss] Started Game"
    std::string all = tmp.Read("Palmoria.log");
    std::string stamped = all.substr(14);
    ASSERT_EQ(stamped.size(), (1 + 8 + 1 + 8 + 2 + 12 + 2) * 2u);
    EXPECT_EQ(stamped[0], '[');
    EXPECT_EQ(stamped[2 * 9], ' ');
    EXPECT_EQ(stamped[2 * 18], ']');
    GameLog::Disable();
    GameLog::WriteLine(u"after", false);
    EXPECT_EQ(tmp.Read("Palmoria.log"), all);
}

// A log that is no regular file (a named pipe nobody reads, a folder) is never written into,
// and never waited on.
TEST(GameLog, ALogThatIsNoFileIsNeverWrittenInto) {
    TempDir tmp;
    ScopedEnv desktop("XDG_DESKTOP_DIR", tmp.path());
    ASSERT_TRUE(MakePipe(tmp / "Palmoria.log"));
    std::filesystem::create_directory(tmp / "Folder.log");
    for (const char* product : {"Palmoria", "Folder"}) {
        GameLog::Open(true, product);
        GameLog::WriteLine(u"line", false);
    }
    GameLog::Disable();
    EXPECT_EQ(std::filesystem::status(tmp / "Palmoria.log").type(), std::filesystem::file_type::fifo);
    EXPECT_TRUE(std::filesystem::is_empty(tmp / "Folder.log"));
}

// Lines written while the log is held wait for it to open: written first (with the time they
// were written) when it is on, dropped when it is off; beyond the bound one line counts the rest.
TEST(GameLog, HeldLinesWaitForTheLogToOpen) {
    TempDir tmp;
    ScopedEnv desktop("XDG_DESKTOP_DIR", tmp.path());
    const auto utf16 = [](const std::string& text) {
        std::string bytes;
        for (char c : text) bytes += {c, '\0'};
        return bytes;
    };

    GameLog::Hold();
    GameLog::WriteLine(u"early", false);
    GameLog::Open(true, "On");
    GameLog::WriteLine(u"late", false);
    GameLog::Disable();
    EXPECT_EQ(tmp.Read("On.log"), utf16("early\r\nlate\r\n"));

    GameLog::Hold();
    GameLog::WriteLine(u"early", false);
    GameLog::Open(false, "Off");
    GameLog::Open(true, "Off");  // nothing is held any more
    GameLog::Disable();
    EXPECT_FALSE(std::filesystem::exists(tmp / "Off.log"));

    GameLog::Hold();
    for (size_t i = 0; i < GameLog::kMaxHeldLines + 3; ++i) GameLog::WriteLine(u"x", false);
    GameLog::Open(true, "Many");
    GameLog::Disable();
    std::string expected;
    for (size_t i = 0; i < GameLog::kMaxHeldLines; ++i) expected += utf16("x\r\n");
    expected += utf16("(3 more lines written before the log opened were dropped)\r\n");
    EXPECT_EQ(tmp.Read("Many.log"), expected);
}
