#pragma once
// A widget with a small palette of colours by index, for subclasses that draw with them.
#include <vector>

#include "render/Color.h"
#include "widgets/Widget.h"

class ColorWidget : public Widget {
public:
    // Grows the palette when needed; a negative index is ignored.
    virtual void SetColor(int index, const Color& color);
    // Five opaque colours: white, black, black, black, white.
    virtual void SetDefaultColors();
    // Opaque black for an index the palette does not hold.
    const Color& GetColor(int index) const;
    int GetColorCount() const { return int(mColors.size()); }

    std::vector<Color> mColors;
};
