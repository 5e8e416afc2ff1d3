/*
 * Measures and edits a UTF-16 player name in which a surrogate pair counts as one character: typed
 * units are checked one at a time, and backspace removes a whole pair.
 */
#include "gamedata/NameRule.h"

namespace {

bool HoldsLoneFirstHalf(const WString& name) {
    for (size_t i = 0; i < name.size(); ++i) {
        if (!IsSurrogateFirstHalf(name[i])) continue;
        if (i + 1 < name.size() && IsSurrogateSecondHalf(name[i + 1])) ++i;
        else return true;
    }
    return false;
}

}  // namespace

size_t NameLength(const WString& name) {
    size_t length = 0;
    for (size_t i = 0; i < name.size(); ++i, ++length)
        if (IsSurrogateFirstHalf(name[i]) && i + 1 < name.size() && IsSurrogateSecondHalf(name[i + 1])) ++i;
    return length;
}

bool IsValidNameChar(const WString& name, WChar ch) {
    // A second half is accepted while any first half lacks its partner, skipping the length check,
    // so a pair begun at nine characters can still finish at ten.
    if (IsSurrogateSecondHalf(ch)) return HoldsLoneFirstHalf(name);
    if (NameLength(name) >= kMaxNameLength) return false;
    // The first character must be above space, which keeps a name from starting with one.
    if (ch < (name.empty() ? 33 : 32)) return false;
    return ch != u'"' && ch != u'\\';
}

void RemoveLastNameChar(WString& name) {
    if (name.empty()) return;
    const bool pair =
        name.size() >= 2 && IsSurrogateSecondHalf(name.back()) && IsSurrogateFirstHalf(name[name.size() - 2]);
    name.resize(name.size() - (pair ? 2 : 1));
}
