// The whole game played by a player made of code: the real application, headless on the demo
// pak, from the first start through every level the map opens (with whatever screens come
// between them) to the outro and the credits, through injected mouse input only. The saved
// profile is read back after every level and at the end.
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "GameTestUtil.h"
#include "core/StringUtil.h"
#include "data/XMLElement.h"
#include "data/XMLParser.h"
#include "gamedata/ResortDescription.h"
#include "gamedata/StationDescription.h"
#include "tests/app/HeadlessPlayer.h"

namespace {

// Maps each UTF-16 code unit below 128 to the same char and every other unit to '?', so names
// built from it match exactly only when they are plain ASCII.
std::string Narrow(const WString& text) {
    std::string out;
    for (WChar c : text) out += c < 128 ? char(c) : '?';
    return out;
}

// One player's progress as "profiles.xml" holds it.
struct SavedProgress {
    // One saved level: state, which the test reads as passed when it is 1 or more, and cash, which
    // the test compares with the best total of that level.
    struct Level {
        int state = 0;
        int cash = 0;
    };
    // found turns true once any profile with the player's name is seen; cash and maxLevel stay -1
    // when no state element is read.
    bool found = false;
    int cash = -1;
    int maxLevel = -1;
    std::string maxResort;
    std::map<std::string, int> upgrades;  // the state's "...-level" attributes
    std::map<std::string, std::vector<Level>> levels;
    std::map<std::string, int> stations;  // "station:<resort>:<station>"
};

// Gives -1 when the attribute is absent; otherwise the result is whatever StringToInt writes from
// the text.
int Int(const XMLElement& e, const char16_t* name) {
    auto it = e.mAttributes.find(WString(name));
    int value = -1;
    if (it != e.mAttributes.end()) StringToInt(it->second, value);
    return value;
}

// Walks the elements once: mine is true from the player's profile start tag to a profile end tag,
// so other players' data is skipped. Each resort element names the resort that the station and
// level elements after it are filed under. Levels are appended in file order, so index i is level
// i + 1. A file that will not open returns found false.
SavedProgress ReadSaved(const std::string& path, const WString& player) {
    SavedProgress saved;
    XMLParser parser;
    if (!parser.OpenFile(path)) return saved;
    XMLElement e;
    bool mine = false;
    std::string resort;
    while (parser.NextElement(e)) {
        // Checked before the start-only filter below, which would otherwise drop end tags and
        // leave mine set past the profile.
        if (e.mType == XMLElement::TYPE_END && e.mValue == u"profile") mine = false;
        if (e.mType != XMLElement::TYPE_START) continue;
        if (e.mValue == u"profile") {
            auto name = e.mAttributes.find(WString(u"name"));
            mine = name != e.mAttributes.end() && name->second == player;
            saved.found = saved.found || mine;
        } else if (!mine) {
            continue;
        } else if (e.mValue == u"state") {
            saved.cash = Int(e, u"cash");
            saved.maxLevel = Int(e, u"max-level");
            // operator[] inserts an empty value when the attribute is absent, so maxResort is then
            // empty.
            saved.maxResort = Narrow(e.mAttributes[WString(u"max-resort")]);
            // Each other attribute ending in "-level" is an upgrade, e.g. "x-level"="2" gives
            // upgrades["x-level"] = 2; "max-level" is excluded because it was read above.
            for (const auto& [key, value] : e.mAttributes)
                if (key.ends_with(u"-level") && key != u"max-level") saved.upgrades[Narrow(key)] = Int(e, key.c_str());
        } else if (e.mValue == u"resort") {
            resort = Narrow(e.mAttributes[WString(u"name")]);
            // Touching the entry makes a resort with no level elements appear with an empty list.
            saved.levels[resort];
        } else if (e.mValue == u"station") {
            // Keys take the "station:<resort>:<station>" form that the bought list uses for
            // stations, so the final check can look them up directly.
            saved.stations["station:" + resort + ":" + Narrow(e.mAttributes[WString(u"name")])] = Int(e, u"level");
        } else if (e.mValue == u"level") {
            saved.levels[resort].push_back({Int(e, u"state"), Int(e, u"cash")});
        }
    }
    return saved;
}

class PlaythroughTest : public GameRunTest {
protected:
    std::string ProfilesPath() const { return mFolders.dir / "data/Velnor/Palmoria/profiles.xml"; }
};

TEST_F(PlaythroughTest, APlayerMadeOfCodePlaysFromTheFirstStartToTheCredits) {
    const WString name = u"Mirel";
    StartRun();
    HeadlessPlayer player(*mGame, *mApp, name);
    // The best total of every level played, by resort: what the profile's cash adds up.
    std::map<std::string, std::map<int, int>> best;
    // Runs after each level's results. It updates the best totals, then reads the profile back to
    // check that it already holds this level and the running cash.
    player.onLevelResults = [&](const HeadlessPlayer::LevelPlayed& played) {
        SCOPED_TRACE(played.resort + " level " + std::to_string(played.level + 1));
        int& top = best[played.resort][played.level];
        // A lost level counts 0. A win with cash 300 and tips 40 stores 340 unless an earlier play
        // of that level scored more. The map starts each entry at 0.
        top = std::max(top, played.result >= 1 ? played.cash + played.tips : 0);
        SavedProgress saved = ReadSaved(ProfilesPath(), name);
        ASSERT_TRUE(saved.found);
        const std::vector<SavedProgress::Level>& levels = saved.levels[played.resort];
        // The record must exist at the level's index before it is read.
        ASSERT_GT(levels.size(), size_t(played.level));
        const SavedProgress::Level& record = levels[size_t(played.level)];
        if (played.result >= 1) {
            EXPECT_GE(record.state, played.result);
            EXPECT_EQ(record.cash, top);
        }
        int earned = 0;
        for (const auto& [resort, totals] : best)
            for (const auto& [level, total] : totals) earned += total;
        // Profile cash is the sum of every level's best total less the shop's spending: bests 340
        // and 500 with 200 spent give 640.
        EXPECT_EQ(saved.cash, earned - player.GetSpent());
    };

    const bool reached = player.PlayToCredits(400000);
    ASSERT_TRUE(reached) << player.Trace();

    // Every level of every resort was won, in the order the map opened them.
    std::vector<std::string> expected;
    // Built in resort order and then level order, so the won list must match it entry for entry;
    // winning a level twice adds an extra entry and fails.
    for (const WString& resortName : gResortOrder) {
        const ResortDescription* resort = FindResortDescription(resortName);
        ASSERT_NE(resort, nullptr);
        for (size_t i = 0; i < resort->mLevels.size(); ++i) expected.push_back(Narrow(resortName) + " " + std::to_string(i + 1));
    }
    std::vector<std::string> won;
    for (const HeadlessPlayer::LevelPlayed& l : player.GetLevels())
        if (l.result >= 1) won.push_back(l.resort + " " + std::to_string(l.level + 1));
    EXPECT_EQ(won, expected) << player.Trace();
    const auto& screens = player.GetScreensSeen();
    for (const char* screen : {"title", "name entry", "main menu", "intro", "map", "level start", "results",
                               "expansion", "minigame", "shop", "outro", "credits"})
        EXPECT_NE(std::find(screens.begin(), screens.end(), screen), screens.end()) << screen << "\n" << player.Trace();
    // Each kind of thing the demo's stations ask for was done.
    auto demoHas = [](std::initializer_list<const char16_t*> types) {
        // True when any station of any resort has one of the given types.
        for (const WString& resortName : gResortOrder)
            for (const StationDescription& station : FindResortDescription(resortName)->mStations)
                for (const char16_t* type : types)
                    if (station.mType == type) return true;
        return false;
    };
    const HeadlessPlayer::Counts& moves = player.GetCounts();
    EXPECT_GT(moves.drags, 0);
    EXPECT_GT(moves.serves, 0);
    EXPECT_GT(moves.checkouts, 0);
    // These are equalities, so fetching with no item station in the demo fails just as skipping it
    // does.
    EXPECT_EQ(moves.fetches > 0, demoHas({u"item"}));
    EXPECT_EQ(moves.prepares > 0, demoHas({u"vendor"}));
    EXPECT_EQ(moves.clouds > 0, demoHas({u"heartcloud"}));
    EXPECT_EQ(moves.switches > 0, demoHas({u"skilift_switch", u"submarine_switch", u"OffloadingStation_switch",
                                           u"multiaction_station_switch", u"blackout_switch"}));

    // The saved profile after the game closed: every level passed, the cash of the best
    // totals less what the shop took, what was bought.
    EXPECT_EQ(EndRun(), 0);
    // Read after EndRun, so the file checked is the one left when the game closed.
    SavedProgress saved = ReadSaved(ProfilesPath(), name);
    ASSERT_TRUE(saved.found);
    for (const WString& resortName : gResortOrder) {
        const std::string resort = Narrow(resortName);
        const std::vector<SavedProgress::Level>& levels = saved.levels[resort];
        // Every described level needs a record; extra records are allowed.
        ASSERT_GE(levels.size(), FindResortDescription(resortName)->mLevels.size()) << resort;
        for (size_t i = 0; i < FindResortDescription(resortName)->mLevels.size(); ++i) {
            EXPECT_GE(levels[i].state, 1) << resort << " level " << i + 1;
            EXPECT_EQ(levels[i].cash, best[resort][int(i)]) << resort << " level " << i + 1;
        }
    }
    int earned = 0;
    for (const auto& [resort, totals] : best)
        for (const auto& [level, total] : totals) earned += total;
    EXPECT_EQ(saved.cash, earned - player.GetSpent());
    for (const auto& [upgrade, level] : player.GetBought())
        EXPECT_EQ(upgrade.starts_with("station:") ? saved.stations[upgrade] : saved.upgrades[upgrade], level) << upgrade;
}

}  // namespace
