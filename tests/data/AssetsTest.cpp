// The asset catalogue: groups and passes, image entries, id rules, aliases, dynamic entries
// loaded and released by name, the tracked intro assets, and lookups while another thread
// fills the tables.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "data/AssetHost.h"
#include "data/AssetIdSource.h"
#include "data/Assets.h"
#include "data/Constants.h"
#include "core/StringUtil.h"
#include "tests/data/DataTestUtil.h"

namespace {

// Stands in for the device and the players. Images are tokens the catalogue only stores and
// hands back; the host remembers what each token was loaded from.
class AssetsHost : public AssetHost {
public:
    // Counts every call, including those that fail. A path listed in missing yields null.
    // Otherwise the entry is copied and the copy's address is handed back as the image token,
    // which Entry() turns back into the entry.
    Image* LoadImage(const ImageEntry& entry) override {
        // Images can load on the loader thread in LookupsWhileAnotherThreadLoads while the test
        // thread reads, so the logs are guarded.
        std::lock_guard lock(mutex);
        ++imageLoads;
        if (missing.count(entry.path)) return nullptr;
        tokens.push_back(std::make_unique<ImageEntry>(entry));
        return reinterpret_cast<Image*>(tokens.back().get());
    }
    // Logs the deleted path but keeps the token alive in tokens, so Entry() still works on a
    // pointer after it is deleted.
    void DeleteImage(Image* image) override {
        std::lock_guard lock(mutex);
        deleted.push_back(Entry(image).path);
    }
    // Each load is logged with its id and file, and fails when that file is listed in missing.
    // Voice and music files carry their extension, so each fallback attempt shows up as a separate
    // log entry.
    bool LoadSound(int id, const std::string& path) override { return Load(soundLoads, id, path); }
    // The release and unload logs are appended without taking the mutex.
    void ReleaseSound(int id) override { released.push_back(id); }
    bool LoadVoice(int id, const std::string& file) override { return Load(voiceLoads, id, file); }
    void UnloadVoice(int id) override { unloadedVoices.push_back(id); }
    bool LoadMusic(int id, const std::string& file) override { return Load(musicLoads, id, file); }
    void UnloadMusic(int id) override { unloadedMusic.push_back(id); }
    // The loading pass bumps this once per counted entry. The intro pass leaves it at 0.
    void BumpLoadCounter() override { ++bumps; }

    // Undoes the cast in LoadImage. It is valid only for tokens this host created.
    static const ImageEntry& Entry(Image* image) { return *reinterpret_cast<const ImageEntry*>(image); }

    std::set<std::string> missing;  // files (image paths, or sound paths with extension) that fail
    // Owns every entry ever handed out, so tokens stay valid for the host's lifetime.
    std::vector<std::unique_ptr<ImageEntry>> tokens;
    int imageLoads = 0;
    std::vector<std::string> deleted;
    std::vector<std::pair<int, std::string>> soundLoads, voiceLoads, musicLoads;
    std::vector<int> released, unloadedVoices, unloadedMusic;
    std::atomic<int> bumps{0};
    std::mutex mutex;

private:
    // Records the request before checking missing, so failed loads still appear in the log.
    bool Load(std::vector<std::pair<int, std::string>>& log, int id, const std::string& file) {
        std::lock_guard lock(mutex);
        log.emplace_back(id, file);
        return !missing.count(file);
    }
};

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override { Assets::SetHost(&host); }
    // ReleaseAll runs while the host is still set, because releasing calls back into the host.
    // Clearing the host and the id source afterwards keeps the static tables from carrying state
    // into the next test.
    void TearDown() override {
        Assets::ReleaseAll();
        Assets::SetHost(nullptr);
        SetAssetIdSource(nullptr);
    }
    // Both passes, as the application runs them.
    void LoadBoth() {
        // Constructing an Assets object runs the pass. Intro comes first, then loading. The tables
        // are static and outlive both objects.
        Assets intro(true);
        Assets loading(false);
    }
    // Wraps the body in the assets root element. Tests enter the temp dir with ScopedCwd so the
    // relative properties path resolves.
    void WriteAssets(const std::string& body) { dir.Write("properties/assets.xml", "<assets>\n" + body + "</assets>\n"); }

    AssetsHost host;
    TempDir dir;
};

const char* kGroups = R"(
<intro>
  <image name="logo" path="images/intro"/>
  <sound name="chime" path="sounds"/>
</intro>
<persistent>
  <image name="cursor" path="images"/>
  <sound name="click" path="sounds"/>
