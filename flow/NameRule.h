#pragma once
// The rule for a player's name: 1 to 10 characters of the game's wide text, no control
// characters, no leading space, and neither '"' nor '\'.
#include "core/Text.h"

constexpr size_t kMaxNameLength = 10;

// Whether the character may be appended to the name typed so far.
bool IsValidNameChar(const WString& name, WChar ch);
