// The atomic file write: the file, then the folder holding its new name, reach the disk.
#include "platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/HostileFiles.h"
#include "tests/support/ScopedFlush.h"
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
    gFlushes.push_back({S_ISDIR(st.st_mode), TempDir::ReadTestFile(gTarget)});
    return fsync(fd);
}

}  // namespace

TEST(AtomicFile, TheFolderIsFlushedAfterTheNewNameIsInPlace) {
    TempDir dir;
    dir.Write("settings.ini", "old");
    gTarget = dir / "settings.ini";
    gFlushes.clear();
    bool ok = false;
    {
        ScopedFlush recording(&RecordFlush);
        ok = platform::WriteFileAtomically(gTarget, "new");
    }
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
    ScopedFlush systemFlush(nullptr);  // the system's fsync, as the game saves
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
    std::string error;
    bool ok = false;
    {
        ScopedFlush failing(&FailingFlush);
        ok = platform::WriteFileAtomically(dir / "profiles.xml", "new", &error);
    }
    EXPECT_EQ(ok, c.written);
    EXPECT_EQ(error.empty(), c.written) << error;
    EXPECT_EQ(dir.Read("profiles.xml"), c.contents);
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"profiles.xml"}) << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(Flushes, AtomicFileFlushTest,
                         ::testing::Values(FlushFailure{"TheFiles", false, false, "old"},
                                           FlushFailure{"TheFolders", true, true, "new"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A save kept elsewhere through a link (a synced folder) is written where the link leads: the
// link stays, the file keeps its permissions, and nothing is left beside either.
TEST(AtomicFile, ALinkIsWrittenThroughAndTheFileKeepsItsPermissions) {
    TempDir dir;
    dir.Write("synced/profiles.xml", "old");
    std::filesystem::create_directory(dir / "saves");
    chmod((dir / "synced/profiles.xml").c_str(), 0640);
    std::filesystem::create_symlink("../synced/profiles.xml", dir / "saves/hop.xml");
    std::filesystem::create_symlink("hop.xml", dir / "saves/profiles.xml");
    std::string error;
    ASSERT_TRUE(platform::WriteFileAtomically(dir / "saves/profiles.xml", "new", &error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "saves/profiles.xml"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "saves/hop.xml"));
    EXPECT_EQ(dir.Read("synced/profiles.xml"), "new");
    struct stat st {};
    ASSERT_EQ(stat((dir / "synced/profiles.xml").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(FilesIn(dir / "synced"), std::vector<std::string>{"profiles.xml"});
    EXPECT_EQ(FilesIn(dir / "saves"), (std::vector<std::string>{"hop.xml", "profiles.xml"}));

    // A link to a file not there yet makes that file; a loop of links is refused.
    std::filesystem::create_symlink("../synced/settings.ini", dir / "saves/settings.ini");
    ASSERT_TRUE(platform::WriteFileAtomically(dir / "saves/settings.ini", "made"));
    EXPECT_EQ(dir.Read("synced/settings.ini"), "made");
    std::filesystem::create_symlink("loop.xml", dir / "saves/loop.xml");
    EXPECT_FALSE(platform::WriteFileAtomically(dir / "saves/loop.xml", "x", &error));
    EXPECT_EQ(error, std::strerror(ELOOP));
}

// Only a regular file is replaced: a device node, a named pipe or a folder, named directly or
// at the end of links, is left as it is and the write fails; nothing is left beside it.
TEST(AtomicFile, NothingButARegularFileIsReplaced) {
    TempDir dir;
    std::filesystem::create_directory(dir / "nodes");
    ASSERT_TRUE(MakePipe(dir / "nodes/pipe"));
    std::filesystem::create_directory(dir / "nodes/folder");
    const bool device = MakeEndlessDevice(dir / "nodes/zero");
    std::filesystem::create_directory(dir / "saves");
    using Type = std::filesystem::file_type;
    std::vector<std::pair<std::string, Type>> nodes = {{"pipe", Type::fifo}, {"folder", Type::directory}};
    if (device) nodes.push_back({"zero", Type::character});
    for (const auto& [node, type] : nodes) {
        std::filesystem::create_symlink("../nodes/" + node, dir / ("saves/" + node + ".xml"));
        for (const std::string& path : {dir / ("nodes/" + node), dir / ("saves/" + node + ".xml")}) {
            SCOPED_TRACE(path);
            std::string error;
            EXPECT_FALSE(platform::WriteFileAtomically(path, "new", &error));
            EXPECT_EQ(error, "not a regular file");
            EXPECT_EQ(std::filesystem::symlink_status(dir / ("nodes/" + node)).type(), type);
        }
    }
    std::vector<std::string> expected = {"folder", "pipe"};
    if (device) expected.push_back("zero");
    EXPECT_EQ(FilesIn(dir / "nodes"), expected);
    if (!device) GTEST_SKIP() << "making a device node needs root";
}

// Temporary files that a kill left behind go at the next save of the same file; a temporary
// file still being written (locked) stays, and so does every other name.
TEST(AtomicFile, TemporaryFilesLeftByAnInterruptedSaveAreRemovedAtTheNextSave) {
    TempDir dir;
    const std::vector<std::string> others = {
        "profiles.xml.tmp",         "profiles.xml.abc.tmp", "profiles.xml.abcdefg.tmp", "profiles.xml.ab-de9.tmp",
        "settings.ini.Ab3dE9.tmp",  "profiles.xml.Ab3dE9",  "xprofiles.xml.Ab3dE9.tmp", "profiles.xml.wriTe1.tmp"};
    for (const std::string& name : others) dir.Write(name, "theirs");
    std::filesystem::create_directory(dir / "profiles.xml.fo1der.tmp");
    dir.Write("profiles.xml.Ab3dE9.tmp", "stale");
    dir.Write("profiles.xml.zz9ZZ0.tmp", "stale too");
    std::filesystem::create_symlink("profiles.xml.tmp", dir / "profiles.xml.1inked.tmp");
    const int writing = open((dir / "profiles.xml.wriTe1.tmp").c_str(), O_RDONLY);
    ASSERT_EQ(flock(writing, LOCK_EX), 0);
    ASSERT_TRUE(platform::WriteFileAtomically(dir / "profiles.xml", "new"));
    close(writing);
    std::vector<std::string> expected = others;
    expected.insert(expected.end(), {"profiles.xml", "profiles.xml.1inked.tmp", "profiles.xml.fo1der.tmp"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FilesIn(dir.path()), expected);
    EXPECT_EQ(dir.Read("profiles.xml"), "new");
}
