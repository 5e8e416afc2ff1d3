/*
 * Keeps the palette as a vector indexed by role. SetColor grows it with default-constructed
 * colours, and GetColor falls back to black for an index outside it.
 */
#include "widgets/ColorWidget.h"

void ColorWidget::SetColor(int index, const Color& color) {
    if (index < 0) return;
    if (size_t(index) >= mColors.size()) mColors.resize(size_t(index) + 1);
    mColors[size_t(index)] = color;
    RequestRedraw();
}

void ColorWidget::SetDefaultColors() {
    mColors = {Color(255, 255, 255), Color(0, 0, 0), Color(0, 0, 0), Color(0, 0, 0), Color(255, 255, 255)};
    RequestRedraw();
}

const Color& ColorWidget::GetColor(int index) const {
    if (index < 0 || size_t(index) >= mColors.size()) return gColorBlack;
    return mColors[size_t(index)];
}
