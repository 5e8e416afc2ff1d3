// Damaged archives are refused whole and never read outside the file.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/PakFormat.h"
#include "data/PakInterface.h"
#include "tests/data/DataTestUtil.h"

namespace {
using Bytes_ = std::vector<uint8_t>;

// Descrambles a built archive so its plain bytes can be patched at known offsets; the tests apply
// PakDescramble again before writing, so the mounter gets scrambled bytes.
Bytes_ Plain(Bytes_ b) {
    PakDescramble(b.data(), b.data(), b.size());
    return b;
}
// Writes v little-endian at offset at.
void PutU32(Bytes_& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}
// Offsets in the plain image of BuildPak({{"a.txt","hello"},{"b.txt","world!"}}).
constexpr size_t kFirstRecord = 8;
// 8 + 2 + 5 = 15 for the first size field, and 15 + 12 + 2 + 5 = 34 for the second, with 5 being
// the length of "a.txt" and "b.txt".
constexpr size_t kFirstSize = kFirstRecord + 2 + 5;
constexpr size_t kSecondSize = kFirstSize + 12 + 2 + 5;
}  // namespace

// Each case damages a copy of a good image. Mounting must fail with a message containing why, add
// no entries, and leave the loose a.txt on disk readable.
TEST(PakDamage, RefusedArchivesAddNothingAndDiskStillWorks) {
    const Bytes_ good = Plain(BuildPak({{"a.txt", "hello"}, {"b.txt", "world!"}}));
    struct Case {
        const char* name;
        std::function<void(Bytes_&)> damage;
        const char* why;  // part of the mount error
    } cases[] = {
        {"empty file", [](Bytes_& b) { b.clear(); }, "empty"},
        {"short header", [](Bytes_& b) { b.resize(5); }, "too short"},
        {"bad magic", [](Bytes_& b) { b[0] ^= 1; }, "magic"},
        {"version 1", [](Bytes_& b) { PutU32(b, 4, 1); }, "version"},
        {"name cut off", [](Bytes_& b) { b.resize(kFirstRecord + 4); }, "runs past the end"},
        {"record cut off", [](Bytes_& b) { b.resize(kFirstSize + 2); }, "runs past the end"},
        {"data cut off", [](Bytes_& b) { b.pop_back(); }, "runs past the end"},
        {"huge size", [](Bytes_& b) { PutU32(b, kFirstSize, 0xFFFFFFFF); }, "runs past the end"},
        {"sizes that wrap 32 bits",
         [](Bytes_& b) {
             // 0x80000000 twice sums to 2^32, which wraps to 0 in 32 bits; the archive must still
             // be refused.
             PutU32(b, kFirstSize, 0x80000000);
             PutU32(b, kSecondSize, 0x80000000);
         },
         "runs past the end"},
        {"name length past the end", [](Bytes_& b) { b[kFirstRecord + 1] = 255; }, "runs past the end"},
    };
    for (const Case& c : cases) {
        TempDir tmp;
        ScopedCwd cwd(tmp.path());
        Bytes_ bytes = good;
        c.damage(bytes);
        PakDescramble(bytes.data(), bytes.data(), bytes.size());
        tmp.Write("main.pak", AsString(bytes));
        // A disk file named like an archive entry; reading "disk" shows the failed mount left no
        // entry in its way.
        tmp.Write("a.txt", "disk");
        PakInterface pak;
        EXPECT_FALSE(pak.MountPak("main.pak")) << c.name;
        EXPECT_NE(pak.GetMountError().find(c.why), std::string::npos) << c.name << ": " << pak.GetMountError();
        EXPECT_TRUE(pak.GetEntries().empty()) << c.name;
        std::vector<uint8_t> read;
        EXPECT_TRUE(PakReadAll("a.txt", read, 1 << 20)) << c.name;
        EXPECT_EQ(AsString(read), "disk") << c.name;
    }
}

TEST(PakDamage, MissingEndFlagBetweenRecordsEndsTheDirectory) {
    // Records of empty entries up to the very end of the file: read, and nothing past it.
    Bytes_ b = Plain(BuildPak({{"x", ""}, {"y", ""}}));
    // Dropping the last byte leaves the directory ending at the end of the file, and the archive
    // still mounts.
    b.pop_back();  // the end flag
    PakDescramble(b.data(), b.data(), b.size());
    TempDir tmp;
    tmp.Write("p.pak", AsString(b));
    PakInterface pak;
    ASSERT_TRUE(pak.MountPak(tmp / "p.pak")) << pak.GetMountError();
    PakFile* f = pak.FOpen("y", "rb");
    ASSERT_NE(f, nullptr);
    // y is empty, so the first FGetC gives EOF and FEof reports 1.
    EXPECT_EQ(pak.FGetC(f), EOF);
    EXPECT_EQ(pak.FEof(f), 1);
    pak.FClose(f);
}

TEST(PakDamage, MissingFileIsRefused) {
    PakInterface pak;
    EXPECT_FALSE(pak.MountPak("/nonexistent/main.pak"));
    EXPECT_FALSE(pak.GetMountError().empty());
}