</persistent>
<game>
  <image name="board" path="images"/>
  <sound name="coin" path="sounds"/>
  <voice name="hello" path="voices"/>
  <music name="theme" path="music"/>
</game>
)";

// The intro pass loads intro and persistent: logo, cursor, chime and click. Its count of 4 is the
// game group's four entries still to come. Sound ids follow load order: chime 0, click 1, then
// coin 2 in the loading pass. Images resolve to path plus "/" plus name. Voice and music get
// ".ogg" appended, while sound paths are passed as written.
TEST_F(AssetsTest, IntroPassLoadsEarlyGroupsAndCountsTheGame) {
    WriteAssets(kGroups);
    ScopedCwd cwd(dir.path());
    Assets intro(true);
    EXPECT_EQ(intro.GetCount(), 4);
    ASSERT_NE(Assets::GetImageId(u"logo"), nullptr);
    EXPECT_EQ(AssetsHost::Entry(Assets::GetImageId(u"logo")).path, "images/intro/logo");
    EXPECT_NE(Assets::GetImageId(u"cursor"), nullptr);
    EXPECT_EQ(Assets::GetImageId(u"board"), nullptr);
    EXPECT_EQ(Assets::GetSoundId(u"chime"), 0);
    EXPECT_EQ(Assets::GetSoundId(u"click"), 1);
    EXPECT_EQ(Assets::GetSoundId(u"coin"), -1);
    EXPECT_EQ(host.bumps, 0);

    Assets loading(false);
    // The loading pass bumps once per entry it loads, so four game entries give 4 bumps.
    EXPECT_EQ(host.bumps, intro.GetCount());
    EXPECT_NE(Assets::GetImageId(u"board"), nullptr);
    EXPECT_EQ(Assets::GetSoundId(u"coin"), 2);
    EXPECT_EQ(Assets::GetVoiceId(u"hello"), 0);
    EXPECT_EQ(Assets::GetMusicId(u"theme"), 0);
    // Three images in all: logo, cursor and board.
    EXPECT_EQ(host.imageLoads, 3);  // nothing of the early groups twice
    EXPECT_EQ(host.soundLoads, (std::vector<std::pair<int, std::string>>{
                                   {0, "sounds/chime"}, {1, "sounds/click"}, {2, "sounds/coin"}}));
    EXPECT_EQ(host.voiceLoads.front(), (std::pair<int, std::string>{0, "voices/hello.ogg"}));
    EXPECT_EQ(host.musicLoads.front(), (std::pair<int, std::string>{0, "music/theme.ogg"}));
    EXPECT_EQ(Assets::GetImagePath(u"board"), "images/board");
}

// Only intro entries are dropped. The logo image is deleted and chime's id 0 is released, while
// the persistent cursor and click keep their values.
TEST_F(AssetsTest, UnloadTrackedAssetsDropsOnlyTheIntroGroup) {
    WriteAssets(kGroups);
    ScopedCwd cwd(dir.path());
    Assets intro(true);
    Assets::UnloadTrackedAssets();
    EXPECT_EQ(Assets::GetImageId(u"logo"), nullptr);
    EXPECT_EQ(Assets::GetSoundId(u"chime"), -1);
    EXPECT_EQ(host.deleted, std::vector<std::string>{"images/intro/logo"});
    EXPECT_EQ(host.released, std::vector<int>{0});
    EXPECT_NE(Assets::GetImageId(u"cursor"), nullptr);
    EXPECT_EQ(Assets::GetSoundId(u"click"), 1);
    Assets::UnloadTrackedAssets();  // the queues are empty now
    EXPECT_EQ(host.deleted.size(), 1u);
}

