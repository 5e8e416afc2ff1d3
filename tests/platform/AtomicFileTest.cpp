// The atomic file write: the file, then the folder holding its new name, reach the disk.
#include "platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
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

namespace {

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// A file of the user's beside the target, whatever its name, is never written over.
TEST(AtomicFile, TheTemporaryFileNeverTakesTheNameOfAnExistingFile) {
    TempDir dir;
    dir.Write("settings.ini", "old");
    dir.Write("settings.ini.tmp", "the user's");
    ASSERT_TRUE(platform::WriteFileAtomically(dir / "settings.ini", "new"));
    ASSERT_TRUE(platform::WriteFileAtomically(dir / "settings.ini", "newer"));
    EXPECT_EQ(dir.Read("settings.ini"), "newer");
    EXPECT_EQ(dir.Read("settings.ini.tmp"), "the user's");
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"settings.ini", "settings.ini.tmp"}));
}

// A flush that fails: before the rename the write fails and the old file stays; after it (the
// folder's) the new file is in place, and that is a success.
struct FlushFailure {
    const char* name;
    bool folder;  // the folder's flush fails, else the file's
    bool written;
    const char* contents;
};

void PrintTo(const FlushFailure& c, std::ostream* os) { *os << c.name; }

class AtomicFileFlushTest : public ::testing::TestWithParam<FlushFailure> {};

bool gFailFolderFlush = false;

int FailingFlush(int fd) {
    struct stat st {};
    fstat(fd, &st);
    if (S_ISDIR(st.st_mode) == gFailFolderFlush) {
        errno = EIO;
        return -1;
    }
    return fsync(fd);
}

TEST_P(AtomicFileFlushTest, OnlyAFailureBeforeTheRenameFailsTheWrite) {
    const FlushFailure& c = GetParam();
    TempDir dir;
    dir.Write("profiles.xml", "old");
    gFailFolderFlush = c.folder;
    platform::SetSyncFunction(&FailingFlush);
    std::string error;
    const bool ok = platform::WriteFileAtomically(dir / "profiles.xml", "new", &error);
    platform::SetSyncFunction(nullptr);
    EXPECT_EQ(ok, c.written);
    EXPECT_EQ(error.empty(), c.written) << error;
    EXPECT_EQ(dir.Read("profiles.xml"), c.contents);
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"profiles.xml"}) << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(Flushes, AtomicFileFlushTest,
                         ::testing::Values(FlushFailure{"TheFiles", false, false, "old"},
                                           FlushFailure{"TheFolders", true, true, "new"}),
                         [](const auto& info) { return std::string(info.param.name); });
