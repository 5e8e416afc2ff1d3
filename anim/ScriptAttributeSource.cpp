/*
 * Gives the typed attribute getters their rules on top of the two lookups a script runtime
 * provides. GetAttribute substitutes a variable for a whole-text match, and the int and float
 * getters parse its result. ReadValue splits a list attribute and substitutes each piece.
 */
#include "anim/ScriptAttributeSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/IntRange.h"
#include "core/StringUtil.h"

namespace {
WStringView TrimSpaces(WStringView piece) {
    while (!piece.empty() && piece.front() == u' ') piece.remove_prefix(1);
    while (!piece.empty() && piece.back() == u' ') piece.remove_suffix(1);
    return piece;
}
}  // namespace

WString ScriptAttributeSource::GetAttribute(WStringView name) const {
    const WString* text = FindAttribute(name);
    // An empty text is returned at once, without a variable lookup.
    if (!text || text->empty()) return WString();
    // Substitution happens only when the whole text is a variable's name, never for part of it.
    if (const WString* value = FindVariable(*text)) return *value;
    return *text;
}

int ScriptAttributeSource::GetAttributeInt(WStringView name) const {
    int value = 0;
    // A text that does not parse reads as 0.
    if (!StringToInt(GetAttribute(name), value)) return 0;
    return value;
}

int ScriptAttributeSource::GetAttributeIntOr(WStringView name, int fallback) const {
    // The fallback applies only to an absent attribute; a present but unparsable one gives 0.
    return HasAttribute(name) ? GetAttributeInt(name) : fallback;
}

float ParseScriptFloat(WStringView text) {
    double value = 0.0;
    StringToDouble(text, value);
    constexpr double kLargest = std::numeric_limits<float>::max();
    // Clamped in double before narrowing, because converting an out-of-range double to float is
    // undefined. For example, 1e39 becomes the largest float.
    return float(std::clamp(value, -kLargest, kLargest));
}

float ScriptAttributeSource::GetAttributeFloat(WStringView name) const { return ParseScriptFloat(GetAttribute(name)); }

float ScriptAttributeSource::GetAttributeFloatOr(WStringView name, float fallback) const {
    return HasAttribute(name) ? GetAttributeFloat(name) : fallback;
}

Color ReadColorAttributes(const ScriptAttributeSource& source) {
    Color color = gColorWhite;
    const std::pair<const char16_t*, int32_t*> components[] = {
        {u"red", &color.mRed}, {u"green", &color.mGreen}, {u"blue", &color.mBlue}, {u"alpha", &color.mAlpha}};
    for (const auto& [name, component] : components)
        if (source.HasAttribute(name)) *component = TruncateToInt(source.GetAttributeFloat(name));
    return color;
}

std::vector<WString> ReadValue(const ScriptAttributeSource& source, WStringView name, bool raw) {
    std::vector<WString> pieces;
    const WString* text = source.FindAttribute(name);
    if (!text) return pieces;
    const WStringView all = *text;
    size_t start = 0;
    while (true) {
        const size_t comma = all.find(u',', start);
        const bool last = comma == WStringView::npos;
        const WStringView piece = TrimSpaces(all.substr(start, last ? WStringView::npos : comma - start));
        // Only the last piece is dropped when empty, so "a, ,b," gives "a", "", "b". An empty text
        // gives no items.
        if (!last || !piece.empty()) pieces.emplace_back(piece);
        if (last) break;
        start = comma + 1;
    }
    // raw skips substitution, as ReadProperties needs for property names.
    if (!raw)
        for (WString& piece : pieces)
            if (const WString* value = source.FindVariable(piece)) piece = *value;
    return pieces;
}
