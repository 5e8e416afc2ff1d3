/*
 * Tests the sound file readers and the sound manager's loading and caching. Table-driven cases
 * feed byte strings to the WAVE and AU readers and compare the decoded format and PCM data, or
 * check that a failure leaves an error text. The mu-law expansion is checked code by code, and the
 * WAVE writer byte for byte. The Loading fixture works in a temporary folder made the working
 * folder, with the app data folder and log inside it, so it can show which files get decoded,
 * written to the cache under data/cached and read back from it, and how folders, pipes and device
 * links in place of files are handled.
 */
#include "audio/SoundFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "audio/DSoundManager.h"
#include "audio/PakByteSource.h"
#include "platform/NullAudioOutput.h"
#include "core/AppDataFolder.h"
#include "core/GameLog.h"
#include "tests/audio/AudioTestUtil.h"
#include "tests/support/HostileFiles.h"
#include "tests/support/TempDir.h"
#include "tools/common/BuildPaths.h"

using namespace std::string_literals;

namespace {

// Four 16-bit little-endian samples, eight bytes in all, used as the data of most WAVE cases.
const std::string kTone = std::string(Le16(1000)) + Le16(uint16_t(-1000)) + Le16(2000) + Le16(uint16_t(-2000));

// One reader case: its label, the whole file, whether reading must succeed, and on success the
// expected format and data bytes.
struct WaveCase {
    const char* name;
    std::string file;
    bool ok;
    platform::PcmFormat format;
    std::string data;
};

}  // namespace

TEST(WaveReader, Cases) {
    // A 'fmt ' chunk for PCM, mono, 22050 Hz, 16 bits, which is also what a file without 'fmt '
    // gets.
    const std::string fmt16 = Chunk("fmt ", FmtPayload(1, 1, 22050, 16));
    WaveCase cases[] = {
        {"mono 16-bit", Riff(fmt16 + Chunk("data", kTone)), true, Format(1, 22050, 16), kTone},
        {"stereo 8-bit", Riff(Chunk("fmt ", FmtPayload(1, 2, 11025, 8)) + Chunk("data", "\x80\x81\x7f\x00"s)), true,
         Format(2, 11025, 8), "\x80\x81\x7f\x00"s},
        {"no fmt: 1 channel, 22050 Hz, 16 bits", Riff(Chunk("data", kTone)), true, Format(1, 22050, 16), kTone},
        {"odd chunk without pad byte", Riff(Chunk("junk", "abc") + fmt16 + Chunk("data", kTone)), true,
         Format(1, 22050, 16), kTone},
        {"data size beyond the file is cut", Riff(fmt16 + "data" + Le32(1000) + kTone), true, Format(1, 22050, 16),
         kTone},
        {"xor key", Riff(fmt16 + Chunk("xor ", "\x0f") + Chunk("data", "\x01\x02\xf0\xff")), true,
         Format(1, 22050, 16), "\x0e\x0d\xff\xf0"},
        {"dep on a missing file at time zero", Riff(Chunk("dep ", Le16(7) + "nothere" + Le32(0) + Le32(0)) + fmt16 +
                                                     Chunk("data", kTone)),
         true, Format(1, 22050, 16), kTone},
        {"dep on a missing file at another time",
         Riff(Chunk("dep ", Le16(7) + "nothere" + Le32(5) + Le32(0)) + fmt16 + Chunk("data", kTone)), false, {}, ""},
        {"format tag 3", Riff(Chunk("fmt ", FmtPayload(3, 1, 22050, 16)) + Chunk("data", kTone)), false, {}, ""},
        {"24 bits", Riff(Chunk("fmt ", FmtPayload(1, 1, 22050, 24)) + Chunk("data", kTone + "xx")), false, {}, ""},
        {"4 bits", Riff(Chunk("fmt ", FmtPayload(1, 1, 22050, 4)) + Chunk("data", kTone)), false, {}, ""},
        {"3 channels", Riff(Chunk("fmt ", FmtPayload(1, 3, 22050, 16)) + Chunk("data", kTone + "xx")), false, {}, ""},
        {"rate 0", Riff(Chunk("fmt ", FmtPayload(1, 1, 0, 16)) + Chunk("data", kTone)), false, {}, ""},
        {"short fmt", Riff(Chunk("fmt ", "\x01\x00\x01\x00"s)), false, {}, ""},
        {"empty data", Riff(fmt16 + Chunk("data", "")), false, {}, ""},
        {"no data chunk", Riff(fmt16), false, {}, ""},
        {"not RIFF", "RIFX" + Le32(4) + "WAVE", false, {}, ""},
        {"empty file", "", false, {}, ""},
    };
    // Failed cases must leave an error message, and their output is not checked.
    for (const auto& c : cases) {
        DecodedSound out;
        std::string error;
        std::vector<uint8_t> bytes(c.file.begin(), c.file.end());
        EXPECT_EQ(ReadWaveSound(bytes, out, error), c.ok) << c.name << ": " << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty()) << c.name;
            continue;
        }
        EXPECT_EQ(out.format, c.format) << c.name;
        EXPECT_EQ(AsString(out.data), c.data) << c.name;
    }
}

