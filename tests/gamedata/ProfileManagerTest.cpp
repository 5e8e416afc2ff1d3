/*
 * Exercises the profile manager's reading and saving of profiles.xml in the app data folder. SetUp
 * loads the game definitions, points the app data folder into the test folder and installs a host
 * and a recording message box sink. Constructing a ProfileManager reads the file into global state
 * (gProfiles with its eight slots, gSelectedProfile, gCurrentProfile, gCurrentResortState), which
 * outlives the manager. SaveProfiles writes that state back, and ClearProfiles empties it, so
 * save, clear and construct again tests what the file really holds. Cases cover the file format,
 * every field's range, list bounds, failing or killed saves, files the game cannot read and
 * repairs to malformed content.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "gamedata/ProfileHost.h"
#include "platform/AtomicFile.h"
#include "platform/MessageBox.h"
#include "platform/Utf.h"
#include "data/XMLParser.h"
#include "tools/common/BuildPaths.h"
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

// Game definitions the profiles are checked against. The range cases below expect spa's level to
// top out at 2 and the heart-cloud level at 6, one below its three upgrades and the seven heart
// clouds given here. Hut starts out missing and hides rocks. The second and third beach levels
// offer the expansions that profiles may hold.
constexpr const char* kGame = R"(<game>
<resort name="beach">
  <merchant name="mira"><upgrade-person type="speed"/><upgrade-person type="service"/><upgrade-person/>
    <upgrade-person type="blueheart"/><upgrade-person/><upgrade-person/></merchant>
  <vendor name="pip"><upgrade-person type="service"/><upgrade-person/><upgrade-person/><upgrade-person/>
    <upgrade-person type="blueheart"/><upgrade-person/><upgrade-person/><upgrade-person/><upgrade-person/></vendor>
  <heart-cloud/><heart-cloud/><heart-cloud/><heart-cloud/><heart-cloud/><heart-cloud/><heart-cloud/>
  <station name="spa"><upgrade/><upgrade/><upgrade/></station>
  <station name="rocks"><upgrade/></station>
  <station name="hut" start-with="false" obscures="rocks"><upgrade/><upgrade/></station>
  <level/>
  <level><expansion minigame="catch1" image="i1" type="station" name="hut"/><expansion-data image="i2" type="speed" name="mira"/></level>
  <level><expansion minigame="slots1" image="i3" type="station" name="spa"/></level>
</resort>
<resort name="winter"><station name="igloo"><upgrade/></station><level/><level/><level/></resort>
</game>)";

// Host for the manager: reports screen-saver mode from a flag, answers a single registry value and
// records the player name it is given.
class FakeHost : public ProfileHost {
public:
    bool IsScreenSaver() override { return screenSaver; }
    // Any other name, or no profile set, reads as missing.
    bool RegistryReadInteger(const std::string& name, int& value) override {
        if (name != "ScreenSaverProfile" || !registryProfile) return false;
        value = *registryProfile;
        return true;
    }
    void SetPlayerName(const WString& name) override { playerName = name; }

    bool screenSaver = false;
    std::optional<int> registryProfile;
    // Starts as "unset", so a test can tell whether the manager called SetPlayerName at all,
    // including with an empty name.
    WString playerName = u"unset";
};

class ProfileManagerTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // The game is loaded before any manager is built, so reading profiles can check resort,
        // station and expansion names against it.
        LoadGame(kGame);
        mFolder = mData.path() + "/appdata/";
        SetAppDataFolder(mFolder);
        SetProfileHost(&mHost);
        platform::SetMessageBoxSink(&mBoxes);
    }
    void TearDown() override {
        // Undone in reverse order, so the global sink and host pointers do not outlive this
        // fixture.
        platform::SetMessageBoxSink(nullptr);
        SetProfileHost(nullptr);
        GameDataTest::TearDown();
    }

    // The text is stored as UTF-16 by Utf16, as the manager writes it.
    void WriteProfiles(const std::u16string& text) { mData.Write("appdata/profiles.xml", Utf16(text)); }
    std::string ReadRaw(const std::string& name = "profiles.xml") const { return mData.Read("appdata/" + name); }
    // substr(1) drops the decoded byte-order mark, so the text begins at the first element.
    std::u16string ReadProfiles() const { return FromUtf16(ReadRaw()).substr(1); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(mFolder + name); }
    std::vector<std::string> FilesInFolder() const {
        std::vector<std::string> names;
        // Sorted, so comparing with an expected list does not depend on directory order.
        for (const auto& entry : std::filesystem::directory_iterator(mFolder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Saves, forgets every slot and reads the file again.
    void SaveAndReload() {
        // An ASSERT in a void helper returns only from the helper; the calling test goes on.
        ASSERT_TRUE(SaveProfiles());
        ClearProfiles();
        // Its construction reads the saved file back into the globals, which the test inspects
        // after this helper returns.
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
    // FF FE marks little-endian UTF-16, and '<' follows as the two bytes '<' and zero.
    EXPECT_EQ(raw.substr(0, 4), std::string("\xFF\xFE<\0", 4));
    const std::u16string text = ReadProfiles();
    // rfind at position 0 returns 0 only when the text starts with that prefix.
    EXPECT_EQ(text.rfind(u"<profiles version=\"1\" selected=\"0\"><profile name=\"Ann\"><state cash=\"0\"", 0), 0u);
    size_t count = 0;
    // Free slots are written too, so all eight slots are counted.
    for (size_t at = text.find(u"<profile name="); at != std::u16string::npos; at = text.find(u"<profile name=", at + 1))
        ++count;
    EXPECT_EQ(count, 8u);
    // "</profile>\n" is 11 code units long, so the first free slot's element starts right after
    // Ann's closing tag and line end.
    EXPECT_EQ(text.find(u"<profile name=\"\">"), text.find(u"</profile>\n") + 11);
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"profiles.xml"}) << "no temporary file is left";

    ClearProfiles();
    ProfileManager reread;
    EXPECT_EQ(gProfiles.size(), 8u);
    EXPECT_EQ(gProfiles[0].mName, u"Ann");
    EXPECT_TRUE(gProfiles[1].mName.empty());
}

// Every field of a progress away from its fresh value, in range for kGame.
void FillEveryField(ProfileProgress& p) {
    p.mPlayTime = {1, 3, 4, 5};
    p.mCash = 1234;
    // The round trip expects winter as both the max and the current resort after this call.
    PlayerProfile::UnlockResort(p, u"winter");
    p.mMaxLevel = p.mCurrentLevel = 2;
    // Winter has three levels in kGame, so it gets three records.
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
    // Spa at 2 is its highest allowed level and hut at 1 is within its two upgrades.
    beach.mStationLevels[u"spa"] = 2;
    beach.mStationLevels[u"hut"] = 1;
    beach.mObscuredStations = {u"rocks"};
    // These match the expansions kGame's beach levels offer, entry for entry, so reading keeps
    // them.
    beach.mExpansions = {{{{u"i1", u"station", u"hut"}, {u"i2", u"speed", u"mira"}}, u"catch1"},
                         {{{u"i3", u"station", u"spa"}}, u"slots1"}};
    beach.mLevels[1].mLosses = 3;
}

TEST_F(ProfileManagerTest, EveryFieldSurvivesARoundTrip) {
    ProfileManager manager;
    SetProfileName(2, u"Bea");
    SelectProfile(2);
    ProfileProgress& p = gProfiles[2].mProgress;
    FillEveryField(p);
    // A copy taken before the save, since the reload replaces the slots.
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
    // The current resort state must point into the selected slot's winter state, not a copy.
    EXPECT_EQ(gCurrentResortState, &gProfiles[2].mProgress.mResortStates.at(u"winter"));
    EXPECT_EQ(mHost.playerName, u"Bea");
}

// ---- Every value of a profile in its range ----------------------------------------------------

// One attribute of the saved file and the value it was saved with.
struct SavedField {
    std::u16string element, attribute, value;
};

// Each element and attribute of a saved file, once, in file order: the fields the writer writes.
std::vector<SavedField> FieldsOf(const std::u16string& text) {
    XMLParser parser;
    parser.OpenBytes(Utf16(text), "profiles.xml");
    std::vector<SavedField> fields;
    XMLElement element;
    while (parser.NextElement(element)) {
        if (element.mType != XMLElement::TYPE_START) continue;
        for (const auto* attribute : element.mAttributeOrder) {
            const bool known = std::any_of(fields.begin(), fields.end(), [&](const SavedField& field) {
                return field.element == element.mValue && field.attribute == attribute->first;
            });
            if (!known) fields.push_back({element.mValue, attribute->first, attribute->second});
        }
    }
    return fields;
}

// Where the first element of that name starts in the text.
size_t FirstElement(const std::u16string& text, const std::u16string& element) {
    for (size_t at = text.find(u"<" + element); at != std::u16string::npos; at = text.find(u"<" + element, at + 1)) {
        const char16_t next = text[at + 1 + element.size()];
        if (next == u' ' || next == u'\n' || next == u'>' || next == u'/') return at;
    }
    return std::u16string::npos;
}

// The text with the value of the first such attribute replaced.
std::u16string WithValue(std::u16string text, const SavedField& field, const std::u16string& value) {
    const size_t start = FirstElement(text, field.element);
    // find gives the blank before the attribute; adding the name's length plus 3 for the blank,
    // '=' and the quote lands on the first character of the value.
    const size_t at = text.find(u" " + field.attribute + u"=\"", start) + field.attribute.size() + 3;
    // The value is replaced up to its closing quote.
    text.replace(at, text.find(u'"', at) - at, value);
    return text;
}

// The first element of that name with all it holds, and the line end after it.
std::u16string FirstElementWhole(const std::u16string& text, const std::u16string& element) {
    const size_t start = FirstElement(text, element);
    const size_t tagEnd = text.find(u'>', start);
    // A self-closing tag ends just after its '>'; otherwise the end is past "</name>", which is
    // the name's length plus 3.
    size_t end = text[tagEnd - 1] == u'/' ? tagEnd + 1 : text.find(u"</" + element + u">", start) + element.size() + 3;
    // A line end after the element is taken with it, so copies placed side by side keep the
    // writer's layout.
    if (end < text.size() && text[end] == u'\n') ++end;
    return text.substr(start, end - start);
}

bool IsWholeNumber(const std::u16string& text) {
    // An optional leading minus and then at least one digit: "-" and "" are not whole numbers,
    // "-9" is.
    const size_t digits = !text.empty() && text[0] == u'-' ? 1 : 0;
    return text.size() > digits && std::all_of(text.begin() + ptrdiff_t(digits), text.end(),
                                              [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// The element's text with every attribute value that is no number followed by the number.
std::u16string WithTextsNumbered(std::u16string text, size_t number) {
    const std::string digits = std::to_string(number);
    for (size_t at = text.find(u"=\""); at != std::u16string::npos; at = text.find(u"=\"", at + 1)) {
        const size_t end = text.find(u'"', at + 2);
        if (IsWholeNumber(text.substr(at + 2, end - at - 2))) continue;
        // Inserting before the closing quote moves it, but the next search starts past this '="'
        // and finds the next attribute.
        text.insert(end, std::u16string(digits.begin(), digits.end()));
    }
    return text;
}

class ProfileFieldsTest : public ProfileManagerTest {
protected:
    // Hundreds of saves: none needs to reach the disk.
    void SetUp() override {
        ProfileManagerTest::SetUp();
        // Hundreds of saves run here, so syncing to disk is replaced by a call that reports
        // success.
        platform::SetSyncFunction([](int) { return 0; });
    }
    void TearDown() override {
        platform::SetSyncFunction(nullptr);
        ProfileManagerTest::TearDown();
    }
    // Slot 0 holds every field away from its fresh value; its saved text.
    std::u16string SavedFullProfile() {
        {
            ProfileManager manager;
            SetProfileName(0, u"Bea");
            SelectProfile(0);
            FillEveryField(gProfiles[0].mProgress);
            EXPECT_TRUE(SaveProfiles());
        }
        ClearProfiles();
        return ReadProfiles();
    }
    // Reads the text; what was brought into range is saved, and reading that again changes
    // nothing more. The problems of the first read.
    std::vector<WString> ReadSaveAndReadAgain(const std::u16string& text) {
        WriteProfiles(text);
        // Cleared first, so only the first read's lines are returned.
        mProblems.clear();
        ClearProfiles();
        { ProfileManager manager; }
        const std::vector<WString> first = mProblems;
        EXPECT_FALSE(gProfiles[0].mName.empty()) << "the profile is kept";
        // Saving after the repair must write in-range values: the second read has to log nothing.
        EXPECT_TRUE(SaveProfiles());
        mProblems.clear();
        ClearProfiles();
        { ProfileManager again; }
        EXPECT_TRUE(mProblems.empty()) << "read again: " << Problems();
        return first;
    }
    static bool Says(const std::vector<WString>& problems, const std::u16string& part) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const WString& problem) { return problem.find(part) != WString::npos; });
    }
};

// Every field the writer writes, given values out of every range (numbers beyond the int range,
// at its ends, below zero, no number at all; texts far too long), is brought into its range
// where it is read with a line that names it, and what is saved then reads back unchanged.
TEST_F(ProfileFieldsTest, EveryFieldTheWriterWritesIsBroughtIntoItsRange) {
    const std::u16string saved = SavedFullProfile();
    const std::vector<SavedField> fields = FieldsOf(saved);
    // Guards against the parser or the writer yielding almost nothing, which would make the loop
    // below prove little.
    ASSERT_GE(fields.size(), 30u);
    // Below zero, beyond the int range, the int range's two ends and a number with trailing
    // letters.
    const std::vector<std::u16string> numbers = {u"-9", u"99999999999", u"2147483647", u"-2147483648", u"12abc"};
    const std::vector<std::u16string> texts = {std::u16string(5000, u'x')};
    for (const SavedField& field : fields) {
        // The file's format, not a value of a profile: another version keeps the file aside.
        if (field.attribute == u"version") continue;
        // A numeric field gets each bad number; a text field gets one text of 5000 characters.
        for (const std::u16string& value : IsWholeNumber(field.value) ? numbers : texts) {
            SCOPED_TRACE(platform::Utf16ToUtf8(field.element + u" " + field.attribute + u"=" + value.substr(0, 12)));
            const std::vector<WString> problems = ReadSaveAndReadAgain(WithValue(saved, field, value));
            // The logged line has to name the attribute, so the player or a maintainer can find
            // what was changed.
            EXPECT_TRUE(Says(problems, field.attribute)) << "nothing said of it";
        }
    }
}

// Every list the writer writes (a profile's resorts, tutorials and wallpapers, a resort's level
// records, stations, hidden stations and expansions, an expansion's entries) takes at most
// kMaxListEntries entries; the rest are skipped with one line. Each copy's texts are its own
// (names the game does not have: those of the game are always read, since a save adds them).
TEST_F(ProfileFieldsTest, EveryListTheWriterWritesIsBounded) {
    const std::u16string saved = SavedFullProfile();
    std::vector<std::u16string> elements;
    for (const SavedField& field : FieldsOf(saved))
        if (std::find(elements.begin(), elements.end(), field.element) == elements.end())
            elements.push_back(field.element);
    for (const std::u16string& element : elements) {
        // The file, its eight slots (beyond them a profile is skipped) and a profile's state.
        if (element == u"profiles" || element == u"profile" || element == u"state") continue;
        SCOPED_TRACE(platform::Utf16ToUtf8(element));
        const std::u16string one = FirstElementWhole(saved, element);
        std::u16string many;
        // The loop runs kMaxListEntries + 1 times, and the original element stays, so the list is
        // at least two entries over the bound.
        for (size_t i = 0; i <= kMaxListEntries; ++i) many += WithTextsNumbered(one, i);
        std::u16string text = saved;
        // Inserted before the first such element, so the copies sit inside the same parent.
        text.insert(FirstElement(saved, element), many);
        const std::vector<WString> problems = ReadSaveAndReadAgain(text);
        // The message is expected to give the bound as 1000.
        EXPECT_TRUE(Says(problems, u"more than 1000 '" + element + u"' entries")) << Problems();
        // One line for the whole overflow, not one per skipped entry.
        EXPECT_EQ(std::count_if(problems.begin(), problems.end(),
                                [](const WString& problem) { return problem.find(u"more than") != WString::npos; }),
                  1);
    }
}

// The fuzz target's dictionary names every element and attribute the writer writes.
TEST_F(ProfileFieldsTest, TheFuzzDictionaryNamesEveryField) {
    // Read from the source tree, so the check follows the dictionary file as it stands.
    const std::string dictionary =
        TempDir::ReadTestFile(std::string(kSourceDir) + "/fuzz/dict/fuzz_profiles_xml.dict");
    ASSERT_FALSE(dictionary.empty());
    for (const SavedField& field : FieldsOf(SavedFullProfile())) {
        const std::string element = platform::Utf16ToUtf8(field.element);
        const std::string attribute = platform::Utf16ToUtf8(field.attribute);
        EXPECT_NE(dictionary.find("\"<" + element + "\""), std::string::npos) << element;
        // Entries are quoted: an element as "<name" and an attribute as "name=\"" in the
        // dictionary's own escaping.
        EXPECT_NE(dictionary.find("\"" + attribute + "=\\\"\""), std::string::npos) << attribute;
    }
}

TEST_F(ProfileManagerTest, ResortStatesNotYetPlayedAreSavedUnderTheirOwnName) {
    ProfileManager manager;
    // Saving must give each of these states its resort's name; none may be written with an empty
    // name.
    CreateProfile(u"Ann");  // the current profile gets an empty state for every resort
    SaveAndReload();
    EXPECT_EQ(ReadProfiles().find(u"<resort name=\"\""), std::u16string::npos);
    const auto& states = gProfiles[0].mProgress.mResortStates;
    EXPECT_EQ(states.size(), 2u);
    EXPECT_EQ(states.count(u""), 0u);
    EXPECT_EQ(states.at(u"winter").mName, u"winter");
}

TEST_F(ProfileManagerTest, FlagsWrittenAsNumbersReadBackAsBooleans) {
    // Slot a writes its flags as "1", slot b as "true" and "0"; both forms are expected to read as
    // booleans.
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

// Lets gtest print a case by its name instead of raw bytes.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class ProfileNameTest : public ProfileManagerTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ProfileNameTest, NamesAndTextsSurviveARoundTrip) {
    const std::u16string name = GetParam().text;
    // A player's name obeys the name rule (no '"', ten characters at most); the other texts
    // are kept whole.
    WString ignored;
    // The player's name goes through the name rule; the tutorials and the expansion texts keep the
    // raw text.
    const std::u16string playerName = PlayerNameOf(name, ignored);
    ProfileManager manager;
    ASSERT_EQ(CreateProfile(playerName), 0);
    gProfiles[0].mProgress.mTutorials.insert(name);
    // An expansion the resort offers: the profile keeps only those.
    const ExpansionDescription offered{{{name, name, name}}, name};
    // The expansion is added to the game's second beach level, so reading the profile finds it
    // offered and keeps it.
    gResortDescriptions.at(u"beach").mLevels.at(1).mExpansions.push_back(offered);
    gProfiles[0].mProgress.mResortStates.at(u"beach").mExpansions = {offered};
    SaveAndReload();
    EXPECT_EQ(gProfiles[0].mName, playerName);
    EXPECT_EQ(gProfiles[0].mProgress.mTutorials.count(name), 1u);
    const ExpansionDescription& expansion = gProfiles[0].mProgress.mResortStates.at(u"beach").mExpansions.at(0);
    EXPECT_EQ(expansion.mMinigame, name);
    EXPECT_EQ(expansion.mData.at(0).mName, name);
    EXPECT_EQ(gSelectedProfile, 0);
    EXPECT_TRUE(gProfiles[1].mName.empty());
    EXPECT_TRUE(mProblems.empty()) << Problems();
}

// Characters that are special in XML, an entity written as text, blanks, non-ASCII letters and a
// pair of UTF-16 halves.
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

// Instances are named after their case, so a failure names the text that broke.
INSTANTIATE_TEST_SUITE_P(Names, ProfileNameTest, ::testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileManagerTest, AReadOnlyDataFolderFailsLoudlyAndKeepsTheOldFile) {
    ProfileManager manager;
    CreateProfile(u"Old");
    ASSERT_TRUE(SaveProfiles());
    const std::string old = ReadRaw();
    CreateProfile(u"New");

    // The data root stays open while the profiles folder becomes read-only.
    std::filesystem::permissions(mData.path(), std::filesystem::perms(0755));
    std::filesystem::permissions(mFolder, std::filesystem::perms(0555));
    bool saved;
    {
        // Rights bind only an ordinary user, so the save is made as one.
        AsOrdinaryUser user;
        saved = SaveProfiles();
    }
    // Rights are restored before the checks, so reading the file and removing the folder still
    // work if an expectation fails.
    std::filesystem::permissions(mFolder, std::filesystem::perms(0755));

    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadRaw(), old);
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"profiles.xml"}) << "no temporary file is left";
    EXPECT_TRUE(HasProblem("profiles could not be saved to " + mFolder + "profiles.xml")) << Problems();
    // The player is told once, in a single box.
    ASSERT_EQ(mBoxes.boxes.size(), 1u);
    EXPECT_NE(mBoxes.boxes[0].text.find("could not be saved"), std::string::npos);
}

// A data folder whose parent is read-only cannot be made: the box says so, not merely that the
// file's folder is missing.
TEST_F(ProfileManagerTest, ADataFolderThatCannotBeMadeIsReportedWithItsCause) {
    // A read-only parent, so the app data folder beneath it cannot be created.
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
    // The box has to give the folder and the cause, not only report that the file's folder is
    // missing.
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
        // Flushes fail only while this object lives, so the later checks use the usual file calls.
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
    // The save runs in a child process that is killed mid-save, so the test process keeps running.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Syncing kills the child, so the new file has been written but not put in place.
        platform::SetSyncFunction([](int) -> int { return raise(SIGKILL); });  // killed mid-save
        SaveProfiles();
        // Reached only if the kill did not happen; the signal check below then fails.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadRaw(), old);
    // The old file and the killed save's temporary file.
    ASSERT_EQ(FilesInFolder().size(), 2u) << "the killed save's temporary file";
    ASSERT_TRUE(SaveProfiles());
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"profiles.xml"});
    EXPECT_NE(ReadRaw(), old);
}

// Saves kept in a synced folder through a link stay there, with their permissions.
TEST_F(ProfileManagerTest, ALinkedProfilesFileIsSavedWhereTheLinkLeads) {
    mData.Write("synced/profiles.xml", "");
    // Mode 0600 on the target must still be there after the save.
    chmod((mData.path() + "/synced/profiles.xml").c_str(), 0600);
    // profiles.xml is a link into the synced folder.
    std::filesystem::create_symlink(mData.path() + "/synced/profiles.xml", mFolder + "profiles.xml");
    ProfileManager manager;
    CreateProfile(u"Ann");
    ASSERT_TRUE(SaveProfiles());
    // The save writes where the link leads and leaves the link itself in place.
    EXPECT_TRUE(std::filesystem::is_symlink(mFolder + "profiles.xml"));
    EXPECT_NE(FromUtf16(mData.Read("synced/profiles.xml")).find(u"Ann"), std::u16string::npos);
    struct stat st {};
    ASSERT_EQ(stat((mData.path() + "/synced/profiles.xml").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A profiles file the game cannot read (a named pipe nobody writes, a device that reads as empty
// or never ends, a folder, a socket, a link to one of these, a file without read rights, a file
// beyond the bound) is read at once as unreadable. The first save moves it aside whole, as it
// is (nothing copied: a link stays a link, a node a node, a large file keeps its blocks), tells
// the player once, and saves the progress in a new file; the later saves just save.
TEST_F(ProfileManagerTest, AProfilesFileTheGameCannotReadIsMovedAsideAndTheProgressSaved) {
    using Type = std::filesystem::file_type;
    const std::string file = mFolder + "profiles.xml";
    std::filesystem::create_directories(mData / "dev");
    // Device nodes need root; without them the device cases are passed over and the test is
    // reported as skipped at the end.
    const bool devices = MakeEmptyDevice(mData / "dev/null") && MakeEndlessDevice(mData / "dev/zero");
    std::filesystem::create_directories(mData / "elsewhere");
    const struct {
        const char* name;
        // Each case builds its entry at the profiles path; false means this machine cannot build
        // it, and the case is passed over.
        std::function<bool()> make;  // false: this machine cannot make it
        Type type;                   // what is kept aside
        const char* problem;
        bool asPlayer = false;       // read and saved as an ordinary user, whom rights bind
    } cases[] = {
        {"named pipe", [&] { return MakePipe(file); }, Type::fifo, "not a regular file"},
        {"empty device", [&] { return devices && MakeEmptyDevice(file); }, Type::character, "not a regular file"},
        {"folder", [&] { return std::filesystem::create_directory(file); }, Type::directory, "not a regular file"},
        {"socket", [&] { return MakeSocket(file); }, Type::socket, "not a regular file"},
        {"link to a pipe",
         [&] {
             return MakePipe(mData / "elsewhere/pipe") &&
                    (std::filesystem::create_symlink(mData / "elsewhere/pipe", file), true);
         },
         Type::symlink, "not a regular file"},
        {"link to an endless device",
         [&] { return devices && (std::filesystem::create_symlink(mData / "dev/zero", file), true); }, Type::symlink,
         "not a regular file"},
        {"file without read rights",
         [&] {
             mData.Write("appdata/profiles.xml", Utf16(u"<profiles version=\"1\"/>"));
             return chmod(file.c_str(), 0) == 0;
         },
         Type::regular, "Permission denied", true},
        {"file beyond the bound",
         [&] {
             mData.Write("appdata/profiles.xml", "<");
             // A one-byte file extended with zero bytes to one byte past kMaxProfilesFileBytes;
             // the message expects the bound as 4194304.
             return truncate(file.c_str(), kMaxProfilesFileBytes + 1) == 0;
         },
         Type::regular, "larger than 4194304 bytes"},
    };
    std::filesystem::permissions(mData.path(), std::filesystem::perms(0755));
    // Open to all, so the ordinary user in the read-rights case can still create files here.
    std::filesystem::permissions(mFolder, std::filesystem::perms(0777));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Leftovers of the previous case, its ".bad" entry included, are removed.
        for (const std::string& name : FilesInFolder()) std::filesystem::remove_all(mFolder + name);
        if (!c.make()) continue;
        struct stat before {};
        // lstat describes the entry itself rather than where a link leads; its inode is compared
        // after the move.
        ASSERT_EQ(lstat(file.c_str(), &before), 0);
        mProblems.clear();
        mBoxes.boxes.clear();
        ClearProfiles();
        {
            std::optional<AsOrdinaryUser> player;
            // Only the read-rights case runs as an ordinary user; as root the file could be read
            // despite mode 0.
            if (c.asPlayer) player.emplace();
            ProfileManager manager;
            EXPECT_TRUE(HasProblem(std::string("profiles.xml cannot be read (") + c.problem + ")")) << Problems();
            ASSERT_EQ(CreateProfile(u"Ann"), 0);
            EXPECT_TRUE(SaveProfiles());
            // The second save must neither move anything again nor show another box.
            EXPECT_TRUE(SaveProfiles());
        }
        ASSERT_EQ(mBoxes.boxes.size(), 1u) << "told once";
        EXPECT_NE(mBoxes.boxes[0].text.find("could not be read (" + std::string(c.problem) + "). That file is kept as " +
                                            file + ".bad"),
                  std::string::npos)
            << mBoxes.boxes[0].text;
        struct stat kept {};
        ASSERT_EQ(lstat((file + ".bad").c_str(), &kept), 0);
        EXPECT_EQ(std::filesystem::symlink_status(file + ".bad").type(), c.type);
        // The same inode proves a rename: nothing was copied, not even a link or a device node.
        EXPECT_EQ(kept.st_ino, before.st_ino) << "moved, not copied";
        // The new profiles.xml is a regular file, even where the old entry was a link.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
        ClearProfiles();
        ProfileManager reread;
        EXPECT_EQ(gProfiles[0].mName, u"Ann");
    }
    std::filesystem::permissions(mFolder, std::filesystem::perms(0755));
    // Skipped only after the other cases have run, so their results still count.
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
    // The reason the file could not be read.
    EXPECT_TRUE(HasProblem(GetParam().problem)) << Problems();
    EXPECT_TRUE(HasProblem("it is kept aside before progress is saved")) << Problems();
    // Reading leaves the disk alone; the file is moved only when a save would overwrite it.
    EXPECT_FALSE(Exists("profiles.xml.bad"));  // reading alone changes nothing on disk

    const int slot = CreateProfile(u"Fresh");
    ASSERT_GE(slot, 0);
    ASSERT_TRUE(SaveProfiles());
    // Kept byte for byte.
    EXPECT_EQ(ReadRaw("profiles.xml.bad"), GetParam().bytes);
    EXPECT_TRUE(HasProblem("the unreadable profiles.xml is kept as " + mFolder + "profiles.xml.bad")) << Problems();
    ASSERT_TRUE(SaveProfiles());
    // A later save finds nothing left to move aside.
    EXPECT_FALSE(Exists("profiles.xml.bad2"));
    EXPECT_EQ(mBoxes.boxes.size(), 1u);

    ClearProfiles();
    ProfileManager reread;
    EXPECT_EQ(gProfiles[slot].mName, u"Fresh");
    EXPECT_EQ(gSelectedProfile, slot);
}

// A newer version, a cut file, mismatched tags, no profiles root and plain text each make the
// whole file unreadable.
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

// Nothing at all, or only one of the three byte-order marks.
INSTANTIATE_TEST_SUITE_P(Cases, EmptyProfilesTest,
                         ::testing::Values(EmptyCase{"Empty", ""}, EmptyCase{"Utf16LittleEndianMark", "\xFF\xFE"},
                                           EmptyCase{"Utf16BigEndianMark", "\xFE\xFF"},
                                           EmptyCase{"Utf8Mark", "\xEF\xBB\xBF"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileManagerTest, FilesKeptAsideAreNumberedAndNeverOverwritten) {
    mData.Write("appdata/profiles.xml.bad", "first");
    // "second" is no XML, so the save has to move it aside; ".bad" is taken, so it becomes
    // ".bad2".
    mData.Write("appdata/profiles.xml", "second");
    ProfileManager manager;
    ASSERT_TRUE(SaveProfiles());
    EXPECT_EQ(ReadRaw("profiles.xml.bad"), "first");
    EXPECT_EQ(ReadRaw("profiles.xml.bad2"), "second");
}

// A free slot the game saved stays free when it is read again, even once the game's definitions
// have gained a station: only what a player earned makes a nameless slot a player's.
TEST_F(ProfileManagerTest, FreeSlotsStayFreeWhenTheGameGainsAStation) {
    {
        ProfileManager manager;
        CreateProfile(u"Ann");
        ASSERT_TRUE(SaveProfiles());
    }
    ClearProfiles();
    // A starting station the saved file knows nothing of; it must not count as progress in a free
    // slot.
    StationDescription pier;
    pier.mName = u"pier";
    pier.mStartWith = true;
    gResortDescriptions.at(u"beach").mStations.push_back(pier);
    ProfileManager reread;
    EXPECT_TRUE(mProblems.empty()) << Problems();
    for (int i = 1; i < kProfileSlots; ++i) EXPECT_TRUE(gProfiles[size_t(i)].mName.empty()) << i;
}

// A profiles.xml with things out of place: no crash, the right log line, the rest kept.
struct MalformedProfileCase {
    const char* name;
    // Placed between the root's start tag and its end tag.
    std::u16string body;  // inside <profiles version="1" ...>
    // The root's selected attribute, so each case can point at a slot, at none or out of range.
    const char* selected;
    const char* problem;
    // Runs after reading and checks what was kept.
    std::function<void()> check;
};

void PrintTo(const MalformedProfileCase& c, std::ostream* os) { *os << c.name; }

class MalformedProfilesTest : public ProfileManagerTest, public ::testing::WithParamInterface<MalformedProfileCase> {};

TEST_P(MalformedProfilesTest, SkipsWhatIsOutOfPlace) {
    const MalformedProfileCase& c = GetParam();
    std::u16string text = u"<profiles version=\"1\" selected=\"";
    // The selected texts are plain ASCII, so each char widens to one UTF-16 unit.
    for (const char* s = c.selected; *s; ++s) text += char16_t(*s);
    WriteProfiles(text + u"\">" + c.body + u"</profiles>");
    ProfileManager manager;
    EXPECT_TRUE(HasProblem(c.problem)) << Problems();
    // Content out of place is skipped, not a reason to set the whole file aside.
    EXPECT_FALSE(HasProblem("cannot be read")) << Problems();
    ASSERT_EQ(gProfiles.size(), 8u);
    c.check();
}

// Nine profiles, p0 to p8, each with cash equal to its index; the index stays a single digit,
// since i is below 9.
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
     "-1", "station level 3 is above 2; it becomes 2",
     [] {
         const ResortState& beach = gProfiles[0].mProgress.mResortStates.at(u"beach");
         EXPECT_EQ(beach.GetStationLevel(u"spa"), 2);
         EXPECT_EQ(beach.GetStationLevel(u"hut"), 1);
     }},
    // Each kind of value by its rule: money, levels, names.
    {"CashBelowZero", u"<profile name=\"a\"><state cash=\"-5000\" max-resort=\"beach\"/></profile>", "0",
     "state cash -5000 is below 0; it becomes 0", [] { EXPECT_EQ(gProfiles[0].mProgress.mCash, 0); }},
    {"CashBeyondTheIntRange", u"<profile name=\"a\"><state cash=\"99999999999\" max-resort=\"beach\"/></profile>",
     "0", "state cash 99999999999 is above 999999999; it becomes 999999999",
     [] { EXPECT_EQ(gProfiles[0].mProgress.mCash, kMaxMoney); }},
    {"CashThatTheNextPaymentWouldWrap",
     u"<profile name=\"a\"><state cash=\"2147483647\" max-resort=\"beach\"/></profile>", "0",
     "state cash 2147483647 is above 999999999", [] { EXPECT_EQ(gProfiles[0].mProgress.mCash, kMaxMoney); }},
    {"ALevelsBestCashAtTheBottomOfTheIntRange",
     u"<profile name=\"a\"><state max-resort=\"beach\"/><resort name=\"beach\"><level state=\"1\" "
     u"cash=\"-2147483648\"/><level/></resort></profile>",
     "0", "level cash -2147483648 is below 0; it becomes 0",
     [] { EXPECT_EQ(gProfiles[0].mProgress.mResortStates.at(u"beach").mLevels.at(0), (LevelRecord{1, 0})); }},
    {"SpeedLevelBelowZero", u"<profile name=\"a\"><state merchant-speed-level=\"-9\" max-resort=\"beach\"/></profile>",
     "0", "state merchant-speed-level -9 is below 0; it becomes 0",
     [] { EXPECT_EQ(gProfiles[0].mProgress.mMerchantSpeedLevel, 0); }},
    {"HeartCloudLevelBeyondTheGames",
     u"<profile name=\"a\"><state heart-cloud-level=\"99999\" max-resort=\"beach\"/></profile>", "0",
     "state heart-cloud-level 99999 is above 6; it becomes 6",
     [] { EXPECT_EQ(gProfiles[0].mProgress.mHeartCloudLevel, 6); }},
    {"ANameOfFiveThousandLetters", u"<profile name=\"" + std::u16string(5000, u'n') + u"\"/>", "0",
     "profile 1 name 'nnnnnnnnnnnnnnnnnnnnnnnn...' (5000 characters) does not follow the name rule; it becomes "
     "'nnnnnnnnnn'",
     [] {
         EXPECT_EQ(gProfiles[0].mName, u"nnnnnnnnnn");
         EXPECT_EQ(gSelectedProfile, 0);
     }},
    {"ANameWithCharactersTheRuleRefuses", u"<profile name=\" &quot;An\\n\u0001e\"/>", "0",
     "does not follow the name rule; it becomes 'Anne'", [] { EXPECT_EQ(gProfiles[0].mName, u"Anne"); }},
    {"TwoPlayersOfOneName",
     u"<profile name=\"Ann\"/><profile name=\"Annabelle1\"/><profile name=\"Ann\"/><profile name=\"Annabelle1\"/>"
     u"<profile name=\"Ann2\"/>",
     "2", "profile 3 has the name 'Ann' of an earlier one; it is named 'Ann3'",
     [] {
         EXPECT_EQ(gProfiles[0].mName, u"Ann");
         EXPECT_EQ(gProfiles[1].mName, u"Annabelle1");
         EXPECT_EQ(gProfiles[2].mName, u"Ann3");  // "Ann2" is another player's
         EXPECT_EQ(gProfiles[3].mName, u"Annabelle2");
         EXPECT_EQ(gProfiles[4].mName, u"Ann2");
         EXPECT_EQ(gSelectedProfile, 2);
     }},
    {"ANamelessSlotThatHoldsProgress",
     u"<profile name=\"Player 2\"/><profile name=\"\"><state cash=\"500\" max-resort=\"beach\"/></profile>", "1",
     "profile 2 has no name but holds progress; it is named 'Player 3'",
     [] {
         EXPECT_EQ(gProfiles[1].mName, u"Player 3");
         EXPECT_EQ(gProfiles[1].mProgress.mCash, 500);
         EXPECT_EQ(gSelectedProfile, 1);
         EXPECT_EQ(gCurrentProfile, &gProfiles[1].mProgress);
     }},
    {"ASelectedFreeSlot", u"<profile name=\"a\"/><profile name=\"\"/>", "1",
     "the selected profile 2 is a free slot; none is selected",
     [] {
         EXPECT_TRUE(gProfiles[1].mName.empty());
         EXPECT_EQ(gSelectedProfile, -1);
         EXPECT_EQ(gCurrentProfile, nullptr);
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
    // The file gives spa's level and one level record, nothing of rocks or hut, and a line end
    // inside the resort's start tag.
    WriteProfiles(u"<profiles version=\"1\" selected=\"0\"><profile name=\"a\"><state max-resort=\"beach\"/>"
                  u"<resort name=\"beach\"\n><level state=\"1\" cash=\"10\"/><station name=\"spa\" level=\"2\"/>"
                  u"</resort></profile></profiles>");
    ProfileManager manager;
    const ResortState& beach = *gCurrentResortState;
    EXPECT_EQ(beach.GetStationLevel(u"spa"), 2);
    EXPECT_EQ(beach.GetStationLevel(u"rocks"), 0);
    // Stations the file omits read at their starting level: rocks at 0, and hut at -1, since kGame
    // says it does not start there.
    EXPECT_EQ(beach.GetStationLevel(u"hut"), -1);
    EXPECT_EQ(beach.mLevels, (std::vector<LevelRecord>{{1, 10}}));
    // Reading and saving again keeps the resort element as it was.
    ASSERT_TRUE(SaveProfiles());
    // The resort element, line end included, is written back with only spa; the stations read at
    // their starting level are not written.
    EXPECT_NE(ReadProfiles().find(u"<resort name=\"beach\"\n><level state=\"1\" cash=\"10\"/>\n"
                                  u"<station name=\"spa\" level=\"2\"/>\n</resort>"),
              std::u16string::npos);
}

// A level's losses (the map says it was tried) survive a save; an older file without them, or
// with a count below zero, reads none.
TEST_F(ProfileManagerTest, ALevelsLossesAreKeptAndOnlyWhenThereAreAny) {
    // The third record gives losses below zero and no cash; the fourth gives nothing at all.
    WriteProfiles(u"<profiles version=\"1\" selected=\"0\"><profile name=\"a\"><state max-resort=\"beach\"/>"
                  u"<resort name=\"beach\"\n><level state=\"1\" cash=\"10\" losses=\"2\"/>"
                  u"<level state=\"0\" cash=\"0\" losses=\"3\"/><level state=\"0\" losses=\"-4\"/><level/>"
                  u"</resort></profile></profiles>");
    ProfileManager manager;
    ASSERT_NE(gCurrentResortState, nullptr);
    EXPECT_EQ(gCurrentResortState->mLevels,
              (std::vector<LevelRecord>{{1, 10, 2}, {0, 0, 3}, {0, 0, 0}, {0, 0, 0}}));
    ASSERT_TRUE(SaveProfiles());
    // Losses are written only when above zero, and cash always.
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
    // Renaming a slot to its own name keeps its progress; a new name resets it.
    SetProfileName(0, u"Ann");  // the same name changes nothing
    EXPECT_EQ(gProfiles[0].mProgress.mCash, 70);
    SetProfileName(0, u"Anna");  // a new name starts afresh
    EXPECT_EQ(gProfiles[0].mProgress.mCash, 0);
    EXPECT_EQ(mHost.playerName, u"Bob");  // not the selected slot

    SelectProfile(0);
    EXPECT_EQ(mHost.playerName, u"Anna");
    gProfiles[0].mProgress.mCash = 20;
    // Deleting the selected slot clears its name and progress and tells the host an empty name.
    DeleteProfile(0, u"");
    EXPECT_TRUE(gProfiles[0].mName.empty());
    EXPECT_EQ(gProfiles[0].mProgress.mCash, 0);
    EXPECT_EQ(mHost.playerName, u"");
    // The current resort state now points at the emptied slot's fresh beach state.
    EXPECT_EQ(gCurrentResortState, &gProfiles[0].mProgress.mResortStates.at(u"beach"));
    EXPECT_EQ(CreateProfile(u"Cid"), 0);  // the freed slot is taken first

    SelectProfile(-1);
    EXPECT_EQ(GetSelectedProfileProgress(), nullptr);
    // Slot 8 is past the last slot and -1 is no slot; both calls are expected to leave everything
    // as it is.
    SetProfileName(8, u"x");
    DeleteProfile(-1, u"");
}

TEST_F(ProfileManagerTest, CreatingWithEverySlotTakenOverwritesNothing) {
    ProfileManager manager;
    // Names are set straight into the slots, so every slot is taken without CreateProfile being
    // called.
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
    // Granting the expansion raises hut from -1 to 1 and records it as granted.
    beach.ApplyExpansion(0, 1);
    ASSERT_EQ(beach.mStationLevels.at(u"hut"), 1);
    ASSERT_TRUE(SaveProfiles());
    // The save takes the grant back first: hut returns to -1 and is written that way.
    EXPECT_EQ(beach.mStationLevels.at(u"hut"), -1);
    EXPECT_TRUE(beach.mGrantedItems.empty());
    EXPECT_NE(ReadProfiles().find(u"<station name=\"hut\" level=\"-1\"/>"), std::u16string::npos);

    // Items still granted in another player's state go back to that player, not the current one.
    gProfiles[0].mProgress.mCash = 10;
    beach.SetStationLevel(u"spa", 2);
    // A grant held in Ann's state while Bob becomes current: saving takes spa from 2 back to 1 and
    // gives the 40 back to Ann, so her cash goes from 10 to 50 while Bob's stays at 5.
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
    // The registry's slot 1 wins over the file's selected 0.
    mHost.registryProfile = 1;
    ProfileManager manager;
    EXPECT_EQ(gSelectedProfile, 1);
    gProfiles[1].mName = u"changed";
    // Saving in this mode reports success but leaves the file byte for byte as it was.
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
    // With no slots there is nothing to write: the save succeeds and no file is created.
    EXPECT_TRUE(SaveProfiles());  // nothing to write
    EXPECT_FALSE(Exists("profiles.xml"));
}

}  // namespace