// Each iteration rewrites the file and reruns the intro pass. ReleaseAll at the end empties the
// tables so the next "pic" is loaded afresh. The first row shows the defaults: one column and row,
// no flags, premultiply on and zero offsets.
TEST_F(AssetsTest, ImageEntryAttributes) {
    struct Case {
        const char* attributes;
        int cols, rows;
        uint32_t flags;
        bool premultiply;
        int offsetX, offsetY, celWidth, celHeight;
    };
    const Case cases[] = {
        {"", 1, 1, 0, true, 0, 0, 0, 0},
        {R"(singleframe="true")", 1, 1, 9, true, 0, 0, 0, 0},
        {R"(minsubdivide="true")", 1, 1, 1, true, 0, 0, 0, 0},
        {R"(minsubdivide="true" singleframe="true")", 1, 1, 9, true, 0, 0, 0, 0},
        {R"(cols="4" rows="2" premultiply="false")", 4, 2, 0, false, 0, 0, 0, 0},
        {R"(offset-x="3" offset-y="-2" cel-width="40" cel-height="30")", 1, 1, 0, true, 3, -2, 40, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        WriteAssets(std::string(R"(<image name="pic" path="images" )") + c.attributes + "/>\n");
        ScopedCwd cwd(dir.path());
        Assets intro(true);
        Image* image = Assets::GetImageId(u"pic");
        ASSERT_NE(image, nullptr);
        const ImageEntry& e = AssetsHost::Entry(image);
        EXPECT_EQ(e.name, u"pic");
        EXPECT_EQ(e.path, "images/pic");
        EXPECT_EQ(e.cols, c.cols);
        EXPECT_EQ(e.rows, c.rows);
        EXPECT_EQ(e.flags, c.flags);
        EXPECT_EQ(e.premultiply, c.premultiply);
        EXPECT_EQ(e.offsetX, c.offsetX);
        EXPECT_EQ(e.offsetY, c.offsetY);
        EXPECT_EQ(e.celWidth, c.celWidth);
        EXPECT_EQ(e.celHeight, c.celHeight);
        Assets::ReleaseAll();
    }
}

// Voices fall back from .ogg to .wav and music from .ogg to .mp3. Only a name whose files all fail
// gets -1. "next" is 2, not 1, so the failed "none" still used up music id 1.
TEST_F(AssetsTest, FilesThatFailAreStoredAsAbsent) {
    WriteAssets(R"(
<image name="gone" path="images"/>
<sound name="mute" path="sounds"/>
<voice name="wav-only" path="voices"/>
<voice name="silent" path="voices"/>
<music name="mp3-only" path="music"/>
<music name="none" path="music"/>
<music name="next" path="music"/>
)");
    host.missing = {"images/gone",          "sounds/mute",          "voices/wav-only.ogg", "voices/silent.ogg",
                    "voices/silent.wav",    "music/mp3-only.ogg",   "music/none.ogg",      "music/none.mp3"};
    ScopedCwd cwd(dir.path());
    Assets intro(true);
    EXPECT_EQ(Assets::GetImageId(u"gone"), nullptr);
    // The failed image returns null but is not reported as needing loading.
    EXPECT_FALSE(Assets::ImageNeedsLoading(u"gone"));  // registered, not catalogued
    EXPECT_EQ(Assets::GetSoundId(u"mute"), -1);
    EXPECT_EQ(Assets::GetVoiceId(u"wav-only"), 0);
    EXPECT_EQ(Assets::GetVoiceId(u"silent"), -1);
    EXPECT_EQ(Assets::GetMusicId(u"mp3-only"), 0);
    EXPECT_EQ(Assets::GetMusicId(u"none"), -1);
    EXPECT_EQ(Assets::GetMusicId(u"next"), 2);
    // The data readers see failed ids as they are, and names the catalogue lacks as 0.
    ASSERT_NE(GetAssetIdSource(), nullptr);
    EXPECT_EQ(GetAssetIdSource()->GetSoundId(u"mute"), -1);
    EXPECT_EQ(GetAssetIdSource()->GetSoundId(u"never-defined"), 0);
    // "mp3-only" loaded through its fallback, so the id source returns its real id 0.
    EXPECT_EQ(GetAssetIdSource()->GetMusicId(u"mp3-only"), 0);
    // ReleaseAll releases only real ids.
    Assets::ReleaseAll();
    // Sound "mute" failed and holds -1, so there is nothing to release.
    EXPECT_TRUE(host.released.empty());
    EXPECT_EQ(host.unloadedVoices, std::vector<int>{0});
    EXPECT_EQ(host.unloadedMusic, (std::vector<int>{0, 2}));
}

// Without assets.xml, both passes run on empty tables: nothing is counted or loaded, and any
// lookup gives -1.
TEST_F(AssetsTest, MissingFileLeavesTablesEmpty) {
    ScopedCwd cwd(dir.path());
    Assets intro(true);
    EXPECT_EQ(intro.GetCount(), 0);
    Assets loading(false);
    EXPECT_EQ(host.imageLoads, 0);
    EXPECT_EQ(Assets::GetSoundId(u"anything"), -1);
}

// The count of 6 includes all four aliases. Aliases to unknown targets give null or -1.
TEST_F(AssetsTest, AliasesShareTheirTargetAndMissingTargetsAreAbsent) {
    WriteAssets(R"(
<game>
  <image name="sun" path="images"/>
  <alias name="star" image="sun"/>
  <alias name="ghost" image="nowhere"/>
  <sound name="bell" path="sounds"/>
  <alias name="ring" sound="bell"/>
  <alias name="hush" sound="nowhere"/>
</game>
)");
    ScopedCwd cwd(dir.path());
    Assets intro(true);
    EXPECT_EQ(intro.GetCount(), 6);
    Assets loading(false);
    EXPECT_EQ(Assets::GetImageId(u"star"), Assets::GetImageId(u"sun"));
    EXPECT_EQ(Assets::GetImageId(u"ghost"), nullptr);
    EXPECT_EQ(Assets::GetSoundId(u"ring"), Assets::GetSoundId(u"bell"));
    // Not 0: that is the id of a real sound.
    EXPECT_EQ(Assets::GetSoundId(u"hush"), -1);
    Assets::ReleaseAll();
    // The shared image is deleted once, and sound 0 is released once, although two names point at
    // each.
    EXPECT_EQ(host.deleted, std::vector<std::string>{"images/sun"});  // once, not once per name
    EXPECT_EQ(host.released, std::vector<int>{0});
}

// Unloading the intro group also clears its aliases.
TEST_F(AssetsTest, AliasesOfIntroAssetsGoWithThem) {
    WriteAssets(R"(
<intro><image name="splash" path="images"/><alias name="splash2" image="splash"/>
<sound name="jingle" path="sounds"/><alias name="jingle2" sound="jingle"/></intro>
<persistent><sound name="click" path="sounds"/></persistent>
)");
    ScopedCwd cwd(dir.path());
    Assets intro(true);
    Assets loading(false);
    ASSERT_NE(Assets::GetImageId(u"splash2"), nullptr);
    ASSERT_EQ(Assets::GetSoundId(u"jingle2"), 0);
    Assets::UnloadTrackedAssets();
    EXPECT_EQ(Assets::GetImageId(u"splash2"), nullptr);
    EXPECT_EQ(host.deleted.size(), 1u);
    // The alias no longer holds the released id; the sound is released once, now and later.
    EXPECT_EQ(Assets::GetSoundId(u"jingle2"), -1);
    EXPECT_EQ(Assets::GetSoundId(u"click"), 1);
    Assets::ReleaseAll();
    // Id 0 was released by UnloadTrackedAssets and id 1 by ReleaseAll. The alias does not cause a
    // second release of 0.
    EXPECT_EQ(host.released, (std::vector<int>{0, 1}));
}

// The dynamic paths mark levels: images, sounds and voices filed under those paths are only
// catalogued, not loaded. "early" sits outside any group, and ungrouped entries load in the intro
// pass.
const char* kDynamic = R"(
<sound name="early" path="sounds"/>
<game>
  <dynamic path="levels/beach"/>
  <dynamic path="levels/hill"/>
  <image name="beach_bg" path="images/levels/beach"/>
  <image name="beach_sign" path="images/levels/beach"/>
  <image name="hill_bg" path="images/levels/hill"/>
  <image name="hud" path="images"/>
  <sound name="beach_waves" path="sounds/levels/beach"/>
  <sound name="coin" path="sounds"/>
  <voice name="beach_hello" path="voices/levels/beach"/>
</game>
)";

