#pragma once
// A line of a screen's own text: the localized text of a key, white, centred on x with its
// baseline at y, in a font of the registry.
#include "core/Text.h"

class Graphics;

void DrawScreenLine(Graphics& g, const char16_t* font, const char16_t* key, int x, int y);
