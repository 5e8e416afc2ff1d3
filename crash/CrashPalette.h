#pragma once
// The colours of the crash windows: the classic desktop's grey face and bevel shades.
#include "render/Color.h"

namespace CrashPalette {

inline Color Face() { return Color(212, 208, 200); }
inline Color Light() { return Color(255, 255, 255); }
inline Color Shadow() { return Color(128, 128, 128); }
inline Color Frame() { return Color(64, 64, 64); }
inline Color Ink() { return Color(0, 0, 0); }
inline Color Field() { return Color(255, 255, 255); }

}  // namespace CrashPalette