TEST_F(AssetsTest, DynamicEntriesAreOnlyCatalogued) {
    WriteAssets(kDynamic);
    ScopedCwd cwd(dir.path());
    Assets intro(true);
    EXPECT_EQ(intro.GetCount(), 2);  // hud and coin
    EXPECT_FALSE(Assets::SoundNeedsLoading(u"beach_waves"));  // the intro pass catalogues nothing
    Assets loading(false);
    // Only hud loads; the three level images wait.
    EXPECT_EQ(host.imageLoads, 1);
    EXPECT_EQ(Assets::GetImageId(u"beach_bg"), nullptr);
    EXPECT_TRUE(Assets::ImageNeedsLoading(u"beach_bg"));
    EXPECT_FALSE(Assets::ImageNeedsLoading(u"hud"));
    EXPECT_TRUE(Assets::SoundNeedsLoading(u"beach_waves"));
    EXPECT_TRUE(Assets::VoiceNeedsLoading(u"beach_hello"));
    EXPECT_EQ(Assets::GetSoundId(u"beach_waves"), -1);
    // Its id was taken from the catalogued plus loaded sounds at that moment: "early" only.
    Assets::LoadNames(AssetNameSets{{}, {u"beach_waves"}, {}}, nullptr);
    EXPECT_EQ(Assets::GetSoundId(u"beach_waves"), 1);
    EXPECT_EQ(Assets::GetSoundId(u"coin"), 2);
    EXPECT_FALSE(Assets::SoundNeedsLoading(u"beach_waves"));
}

