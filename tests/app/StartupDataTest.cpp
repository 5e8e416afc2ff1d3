// The application's data and settings on disk: a start without its data, the data version and
// the players' saves, and how the settings are saved (one write, failures reported, a file-size
// limit that cannot end the program).
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>

#include "AppTestUtil.h"
#include "flow/MyGameApp.h"
#include "platform/AtomicFile.h"
#include "tests/data/DataTestUtil.h"
#include "tests/support/FailingFlush.h"
#include "tests/support/ScopedFlush.h"

namespace {

bool TextContains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// ---- A start without its data ------------------------------------------------------------------

struct DataCase {
    const char* name;
    void (*prepare)(TempDir& game, ProbeApp& app);
    bool starts;
    std::vector<std::string> told;  // parts of the message box and of the standard-error line
};

std::string HalfOf(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.begin() + bytes.size() / 2); }

const DataCase kDataCases[] = {
    {"NoPak", [](TempDir&, ProbeApp&) {}, false,
     {"\"properties/config.xml\" is missing", "main.pak: No such file or directory"}},
    {"TruncatedPak",
     [](TempDir& game, ProbeApp&) {
         game.Write("main.pak", HalfOf(BuildPak({{"properties/config.xml", "<config version=\"1\"/>"}})));
     },
     false, {"\"properties/config.xml\" is missing", "main.pak: "}},
    {"PakWithoutTheFile",
     [](TempDir& game, ProbeApp&) { game.Write("main.pak", AsString(BuildPak({{"properties/other.xml", "<x/>"}}))); },
     false, {"\"properties/config.xml\" is missing from main.pak"}},
    {"DamagedConfig", [](TempDir& game, ProbeApp&) { game.Write("properties/config.xml", "<config version=\"1\""); },
     false, {"config.xml"}},
    {"BadChangeDir", [](TempDir& game, ProbeApp& app) { app.SetCommandLine({"-changedir=" + game.path() + "/nowhere"}); },
     false, {"/nowhere\" cannot be opened"}},
    {"LooseFilesWithoutPak", [](TempDir& game, ProbeApp&) { game.Write("properties/config.xml", "<config/>"); }, true,
     {}},
    {"IntactPak",
     [](TempDir& game, ProbeApp&) { game.Write("main.pak", AsString(BuildPak({{"properties/config.xml", "<config/>"}}))); },
     true, {}},
};

void PrintTo(const DataCase& c, std::ostream* os) { *os << c.name; }

class StartWithoutData : public ::testing::TestWithParam<DataCase> {};

TEST_P(StartWithoutData, SaysWhatIsMissingAndExitsNonZero) {
    IsolatedFolders folders;
    folders.dir.Write("config/Test/Probe/settings.ini", "InProgress=i:0\n");
    TempDir game;
    HeadlessGame driver;
    ProbeApp& app = driver.Create<ProbeApp>();
    app.mAppDir = game.path();
    app.mRequiredDataFiles = {"properties/config.xml"};
    GetParam().prepare(game, app);
    ::testing::internal::CaptureStderr();
    const bool started = driver.Start();
    const std::string stderrText = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(started, GetParam().starts);
    if (started) {
        EXPECT_TRUE(driver.Boxes().empty());
        return;
    }
    EXPECT_EQ(app.GetExitCode(), 1);
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].title, "FATAL ERROR");
    for (const std::string& part : GetParam().told) {
        EXPECT_TRUE(TextContains(driver.Boxes()[0].text, part)) << driver.Boxes()[0].text;
        EXPECT_TRUE(TextContains(stderrText, part)) << stderrText;
    }
    EXPECT_FALSE(driver.Window().HasMainWindow());
    // Refused at the start: the last run still reads as clean.
    EXPECT_EQ(folders.dir.Read("config/Test/Probe/settings.ini"), "InProgress=i:0\n");
}