// A 'dep ' chunk holds a name length, the name, then the 64-bit file time as low and high 32-bit
// words; loading succeeds only when the time equals the file's time on disk, so one tick later
// already fails.
TEST(WaveReader, DepChunkComparesWithTheFilesTime) {
    TempDir tmp;
    tmp.Write("source.ogg", "x");
    uint64_t time = GetDiskFileTime(tmp / "source.ogg");
    ASSERT_NE(time, 0u);
    std::string path = tmp / "source.ogg";
    auto file = [&](uint64_t t) {
        std::string s = Riff(Chunk("dep ", Le16(uint32_t(path.size())) + path + Le32(uint32_t(t)) +
                                                Le32(uint32_t(t >> 32))) +
                             Chunk("data", kTone));
        return std::vector<uint8_t>(s.begin(), s.end());
    };
    DecodedSound out;
    std::string error;
    EXPECT_TRUE(ReadWaveSound(file(time), out, error)) << error;
    EXPECT_FALSE(ReadWaveSound(file(time + 1), out, error));
}

// The Au helper's arguments follow the AU header fields: data offset, data size, encoding, rate
// and channels, stored big-endian; encoding 2 is read as 8-bit linear and encoding 1 as mu-law.
TEST(AuReader, Cases) {
    struct AuCase {
        const char* name;
        std::string file;
        bool ok;
        platform::PcmFormat format;
        std::string data;
    } cases[] = {
        {"linear 8-bit is made unsigned", Au(24, 4, 2, 8000, 1, "\x00\x7f\x80\xff"s), true, Format(1, 8000, 8),
         "\x80\xff\x00\x7f"s},
        {"mu-law becomes 16-bit", Au(24, 2, 1, 8000, 1, "\xff\x00"s), true, Format(1, 8000, 16),
         Le16(0) + Le16(uint16_t(-31616))},
        {"data offset is honoured", Au(32, 2, 2, 8000, 2, "\x10\x20"), true, Format(2, 8000, 8), "\x90\xa0"},
        {"size beyond the file is cut", Au(24, 1000, 2, 8000, 1, "\x01\x02"), true, Format(1, 8000, 8), "\x81\x82"},
        {"unknown size", Au(24, 0xFFFFFFFF, 2, 8000, 1, "\x01"), true, Format(1, 8000, 8), "\x81"},
        {"encoding 3", Au(24, 4, 3, 8000, 1, "\x00\x01\x00\x02"s), false, {}, ""},
        {"no channels", Au(24, 2, 2, 8000, 0, "\x01\x02"), false, {}, ""},
        {"three channels", Au(24, 3, 2, 8000, 3, "\x01\x02\x03"), false, {}, ""},
        {"offset beyond the file", Au(24, 2, 2, 8000, 1, "\x01\x02").replace(4, 4, Be32(99)), false, {}, ""},
        {"no samples", Au(24, 0, 2, 8000, 1, ""), false, {}, ""},
        {"wrong magic", "snd." + std::string(20, '\0'), false, {}, ""},
        {"short header", ".snd", false, {}, ""},
    };
    for (const auto& c : cases) {
        DecodedSound out;
        std::string error;
        std::vector<uint8_t> bytes(c.file.begin(), c.file.end());
        EXPECT_EQ(ReadAuSound(bytes, out, error), c.ok) << c.name << ": " << error;
        if (!c.ok) continue;
        EXPECT_EQ(out.format, c.format) << c.name;
        EXPECT_EQ(AsString(out.data), c.data) << c.name;
    }
}