// The archive shortened under a running game: every way of reading an entry past the cut comes
// back short (no signal), what lies before the cut still reads, and the archive keeps one
// sentence for the player that names the file and the entry.
namespace {
// At 100 KiB, the entry is read straight through rather than through a window.
const std::string kBig(100 * 1024, 'b');  // larger than a read window: read straight through
constexpr uint32_t kLeftOfBig = 1000;     // the cut falls this far into it

struct CutCase {
    const char* name;
    const char* entry;  // opened before the cut, read after it
    std::function<std::string(PakInterface&, PakFile*)> read;
    std::string left;  // what the read gives
};

const CutCase kCutCases[] = {
    {"ReadAll", "big.bin",
     [](PakInterface&, PakFile*) {
         std::vector<uint8_t> bytes;
         // The read fails with errno set to EIO and yields no bytes.
         EXPECT_FALSE(PakReadAll("big.bin", bytes, 1 << 20));
         EXPECT_EQ(errno, EIO);
         return AsString(bytes);
     },
     ""},
    {"SmallReads", "big.bin",
     [](PakInterface& pak, PakFile* f) {
         std::string got;
         char chunk[8];
         // Eight-byte reads return the 1000 bytes before the cut and then stop; FEof stays 0
         // because the stop is a read failure, not the end of the entry.
         for (size_t n; (n = pak.FRead(chunk, 1, sizeof chunk, f)) > 0;) got.append(chunk, n);
         EXPECT_EQ(pak.FEof(f), 0);
         return got;
     },
     std::string(kLeftOfBig, 'b')},
    {"GetC", "last.txt",
     [](PakInterface& pak, PakFile* f) {
         // last.txt lies wholly past the cut, so nothing comes back.
         std::string got;
         for (int c; (c = pak.FGetC(f)) != EOF;) got += char(c);
         return got;
     },
     ""},
    {"GetS", "last.txt",
     [](PakInterface& pak, PakFile* f) {
         std::string got;
         char line[64];
         while (pak.FGetS(line, sizeof line, f)) got += line;
         return got;
     },
     ""},
};

// Gives gtest the case name to print instead of the struct's bytes.
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }
}  // namespace

class ShortenedArchive : public ::testing::TestWithParam<CutCase> {};

TEST_P(ShortenedArchive, ReadsPastTheCutComeBackShortWithOneClearError) {
    const CutCase& c = GetParam();
    TempDir tmp;
    ScopedCwd cwd(tmp.path());
    tmp.Write("main.pak", AsString(BuildPak({{"first.txt", "before the cut"}, {"big.bin", kBig}, {"last.txt", "x\r\ny\n"}})));
    PakInterface pak;
    ASSERT_TRUE(pak.MountPak("main.pak")) << pak.GetMountError();
    // The cut falls 1000 bytes into big.bin; entries are keyed in upper case.
    const uint64_t cut = pak.GetEntries().at("BIG.BIN").mOffset + kLeftOfBig;
    // Opened before the file shrinks, so the mount and the open both succeed.
    PakFile* file = pak.FOpen(c.entry, "rb");
    ASSERT_NE(file, nullptr);
    std::filesystem::resize_file(tmp / "main.pak", cut);

    EXPECT_EQ(c.read(pak, file), c.left);
    pak.FClose(file);
    // The message is handed out once; a second call returns an empty string.
    const std::string told = pak.TakeReadFailure();
    EXPECT_NE(told.find("\"main.pak\" changed while the game was running"), std::string::npos) << told;
    EXPECT_NE(told.find("\"" + std::string(c.entry) + "\" can no longer be read"), std::string::npos) << told;
    EXPECT_NE(told.find("now holds " + std::to_string(cut) + " bytes"), std::string::npos) << told;
    EXPECT_EQ(pak.TakeReadFailure(), "") << "told once";

    // first.txt lies before the cut and still reads in full.
    std::vector<uint8_t> first;
    EXPECT_TRUE(PakReadAll("first.txt", first, 1 << 20));
    EXPECT_EQ(AsString(first), "before the cut");
}

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(Reads, ShortenedArchive, ::testing::ValuesIn(kCutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PakDamage, AnArchiveReplacedUnderItsNameIsReadAsItWasMounted) {
    TempDir tmp;
    ScopedCwd cwd(tmp.path());
    tmp.Write("main.pak", AsString(BuildPak({{"a.txt", "mounted"}})));
    PakInterface pak;
    ASSERT_TRUE(pak.MountPak("main.pak"));
    tmp.Write("other.pak", AsString(BuildPak({{"a.txt", "another archive"}})));
    // Replaces main.pak under the same name; a.txt still reads with the mounted archive's content,
    // and no failure is reported.
    std::filesystem::rename(tmp / "other.pak", tmp / "main.pak");
    std::vector<uint8_t> read;
    EXPECT_TRUE(PakReadAll("a.txt", read, 1 << 20));
    EXPECT_EQ(AsString(read), "mounted");
    EXPECT_EQ(pak.TakeReadFailure(), "");
}
