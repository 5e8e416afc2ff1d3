/*
 * Decides whether typing may add one more character to a player's name.
 */
#include "flow/NameRule.h"

bool IsValidNameChar(const WString& name, WChar ch) {
    if (name.size() >= kMaxNameLength) return false;
    // The first character needs code 33 or more, so a name cannot start with a space.
    if (ch < (name.empty() ? 33 : 32)) return false;
    return ch != u'"' && ch != u'\\';
}