// The path form sorts the entries under "levels/beach" into sets by kind. The name form fills one
// flat list; for "hill" that is just the image.
TEST_F(AssetsTest, CollectNamesByPathAndByName) {
    WriteAssets(kDynamic);
    ScopedCwd cwd(dir.path());
    LoadBoth();
    AssetNameSets sets;
    Assets::CollectNames("levels/beach", sets);
    EXPECT_EQ(sets.images, (std::set<WString>{u"beach_bg", u"beach_sign"}));
    EXPECT_EQ(sets.sounds, std::set<WString>{u"beach_waves"});
    EXPECT_EQ(sets.voices, std::set<WString>{u"beach_hello"});
    std::vector<WString> names;
    Assets::CollectNames(WString(u"hill"), names);
    EXPECT_EQ(names, std::vector<WString>{u"hill_bg"});
}

// LoadNames loads what is newly requested and releases earlier dynamic loads missing from the new
// request. Assets in both requests keep their token.
TEST_F(AssetsTest, LoadNamesKeepsLoadsAndReleases) {
    WriteAssets(kDynamic);
    ScopedCwd cwd(dir.path());
    LoadBoth();
    const int before = host.imageLoads;

    Assets::LoadNames(AssetNameSets{{u"beach_bg", u"beach_sign"}, {u"beach_waves"}, {u"beach_hello"}}, nullptr);
    EXPECT_EQ(host.imageLoads, before + 2);
    Image* sign = Assets::GetImageId(u"beach_sign");
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(AssetsHost::Entry(sign).path, "images/levels/beach/beach_sign");
    EXPECT_EQ(host.voiceLoads.back(), (std::pair<int, std::string>{0, "voices/levels/beach/beach_hello.ogg"}));

    // The same request again loads nothing.
    Assets::LoadNames(AssetNameSets{{u"beach_bg", u"beach_sign"}, {u"beach_waves"}, {u"beach_hello"}}, nullptr);
    EXPECT_EQ(host.imageLoads, before + 2);
    EXPECT_TRUE(host.deleted.empty());

    // A different level: what it lacks goes, what it shares stays.
    Assets::LoadNames(AssetNameSets{{u"beach_sign", u"hill_bg"}, {}, {}}, nullptr);
    EXPECT_EQ(host.imageLoads, before + 3);
    EXPECT_EQ(host.deleted, std::vector<std::string>{"images/levels/beach/beach_bg"});
    EXPECT_EQ(Assets::GetImageId(u"beach_sign"), sign);
    EXPECT_EQ(Assets::GetImageId(u"beach_bg"), nullptr);
    EXPECT_TRUE(Assets::ImageNeedsLoading(u"beach_bg"));
    // Sound 1 (beach_waves) and voice 0 (beach_hello) are released because the hill request omits
    // them.
    EXPECT_EQ(host.released, std::vector<int>{1});
    EXPECT_EQ(host.unloadedVoices, std::vector<int>{0});
    EXPECT_EQ(Assets::GetSoundId(u"beach_waves"), -1);
    EXPECT_EQ(Assets::GetSoundId(u"coin"), 2);  // not a level asset: untouched
}

// The cancel flag is set before the call, so nothing new loads. The release of beach_bg, which the
// new request omits, still happens.
TEST_F(AssetsTest, CancelStopsLoadingButStillReleases) {
    WriteAssets(kDynamic);
    ScopedCwd cwd(dir.path());
    LoadBoth();
    Assets::LoadNames(AssetNameSets{{u"beach_bg"}, {}, {}}, nullptr);
    std::atomic<bool> cancel{true};
    const int before = host.imageLoads;
    Assets::LoadNames(AssetNameSets{{u"hill_bg"}, {u"beach_waves"}, {}}, &cancel);
    EXPECT_EQ(host.imageLoads, before);
    // Two sound loads, from the intro and loading passes. beach_waves never loads.
    EXPECT_TRUE(host.soundLoads.size() == 2u);  // early and coin only
    EXPECT_EQ(Assets::GetImageId(u"beach_bg"), nullptr);
    EXPECT_EQ(host.deleted, std::vector<std::string>{"images/levels/beach/beach_bg"});
}

