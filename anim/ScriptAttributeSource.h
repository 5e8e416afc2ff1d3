#pragma once
// The attributes of the script command being executed, as the readers of colours, value lists
// and curves see them. The script runtime implements it over its current command and its
// variables; the typed getters follow the script language's rules: a text that is exactly the
// name of a variable reads that variable's value, numbers read with the game's conversions
// (core/StringUtil.h), an absent attribute reads as empty text or 0.
#include <vector>

#include "core/Text.h"
#include "render/Color.h"

class ScriptAttributeSource {
public:
    virtual ~ScriptAttributeSource() = default;

    // The attribute's raw text, without substitution; null when the command lacks it.
    virtual const WString* FindAttribute(WStringView name) const = 0;
    // The variable's current text; null when no variable has that name.
    virtual const WString* FindVariable(WStringView name) const = 0;

    bool HasAttribute(WStringView name) const { return FindAttribute(name) != nullptr; }
    // The text after substitution; empty when absent.
    WString GetAttribute(WStringView name) const;
    int GetAttributeInt(WStringView name) const;
    int GetAttributeIntOr(WStringView name, int fallback) const;
    float GetAttributeFloat(WStringView name) const;
    float GetAttributeFloatOr(WStringView name, float fallback) const;
};

// A script's numeral as a float, with the game's conversion (core/StringUtil.h: 0 for a text
// that is not a number); a numeral beyond the float range is the largest float of its sign.
float ParseScriptFloat(WStringView text);

// The colour of the command's "red", "green", "blue" and "alpha" attributes (each read as a
// real and truncated); absent components keep white's (255, 255, 255, 255).
Color ReadColorAttributes(const ScriptAttributeSource& source);

// The attribute's raw text split at every ",": each piece without the spaces around it, an
// empty last piece dropped, and an absent attribute an empty list. Unless raw, a piece that
// names a variable is replaced by the variable's text.
std::vector<WString> ReadValue(const ScriptAttributeSource& source, WStringView name, bool raw);
