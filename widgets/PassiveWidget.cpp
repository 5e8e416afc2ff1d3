/*
 * Sizes the widget to one cel of its image and draws cel 0 at its origin.
 */
#include "widgets/PassiveWidget.h"

#include "render/Graphics.h"
#include "render/Image.h"

PassiveWidget::PassiveWidget(int x, int y, Image* image, bool mouseVisible) : mImage(image) {
    mMouseVisible = mouseVisible;
    // The mouse flag is set first because SetBounds reads it to decide on a mouse re-check.
    if (image) SetBounds(float(x), float(y), image->GetCelWidth(), image->GetCelHeight());
    else SetBounds(float(x), float(y), 0, 0);
}

void PassiveWidget::Draw(Graphics& g) {
    if (mImage) g.DrawImageCel(mImage, 0, 0, 0);
}
