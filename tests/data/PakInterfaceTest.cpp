/*
 * Exercises the archive-backed file layer through the PakFile functions and a PakInterface
 * instance. The PakTest fixture mounts an archive built in a temporary working folder that also
 * holds loose disk files. It then opens, reads, seeks and lists entries. Paths match regardless of
 * case and separator, an archive entry wins over a disk file for plain reads, and writing modes go
 * to disk. The fixture-free shim tests check several more rules: the fallback to disk when no
 * instance is published, refusal of folders, pipes and endless devices, and the size bounds of
 * PakReadAll. They also check that PakReadAll keeps what it actually read rather than the length a
 * published file layer reports.
 */
#include "data/PakInterface.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <memory>

#include "tests/data/DataTestUtil.h"
#include "tests/support/DiskFiles.h"
#include "tests/support/HostileFiles.h"

namespace {
class PakTest : public testing::Test {
protected:
    // The working-folder check comes first because every relative name below resolves against the
    // temporary folder. The archive is written before MountPak reads it. both.txt exists both in
    // the archive and on disk so later tests can tell which source a read came from.
    void SetUp() override {
        ASSERT_TRUE(cwd.ok());
        tmp.Write("main.pak", AsString(BuildPak({
                                  {"images\\Foo.png", "FOO-IMAGE"},
                                  {"images\\sub\\Bar.png", "BAR"},
                                  {"data\\text.txt", "ab\r\ncd"},
                                  {"notes.txt", "from the archive"},
                                  {"both.txt", "archive copy"},
                              })));
        tmp.Write("both.txt", "disk copy");
        tmp.Write("Loose/Only.TXT", "only on disk");
        tmp.Write("images/disk.png", "D");
        ASSERT_TRUE(pak.MountPak("main.pak")) << pak.GetMountError();
    }

