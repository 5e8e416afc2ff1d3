#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "gamedata/ProfileHost.h"
#include "platform/AtomicFile.h"
#include "platform/MessageBox.h"
#include "platform/Utf.h"
#include "core/AppDataFolder.h"
#include "tests/gamedata/GameDataTestUtil.h"
#include "tests/support/AsOrdinaryUser.h"
#include "tests/support/FailingFlush.h"
#include "tests/support/ScopedFlush.h"
#include "tests/support/HostileFiles.h"

namespace {
using gamedata_test::FromUtf16;
using gamedata_test::GameDataTest;
using gamedata_test::Utf16;

constexpr const char* kGame = R"(<game>
<resort name="beach">
  <station name="spa"><upgrade/><upgrade/><upgrade/></station>
  <station name="rocks"><upgrade/></station>
  <station name="hut" start-with="false" obscures="rocks"><upgrade/><upgrade/></station>
  <level/>
  <level><expansion minigame="catch1" image="i1" type="station" name="hut"/><expansion-data image="i2" type="speed" name="mira"/></level>
  <level><expansion minigame="slots1" image="i3" type="station" name="spa"/></level>
</resort>
<resort name="winter"><station name="igloo"><upgrade/></station><level/><level/><level/></resort>
</game>)";

class FakeHost : public ProfileHost {
public:
    bool IsScreenSaver() override { return screenSaver; }
    bool RegistryReadInteger(const std::string& name, int& value) override {
        if (name != "ScreenSaverProfile" || !registryProfile) return false;
        value = *registryProfile;
        return true;
    }
    void SetPlayerName(const WString& name) override { playerName = name; }

    bool screenSaver = false;
    std::optional<int> registryProfile;
    WString playerName = u"unset";
};

class ProfileManagerTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        LoadGame(kGame);
        mFolder = mData.path() + "/appdata/";
        SetAppDataFolder(mFolder);
        SetProfileHost(&mHost);
        platform::SetMessageBoxSink(&mBoxes);
    }
    void TearDown() override {
        platform::SetMessageBoxSink(nullptr);
        SetProfileHost(nullptr);
        GameDataTest::TearDown();
    }

    void WriteProfiles(const std::u16string& text) { mData.Write("appdata/profiles.xml", Utf16(text)); }
    std::string ReadRaw(const std::string& name = "profiles.xml") const { return mData.Read("appdata/" + name); }
    std::u16string ReadProfiles() const { return FromUtf16(ReadRaw()).substr(1); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(mFolder + name); }
    std::vector<std::string> FilesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(mFolder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Saves, forgets every slot and reads the file again.
    void SaveAndReload() {
        ASSERT_TRUE(SaveProfiles());
        ClearProfiles();
        ProfileManager reread;
    }

    std::string mFolder;
    FakeHost mHost;
    platform::RecordingMessageBoxSink mBoxes;
};

TEST_F(ProfileManagerTest, WithoutAFileEightSlotsAreFreeAndNoneIsSelected) {
    ProfileManager manager;
    ASSERT_EQ(gProfiles.size(), 8u);
    for (const PlayerProfile& profile : gProfiles) EXPECT_TRUE(profile.mName.empty());
    EXPECT_EQ(gSelectedProfile, -1);
    EXPECT_EQ(gCurrentProfile, nullptr);
    EXPECT_EQ(GetSelectedProfileProgress(), nullptr);
    EXPECT_TRUE(mProblems.empty()) << Problems();
}

TEST_F(ProfileManagerTest, TheFileIsUtf16WithAByteOrderMarkAndKeepsFreeSlots) {
    ProfileManager manager;
    CreateProfile(u"Ann");
    ASSERT_TRUE(SaveProfiles());
    const std::string raw = ReadRaw();
    ASSERT_GE(raw.size(), 4u);
    EXPECT_EQ(raw.substr(0, 4), std::string("\xFF\xFE<\0", 4));
    const std::u16string text = ReadProfiles();
    EXPECT_EQ(text.rfind(u"<profiles version=\"1\" selected=\"0\"><profile name=\"Ann\"><state cash=\"0\"", 0), 0u);
    size_t count = 0;
    for (size_t at = text.find(u"<profile name="); at != std::u16string::npos; at = text.find(u"<profile name=", at + 1))
        ++count;
    EXPECT_EQ(count, 8u);
    EXPECT_EQ(text.find(u"<profile name=\"\">"), text.find(u"</profile>\n") + 11);
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"profiles.xml"}) << "no temporary file is left";

    ClearProfiles();
    ProfileManager reread;
    EXPECT_EQ(gProfiles.size(), 8u);
    EXPECT_EQ(gProfiles[0].mName, u"Ann");
    EXPECT_TRUE(gProfiles[1].mName.empty());
}

