#include "gamedata/NameRule.h"

namespace {

bool IsFirstHalf(WChar c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsSecondHalf(WChar c) { return c >= 0xDC00 && c <= 0xDFFF; }

bool HoldsLoneFirstHalf(const WString& name) {
    for (size_t i = 0; i < name.size(); ++i) {
        if (!IsFirstHalf(name[i])) continue;
        if (i + 1 < name.size() && IsSecondHalf(name[i + 1])) ++i;
        else return true;
    }
    return false;
}

}  // namespace

size_t NameLength(const WString& name) {
    size_t length = 0;
    for (size_t i = 0; i < name.size(); ++i, ++length)
        if (IsFirstHalf(name[i]) && i + 1 < name.size() && IsSecondHalf(name[i + 1])) ++i;
    return length;
}

bool IsValidNameChar(const WString& name, WChar ch) {
    if (IsSecondHalf(ch)) return HoldsLoneFirstHalf(name);
    if (NameLength(name) >= kMaxNameLength) return false;
    if (ch < (name.empty() ? 33 : 32)) return false;
    return ch != u'"' && ch != u'\\';
}

void RemoveLastNameChar(WString& name) {
    if (name.empty()) return;
    const bool pair = name.size() >= 2 && IsSecondHalf(name.back()) && IsFirstHalf(name[name.size() - 2]);
    name.resize(name.size() - (pair ? 2 : 1));
}