    std::string ReadAll(const std::string& path, const char* mode = "rb") {
        PakFile* f = PakFileOpen(path, mode);
        if (!f) return "<none>";
        std::string out;
        char buf[64];
        size_t n;
        while ((n = PakFileRead(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        PakFileClose(f);
        return out;
    }

    TempDir tmp;
    ScopedCwd cwd{tmp.path()};
    PakInterface pak;
};
}  // namespace

// Every spelling must reach the same entry. Case is ignored, runs of either separator collapse,
// and '..' removes the previous component but stops at the root. An absolute path under the
// current folder, even in another case, reduces to the archive-relative part.
TEST_F(PakTest, OpensAnEntryByEverySpellingTheGameUses) {
    char buf[4096];
    ASSERT_TRUE(getcwd(buf, sizeof buf));
    std::string upperCwd = buf;
    for (char& c : upperCwd) c = char(std::toupper(static_cast<unsigned char>(c)));
    const std::string spellings[] = {
        "Images/Foo.png",
        "images\\foo.PNG",
        "IMAGES//FOO.PNG",
        "images\\\\/foo.png",
        "data\\..\\images\\foo.png",
        "a\\b\\..\\..\\images\\foo.png",
        "\\..\\..\\images\\foo.png",  // ".." never climbs above the start
        std::string(buf) + "/images\\foo.png",
        upperCwd + "\\IMAGES\\FOO.PNG",
    };
    for (const std::string& path : spellings) EXPECT_EQ(ReadAll(path), "FOO-IMAGE") << path;
}

// Worked example: "a\\..\\..\\..\\b" pops 'a', then the two extra '..' have nothing left to pop,
// leaving "B". A 255-character name is accepted, while 256 fails and leaves the output empty.
TEST(PakPath, Normalises) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"a\\b\\..\\c", "A\\C"}, {"a//b", "A\\B"}, {"a\\..", ""}, {"a\\..\\..\\..\\b", "B"}, {"x.png", "X.PNG"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_TRUE(NormalizePakPath(c.in, out));
        EXPECT_EQ(out, c.out) << c.in;
    }
    std::string out;
    EXPECT_TRUE(NormalizePakPath(std::string(255, 'a'), out));
    EXPECT_FALSE(NormalizePakPath(std::string(256, 'a'), out));
    EXPECT_TRUE(out.empty());
}

// The entry holds the 6 bytes "ab\r\ncd", yet six GetC calls yield five characters then EOF. The
// carriage return is dropped even though the mode is "rb", and EOF is set once a read hits the
// end.
TEST_F(PakTest, TextReadsDropCarriageReturns) {
    PakFile* f = PakFileOpen("data/text.txt", "rb");
    ASSERT_NE(f, nullptr);
    std::vector<int> got;
    for (int i = 0; i < 6; ++i) got.push_back(PakFileGetC(f));
    EXPECT_EQ(got, (std::vector<int>{'a', 'b', '\n', 'c', 'd', EOF}));
    EXPECT_EQ(PakFileEof(f), 1);

    PakFileSeek(f, 0, SEEK_SET);
    char line[10];
    // GetS stops after the newline, so the first line is "ab\n". The second is "cd" with no
    // newline at the entry's end, and a third call returns null.
    ASSERT_NE(PakFileGetS(line, 10, f), nullptr);
    EXPECT_STREQ(line, "ab\n");
    ASSERT_NE(PakFileGetS(line, 10, f), nullptr);
    EXPECT_STREQ(line, "cd");
    EXPECT_EQ(PakFileGetS(line, 10, f), nullptr);

    // UnGetC steps back a byte without storing it.
    PakFileSeek(f, 1, SEEK_SET);
    EXPECT_EQ(PakFileGetC(f), 'b');
    EXPECT_EQ(PakFileUnGetC('z', f), 'z');
    EXPECT_EQ(PakFileGetC(f), 'b');
    PakFileClose(f);
}

// Each seek returns 0, and the position is clamped into [0, 9] for the 9-byte entry. 100 from the
// start lands on 9 and -20 lands on 0. LONG_MAX and LONG_MIN from the current position saturate
// instead of wrapping. Reaching the end by seeking alone leaves EOF unset.
TEST_F(PakTest, SeeksClampToTheEntryAndReadsCountWholeElements) {
    PakFile* f = PakFileOpen("images\\foo.png", "rb");
    ASSERT_NE(f, nullptr);
    struct Case {
        long offset;
        int origin;
        long expect;
    } cases[] = {
        {0, SEEK_END, 9}, {-20, SEEK_SET, 0}, {100, SEEK_SET, 9}, {4, SEEK_SET, 4},
        {-2, SEEK_CUR, 2}, {-3, SEEK_END, 6}, {LONG_MAX, SEEK_CUR, 9}, {LONG_MIN, SEEK_CUR, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PakFileSeek(f, c.offset, c.origin), 0);
        EXPECT_EQ(PakFileTell(f), c.expect) << c.offset << " from " << c.origin;
    }
    EXPECT_EQ(PakFileEof(f), 0);
    PakFileSeek(f, 3, SEEK_SET);
    char buf[16] = {};
    EXPECT_EQ(PakFileRead(buf, 4, 3, f), 1u);  // 6 bytes left: one whole element, the rest consumed
    EXPECT_EQ(std::string(buf, 6), "-IMAGE");
    EXPECT_EQ(PakFileEof(f), 1);
    EXPECT_EQ(PakFileRead(buf, SIZE_MAX / 2, 4, f), 0u);  // element size x count would overflow
    PakFileSeek(f, 0, SEEK_SET);
    // Even from the start, the overflowing request reads no element, yet it leaves the position at
    // the end of the entry, 9.
    EXPECT_EQ(PakFileRead(buf, SIZE_MAX / 2, 4, f), 0u);
    EXPECT_EQ(PakFileTell(f), 9);
    PakFileClose(f);
}

// both.txt resolves to the archive copy although a disk copy exists. The disk is consulted only
// when no entry matches, and the disk name still matches in any case with backslashes.
TEST_F(PakTest, DiskIsReadOnlyWhenTheArchiveLacksTheFile) {
    EXPECT_EQ(ReadAll("both.txt"), "archive copy");
    EXPECT_EQ(ReadAll("loose\\ONLY.txt"), "only on disk");  // any case, backslashes
    EXPECT_EQ(ReadAll("missing.txt"), "<none>");

    // A writing mode never touches the archive; the entry still reads from it afterwards.
    PakFile* w = PakFileOpen("notes.txt", "wb");
    ASSERT_NE(w, nullptr);
    // A write handle carries no archive record. The open creates an empty disk file, which the
    // next check reads back.
    EXPECT_EQ(w->mRecord, nullptr);
    PakFileClose(w);
    EXPECT_EQ(tmp.Read("notes.txt"), "");
    // "rt" and "RB" count as plain reading modes in any case and go to the archive, while "r+"
    // opens the empty disk file made above.
    EXPECT_EQ(ReadAll("notes.txt", "rt"), "from the archive");
    EXPECT_EQ(ReadAll("NOTES.TXT", "RB"), "from the archive");
    EXPECT_EQ(ReadAll("notes.txt", "r+"), "");  // not a plain reading mode: the disk file

    std::vector<uint8_t> bytes;
    // PakReadAll fills the vector with the whole entry when it fits within the bound passed, here
    // 1 MiB. It returns false for a name found nowhere.
    EXPECT_TRUE(PakReadAll("images/sub/bar.png", bytes, 1 << 20));
    EXPECT_EQ(AsString(bytes), "BAR");
    EXPECT_FALSE(PakReadAll("nowhere", bytes, 1 << 20));
}

// A wildcard search lists archive entries first, then disk matches in the same folder. The first
// result comes back in r, and the handle drives FindNextFile until it returns false. Only the leaf
// name is reported, in its stored case, whatever the pattern's separators or case.
TEST_F(PakTest, ListsArchiveEntriesThenDiskMatches) {
    PakFindResult r;
    PakFindData* find = pak.FindFirstFile("images\\*.*", r);
    ASSERT_NE(find, nullptr);
    std::vector<std::string> names{r.mFileName};
    EXPECT_EQ(r.mSize, 9u);
    EXPECT_EQ(r.mTime, 0x01D0000000000000ull);
    while (pak.FindNextFile(find, r)) names.push_back(r.mFileName);
    EXPECT_TRUE(pak.FindClose(find));
    EXPECT_EQ(names, (std::vector<std::string>{"Foo.png", "Bar.png", "disk.png"}));

    find = pak.FindFirstFile("images/*.PNG", r);
    ASSERT_NE(find, nullptr);
    names = {r.mFileName};
    while (pak.FindNextFile(find, r)) names.push_back(r.mFileName);
    pak.FindClose(find);
    EXPECT_EQ(names, (std::vector<std::string>{"Foo.png", "Bar.png", "disk.png"}));

    // A folder with neither archive entries nor disk matches yields a null handle rather than an
    // empty listing.
    EXPECT_EQ(pak.FindFirstFile("nothing\\*.*", r), nullptr);
    // Without a wildcard only the disk is searched.
    find = pak.FindFirstFile("both.txt", r);
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(r.mFileName, "both.txt");
    // The size 9 is that of the disk text "disk copy", not of the 12-byte archive copy.
    EXPECT_EQ(r.mSize, 9u);
    EXPECT_FALSE(pak.FindNextFile(find, r));
    pak.FindClose(find);
}

// A second MountPak replaces entries with the same normalised name and keeps the others. A handle
// opened before the patch and left at offset 9 then reads nothing and reports EOF. A constructed
// instance is published only while no other instance is published.
TEST_F(PakTest, LaterPakReplacesEntriesAndTheInstanceIsProcessWide) {
    EXPECT_EQ(GetPakInterface(), &pak);
    PakFile* open = PakFileOpen("images/foo.png", "rb");
    PakFileSeek(open, 0, SEEK_END);  // 9 bytes in, more than the patched entry holds
    tmp.Write("patch.pak", AsString(BuildPak({{"IMAGES\\FOO.PNG", "patched"}})));
    ASSERT_TRUE(pak.MountPak("patch.pak"));
    EXPECT_EQ(ReadAll("images/foo.png"), "patched");
    char buf[16];
    EXPECT_EQ(PakFileRead(buf, 1, sizeof buf, open), 0u);
    EXPECT_EQ(PakFileEof(open), 1);
    PakFileClose(open);
    EXPECT_EQ(ReadAll("images/sub/bar.png"), "BAR");
    {
        PakInterface second;  // not published: the first instance keeps the slot
        EXPECT_EQ(GetPakInterface(), &pak);
    }
    EXPECT_EQ(GetPakInterface(), &pak);
}

// With no instance published, PakFileOpen goes straight to disk and still matches folder and file
// in any case, with backslashes. When OpenDiskFile creates a file, it finds an existing folder
// case-insensitively, and it returns null when no such folder exists at all.
TEST(PakShims, FallBackToDiskWithoutAnInstanceAndMatchAnyCase) {
    ASSERT_EQ(GetPakInterface(), nullptr);
    TempDir tmp;
    tmp.Write("Props/Game.XML", "<game/>");
    PakFile* f = PakFileOpen(tmp.path() + "\\props\\game.xml", "rb");
    ASSERT_NE(f, nullptr);
    char buf[16] = {};
    EXPECT_EQ(PakFileRead(buf, 1, sizeof buf, f), 7u);
    EXPECT_EQ(PakFileClose(f), 0);
    // A new file is created in the folder that exists under another case.
    FILE* w = OpenDiskFile(tmp.path() + "/PROPS/new.txt", "wb");
    ASSERT_NE(w, nullptr);
    std::fclose(w);
    EXPECT_TRUE(std::filesystem::exists(tmp / "Props/new.txt"));
    EXPECT_EQ(OpenDiskFile(tmp.path() + "/nofolder/x.txt", "rb"), nullptr);
}

// Every whole-file read (sounds, music, GIF images, wallpapers, the demo file) meets a folder
// named like its file as it would a missing file, in the archive's presence or not, whatever
// the case of the name.
TEST(PakShims, AFolderIsNoFile) {
    TempDir tmp;
    // The directory carries a file-like name, so only the refusal of folders can make these opens
    // fail.
    std::filesystem::create_directories(tmp / "Sounds/Boom.wav");
    for (bool archive : {false, true}) {
        std::unique_ptr<PakInterface> pak;
        if (archive) pak = std::make_unique<PakInterface>();
        for (const std::string name : {"Sounds/Boom.wav", "sounds\\boom.WAV"}) {
            SCOPED_TRACE(name + (archive ? " with an archive" : ""));
            EXPECT_EQ(PakFileOpen(tmp.path() + "/" + name, "rb"), nullptr);
            // The vector starts non-empty so the test can see that a failed read clears it.
            std::vector<uint8_t> bytes{1, 2};
            EXPECT_FALSE(PakReadAll(tmp.path() + "/" + name, bytes, 1 << 20));
            EXPECT_TRUE(bytes.empty());
        }
    }
}

// Only regular files are data. A named pipe is refused without waiting for a writer (the test
// holds the pipe open itself, so an open that waited would not hang here), a device that never
// ends (a link to a node the test makes) without being read.
TEST(PakShims, OnlyRegularFilesOpenForReading) {
    TempDir tmp;
    ASSERT_TRUE(MakePipe(tmp / "pipe.wav"));
    // On a FIFO, a read-write, non-blocking open returns at once, giving the test its own handle
    // on the pipe.
    const int held = open((tmp / "pipe.wav").c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(held, 0);
    std::vector<std::string> names = {"pipe.wav", "PIPE.WAV"};
    // The endless device is optional: where MakeEndlessDevice fails, only the two pipe names are
    // checked.
    if (MakeEndlessDevice(tmp / "zero")) {
        std::filesystem::create_symlink(tmp / "zero", tmp / "zero.wav");
        names.push_back("zero.wav");
    }
    tmp.Write("plain.wav", "RIFF");
    for (bool archive : {false, true}) {
        std::unique_ptr<PakInterface> pak;
        if (archive) pak = std::make_unique<PakInterface>();
        for (const std::string& name : names) {
            SCOPED_TRACE(name + (archive ? " with an archive" : ""));
            EXPECT_EQ(PakFileOpen(tmp / name, "rb"), nullptr);
            std::vector<uint8_t> bytes{1};
            EXPECT_FALSE(PakReadAll(tmp / name, bytes, 1 << 20));
            EXPECT_TRUE(bytes.empty());
        }
        // A regular file still opens in mode "r" with the same archive state, so the refusals
        // above come from the file kind alone.
        PakFile* plain = PakFileOpen(tmp / "plain.wav", "r");
        ASSERT_NE(plain, nullptr);
        char got[8] = {};
        EXPECT_EQ(PakFileRead(got, 1, sizeof got, plain), 4u);
        PakFileClose(plain);
    }
    PakInterface pak;
    EXPECT_FALSE(pak.MountPak(tmp / "pipe.wav"));
    EXPECT_EQ(pak.GetMountError(), tmp / "pipe.wav" + ": not a regular file");
    close(held);
}

// Each kind of file has its bound: a file (or archive entry) that holds more is refused whole.
TEST(PakShims, ReadAllRefusesWhatIsLongerThanItsBound) {
    TempDir tmp;
    tmp.Write("ten.bin", "0123456789");
    const std::vector<uint8_t> archive = BuildPak({{"ten.bin", "0123456789"}});
    tmp.Write("ten.pak", AsString(archive));
    // The same ten bytes are checked on disk and as an archive entry, reached by the bare name
    // once mounted. A bound equal to the length passes, 9 fails and empties the vector, and 0
    // refuses even ten bytes.
    for (bool mounted : {false, true}) {
        std::unique_ptr<PakInterface> pak;
        std::string path = tmp / "ten.bin";
        if (mounted) {
            pak = std::make_unique<PakInterface>();
            ASSERT_TRUE(pak->MountPak(tmp / "ten.pak"));
            path = "ten.bin";
        }
        SCOPED_TRACE(mounted ? "archive entry" : "disk file");
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(PakReadAll(path, bytes, 10));
        EXPECT_EQ(AsString(bytes), "0123456789");
        EXPECT_FALSE(PakReadAll(path, bytes, 9));
        EXPECT_TRUE(bytes.empty());
        EXPECT_FALSE(PakReadAll(path, bytes, 0));
    }
}

namespace {
// Disk files whose reported length is far beyond what they hold.
class OverstatingFiles : public DiskFiles {
public:
    // Every FTell answers LONG_MAX whatever the file, overstating each length far past the 1 MiB
    // bound used below.
    long FTell(PakFile*) override { return LONG_MAX; }
};
}  // namespace

// Publishing the overstating layer routes PakReadAll through it. Both reads must still succeed,
// holding exactly 3 and 100000 bytes, and the final 'y' shows the large file was read to its end.
// The results are kept in locals so WithdrawPakInterface runs before any check.
TEST(PakShims, ReadAllHoldsWhatWasReadNotWhatTheFileReports) {
    ASSERT_EQ(GetPakInterface(), nullptr);
    TempDir tmp;
    std::string big(100000, 'x');
    big[99999] = 'y';
    tmp.Write("small.bin", "abc");
    tmp.Write("big.bin", big);
    OverstatingFiles files;
    PublishPakInterface(&files);
    std::vector<uint8_t> small, large;
    const bool readSmall = PakReadAll(tmp / "small.bin", small, 1 << 20);
    const bool readLarge = PakReadAll(tmp / "big.bin", large, 1 << 20);
    WithdrawPakInterface(&files);
    EXPECT_TRUE(readSmall);
    EXPECT_EQ(AsString(small), "abc");
    EXPECT_TRUE(readLarge);
    EXPECT_EQ(AsString(large), big);
}