TEST_F(ProfileManagerTest, EveryFieldSurvivesARoundTrip) {
    ProfileManager manager;
    SetProfileName(2, u"Bea");
    SelectProfile(2);
    ProfileProgress& p = gProfiles[2].mProgress;
    p.mPlayTime = {1, 3, 4, 5};
    p.mCash = 1234;
    PlayerProfile::UnlockResort(p, u"winter");
    p.mMaxLevel = p.mCurrentLevel = 2;
    p.mResortStates.at(u"winter").mLevels = {{1, 10}, {2, 20}, {0, 0}};
    p.mMerchantSpeedLevel = 1;
    p.mMerchantServiceLevel = 2;
    p.mMerchantItemLevel = 3;
    p.mVendorServiceLevel = 4;
    p.mVendorItemLevel = 5;
    p.mHeartCloudLevel = 6;
    p.mExpertCompletes = 7;
    p.mNewWallpaper = true;
    p.mWallpapers = {0, 3, 11};
    p.mTutorials = {u"intro", u"catch_tutorial"};
    ResortState& beach = p.mResortStates.at(u"beach");
    beach.mLevels = {{2, 500}, {1, 300}, {0, 0}};
    beach.mStationLevels[u"spa"] = 2;
    beach.mStationLevels[u"hut"] = 1;
    beach.mObscuredStations = {u"rocks"};
    beach.mExpansions = {{{{u"i1", u"station", u"hut"}, {u"i2", u"speed", u"mira"}}, u"catch1"},
                         {{{u"i3", u"station", u"spa"}}, u"slots1"}};
    const ProfileProgress before = p;

    SaveAndReload();
    EXPECT_TRUE(mProblems.empty()) << Problems();
    ASSERT_EQ(gSelectedProfile, 2);
    EXPECT_EQ(gProfiles[2].mName, u"Bea");
    ASSERT_EQ(gCurrentProfile, &gProfiles[2].mProgress);
    const ProfileProgress& q = *gCurrentProfile;
    EXPECT_EQ(q.mPlayTime.mStarted, 1);
    EXPECT_EQ(q.mPlayTime.mHours, 3);
    EXPECT_EQ(q.mPlayTime.mMinutes, 4);
    EXPECT_EQ(q.mPlayTime.mCentiseconds, 5);
    EXPECT_EQ(q.mCash, 1234);
    EXPECT_EQ(q.mMaxResort, u"winter");
    EXPECT_EQ(q.mMaxLevel, 2);
    EXPECT_EQ(q.mCurrentResort, u"winter");
    EXPECT_EQ(q.mCurrentLevel, 2);
    EXPECT_EQ(q.mMerchantSpeedLevel, 1);
    EXPECT_EQ(q.mMerchantServiceLevel, 2);
    EXPECT_EQ(q.mMerchantItemLevel, 3);
    EXPECT_EQ(q.mVendorServiceLevel, 4);
    EXPECT_EQ(q.mVendorItemLevel, 5);
    EXPECT_EQ(q.mHeartCloudLevel, 6);
    EXPECT_EQ(q.mExpertCompletes, 7);
    EXPECT_TRUE(q.mNewWallpaper);
    EXPECT_EQ(q.mWallpapers, before.mWallpapers);
    EXPECT_EQ(q.mTutorials, before.mTutorials);
    ASSERT_EQ(q.mResortStates.size(), 2u);
    for (const auto& [name, state] : before.mResortStates) {
        const ResortState& read = q.mResortStates.at(name);
        EXPECT_EQ(read.mName, state.mName);
        EXPECT_EQ(read.mStationLevels, state.mStationLevels) << gamedata_test::Narrow(name);
        EXPECT_EQ(read.mObscuredStations, state.mObscuredStations);
        EXPECT_EQ(read.mLevels, state.mLevels);
        EXPECT_EQ(read.mExpansions, state.mExpansions);
    }
    EXPECT_EQ(gCurrentResortState, &gProfiles[2].mProgress.mResortStates.at(u"winter"));
    EXPECT_EQ(mHost.playerName, u"Bea");
}

TEST_F(ProfileManagerTest, ResortStatesNotYetPlayedAreSavedUnderTheirOwnName) {
    ProfileManager manager;
    CreateProfile(u"Ann");  // the current profile gets an empty state for every resort
    SaveAndReload();
    EXPECT_EQ(ReadProfiles().find(u"<resort name=\"\""), std::u16string::npos);
    const auto& states = gProfiles[0].mProgress.mResortStates;
    EXPECT_EQ(states.size(), 2u);
    EXPECT_EQ(states.count(u""), 0u);
    EXPECT_EQ(states.at(u"winter").mName, u"winter");
}

TEST_F(ProfileManagerTest, FlagsWrittenAsNumbersReadBackAsBooleans) {
    WriteProfiles(u"<profiles version=\"1\" selected=\"0\"><profile name=\"a\">"
                  u"<state started=\"1\" new-wallpaper=\"1\" max-resort=\"beach\"/></profile>"
                  u"<profile name=\"b\"><state started=\"true\" new-wallpaper=\"0\" max-resort=\"beach\"/></profile>"
                  u"</profiles>");
    ProfileManager manager;
    EXPECT_EQ(gProfiles[0].mProgress.mPlayTime.mStarted, 1);
    EXPECT_TRUE(gProfiles[0].mProgress.mNewWallpaper);
    EXPECT_EQ(gProfiles[1].mProgress.mPlayTime.mStarted, 1);
    EXPECT_FALSE(gProfiles[1].mProgress.mNewWallpaper);
}