INSTANTIATE_TEST_SUITE_P(App, StartWithoutData, ::testing::ValuesIn(kDataCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramStart, WithoutItsDemoDataTheProgramSaysSoAndExitsNonZero) {
    IsolatedFolders folders;
    TempDir empty;
    HeadlessGame driver;
    MyGameApp& app = driver.Create<MyGameApp>();
    app.mAppDir = empty.path();
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(driver.Start());
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(app.GetExitCode(), 1);
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_TRUE(TextContains(driver.Boxes()[0].text, "main.pak")) << driver.Boxes()[0].text;
}

// ---- The data version --------------------------------------------------------------------------

// One run of the game whose "config.xml" carries the version (as a screen saver when asked).
void RunWithDataVersion(TempDir& dir, int version, bool screenSaver = false) {
    dir.Write("game/properties/config.xml", "<config version=\"" + std::to_string(version) + "\"/>");
    HeadlessGame driver;
    ProbeApp& app = driver.Create<ProbeApp>();
    app.mAppDir = dir / "game";
    if (screenSaver) app.SetCommandLine({"-screensaver"});
    ASSERT_TRUE(driver.Start());
    EXPECT_EQ(driver.Finish(), 0);
}

TEST(DataVersion, SavesWithoutAStoredVersionStayAndANewVersionKeepsThemAside) {
    IsolatedFolders folders;
    TempDir& dir = folders.dir;
    // Copied from another machine: profiles, but no version anywhere.
    dir.Write("data/Test/Probe/profiles.xml", "saved progress");
    dir.Write("data/Test/Probe/cached/tone.wav", "RIFF");
    RunWithDataVersion(dir, 3);
    EXPECT_EQ(dir.Read("data/Test/Probe/profiles.xml"), "saved progress");
    EXPECT_EQ(dir.Read("data/Test/Probe/cached/tone.wav"), "RIFF");
    EXPECT_EQ(dir.Read("data/Test/Probe/version.txt"), "3");
    EXPECT_TRUE(TextContains(dir.Read("config/Test/Probe/settings.ini"), "DataVersion=i:3"));

    RunWithDataVersion(dir, 4);
    EXPECT_FALSE(std::filesystem::exists(dir / "data/Test/Probe/profiles.xml"));
    EXPECT_FALSE(std::filesystem::exists(dir / "data/Test/Probe/cached"));
    EXPECT_EQ(dir.Read("data/Test/Probe/profiles-before-version-4/profiles.xml"), "saved progress");
    EXPECT_EQ(dir.Read("data/Test/Probe/version.txt"), "4");
    EXPECT_TRUE(TextContains(dir.Read("config/Test/Probe/settings.ini"), "DataVersion=i:4"));
}

// A screen saver saves nothing, the data's version included, whether it meets the version for
// the first time or a new one; the next ordinary start records it, and the profiles a screen
// saver's wipe kept aside stay.
TEST(DataVersion, AScreenSaverRecordsNoVersion) {
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "a version stored" : "no version stored");
        IsolatedFolders folders;
        TempDir& dir = folders.dir;
        dir.Write("data/Test/Probe/profiles.xml", "saved progress");
        dir.Write("config/Test/Probe/settings.ini", stored ? "DataVersion=i:2\n" : "MusicVolume=i:50\n");
        if (stored) dir.Write("data/Test/Probe/version.txt", "2");
        const std::string settings = dir.Read("config/Test/Probe/settings.ini");
        RunWithDataVersion(dir, 3, true);
        EXPECT_EQ(dir.Read("config/Test/Probe/settings.ini"), settings);
        EXPECT_FALSE(std::filesystem::exists(dir / "data/Test/Probe/version.txt"));

        RunWithDataVersion(dir, 3);
        EXPECT_EQ(dir.Read("data/Test/Probe/version.txt"), "3");
        EXPECT_TRUE(TextContains(dir.Read("config/Test/Probe/settings.ini"), "DataVersion=i:3"));
        EXPECT_EQ(dir.Read(stored ? "data/Test/Probe/profiles-before-version-3/profiles.xml"
                                  : "data/Test/Probe/profiles.xml"),
                  "saved progress");
    }
}

// ---- Saving the settings -----------------------------------------------------------------------

std::vector<std::string> gFlushedFiles;

int RecordFlushedFile(int fd) {
    char target[PATH_MAX] = {};
    const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1);
    std::filesystem::path path(std::string(target, n > 0 ? size_t(n) : 0));
    // A temporary file's name is "<name>.<six random characters>.tmp": the random part goes.
    std::string name = path.filename().string();
    if (name.ends_with(".tmp") && name.size() > 11) name = name.substr(0, name.size() - 11) + ".tmp";
    if (std::filesystem::is_regular_file(path)) gFlushedFiles.push_back(name);
    return fsync(fd);
}

TEST_F(AppTest, EachSaveWritesTheSettingsOnceAndThenTheVersionFile) {
    ASSERT_TRUE(mGame.Start());
    FinishLoading();
    gFlushedFiles.clear();
    {
        ScopedFlush recording(&RecordFlushedFile);
        mGame.Finish();  // saves at shutdown and again at the end of the run
    }
    EXPECT_EQ(gFlushedFiles,
              (std::vector<std::string>{"settings.ini.tmp", "version.txt.tmp", "settings.ini.tmp", "version.txt.tmp"}));
    EXPECT_TRUE(TextContains(SettingsFile(), "InProgress=i:0"));
}

TEST_F(AppTest, AFailedSettingsSaveIsReportedOnce) {
    ASSERT_TRUE(mGame.Start());
    // No file reaches the disk.
    {
        ScopedFlush failing(&FailingFileFlush);
        mGame.Finish();
    }
    ASSERT_EQ(mGame.Boxes().size(), 1u);
    EXPECT_EQ(mGame.Boxes()[0].title, "Error");
    EXPECT_TRUE(TextContains(mGame.Boxes()[0].text, "Your settings could not be saved to " + (mDir / "config/Test/Probe/settings.ini")))
        << mGame.Boxes()[0].text;
    EXPECT_TRUE(TextContains(SettingsFile(), "InProgress=i:1"));  // the old file stays whole
}

// Runs in the child: ends with 0 when the save failed and said so.
void SaveUnderAFileSizeLimit() {
    IsolatedFolders folders;
    HeadlessGame game;
    game.Create<ProbeApp>();
    if (!game.Start()) std::_Exit(2);
    const rlimit limit{8, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    game.Finish();
    std::_Exit(game.Boxes().size() == 1 && TextContains(game.Boxes()[0].text, "could not be saved") ? 0 : 3);
}

TEST(SettingsSaveDeathTest, AFileSizeLimitFailsTheSaveInsteadOfEndingTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(SaveUnderAFileSizeLimit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
