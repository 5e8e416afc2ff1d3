/*
 * Turns the texts of a saved profile's values into values inside their ranges, and derives the
 * level ranges from gResortDescriptions. Each rule clears `problem` first, so an empty `problem`
 * after a call means the text was taken as it stood. The level ranges fall back to kAnyIntRange
 * while no resort is loaded.
 */
#include "gamedata/ProfileValues.h"

#include <algorithm>
#include <string>

#include "core/StrFormat.h"
#include "gamedata/NameRule.h"
#include "gamedata/ResortDescription.h"

namespace {

// A value as a log line shows it: a long one only by its start.
WString Shown(WStringView text) {
    // A text of up to 24 units is shown whole.
    constexpr size_t kShown = 24;
    if (text.size() <= kShown) return WString(text);
    size_t cut = kShown;
    // A high surrogate as the 24th unit would be split from its pair, so the cut moves back one:
    // 23 units, then "...".
    if (text[cut - 1] >= 0xD800 && text[cut - 1] <= 0xDBFF) --cut;  // never half a character
    return WString(text.substr(0, cut)) + u"...";
}

WString Number(int64_t value) {
    const std::string digits = std::to_string(value);
    return WString(digits.begin(), digits.end());
}

// Optional '-', then one or more decimal digits and nothing else. Saturates far beyond the int
// range, so that a number of any length is still known to be too large.
bool ParseWholeNumber(WStringView text, int64_t& value) {
    size_t i = 0;
    // "-12" gives negative true, magnitude 12 and value -12; "" and a lone "-" fail, as do "+3"
    // and " 3".
    const bool negative = !text.empty() && text[0] == u'-';
    if (negative) i = 1;
    if (i == text.size()) return false;
    int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9') return false;
        // The cap of 1 << 40 keeps magnitude * 10 far from int64 overflow and still lies above
        // every int32 bound, so NumberInRange reports such a value as above the range.
        magnitude = std::min<int64_t>(magnitude * 10 + (text[i] - u'0'), int64_t(1) << 40);
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

// The highest of f over the resorts of the game, at least `atLeast`.
template <class F>
int32_t HighestOverResorts(int32_t atLeast, F f) {
    // Starting from atLeast means an empty table, or an f that gives only lower values, still
    // returns atLeast.
    int32_t highest = atLeast;
    for (const auto& [name, resort] : gResortDescriptions) highest = std::max(highest, f(resort));
    return highest;
}

// Capping a size at kMaxCount keeps the int32 conversion from wrapping.
int32_t Size(size_t size) { return int32_t(std::min<size_t>(size, size_t(kMaxCount))); }

}  // namespace

int32_t AddMoney(int32_t cash, int64_t change) {
    // The change is clamped first so the int64 sum cannot overflow: cash 999,999,000 plus 5,000
    // gives 1,000,004,000, which is clamped to 999,999,999; cash 10 minus 50 gives 0.
    const int64_t sum = int64_t(cash) + std::clamp<int64_t>(change, -int64_t(kMaxMoney) * 4, int64_t(kMaxMoney) * 4);
    return int32_t(std::clamp<int64_t>(sum, kMoneyRange.lowest, kMoneyRange.highest));
}

ValueRange PersonLevelRange(bool merchant, WStringView track) {
    // Without loaded resorts the levels cannot be bounded yet.
    if (gResortDescriptions.empty()) return kAnyIntRange;
    return {0, HighestOverResorts(0, [&](const ResortDescription& resort) {
                const PersonDescription& person = merchant ? resort.mMerchant : resort.mVendor;
                auto it = person.mUpgrades.find(track);
                // A level counts the upgrades bought, so a track of five upgrades allows 0 to 5; a
                // resort without the track contributes 0.
                return it == person.mUpgrades.end() ? 0 : Size(it->second.size());
            })};
}

ValueRange HeartCloudLevelRange() {
    if (gResortDescriptions.empty()) return kAnyIntRange;
    return {-1, HighestOverResorts(0, [](const ResortDescription& resort) {
                const StationDescription* station = resort.FindStation(u"heartcloud");
                const int32_t stationLevels = station ? Size(station->mLevels.size()) : 0;
                // Levels are indexes, so three levels (the longer of the station's list and the
                // resort's own list) give 2.
                return std::max(stationLevels, Size(resort.mHeartCloudLevels.size())) - 1;
            })};
}

ValueRange StationLevelRange(WStringView resortName, WStringView stationName) {
    if (gResortDescriptions.empty()) return kAnyIntRange;
    const ResortDescription* resort = FindResortDescription(resortName);
    const StationDescription* station = resort ? resort->FindStation(stationName) : nullptr;
    // An unknown resort or station still gets a wide bound, so its saved level is kept.
    if (!station) return {-1, kMaxCount};
    // A station with three upgrades gives {-1, 2}.
    return {-1, Size(station->mLevels.size()) - 1};
}

int32_t NumberInRange(WStringView text, ValueRange range, int32_t fallback, WString& problem) {
    problem.clear();
    int64_t value;
    // "abc" or "1.5" yields fallback, with a problem.
    if (!ParseWholeNumber(text, value)) {
        problem = StrFormat(u"'%s' is no whole number; it becomes %s", Shown(text), Number(fallback));
        return fallback;
    }
    // "-5" against kMoneyRange gives 0 with a problem; "99999999999" saturates while parsing, is
    // above the range and gives the highest value.
    if (value < range.lowest) {
        problem = StrFormat(u"%s is below %s; it becomes %s", Shown(text), Number(range.lowest), Number(range.lowest));
        return range.lowest;
    }
    if (value > range.highest) {
        problem =
            StrFormat(u"%s is above %s; it becomes %s", Shown(text), Number(range.highest), Number(range.highest));
        return range.highest;
    }
    return int32_t(value);
}

bool FlagOf(WStringView text, WString& problem) {
    problem.clear();
    if (text == u"1" || text == u"true") return true;
    // Empty text is false without a problem.
    if (text.empty() || text == u"0" || text == u"false") return false;
    problem = StrFormat(u"'%s' is no flag (0 or 1); it becomes 0", Shown(text));
    return false;
}

WString PlayerNameOf(WStringView text, WString& problem) {
    problem.clear();
    WString name;
    for (WChar c : text)
        if (IsValidNameChar(name, c)) name.push_back(c);
    // Only a dropped character makes the result differ from the text, and only that sets the
    // problem.
    if (name != text)
        problem = StrFormat(u"'%s' (%d characters) does not follow the name rule; it becomes '%s'", Shown(text),
                            int(std::min<size_t>(text.size(), INT32_MAX)), name);
    return name;
}

WString DataNameOf(WStringView text, WString& problem) {
    problem.clear();
    if (text.size() <= kMaxDataNameLength) return WString(text);
    problem = StrFormat(u"'%s' has %d characters; it is cut after %d", Shown(text),
                        int(std::min<size_t>(text.size(), INT32_MAX)), int(kMaxDataNameLength));
    return WString(text.substr(0, kMaxDataNameLength));
}

WString UniquePlayerName(const WString& name, const std::function<bool(const WString&)>& taken) {
    // The loop ends only once `taken` refuses a candidate.
    if (!taken(name)) return name;
    for (int n = 2;; ++n) {
        const WString suffix = Number(n);
        WString base = name;
        while (!base.empty() && NameLength(base) + suffix.size() > kMaxNameLength) RemoveLastNameChar(base);
        if (!taken(base + suffix)) return base + suffix;
    }
}
