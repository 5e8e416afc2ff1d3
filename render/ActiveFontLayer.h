#pragma once
// A descriptor layer prepared for an image font's current point size, tags and scale: the image
// it draws from (the layer's own, or one made for this size and owned here) and each
// character's rectangle in it.
#include <map>
#include <memory>

#include "render/Image.h"
#include "render/Rect.h"
#include "core/Text.h"

class FontLayer;

class ActiveFontLayer {
public:
    // The character's rectangle, else the space's, else null.
    const Rect* FindRect(WChar c) const {
        auto it = mCharRects.find(c);
        if (it == mCharRects.end()) it = mCharRects.find(u' ');
        return it == mCharRects.end() ? nullptr : &it->second;
    }
    Image* GetImage() const { return mOwnedImage ? mOwnedImage.get() : mImage; }

    const FontLayer* mBaseFontLayer = nullptr;
    Image* mImage = nullptr;  // the layer's image, not owned
    std::unique_ptr<Image> mOwnedImage;  // made for this size and scale
    std::map<WChar, Rect> mCharRects;
};
