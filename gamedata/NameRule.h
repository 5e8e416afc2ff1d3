#pragma once
// The rule for a player's name: 1 to 10 characters, no control characters, no leading space,
// and neither '"' nor '\'. A character beyond the game's wide text (an emoji) arrives as two
// halves and counts once.
#include "core/Text.h"

constexpr size_t kMaxNameLength = 10;

// The characters of the name: a pair of surrogate halves is one (a lone half is one too).
size_t NameLength(const WString& name);

// Whether the character may be appended to the name typed so far. A first half needs room for
// a character; a second half only completes a first half the name holds alone.
bool IsValidNameChar(const WString& name, WChar ch);

// Backspace: the last character goes whole, both halves of a pair.
void RemoveLastNameChar(WString& name);
