// Damaged archives are refused whole and never read outside the file.
#include <gtest/gtest.h>

#include <functional>

#include "data/PakFormat.h"
#include "data/PakInterface.h"
#include "tests/data/DataTestUtil.h"

namespace {
using Bytes_ = std::vector<uint8_t>;

Bytes_ Plain(Bytes_ b) {
    PakDescramble(b.data(), b.data(), b.size());
    return b;
}
void PutU32(Bytes_& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}
// Offsets in the plain image of BuildPak({{"a.txt","hello"},{"b.txt","world!"}}).
constexpr size_t kFirstRecord = 8;
constexpr size_t kFirstSize = kFirstRecord + 2 + 5;
constexpr size_t kSecondSize = kFirstSize + 12 + 2 + 5;
}  // namespace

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
    b.pop_back();  // the end flag
    PakDescramble(b.data(), b.data(), b.size());
    TempDir tmp;
    tmp.Write("p.pak", AsString(b));
    PakInterface pak;
    ASSERT_TRUE(pak.MountPak(tmp / "p.pak")) << pak.GetMountError();
    PakFile* f = pak.FOpen("y", "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(pak.FGetC(f), EOF);
    EXPECT_EQ(pak.FEof(f), 1);
    pak.FClose(f);
}

TEST(PakDamage, MissingFileIsRefused) {
    PakInterface pak;
    EXPECT_FALSE(pak.MountPak("/nonexistent/main.pak"));
    EXPECT_FALSE(pak.GetMountError().empty());
}
