#pragma once
// The range rule of each kind of value a saved profile holds, applied where "profiles.xml" is
// read, and the money arithmetic of the whole game. One rule per kind:
// - money and counts: whole numbers from 0 up to a bound far beyond any the game reaches;
// - levels: from their lowest (-1 for a station not built) to the highest the game's
//   definitions give;
// - names: a player's name obeys the rule a typed one does; a name of the game's data (a resort,
//   a station, a tutorial, a picture) has a bound on its length;
// - flags: 0 or 1 ("false" or "true");
// - lists: at most kMaxListEntries entries each.
// A value outside its range becomes the nearest value inside it (a text that is no number, the
// field's fresh value); each rule says what it changed, for the reader's log line.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "core/Text.h"

struct ValueRange {
    int32_t lowest;
    int32_t highest;
};

// Two amounts of money added never leave the int range, so a sum of a level's cash and tips
// needs no care of its own.
constexpr int32_t kMaxMoney = 999'999'999;
constexpr int32_t kMaxCount = 999'999'999;
constexpr ValueRange kMoneyRange{0, kMaxMoney};
constexpr ValueRange kCountRange{0, kMaxCount};
// A level's result: 0 not passed, 1 goal reached, 2 expert goal reached.
constexpr ValueRange kLevelResultRange{0, 2};
constexpr ValueRange kMinutesRange{0, 59};
constexpr ValueRange kCentisecondsRange{0, 5999};
// Any int: a value whose range is known only once the whole file is read (the max level).
constexpr ValueRange kAnyIntRange{INT32_MIN, INT32_MAX};
constexpr size_t kMaxDataNameLength = 100;
constexpr size_t kMaxListEntries = 1000;

// Cash after a change: within kMoneyRange, whatever the cash and the change are. Every change of
// the player's or a level's cash goes through it.
int32_t AddMoney(int32_t cash, int64_t change);

// The upgrade level of one track ("speed", "service", "blueheart") of the heroine (merchant) or
// the vendor: 0 up to the longest such track of any resort.
ValueRange PersonLevelRange(bool merchant, WStringView track);
// The heart-cloud level: -1 (its expansion taken back) up to the last heart-cloud level of any
// resort.
ValueRange HeartCloudLevelRange();
// A station's level in a resort: -1 (not built) up to its last upgrade; a station or resort the
// game does not have: -1 up to kMaxCount.
ValueRange StationLevelRange(WStringView resort, WStringView station);
// Without the game's definitions no level is checked: every range above is kAnyIntRange then.

// The value of a number as the file holds it (a whole decimal number, perhaps negative) brought
// into the range; a text that is no such number gives `fallback`. `problem` says what was
// changed and is empty when nothing was. A missing attribute is the reader's fallback, unread.
int32_t NumberInRange(WStringView text, ValueRange range, int32_t fallback, WString& problem);
// "1" or "true" is true; "0", "false" and nothing are false; anything else is false, with a
// problem.
bool FlagOf(WStringView text, WString& problem);
// A player's name as the name rule takes it typed, character by character: a character it
// refuses is left out, and so is all past the tenth.
WString PlayerNameOf(WStringView text, WString& problem);
// A name of the game's data, cut after kMaxDataNameLength characters.
WString DataNameOf(WStringView text, WString& problem);
// The name, else the first of name2, name3, ... (the name cut so that each fits the name
// rule) that is not taken.
WString UniquePlayerName(const WString& name, const std::function<bool(const WString&)>& taken);
