#pragma once
// One character of an image-font layer: where it lies in the layer image, how it is placed and
// advanced, its kerning against following characters, and its draw order.
#include <map>

#include "render/Rect.h"
#include "core/Text.h"

struct CharData {
    Rect mImageRect;
    Point mOffset;
    std::map<WChar, int> mKerningOffsets;  // by the character that follows
    int mWidth = 0;                        // advance
    int mOrder = 0;
};
