#pragma once
// One layer of an image font: its characters cut from one image, and the settings that decide
// when it applies (point range, tags) and how it is placed and stacked.
#include <map>
#include <vector>

#include "render/CharData.h"
#include "core/Text.h"

class FontData;
class Image;

class FontLayer {
public:
    explicit FontLayer(FontData* owner) : mFontData(owner) {}

    // The character's entry, created empty when the layer does not have it yet.
    CharData& GetCharData(WChar c) { return mCharDataMap[c]; }
    const CharData* FindCharData(WChar c) const {
        auto it = mCharDataMap.find(c);
        return it == mCharDataMap.end() ? nullptr : &it->second;
    }

    FontData* mFontData;
    std::vector<WString> mRequiredTags;  // case-folded
    std::vector<WString> mExcludedTags;  // case-folded
    std::map<WChar, CharData> mCharDataMap;
    Image* mImage = nullptr;  // from the asset catalogue, not owned
    int mDrawMode = -1;       // -1: the context's
    int mOffsetX = 0;
    int mOffsetY = 0;
    int mSpacing = 0;
    int mMinPointSize = -1;  // -1: unbounded
    int mMaxPointSize = -1;
    int mPointSize = 0;  // 0: drawn at the font's scale only
    int mAscent = 0;
    int mAscentPadding = 0;
    int mHeight = 0;
    int mLineSpacingOffset = 0;
    int mBaseOrder = 0;
};