// Each code is folded onto its twin with the top bit set to find its magnitude v; codes with the
// top bit clear give -4v, the others 4v, so 0x00 yields -7904 x 4 = -31616.
TEST(AuReader, MuLawFollowsItsRuleForEveryCode) {
    for (int b = 0; b < 256; ++b) {
        int u = b | 0x80;
        int v;
        if (u >= 0xF0) v = (0xFF - u) * 2;
        else if (u >= 0xE0) v = (0xF7 - u) * 4;
        else if (u >= 0xD0) v = (0xEB - u) * 8;
        else if (u >= 0xC0) v = (0xDD - u) * 16;
        else if (u >= 0xB0) v = (0xCE - u) * 32;
        else if (u >= 0xA0) v = 0x2FA0 - u * 64;
        else if (u >= 0x90) v = 0x5760 - u * 128;
        else if (u >= 0x81) v = (0x9EE0 - u * 256) & 0xFFFF;
        else v = 7904;  // the loudest code, by the same rule as the others
        int expected = b >= 0x80 ? v * 4 : -v * 4;
        EXPECT_EQ(ExpandMuLaw(uint8_t(b)), expected) << b;
    }
}

// The byte rate is 44100 x 2 channels x 2 bytes = 176400, the block is 4 bytes, and the RIFF size
// is 36 header bytes plus 4 data bytes = 40.
TEST(WaveWriter, WritesThe44ByteHeader) {
    auto file = MakeWaveFile(Format(2, 44100, 16), std::vector<uint8_t>{1, 2, 3, 4});
    std::string expected = "RIFF" + Le32(40) + "WAVE" + "fmt " + Le32(16) + Le16(1) + Le16(2) + Le32(44100) +
                           Le32(176400) + Le16(4) + Le16(16) + "data" + Le32(4) + "\x01\x02\x03\x04";
    EXPECT_EQ(AsString(file), expected);
}

namespace {

// Sound names are relative to the working folder, as in the game's data.
class ScopedCwd {
public:
    // The previous working folder is saved before the change and restored by the destructor.
    explicit ScopedCwd(const std::string& dir) : mOld(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~ScopedCwd() { std::filesystem::current_path(mOld); }

private:
    std::filesystem::path mOld;
};

// Members are constructed in order: the temporary folder first, then the desktop folder for the
// log and the working folder that both point into it, and the mixer before the manager that uses
// it.
struct Loading : ::testing::Test {
    TempDir tmp;
    ScopedEnv desktop{"XDG_DESKTOP_DIR", tmp / "desktop"};
    ScopedCwd cwd{tmp.path()};
    platform::AudioMixer mixer;
    DSoundManager manager{&mixer};

    Loading() {
        std::filesystem::create_directories(tmp / "desktop");
        // Cached copies then land under data/cached/ inside the temporary folder.
        SetAppDataFolder(tmp / "data/");
        GameLog::Open(true, "Palmoria");
    }
    ~Loading() override { GameLog::Disable(); }
    std::string Log() const { return AsciiOfUtf16(tmp.Read("desktop/Palmoria.log")); }
    // A sound name maps to the cache as data/cached/NAME.wav, with backslashes turned into
    // subfolders.
    std::string CacheFile(const std::string& name) const { return tmp / ("data/cached/" + name + ".wav"); }
    static std::string CopyOf(const char* path) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(PakReadAll(path, bytes, size_t(64) << 20));
        return AsString(bytes);
    }
};

}  // namespace

TEST_F(Loading, OggIsDecodedCachedAndReadFromTheCacheTheSecondTime) {
    tmp.Write("sounds/tone.ogg", CopyOf(kOggMono));
    ASSERT_TRUE(manager.LoadSound(7, "sounds\\tone"));
    uint32_t size = manager.GetSampleSize(7);
    // The mono fixture decodes to 11025 frames of 2 bytes each, 22050 bytes.
    EXPECT_EQ(size, 11025u * 2);

    std::string cached = tmp.Read("data/cached/sounds/tone.wav");
    ASSERT_EQ(cached.size(), 44u + size);
    std::string header = "RIFF" + Le32(size + 36) + "WAVE" + "fmt " + Le32(16) + Le16(1) + Le16(1) + Le32(22050) +
                         Le32(44100) + Le16(2) + Le16(16) + "data" + Le32(size);
    EXPECT_EQ(cached.substr(0, 44), header);
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(CacheFile("sounds/tone")).parent_path()))
        EXPECT_EQ(entry.path().filename(), "tone.wav") << "no temporary file is left";

    // Without its source the sound still loads: from the cache, not decoded again.
    std::filesystem::remove(tmp / "sounds/tone.ogg");
    ASSERT_TRUE(manager.LoadSound(7, "sounds\\tone"));
    EXPECT_EQ(manager.GetSampleSize(7), size);
}

