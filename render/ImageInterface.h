#pragma once
// The abstract picture and drawing target: a size and a cel grid. The drawing slots are added
// by the drawing-context layer.
#include "render/Rect.h"
#include "shell/Text.h"

#include <string>

class ImageInterface {
public:
    virtual ~ImageInterface() = default;

    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    int GetCelWidth() const { return mNumCols > 0 ? mWidth / mNumCols : 0; }
    int GetCelHeight() const { return mNumRows > 0 ? mHeight / mNumRows : 0; }
    Rect GetCelRect(int cel) const;
    void CopyCelGrid(const ImageInterface& from) {
        mNumRows = from.mNumRows;
        mNumCols = from.mNumCols;
    }

    std::string mFilePath;
    WString mName;
    int mWidth = 0;
    int mHeight = 0;
    int mNumRows = 1;
    int mNumCols = 1;
};