struct NameCase {
    const char* name;
    std::u16string text;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class ProfileNameTest : public ProfileManagerTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ProfileNameTest, NamesAndTextsSurviveARoundTrip) {
    const std::u16string name = GetParam().text;
    ProfileManager manager;
    ASSERT_EQ(CreateProfile(name), 0);
    gProfiles[0].mProgress.mTutorials.insert(name);
    // An expansion the resort offers: the profile keeps only those.
    const ExpansionDescription offered{{{name, name, name}}, name};
    gResortDescriptions.at(u"beach").mLevels.at(1).mExpansions.push_back(offered);
    gProfiles[0].mProgress.mResortStates.at(u"beach").mExpansions = {offered};
    SaveAndReload();
    EXPECT_EQ(gProfiles[0].mName, name);
    EXPECT_EQ(gProfiles[0].mProgress.mTutorials.count(name), 1u);
    const ExpansionDescription& expansion = gProfiles[0].mProgress.mResortStates.at(u"beach").mExpansions.at(0);
    EXPECT_EQ(expansion.mMinigame, name);
    EXPECT_EQ(expansion.mData.at(0).mName, name);
    EXPECT_EQ(gSelectedProfile, 0);
    EXPECT_TRUE(gProfiles[1].mName.empty());
    EXPECT_TRUE(mProblems.empty()) << Problems();
}

const NameCase kNameCases[] = {
    {"Ampersand", u"R&D"},
    {"TrailingSlash", u"Tom/"},
    {"Quote", u"a\"b"},
    {"Tag", u"<b>"},
    {"SlashBeforeAngle", u"x/>y"},
    {"EntityAsText", u"&amp;"},
    {"Apostrophe", u"a'b"},
    {"TwoSpaces", u"two  spaces"},
    {"Latin1Letter", u"Zo\u00eb"},
    {"BeyondLatin1", u"\u00e9\u00e8\u4e2d"},
    {"SurrogatePair", u"\U0001F600"},
    {"EqualsSign", u"x=y"},
};

INSTANTIATE_TEST_SUITE_P(Names, ProfileNameTest, ::testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileManagerTest, AReadOnlyDataFolderFailsLoudlyAndKeepsTheOldFile) {
    ProfileManager manager;
    CreateProfile(u"Old");
    ASSERT_TRUE(SaveProfiles());
    const std::string old = ReadRaw();
    CreateProfile(u"New");

    std::filesystem::permissions(mData.path(), std::filesystem::perms(0755));
    std::filesystem::permissions(mFolder, std::filesystem::perms(0555));
    bool saved;
    {
        AsOrdinaryUser user;
        saved = SaveProfiles();
    }
    std::filesystem::permissions(mFolder, std::filesystem::perms(0755));

    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadRaw(), old);
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"profiles.xml"}) << "no temporary file is left";
    EXPECT_TRUE(HasProblem("profiles could not be saved to " + mFolder + "profiles.xml")) << Problems();
    ASSERT_EQ(mBoxes.boxes.size(), 1u);
    EXPECT_NE(mBoxes.boxes[0].text.find("could not be saved"), std::string::npos);
}

// A data folder whose parent is read-only cannot be made: the box says so, not merely that the
// file's folder is missing.
TEST_F(ProfileManagerTest, ADataFolderThatCannotBeMadeIsReportedWithItsCause) {
    const std::string locked = mData.path() + "/locked";
    std::filesystem::create_directory(locked);
    std::filesystem::permissions(mData.path(), std::filesystem::perms(0755));
    std::filesystem::permissions(locked, std::filesystem::perms(0555));
    ProfileManager manager;
    CreateProfile(u"Ann");
    bool saved;
    {
        AsOrdinaryUser user;
        SetAppDataFolder(locked + "/appdata/");
        saved = SaveProfiles();
    }
    EXPECT_FALSE(saved);
    ASSERT_EQ(mBoxes.boxes.size(), 1u);
    EXPECT_NE(mBoxes.boxes[0].text.find("the folder " + locked + "/appdata could not be created: Permission denied"),
              std::string::npos)
        << mBoxes.boxes[0].text;
    EXPECT_EQ(mBoxes.boxes[0].text.find("No such file"), std::string::npos) << mBoxes.boxes[0].text;
}

TEST_F(ProfileManagerTest, AFailedWriteLeavesNoTemporaryFile) {
    ProfileManager manager;
    CreateProfile(u"Old");
    ASSERT_TRUE(SaveProfiles());
    const std::string old = ReadRaw();
    bool saved = false;
    {
        ScopedFlush failing(&FailingFileFlush);  // the new file never reaches the disk
        saved = SaveProfiles();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadRaw(), old);
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"profiles.xml"});
    EXPECT_EQ(mBoxes.boxes.size(), 1u);
}

