#include "render/ImageInterface.h"

Rect ImageInterface::GetCelRect(int cel) const {
    int cols = mNumCols > 0 ? mNumCols : 1;
    int celW = GetCelWidth(), celH = GetCelHeight();
    return Rect{(cel % cols) * celW, (cel / cols) * celH, celW, celH};
}
