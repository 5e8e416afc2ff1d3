/*
 * Turns an easing name into a curve. The prefixes "out-in-", "out-" and "in-out-" wrap the curve
 * named "in-" plus the rest of the name. Plain "in-" names are built directly, with parameters
 * from optional attributes. Each wrap raises a depth count. Names that are empty, "linear" or
 * unknown, or that pass kMaxCurveWrapping, give Linear.
 */
#include "anim/CurveFactory.h"

#include "anim/ScriptAttributeSource.h"

namespace {
constexpr float kCurvePi = 3.1415925f;

// Without attributes every parameter takes its fallback.
float FloatOr(const ScriptAttributeSource* attributes, WStringView name, float fallback) {
    return attributes ? attributes->GetAttributeFloatOr(name, fallback) : fallback;
}

int IntOr(const ScriptAttributeSource* attributes, WStringView name, int fallback) {
    return attributes ? attributes->GetAttributeIntOr(name, fallback) : fallback;
}

// Declared ahead because MakeInner and MakeCurve call each other.
EasingCurvePtr MakeCurve(WStringView name, const ScriptAttributeSource* attributes, int wrapping);

// The curve of "in-" followed by the rest of the name after the prefix.
EasingCurvePtr MakeInner(WStringView name, size_t prefix, const ScriptAttributeSource* attributes, int wrapping) {
    WString inner = u"in-";
    // For example, "out-out-cubic" becomes "in-out-cubic" at depth 1, then "in-cubic" at depth 2.
    inner += name.substr(prefix);
    return MakeCurve(inner, attributes, wrapping + 1);
}

EasingCurvePtr MakeCurve(WStringView name, const ScriptAttributeSource* attributes, int wrapping) {
    if (name.empty() || name == u"linear" || wrapping > kMaxCurveWrapping) return std::make_unique<Linear>();
    // "out-in-" must be tested before "out-", which would also match it.
    if (name.starts_with(u"out-in-"))
        return std::make_unique<OutInCurve>(MakeInner(name, 7, attributes, wrapping));
    if (name.starts_with(u"out-")) return std::make_unique<OutCurve>(MakeInner(name, 4, attributes, wrapping));
    if (name.starts_with(u"in-out-"))
        return std::make_unique<InOutCurve>(MakeInner(name, 7, attributes, wrapping));
    if (name == u"in-quad") return std::make_unique<InQuad>();
    if (name == u"in-cubic") return std::make_unique<InCubic>();
    if (name == u"in-quart") return std::make_unique<InQuart>();
    if (name == u"in-quint") return std::make_unique<InQuint>();
    if (name == u"in-sine") return std::make_unique<InSine>();
    if (name == u"in-expo") return std::make_unique<InExpo>(FloatOr(attributes, u"base", 10.0f));
    if (name == u"in-circ") return std::make_unique<InCirc>();
    if (name == u"in-elastic") {
        const float base = FloatOr(attributes, u"base", 10000.0f);
        // For example, the default period 5 gives a frequency of 12.5 times kCurvePi.
        float frequency = float(IntOr(attributes, u"period", 5)) * 2.5f;
        frequency = frequency * kCurvePi;
        return std::make_unique<InElastic>(base, frequency, FloatOr(attributes, u"fraction", 1.0f));
    }
    if (name == u"in-back") return std::make_unique<InBack>(FloatOr(attributes, u"accel", 2.0f));
    if (name == u"in-bounce") return std::make_unique<InBounce>();
    // An unknown "in-" name falls back to Linear.
    return std::make_unique<Linear>();
}
}  // namespace

EasingCurvePtr MakeEasingCurve(WStringView name, const ScriptAttributeSource* attributes) {
    return MakeCurve(name, attributes, 0);
}
