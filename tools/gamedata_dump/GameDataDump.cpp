/*
 * Loads a data folder through the game's own loaders and prints what they read. DumpGameData sends
 * data problems and parse errors to one counting lambda, clears the global resort and minigame
 * tables, and builds GameStats and MinigameStats for their loading. It then unhooks the reporters
 * and walks the globals: each resort in gResortOrder with its people, customer types, stations and
 * levels, and then each minigame with its command tree. The Print helpers only format: they
 * convert names to UTF-8 and show nesting by indentation.
 */
#include "tools/gamedata_dump/GameDataDump.h"

#include <functional>
#include <sstream>

#include "data/Parser.h"
#include "gamedata/DataLog.h"
#include "gamedata/GameStats.h"
#include "gamedata/MinigameStats.h"
#include "platform/Utf.h"

namespace {

// The parse-error reporter is a plain function: it reaches the stream through this.
std::function<void(const WString&)> gParseProblem;
// Forwards a report only while gParseProblem is set; outside DumpGameData's loading step, reports
// are dropped.
void ReportParseError(const WString& report) {
    if (gParseProblem) gParseProblem(report);
}

// One summary line, then one line per upgrade type that lists each level's money in order.
void PrintPerson(std::ostream& out, const char* role, const PersonDescription& person) {
    out << "  " << role << ' ' << platform::Utf16ToUtf8(person.mName) << ": speed " << person.mSpeed << ", queue limit "
        << person.mQueueLimit << ", at (" << person.mX << ", " << person.mY << "), store (" << person.mStoreX << ", "
        << person.mStoreY << ")\n";
    for (const auto& [type, levels] : person.mUpgrades) {
        out << "    upgrades " << platform::Utf16ToUtf8(type) << ':';
        for (const UpgradeLevel& level : levels) out << ' ' << level.mMoney;
        out << '\n';
    }
}

// Each command's children print one level deeper, two more spaces per level, so depth 2 indents by
// 4.
void PrintCommands(std::ostream& out, const std::vector<ScriptCommand>& commands, int depth) {
    for (const ScriptCommand& command : commands) {
        out << std::string(size_t(depth) * 2, ' ') << platform::Utf16ToUtf8(command.mName);
        for (const auto& [key, value] : command.mAttributes) out << ' ' << platform::Utf16ToUtf8(key) << "=\"" << platform::Utf16ToUtf8(value) << '"';
        out << '\n';
        PrintCommands(out, command.mChildren, depth + 1);
    }
}

void PrintStation(std::ostream& out, const StationDescription& station) {
    out << "    " << platform::Utf16ToUtf8(station.mName) << " (type " << platform::Utf16ToUtf8(station.mType) << ')';
    if (!station.mStartWith) out << ", not built at start";
    if (!station.mObscures.empty()) out << ", hides " << platform::Utf16ToUtf8(station.mObscures);
    if (station.mDisasterProof) out << ", disaster-proof";
    out << '\n';
    // Station levels are numbered from 0 here, unlike PrintLevel, which counts from 1.
    for (size_t i = 0; i < station.mLevels.size(); ++i) {
        const StationLevelDescription& level = station.mLevels[i];
        out << "      level " << i << ": price " << level.mMoney << ", value " << level.mValue;
        if (!level.mAnimation.empty()) out << ", animation " << platform::Utf16ToUtf8(level.mAnimation);
        if (!level.mActivity.empty()) out << ", service " << platform::Utf16ToUtf8(level.mActivity) << " for " << level.mServiceMoney;
        if (!level.mUpgradeSpots.empty()) {
            out << ", spots";
            for (const WString& spot : level.mUpgradeSpots) out << ' ' << platform::Utf16ToUtf8(spot);
        }
        out << '\n';
        // Depth 4 gives 8 spaces, which nests the metadata under its 6-space level line.
        if (!level.mMetadata.empty()) PrintCommands(out, level.mMetadata, 4);
    }
    for (const auto& [name, spot] : station.mSpots) {
        out << "      spot " << platform::Utf16ToUtf8(name) << " at (" << spot.mX << ", " << spot.mY << ")";
        // A walk-to point of (0, 0) or a click size of 0 x 0 counts as unset and is left out.
        if (spot.mWalkToX || spot.mWalkToY) out << ", walk to (" << spot.mWalkToX << ", " << spot.mWalkToY << ")";
        if (spot.mClickWidth || spot.mClickHeight)
            out << ", click " << spot.mClickWidth << " x " << spot.mClickHeight;
        out << '\n';
    }
}

// Levels print from 1: index 0 is shown as "level 1".
void PrintLevel(std::ostream& out, size_t index, const LevelDescription& level) {
    out << "    level " << index + 1 << ": goal " << level.mGoal << ", expert " << level.mExpertGoal << ", length "
        << level.mLength << " ticks, max guests " << level.mMaxGuests << '\n';
    for (const SpawnRecord& spawn : level.mSpawns) {
        out << "      after " << spawn.mTime << ": ";
        if (spawn.mIsCustomer) {
            out << "customer " << platform::Utf16ToUtf8(spawn.mCustomerType) << " wants";
            // The first wish follows a space and later ones follow ", then ", so wishes bar and
            // pool print "wants bar, then pool". A wish's type is shown only when it is not
            // "station".
            const char* separator = " ";
            for (const WantStep& want : spawn.mWants) {
                out << separator << platform::Utf16ToUtf8(want.mName);
                if (want.mType != u"station") out << " (" << platform::Utf16ToUtf8(want.mType) << ')';
                separator = ", then ";
            }
            if (spawn.mWants.empty()) out << " nothing";
        } else {
            out << "disaster " << platform::Utf16ToUtf8(spawn.mDisasterName);
            for (const auto& [key, value] : spawn.mParameters) out << ' ' << platform::Utf16ToUtf8(key) << '=' << platform::Utf16ToUtf8(value);
        }
        out << '\n';
    }
    for (const ExpansionDescription& expansion : level.mExpansions) {
        out << "      expansion by minigame " << platform::Utf16ToUtf8(expansion.mMinigame) << ':';
        for (const ExpansionData& data : expansion.mData) out << ' ' << platform::Utf16ToUtf8(data.mType) << ' ' << platform::Utf16ToUtf8(data.mName);
        out << '\n';
    }
}

// The music is only counted, and heart-cloud levels likewise.
void PrintResort(std::ostream& out, const ResortDescription& resort) {
    out << "resort " << platform::Utf16ToUtf8(resort.mName) << " (index " << resort.mIndex << ")\n";
    out << "  music: " << resort.mMusic.size() << " track(s)\n";
    PrintPerson(out, "merchant", resort.mMerchant);
    PrintPerson(out, "vendor", resort.mVendor);
    out << "  customer types: " << resort.mCustomerTypes.size() << '\n';
    for (const auto& [name, type] : resort.mCustomerTypes) {
        out << "    " << platform::Utf16ToUtf8(name) << ": patience " << type.mPatienceStart << " of " << type.mPatienceMax << ", every "
            << type.mPatienceTime << " ticks, tip " << type.mTip << '\n';
    }
    out << "  heart-cloud levels: " << resort.mHeartCloudLevels.size() << '\n';
    out << "  stations: " << resort.mStations.size() << '\n';
    for (const StationDescription& station : resort.mStations) PrintStation(out, station);
    out << "  levels: " << resort.mLevels.size() << '\n';
    for (size_t i = 0; i < resort.mLevels.size(); ++i) PrintLevel(out, i, resort.mLevels[i]);
}
}  // namespace

