#pragma once
// Makes the easing curve that a script names, with the curve's parameters read from the same
// command ("base", "period", "fraction", "accel").
#include "anim/EasingCurve.h"
#include "core/Text.h"

class ScriptAttributeSource;

// Wrappers nest at most this deep ("out-in-out-..."); a deeper name is the straight line, so
// that no attribute text can build a chain that exhausts the stack.
inline constexpr int kMaxCurveWrapping = 32;

// "" and "linear": Linear. "out-in-", "out-" and "in-out-" wrap the curve of "in-" followed
// by the rest of the name. "in-quad", "in-cubic", "in-quart", "in-quint", "in-sine",
// "in-expo", "in-circ", "in-elastic", "in-back", "in-bounce": those curves. Any other name is
// Linear, at every level of wrapping: the result is never null. Without attributes every
// parameter takes its default.
EasingCurvePtr MakeEasingCurve(WStringView name, const ScriptAttributeSource* attributes = nullptr);