TEST_F(Loading, StereoOggDecodesToItsFullLength) {
    tmp.Write("stereo.ogg", CopyOf(kOggStereo));
    ASSERT_TRUE(manager.LoadSound(1, "stereo"));
    // 20000 stereo frames of 4 bytes each.
    EXPECT_EQ(manager.GetSampleSize(1), 20000u * 4);
}

TEST_F(Loading, AuIsCachedAndWaveIsNot) {
    tmp.Write("ding.au", Au(24, 4, 1, 8000, 1, "\x01\x80\x7f\xff"));
    tmp.Write("plain.wav", Riff(Chunk("data", kTone)));
    ASSERT_TRUE(manager.LoadSound(0, "ding"));
    ASSERT_TRUE(manager.LoadSound(1, "plain"));
    // Four mu-law codes expand to four 16-bit samples, 8 bytes; the AU file is cached as a WAVE,
    // while a WAVE source is read as is.
    EXPECT_EQ(manager.GetSampleSize(0), 8u);
    EXPECT_TRUE(std::filesystem::exists(CacheFile("ding")));
    EXPECT_FALSE(std::filesystem::exists(CacheFile("plain")));
}

TEST_F(Loading, BadFilesAreRefusedWithALogLineAndMissingOnesQuietly) {
    tmp.Write("bad.wav", Riff(Chunk("fmt ", FmtPayload(3, 1, 22050, 16)) + Chunk("data", kTone)));
    tmp.Write("noise.ogg", "OggS not really");
    tmp.Write("odd.au", Au(24, 4, 3, 8000, 1, "abcd"));
    EXPECT_FALSE(manager.LoadSound(0, "bad"));
    EXPECT_FALSE(manager.LoadSound(1, "noise"));
    EXPECT_FALSE(manager.LoadSound(2, "odd"));
    EXPECT_FALSE(manager.LoadSound(3, "missing"));
    // Each bad file is logged with its name and, for WAVE and AU, the reason; a missing file
    // leaves no log line, and no sound is kept.
    std::string log = Log();
    EXPECT_NE(log.find("Bad sound file bad.wav: format tag 3 is not PCM"), std::string::npos) << log;
    EXPECT_NE(log.find("Bad sound file noise.ogg"), std::string::npos) << log;
    EXPECT_NE(log.find("Bad sound file odd.au: unsupported encoding 3"), std::string::npos) << log;
    EXPECT_EQ(log.find("missing"), std::string::npos) << log;
    EXPECT_EQ(manager.GetNumSounds(), 0);
}

// A folder named like a sound, or like its cached copy, is passed over as a missing file.
TEST_F(Loading, AFolderNamedLikeASoundIsNoSound) {
    // A folder sits where the cached copy would be and another where a .wav source would be; the
    // .au file is still found and the cache folder is left as it was.
    std::filesystem::create_directories(CacheFile("sounds/ding"));
    std::filesystem::create_directories(tmp / "sounds/ding.wav");
    tmp.Write("sounds/ding.au", Au(24, 4, 1, 8000, 1, "\x01\x80\x7f\xff"));
    ASSERT_TRUE(manager.LoadSound(0, "sounds\\ding"));
    EXPECT_EQ(manager.GetSampleSize(0), 8u);
    EXPECT_TRUE(std::filesystem::is_directory(CacheFile("sounds/ding")));
    std::filesystem::create_directories(tmp / "sounds/hollow.wav");
    EXPECT_FALSE(manager.LoadSound(1, "sounds\\hollow"));
}

