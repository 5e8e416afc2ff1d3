#include "render/Font.h"

int Font::StringWidth(const WString&) const { return 0; }

void Font::DrawString(Graphics&, int, int, const WString&, const Color&, const FRect&) {}
