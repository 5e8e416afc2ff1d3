/*
 * Sets the registry font by name and the colour white, then writes the localized text of the key
 * at x, y.
 */
#include "flow/ScreenText.h"

#include "data/Localization.h"
#include "render/Fonts.h"
#include "render/Graphics.h"

void DrawScreenLine(Graphics& g, const char16_t* font, const char16_t* key, int x, int y) {
    g.SetFont(Fonts::GetFont(font));
    g.SetColor(Color(255, 255, 255));
    g.WriteString(gLocalizedTexts.Get(key), x, y);
}