int DumpGameData(const std::string& folder, std::ostream& out, std::ostream& problems) {
    int count = 0;
    // The lambda holds references to count and problems, so it must be unhooked before this
    // function returns.
    auto report = [&](const WString& text) {
        problems << "problem: " << platform::Utf16ToUtf8(text) << '\n';
        ++count;
    };
    SetDataProblemSink(report);
    gParseProblem = report;
    SetParseErrorReporter(ReportParseError);

    std::string dir = folder;
    // A trailing separator is added so that file names can be appended; both '/' and '\\' are
    // accepted, and an empty folder stays empty.
    if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') dir += '/';
    // The global tables are emptied first, so a second call reports only this folder. The two
    // scoped objects below are built for their loading and then dropped at once.
    ClearResortDescriptions();
    gMinigameDescriptions.clear();
    { GameStats stats(dir); }
    { MinigameStats minigames(dir); }

    // The reporters are removed before printing, so the lambda cannot be called after its captures
    // are gone.
    SetParseErrorReporter(nullptr);
    gParseProblem = nullptr;
    SetDataProblemSink(nullptr);

    // A resort named in gResortOrder but not found is skipped without a report.
    for (const WString& name : gResortOrder) {
        if (const ResortDescription* resort = FindResortDescription(name)) PrintResort(out, *resort);
    }
    out << "minigames: " << gMinigameDescriptions.size() << '\n';
    for (const auto& [name, minigame] : gMinigameDescriptions) {
        // The first command's "type" attribute names the minigame's type. Its children print as
        // the body, and the remaining commands follow at the same depth.
        const WString type = minigame.mCommands.empty() ? WString() : minigame.mCommands.front().GetAttribute(u"type");
        out << "  " << platform::Utf16ToUtf8(name) << " (" << (type.empty() ? "no type" : platform::Utf16ToUtf8(type)) << ")\n";
        if (minigame.mCommands.empty()) continue;
        PrintCommands(out, minigame.mCommands.front().mChildren, 2);
        // The remaining commands are copied into a temporary vector so that PrintCommands can take
        // them.
        PrintCommands(out, std::vector<ScriptCommand>(minigame.mCommands.begin() + 1, minigame.mCommands.end()), 2);
    }
    // The count covers every report sent to either sink during loading.
    return count;
}