// The one-list form takes a level name and the names collected for it. Loading "hill" with an
// empty list releases everything beach had.
TEST_F(AssetsTest, LevelLoaderFormTakesOneList) {
    WriteAssets(kDynamic);
    ScopedCwd cwd(dir.path());
    LoadBoth();
    std::vector<WString> names;
    Assets::CollectNames(WString(u"beach"), names);
    Assets::LoadNames(u"beach", names, nullptr);
    EXPECT_NE(Assets::GetImageId(u"beach_bg"), nullptr);
    EXPECT_EQ(Assets::GetSoundId(u"beach_waves"), 1);
    EXPECT_EQ(Assets::GetVoiceId(u"beach_hello"), 0);
    EXPECT_EQ(Assets::GetAssetIdC(u"beach_hello"), 0);
    Assets::LoadNames(u"hill", {}, nullptr);
    EXPECT_EQ(Assets::GetImageId(u"beach_bg"), nullptr);
    EXPECT_EQ(Assets::GetVoiceId(u"beach_hello"), -1);
}

// Constants::Load runs after the intro pass, which loads the ungrouped sounds, so "b" already has
// id 1. The unknown "x" reads as 0, like unknown names in the id source.
TEST_F(AssetsTest, ConstantsReadIdsThroughTheCatalogue) {
    WriteAssets(R"(<sound name="a" path="s"/><sound name="b" path="s"/><music name="m" path="s"/>)");
    dir.Write("properties/constants.xml", R"(<constants>
<sound tag="snd-b" value="b"/><sound tag="snd-x" value="x"/><music tag="mus" value="m"/>
</constants>)");
    ScopedCwd cwd(dir.path());
    Assets intro(true);
    Constants::Load();
    EXPECT_EQ(gConstants.Get(u"snd-b"), 1);
    EXPECT_EQ(gConstants.Get(u"snd-x"), 0);
    EXPECT_EQ(gConstants.Get(u"mus"), 0);
}

// The loading pass fills the tables on one thread while another looks names up (run under
// ThreadSanitizer by CI).
TEST_F(AssetsTest, LookupsWhileAnotherThreadLoads) {
    // Each of 200 names gets five entries (image, sound, voice, music and alias), 1000 in all,
    // matching the bump count checked after the join.
    std::string body = "<game>\n";
    for (int i = 0; i < 200; ++i) {
        const std::string n = std::to_string(i);
        body += "<image name=\"img" + n + "\" path=\"images\"/><sound name=\"snd" + n + "\" path=\"s\"/>" +
                "<voice name=\"v" + n + "\" path=\"v\"/><music name=\"m" + n + "\" path=\"m\"/>" +
                "<alias name=\"a" + n + "\" image=\"img" + n + "\"/>\n";
    }
    WriteAssets(body + "</game>\n");
    ScopedCwd cwd(dir.path());
    std::atomic<bool> done{false};
    // Only the loading pass runs here, on its own thread. The test thread samples every seventh
    // name until it finishes.
    std::thread loader([&] {
        Assets loading(false);
        done = true;
    });
    int seen = 0;
    while (!done.load()) {
        for (int i = 0; i < 200; i += 7) {
            const WString n = StringToWString(std::to_string(i));
            seen += Assets::GetImageId(u"img" + n) != nullptr;
            seen += Assets::GetSoundId(u"snd" + n) >= 0;
            seen += Assets::GetVoiceId(u"v" + n) >= 0;
            seen += Assets::GetMusicId(u"m" + n) >= 0;
            seen += Assets::GetImageId(u"a" + n) != nullptr;
            seen += Assets::ImageNeedsLoading(u"img" + n);
            // The id source may be null until the pass installs it, hence the check.
            if (AssetIdSource* ids = GetAssetIdSource()) seen += ids->GetSoundId(u"snd" + n) > 0;
        }
    }
    loader.join();
    // This always holds. It keeps the lookups' results in use; the concurrency itself is what the
    // test exercises.
    EXPECT_GE(seen, 0);
    EXPECT_EQ(host.bumps, 1000);
    // None of the sounds fail, so the ids follow file order and the last one is 199.
    EXPECT_EQ(Assets::GetSoundId(u"snd199"), 199);
    EXPECT_EQ(Assets::GetImageId(u"a199"), Assets::GetImageId(u"img199"));
}

}  // namespace
