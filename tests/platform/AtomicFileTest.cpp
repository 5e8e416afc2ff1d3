// The atomic file write: the file, then the folder holding its new name, reach the disk.
#include "platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

struct Flush {
    bool folder;
    std::string contents;  // of the target file at that moment
};

std::vector<Flush> gFlushes;
std::string gTarget;

int RecordFlush(int fd) {
    struct stat st {};
    fstat(fd, &st);
    std::ifstream in(gTarget, std::ios::binary);
    gFlushes.push_back({S_ISDIR(st.st_mode), std::string(std::istreambuf_iterator<char>(in), {})});
    return fsync(fd);
}

}  // namespace

TEST(AtomicFile, TheFolderIsFlushedAfterTheNewNameIsInPlace) {
    TempDir dir;
    dir.Write("settings.ini", "old");
    gTarget = dir / "settings.ini";
    gFlushes.clear();
    platform::SetSyncFunction(&RecordFlush);
    const bool ok = platform::WriteFileAtomically(gTarget, "new");
    platform::SetSyncFunction(nullptr);
    ASSERT_TRUE(ok);
    ASSERT_EQ(gFlushes.size(), 2u);
    EXPECT_FALSE(gFlushes[0].folder);
    EXPECT_EQ(gFlushes[0].contents, "old");  // the temporary file, before the rename
    EXPECT_TRUE(gFlushes[1].folder);
    EXPECT_EQ(gFlushes[1].contents, "new");
    EXPECT_EQ(dir.Read("settings.ini"), "new");
}