// A kill during a save leaves the old file whole and a temporary file beside it, which the
// next save clears.
TEST_F(ProfileManagerTest, ASaveCutShortByAKillIsClearedUpByTheNextSave) {
    ProfileManager manager;
    CreateProfile(u"Old");
    ASSERT_TRUE(SaveProfiles());
    const std::string old = ReadRaw();
    CreateProfile(u"New");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::SetSyncFunction([](int) -> int { return raise(SIGKILL); });  // killed mid-save
        SaveProfiles();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadRaw(), old);
    ASSERT_EQ(FilesInFolder().size(), 2u) << "the killed save's temporary file";
    ASSERT_TRUE(SaveProfiles());
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"profiles.xml"});
    EXPECT_NE(ReadRaw(), old);
}

// Saves kept in a synced folder through a link stay there, with their permissions.
TEST_F(ProfileManagerTest, ALinkedProfilesFileIsSavedWhereTheLinkLeads) {
    mData.Write("synced/profiles.xml", "");
    chmod((mData.path() + "/synced/profiles.xml").c_str(), 0600);
    std::filesystem::create_symlink(mData.path() + "/synced/profiles.xml", mFolder + "profiles.xml");
    ProfileManager manager;
    CreateProfile(u"Ann");
    ASSERT_TRUE(SaveProfiles());
    EXPECT_TRUE(std::filesystem::is_symlink(mFolder + "profiles.xml"));
    EXPECT_NE(FromUtf16(mData.Read("synced/profiles.xml")).find(u"Ann"), std::u16string::npos);
    struct stat st {};
    ASSERT_EQ(stat((mData.path() + "/synced/profiles.xml").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A profiles file that is no regular file (a named pipe nobody writes, a device that reads as
// empty or never ends, behind a link or not) is an unreadable file: read at once, and never
// replaced. The save fails as for an unwritable file and the node stays as it was.
TEST_F(ProfileManagerTest, AProfilesFileThatIsNoFileIsNeitherWaitedForNorReplaced) {
    using Type = std::filesystem::file_type;
    std::filesystem::create_directories(mFolder);
    std::filesystem::create_directories(mData / "dev");
    const bool devices = MakeEmptyDevice(mData / "dev/null") && MakeEndlessDevice(mData / "dev/zero");
    const struct {
        const char* name;
        std::string node;  // what the file is or leads to
        bool link;
        Type type;
    } cases[] = {
        {"named pipe", mFolder + "profiles.xml", false, Type::fifo},
        {"empty device", mFolder + "profiles.xml", false, Type::character},
        {"link to an empty device", mData / "dev/null", true, Type::character},
        {"link to an endless device", mData / "dev/zero", true, Type::character},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.type == Type::character && !devices) continue;
        std::filesystem::remove(mFolder + "profiles.xml");
        if (c.link) std::filesystem::create_symlink(c.node, mFolder + "profiles.xml");
        else if (c.type == Type::fifo) ASSERT_TRUE(MakePipe(c.node));
        else ASSERT_TRUE(MakeEmptyDevice(c.node));
        mProblems.clear();
        mBoxes.boxes.clear();
        ClearProfiles();
        ProfileManager manager;
        EXPECT_TRUE(HasProblem("profiles.xml cannot be read (it cannot be opened)")) << Problems();
        CreateProfile(u"Ann");
        EXPECT_FALSE(SaveProfiles());
        ASSERT_EQ(mBoxes.boxes.size(), 1u);
        EXPECT_NE(mBoxes.boxes[0].text.find("it is not a regular file"), std::string::npos) << mBoxes.boxes[0].text;
        EXPECT_EQ(std::filesystem::symlink_status(c.node).type(), c.type);
    }
    if (!devices) GTEST_SKIP() << "making a device node needs root";
}

struct UnreadableCase {
    const char* name;
    std::string bytes;
    const char* problem;
};

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class UnreadableProfilesTest : public ProfileManagerTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableProfilesTest, AnUnreadableFileIsKeptAsideBeforeItIsReplaced) {
    mData.Write("appdata/profiles.xml", GetParam().bytes);
    ProfileManager manager;
    EXPECT_TRUE(HasProblem(GetParam().problem)) << Problems();
    EXPECT_TRUE(HasProblem("it is kept aside before progress is saved")) << Problems();
    EXPECT_FALSE(Exists("profiles.xml.bak"));  // reading alone changes nothing on disk

    const int slot = CreateProfile(u"Fresh");
    ASSERT_GE(slot, 0);
    ASSERT_TRUE(SaveProfiles());
    EXPECT_EQ(ReadRaw("profiles.xml.bak"), GetParam().bytes);
    EXPECT_TRUE(HasProblem("the unreadable profiles.xml is kept as " + mFolder + "profiles.xml.bak")) << Problems();
    ASSERT_TRUE(SaveProfiles());
    EXPECT_FALSE(Exists("profiles.xml.bak2"));

    ClearProfiles();
    ProfileManager reread;
    EXPECT_EQ(gProfiles[slot].mName, u"Fresh");
    EXPECT_EQ(gSelectedProfile, slot);
}

const UnreadableCase kUnreadableCases[] = {
    {"NewerVersion", Utf16(u"<profiles version=\"2\" selected=\"0\"><profile name=\"Future\"/></profiles>"),
     "its version is not 1"},
    {"ParseError", Utf16(u"<profiles version=\"1\" selected=\"0\"><profile name=\"Cut\"><state cash=\"5\""),
     "Unexpected End of File"},
    {"MismatchedTags", Utf16(u"<profiles version=\"1\"><profile name=\"a\"></state></profiles>"),
     "Doesn't Match Start"},
    {"NoProfilesElement", std::string("<settings volume=\"3\"/>"), "it holds no profiles element"},
    {"NotXml", std::string("just some text"), "Unexpected End of File"},
};

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableProfilesTest, ::testing::ValuesIn(kUnreadableCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A file with nothing in it, or only a byte-order mark, is no file: nothing is logged and nothing
// is kept aside; the next save writes the profiles in its place.
struct EmptyCase {
    const char* name;
    std::string bytes;
};

void PrintTo(const EmptyCase& c, std::ostream* os) { *os << c.name; }

class EmptyProfilesTest : public ProfileManagerTest, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(EmptyProfilesTest, AnEmptyFileIsReadAsNoFile) {
    mData.Write("appdata/profiles.xml", GetParam().bytes);
    ProfileManager manager;
    EXPECT_FALSE(HasProblem("cannot be read")) << Problems();
    ASSERT_EQ(gProfiles.size(), 8u);
    EXPECT_EQ(gSelectedProfile, -1);
    const int slot = CreateProfile(u"Fresh");
    ASSERT_TRUE(SaveProfiles());
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"profiles.xml"}) << "nothing kept aside";
    ClearProfiles();
    ProfileManager reread;
    EXPECT_EQ(gProfiles[size_t(slot)].mName, u"Fresh");
}

INSTANTIATE_TEST_SUITE_P(Cases, EmptyProfilesTest,
                         ::testing::Values(EmptyCase{"Empty", ""}, EmptyCase{"Utf16LittleEndianMark", "\xFF\xFE"},
                                           EmptyCase{"Utf16BigEndianMark", "\xFE\xFF"},
                                           EmptyCase{"Utf8Mark", "\xEF\xBB\xBF"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileManagerTest, BackupsAreNumberedAndNeverOverwritten) {
    mData.Write("appdata/profiles.xml.bak", "first");
    mData.Write("appdata/profiles.xml", "second");
    ProfileManager manager;
    ASSERT_TRUE(SaveProfiles());
    EXPECT_EQ(ReadRaw("profiles.xml.bak"), "first");
    EXPECT_EQ(ReadRaw("profiles.xml.bak2"), "second");
}

// A profiles.xml with things out of place: no crash, the right log line, the rest kept.
struct MalformedProfileCase {
    const char* name;
    std::u16string body;  // inside <profiles version="1" ...>
    const char* selected;
    const char* problem;
    std::function<void()> check;
};

void PrintTo(const MalformedProfileCase& c, std::ostream* os) { *os << c.name; }

class MalformedProfilesTest : public ProfileManagerTest, public ::testing::WithParamInterface<MalformedProfileCase> {};

TEST_P(MalformedProfilesTest, SkipsWhatIsOutOfPlace) {
    const MalformedProfileCase& c = GetParam();
    std::u16string text = u"<profiles version=\"1\" selected=\"";
    for (const char* s = c.selected; *s; ++s) text += char16_t(*s);
    WriteProfiles(text + u"\">" + c.body + u"</profiles>");
    ProfileManager manager;
    EXPECT_TRUE(HasProblem(c.problem)) << Problems();
    EXPECT_FALSE(HasProblem("cannot be read")) << Problems();
    ASSERT_EQ(gProfiles.size(), 8u);
    c.check();
}

std::u16string NinthProfiles() {
    std::u16string body;
    for (int i = 0; i < 9; ++i) {
        body += u"<profile name=\"p";
        body += char16_t(u'0' + i);
        body += u"\"><state cash=\"";
        body += char16_t(u'0' + i);
        body += u"\" max-resort=\"beach\"/><tutorial name=\"t\"/></profile>";
    }
    return body;
}

const MalformedProfileCase kMalformedProfileCases[] = {
    {"StateOutsideAProfile", u"<state cash=\"9\"/><profile name=\"a\"><state cash=\"5\" max-resort=\"beach\"/></profile>",
     "0", "'state' outside a profile is skipped",
     [] {
         EXPECT_EQ(gProfiles[0].mProgress.mCash, 5);
         EXPECT_EQ(gSelectedProfile, 0);
     }},
    {"ResortOutsideAProfile", u"<resort name=\"beach\"><level state=\"2\"/></resort><profile name=\"a\"/>", "-1",
     "'resort' outside a profile is skipped",
     [] { EXPECT_EQ(gProfiles[0].mProgress.mResortStates.at(u"beach").mLevels, std::vector<LevelRecord>{{}}); }},
    {"LevelOutsideAResort", u"<profile name=\"a\"><level state=\"2\"/></profile>", "-1",
     "'level' outside a resort is skipped", [] { EXPECT_EQ(gProfiles[0].mName, u"a"); }},
    {"ResortOfAnEarlierProfileIsClosed",
     u"<profile name=\"a\"><resort name=\"beach\"><level/></resort></profile><profile name=\"b\"><station name=\"spa\" level=\"2\"/></profile>",
     "-1", "'station' outside a resort is skipped",
     [] {
         EXPECT_EQ(gProfiles[0].mProgress.mResortStates.at(u"beach").GetStationLevel(u"spa"), 0);
         EXPECT_EQ(gProfiles[1].mProgress.mResortStates.at(u"beach").GetStationLevel(u"spa"), 0);
     }},
    {"ExpansionDataWithoutExpansion",
     u"<profile name=\"a\"><resort name=\"beach\"><level/><expansion-data image=\"i\" type=\"t\" name=\"n\"/></resort></profile>",
     "-1", "'expansion-data' without an expansion is skipped",
     [] { EXPECT_TRUE(gProfiles[0].mProgress.mResortStates.at(u"beach").mExpansions.empty()); }},
    {"MoreThanEightProfiles", NinthProfiles(), "7", "profile 'p8' beyond the eighth is skipped",
     [] {
         EXPECT_EQ(gProfiles[7].mName, u"p7");
         EXPECT_EQ(gProfiles[7].mProgress.mCash, 7);
         EXPECT_EQ(gSelectedProfile, 7);
     }},
    {"SelectedBeyondTheSlots", u"<profile name=\"a\"/>", "8", "selected profile 8 does not exist",
     [] {
         EXPECT_EQ(gSelectedProfile, -1);
         EXPECT_EQ(gCurrentProfile, nullptr);
     }},
    {"SelectedBelowNone", u"<profile name=\"a\"/>", "-2", "selected profile -2 does not exist",
     [] { EXPECT_EQ(gSelectedProfile, -1); }},
    {"StationLevelTheGameDoesNotDefine",
     u"<profile name=\"a\"><resort name=\"beach\"><level/><station name=\"spa\" level=\"3\"/><station name=\"hut\" level=\"1\"/></resort></profile>",
     "-1", "station 'spa' has no level 3",
     [] {
         const ResortState& beach = gProfiles[0].mProgress.mResortStates.at(u"beach");
         EXPECT_EQ(beach.GetStationLevel(u"spa"), 0);
         EXPECT_EQ(beach.GetStationLevel(u"hut"), 1);
     }},
    // The progress: the player stands where the records say she can play on.
    {"MaxResortTheGameDoesNotHave",
     u"<profile name=\"a\"><state max-resort=\"atlantis\" max-level=\"1\"/>"
     u"<resort name=\"beach\"><level state=\"1\"/><level/></resort></profile>",
     "0", "profile 'a': max-resort 'atlantis' is no resort of the game; it becomes 'beach'",
     [] {
         const ProfileProgress& p = gProfiles[0].mProgress;
         EXPECT_EQ(p.mMaxResort, u"beach");
         EXPECT_EQ(p.mCurrentResort, u"beach");
         EXPECT_EQ(p.mMaxLevel, 1);
         EXPECT_EQ(p.mCurrentLevel, 1);
         EXPECT_EQ(gCurrentResortState, &p.mResortStates.at(u"beach"));
     }},
    {"MaxResortTheGameDoesNotHaveAfterALaterResort",
     u"<profile name=\"a\"><state max-resort=\"\" max-level=\"0\"/>"
     u"<resort name=\"beach\"><level state=\"1\"/><level state=\"2\"/><level state=\"1\"/></resort>"
     u"<resort name=\"winter\"><level/></resort></profile>",
     "-1", "max-resort '' is no resort of the game; it becomes 'winter'",
     [] {
         EXPECT_EQ(gProfiles[0].mProgress.mMaxResort, u"winter");
         EXPECT_EQ(gProfiles[0].mProgress.mMaxLevel, 0);
     }},
    {"MaxLevelBelowZero",
     u"<profile name=\"a\"><state max-resort=\"beach\" max-level=\"-3\"/>"
     u"<resort name=\"beach\"><level state=\"1\"/><level/></resort></profile>",
     "0", "max-level -3 is no level open in 'beach'; it becomes 1",
     [] {
         EXPECT_EQ(gProfiles[0].mProgress.mMaxLevel, 1);
         EXPECT_EQ(gProfiles[0].mProgress.mCurrentLevel, 1);
     }},
    {"MaxLevelBeyondTheRecords",
     u"<profile name=\"a\"><state max-resort=\"beach\" max-level=\"40\"/>"
     u"<resort name=\"beach\"><level state=\"1\"/><level/></resort></profile>",
     "0", "max-level 40 is no level open in 'beach'; it becomes 1",
     [] { EXPECT_EQ(gProfiles[0].mProgress.mMaxLevel, 1); }},
    {"MaxLevelBeyondTheResortsLevels",
     u"<profile name=\"a\"><state max-resort=\"beach\" max-level=\"4\"/>"
     u"<resort name=\"beach\"><level/><level/><level/><level/><level/></resort></profile>",
     "0", "max-level 4 is no level open in 'beach'; it becomes 2",
     [] { EXPECT_EQ(gProfiles[0].mProgress.mMaxLevel, 2); }},
    {"MaxLevelOfAResortNotYetPlayed",
     u"<profile name=\"a\"><state max-resort=\"winter\" max-level=\"2\"/></profile>", "0",
     "max-level 2 is no level open in 'winter'; it becomes 0",
     [] {
         EXPECT_EQ(gProfiles[0].mProgress.mMaxLevel, 0);
         EXPECT_EQ(gProfiles[0].mProgress.mResortStates.at(u"winter").mLevels.size(), 1u);
     }},
    {"ExpansionTheResortDoesNotOffer",
     u"<profile name=\"a\"><state max-resort=\"beach\" max-level=\"1\"/><resort name=\"beach\"><level state=\"1\"/><level/>"
     u"<expansion minigame=\"catch1\"><expansion-data image=\"nowhere\" type=\"station\" name=\"hut\"/></expansion>"
     u"<expansion minigame=\"catch1\"><expansion-data image=\"i1\" type=\"station\" name=\"hut\"/>"
     u"<expansion-data image=\"i2\" type=\"speed\" name=\"mira\"/></expansion>"
     u"<expansion minigame=\"slots9\"><expansion-data image=\"i3\" type=\"station\" name=\"spa\"/></expansion>"
     u"</resort></profile>",
     "0", "resort 'beach' offers no expansion 'nowhere' (minigame 'catch1'); it is dropped",
     [] {
         const auto& offered = gProfiles[0].mProgress.mResortStates.at(u"beach").mExpansions;
         ASSERT_EQ(offered.size(), 1u);
         EXPECT_EQ(offered[0].GetName(), u"i1");
         EXPECT_EQ(offered[0].mData.size(), 2u);
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, MalformedProfilesTest, ::testing::ValuesIn(kMalformedProfileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileManagerTest, AStationNewToTheGameReadsAsItsStartingLevelAndIsNotWrittenBack) {
    WriteProfiles(u"<profiles version=\"1\" selected=\"0\"><profile name=\"a\"><state max-resort=\"beach\"/>"
                  u"<resort name=\"beach\"\n><level state=\"1\" cash=\"10\"/><station name=\"spa\" level=\"2\"/>"
                  u"</resort></profile></profiles>");
    ProfileManager manager;
    const ResortState& beach = *gCurrentResortState;
    EXPECT_EQ(beach.GetStationLevel(u"spa"), 2);
    EXPECT_EQ(beach.GetStationLevel(u"rocks"), 0);
    EXPECT_EQ(beach.GetStationLevel(u"hut"), -1);
    EXPECT_EQ(beach.mLevels, (std::vector<LevelRecord>{{1, 10}}));
    // Reading and saving again keeps the resort element as it was.
    ASSERT_TRUE(SaveProfiles());
    EXPECT_NE(ReadProfiles().find(u"<resort name=\"beach\"\n><level state=\"1\" cash=\"10\"/>\n"
                                  u"<station name=\"spa\" level=\"2\"/>\n</resort>"),
              std::u16string::npos);
}

// A level's losses (the map says it was tried) survive a save; an older file without them, or
// with a count below zero, reads none.
TEST_F(ProfileManagerTest, ALevelsLossesAreKeptAndOnlyWhenThereAreAny) {
    WriteProfiles(u"<profiles version=\"1\" selected=\"0\"><profile name=\"a\"><state max-resort=\"beach\"/>"
                  u"<resort name=\"beach\"\n><level state=\"1\" cash=\"10\" losses=\"2\"/>"
                  u"<level state=\"0\" cash=\"0\" losses=\"3\"/><level state=\"0\" losses=\"-4\"/><level/>"
                  u"</resort></profile></profiles>");
    ProfileManager manager;
    ASSERT_NE(gCurrentResortState, nullptr);
    EXPECT_EQ(gCurrentResortState->mLevels,
              (std::vector<LevelRecord>{{1, 10, 2}, {0, 0, 3}, {0, 0, 0}, {0, 0, 0}}));
    ASSERT_TRUE(SaveProfiles());
    EXPECT_NE(ReadProfiles().find(u"<level state=\"1\" cash=\"10\" losses=\"2\"/>\n"
                                  u"<level state=\"0\" cash=\"0\" losses=\"3\"/>\n"
                                  u"<level state=\"0\" cash=\"0\"/>\n<level state=\"0\" cash=\"0\"/>\n"),
              std::u16string::npos);
}

TEST_F(ProfileManagerTest, SelectingCreatingRenamingAndDeleting) {
    ProfileManager manager;
    EXPECT_EQ(CreateProfile(u"Ann"), 0);
    EXPECT_EQ(CreateProfile(u"Bob"), 1);
    EXPECT_EQ(gSelectedProfile, 1);
    EXPECT_EQ(gCurrentProfile, &gProfiles[1].mProgress);
    EXPECT_EQ(mHost.playerName, u"Bob");

    gProfiles[0].mProgress.mCash = 70;
    SetProfileName(0, u"Ann");  // the same name changes nothing
    EXPECT_EQ(gProfiles[0].mProgress.mCash, 70);
    SetProfileName(0, u"Anna");  // a new name starts afresh
    EXPECT_EQ(gProfiles[0].mProgress.mCash, 0);
    EXPECT_EQ(mHost.playerName, u"Bob");  // not the selected slot

    SelectProfile(0);
    EXPECT_EQ(mHost.playerName, u"Anna");
    gProfiles[0].mProgress.mCash = 20;
    DeleteProfile(0, u"");
    EXPECT_TRUE(gProfiles[0].mName.empty());
    EXPECT_EQ(gProfiles[0].mProgress.mCash, 0);
    EXPECT_EQ(mHost.playerName, u"");
    EXPECT_EQ(gCurrentResortState, &gProfiles[0].mProgress.mResortStates.at(u"beach"));
    EXPECT_EQ(CreateProfile(u"Cid"), 0);  // the freed slot is taken first

    SelectProfile(-1);
    EXPECT_EQ(GetSelectedProfileProgress(), nullptr);
    SetProfileName(8, u"x");
    DeleteProfile(-1, u"");
}

TEST_F(ProfileManagerTest, CreatingWithEverySlotTakenOverwritesNothing) {
    ProfileManager manager;
    for (int i = 0; i < 8; ++i) gProfiles[i].mName = u"p";
    gProfiles[7].mProgress.mCash = 99;
    SelectProfile(3);
    EXPECT_EQ(CreateProfile(u"late"), -1);
    EXPECT_EQ(gProfiles[7].mName, u"p");
    EXPECT_EQ(gProfiles[7].mProgress.mCash, 99);
    EXPECT_EQ(gSelectedProfile, 3);
    EXPECT_TRUE(HasProblem("profile 'late' is not created: every slot is taken")) << Problems();
}

TEST_F(ProfileManagerTest, SavingTakesGrantedItemsBackFirst) {
    ProfileManager manager;
    CreateProfile(u"Ann");
    ResortState& beach = *gCurrentResortState;
    beach.mExpansions = {{{{u"i", u"station", u"hut"}}, u"m"}};
    beach.ApplyExpansion(0, 1);
    ASSERT_EQ(beach.mStationLevels.at(u"hut"), 1);
    ASSERT_TRUE(SaveProfiles());
    EXPECT_EQ(beach.mStationLevels.at(u"hut"), -1);
    EXPECT_TRUE(beach.mGrantedItems.empty());
    EXPECT_NE(ReadProfiles().find(u"<station name=\"hut\" level=\"-1\"/>"), std::u16string::npos);

    // Items still granted in another player's state go back to that player, not the current one.
    gProfiles[0].mProgress.mCash = 10;
    beach.mGrantedItems.push_back({u"i", u"station", u"spa", 2, 40});
    CreateProfile(u"Bob");
    gProfiles[1].mProgress.mCash = 5;
    ASSERT_EQ(gCurrentProfile, &gProfiles[1].mProgress);
    ASSERT_TRUE(SaveProfiles());
    EXPECT_EQ(gProfiles[0].mProgress.mCash, 50);
    EXPECT_EQ(gProfiles[1].mProgress.mCash, 5);
    // The file holds the refunded cash with the station taken back, never one without the other.
    const std::u16string saved = ReadProfiles();
    EXPECT_NE(saved.find(u"<profile name=\"Ann\"><state cash=\"50\""), std::u16string::npos) << platform::Utf16ToUtf8(saved);
    EXPECT_EQ(beach.mStationLevels.at(u"spa"), 1);
    EXPECT_EQ(gProfiles[1].mProgress.mResortStates.at(u"beach").mStationLevels.at(u"spa"), 0);
}

TEST_F(ProfileManagerTest, InScreenSaverModeTheRegistryPicksTheProfileAndNothingIsSaved) {
    WriteProfiles(u"<profiles version=\"1\" selected=\"0\"><profile name=\"a\"/><profile name=\"b\"/></profiles>");
    const std::string before = ReadRaw();
    mHost.screenSaver = true;
    mHost.registryProfile = 1;
    ProfileManager manager;
    EXPECT_EQ(gSelectedProfile, 1);
    gProfiles[1].mName = u"changed";
    EXPECT_TRUE(SaveProfiles());
    EXPECT_EQ(ReadRaw(), before);
}

TEST_F(ProfileManagerTest, ClearingTheSlotsLeavesNoCurrentProfile) {
    ProfileManager manager;
    CreateProfile(u"Ann");
    ClearProfiles();
    EXPECT_TRUE(gProfiles.empty());
    EXPECT_EQ(gCurrentProfile, nullptr);
    EXPECT_EQ(gCurrentResortState, nullptr);
    EXPECT_EQ(GetSelectedProfileProgress(), nullptr);
    EXPECT_TRUE(SaveProfiles());  // nothing to write
    EXPECT_FALSE(Exists("profiles.xml"));
}

}  // namespace
