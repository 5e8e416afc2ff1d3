// The one whole-file reader: regular files only, opened without blocking, each kind of file
// with its bound; and the one temporary folder.
#include "platform/WholeFile.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/TemporaryFolder.h"
#include "tests/support/HostileFiles.h"
#include "tests/support/TempDir.h"

namespace {

struct ReadCase {
    const char* name;
    const char* path;  // in the test's folder
    size_t bound;
    bool read;
    int error;  // errno when refused
    const char* bytes;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class WholeFileTest : public ::testing::TestWithParam<ReadCase> {
protected:
    void SetUp() override {
        dir.Write("ten.txt", "0123456789");
        dir.Write("empty.txt", "");
        std::filesystem::create_directory(dir / "folder");
        ASSERT_TRUE(MakePipe(dir / "pipe"));
        ASSERT_TRUE(MakeSocket(dir / "socket"));
        std::filesystem::create_symlink("socket", dir / "link-to-socket");
        std::filesystem::create_symlink("ten.txt", dir / "link-to-file");
        std::filesystem::create_symlink("pipe", dir / "link-to-pipe");
        if (MakeEndlessDevice(dir / "zero")) std::filesystem::create_symlink("zero", dir / "link-to-device");
    }
    TempDir dir;
};

// A named pipe nobody writes and a device that never ends are refused at once, unread; a
// blocking open or a read without a bound would never come back from either. A socket, which
// cannot be opened at all, is refused as no regular file too.
TEST_P(WholeFileTest, OnlyRegularFilesWithinTheirBoundAreRead) {
    const ReadCase& c = GetParam();
    if (c.error == EINVAL && !std::filesystem::exists(std::filesystem::symlink_status(dir / c.path)))
        GTEST_SKIP() << "making a device node needs root";
    for (bool asVector : {false, true}) {
        SCOPED_TRACE(asVector ? "bytes" : "text");
        std::string text = "old";
        std::vector<uint8_t> bytes{1, 2};
        errno = 0;
        const bool read = asVector ? platform::ReadWholeFile(dir / c.path, c.bound, bytes)
                                   : platform::ReadWholeFile(dir / c.path, c.bound, text);
        const int error = errno;
        ASSERT_EQ(read, c.read);
        const std::string got = asVector ? std::string(bytes.begin(), bytes.end()) : text;
        EXPECT_EQ(got, c.bytes);
        if (!c.read) {
            EXPECT_EQ(error, c.error) << std::strerror(error);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WholeFileTest,
    ::testing::Values(ReadCase{"AFile", "ten.txt", 100, true, 0, "0123456789"},
                      ReadCase{"AFileAtItsBound", "ten.txt", 10, true, 0, "0123456789"},
                      ReadCase{"AFileOverItsBound", "ten.txt", 9, false, EFBIG, ""},
                      ReadCase{"AnEmptyFile", "empty.txt", 0, true, 0, ""},
                      ReadCase{"ALinkToAFile", "link-to-file", 100, true, 0, "0123456789"},
                      ReadCase{"AMissingFile", "missing.txt", 100, false, ENOENT, ""},
                      ReadCase{"AFolder", "folder", 100, false, EISDIR, ""},
                      ReadCase{"ANamedPipe", "pipe", 100, false, EINVAL, ""},
                      ReadCase{"ALinkToANamedPipe", "link-to-pipe", 100, false, EINVAL, ""},
                      ReadCase{"ASocket", "socket", 100, false, EINVAL, ""},
                      ReadCase{"ALinkToASocket", "link-to-socket", 100, false, EINVAL, ""},
                      ReadCase{"ADevice", "zero", 100, false, EINVAL, ""},
                      ReadCase{"ALinkToADevice", "link-to-device", 100, false, EINVAL, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WholeFile, ADescriptorIsReadToItsEndWithinItsBound) {
    for (size_t bound : {size_t(5), size_t(4)}) {
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        ASSERT_EQ(write(ends[1], "crash", 5), 5);
        close(ends[1]);
        std::string text;
        EXPECT_EQ(platform::ReadDescriptor(ends[0], bound, text), bound == 5);
        EXPECT_EQ(text, bound == 5 ? "crash" : "");
        close(ends[0]);
    }
}

// A source that fails part way gives nothing, not what came before the failure; one that
// says it holds far more than it does never sizes the buffer.
TEST(WholeFile, AFailedReadGivesNothingAndTheReportedSizeOnlyHints) {
    int calls = 0;
    const platform::ReadFunction failing = [&](void* buffer, size_t size) -> ssize_t {
        if (++calls > 1) {
            errno = EIO;
            return -1;
        }
        std::fill_n(static_cast<char*>(buffer), size, 'x');
        return ssize_t(size);
    };
    std::string out;
    EXPECT_FALSE(platform::ReadBounded(failing, 4, 100, out));
    EXPECT_EQ(errno, EIO);
    EXPECT_TRUE(out.empty());

    bool given = false;
    const platform::ReadFunction small = [&](void* buffer, size_t size) -> ssize_t {
        if (given || size == 0) return 0;
        given = true;
        static_cast<char*>(buffer)[0] = 'y';
        return 1;
    };
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(platform::ReadBounded(small, size_t(1) << 40, size_t(1) << 40, bytes));
    EXPECT_EQ(bytes, std::vector<uint8_t>{'y'});
    EXPECT_LT(bytes.capacity(), size_t(64) << 20);
}

// Each folder is new, its own, and goes with everything in it, a folder without rights as well.
TEST(TemporaryFolder, EachIsNewAndGoesWithEverythingInIt) {
    std::string kept;
    {
        platform::TemporaryFolder one("unit"), two("unit");
        ASSERT_TRUE(one.Ok());
        ASSERT_TRUE(two.Ok());
        EXPECT_NE(one.Path(), two.Path());
        EXPECT_EQ(std::filesystem::path(one.Path()).filename().string().rfind("palmoria-unit-", 0), 0u);
        struct stat st {};
        ASSERT_EQ(stat(one.Path().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        std::filesystem::create_directories(one.Path() + "/locked/inner");
        ASSERT_TRUE(MakePipe(one.Path() + "/locked/inner/pipe"));
        chmod((one.Path() + "/locked").c_str(), 0);
        kept = one.Path();
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}

}  // namespace