// A cached copy that is no file is passed over without being read or waited for: a link to a
// device that never ends (made by the test), a named pipe nobody writes. The sound comes from
// its own file (a WAVE, which is not cached, so nothing is written through the link).
TEST_F(Loading, ACachedCopyThatIsNoFileIsPassedOver) {
    std::filesystem::create_directories(tmp / "data/cached/sounds");
    ASSERT_TRUE(MakePipe(CacheFile("sounds/pipe")));
    std::vector<const char*> names = {"pipe"};
    // Making the device can fail without root; the case then runs with the pipe alone and is
    // skipped at the end.
    if (MakeEndlessDevice(tmp / "zero")) {
        std::filesystem::create_symlink(tmp / "zero", CacheFile("sounds/zero"));
        names.push_back("zero");
    }
    int id = 0;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        tmp.Write(std::string("sounds/") + name + ".wav", Riff(Chunk("data", kTone)));
        ASSERT_TRUE(manager.LoadSound(id, std::string("sounds\\") + name));
        EXPECT_EQ(manager.GetSampleSize(id), kTone.size());
        ++id;
    }
    if (names.size() < 2) GTEST_SKIP() << "making a device node needs root";
    EXPECT_TRUE(std::filesystem::is_symlink(CacheFile("sounds/zero")));
}

// A decoded sound whose cached copy is a link to a device (or is a pipe) plays, and the node is
// never replaced by the copy.
TEST_F(Loading, ACachedCopyThatIsNoFileIsNotWrittenOver) {
    std::filesystem::create_directories(tmp / "data/cached/sounds");
    ASSERT_TRUE(MakePipe(CacheFile("sounds/pipe")));
    std::vector<std::pair<const char*, std::string>> nodes = {{"pipe", CacheFile("sounds/pipe")}};
    if (MakeEndlessDevice(tmp / "zero")) {
        std::filesystem::create_symlink(tmp / "zero", CacheFile("sounds/zero"));
        nodes.push_back({"zero", tmp / "zero"});
    }
    int id = 0;
    for (const auto& [name, node] : nodes) {
        SCOPED_TRACE(name);
        tmp.Write(std::string("sounds/") + name + ".au", Au(24, 4, 1, 8000, 1, "\x01\x80\x7f\xff"));
        ASSERT_TRUE(manager.LoadSound(id, std::string("sounds\\") + name));
        EXPECT_EQ(manager.GetSampleSize(id), 8u);
        const auto type = std::filesystem::symlink_status(node).type();
        // The first node, the pipe, must still be a pipe, and the link target of the second must
        // still be a character device.
        EXPECT_EQ(type, id == 0 ? std::filesystem::file_type::fifo : std::filesystem::file_type::character);
        ++id;
    }
    if (nodes.size() < 2) GTEST_SKIP() << "making a device node needs root";
    EXPECT_EQ(std::filesystem::read_symlink(CacheFile("sounds/zero")), std::filesystem::path(tmp / "zero"));
}

TEST_F(Loading, OnlyPlainRelativeNamesUseTheCache) {
    const std::string folder = tmp / "data/cached/";
    EXPECT_EQ(DSoundManager::GetCachePath("sounds\\click"), folder + "sounds/click.wav");
    EXPECT_EQ(DSoundManager::GetCachePath("abc"), folder + "abc.wav");
    // Refused names give an empty path: a two-character name, while "abc" is accepted, absolute
    // paths with either slash, a drive prefix, and any parent-folder step.
    for (const char* name : {"ab", "/abs/x", "\\abs\\x", "C:sound", "..\\up", "a/../../up", "a\\..\\b"})
        EXPECT_EQ(DSoundManager::GetCachePath(name), "") << name;
}

TEST_F(Loading, ReadsOggThroughThePakLayer) {
    tmp.Write("t.ogg", CopyOf(kOggMono));
    // The name is opened relative to the working folder, where the test wrote it.
    auto source = PakByteSource::Open("t.ogg");
    ASSERT_TRUE(source);
    DecodedSound sound;
    std::string error;
    ASSERT_TRUE(DecodeOggSound(std::move(source), sound, error)) << error;
    EXPECT_EQ(sound.format, Format(1, 22050, 16));
    // A 440 Hz tone at half scale: loud, but not clipped.
    int peak = 0;
    for (size_t i = 0; i + 1 < sound.data.size(); i += 2)
        peak = std::max(peak, std::abs(int(int16_t(sound.data[i] | sound.data[i + 1] << 8))));
    EXPECT_GT(peak, 12000);
    EXPECT_LT(peak, 20000);
}
