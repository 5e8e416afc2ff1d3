#pragma once
// The interpreter of an image-font descriptor: the descriptor language hands it one command at
// a time and it builds the font's layers and characters. One FontData is shared by an image
// font and all its copies.
#include <list>
#include <map>
#include <string>

#include "data/DescParser.h"
#include "render/FontLayer.h"

class FontData : public DescParser {
public:
    FontData();
    ~FontData() override;

    // Reads the descriptor once (a second call is refused). With reportErrors, every error
    // shows a "FATAL ERROR" box. True when the whole file was read.
    bool Load(bool reportErrors, const std::string& path);
    bool HandleCommand(const ListDataElement& params) override;

    // The layer of that (case-folded) name; reports "Undefined Layer" when there is none.
    FontLayer* GetLayer(const WString& name);
    void ReportError(const WString& text);

    // The character a text character is looked up as: below 256 through the character map.
    WChar MapChar(WChar c) const { return c < 256 ? mCharMap[c] : c; }

    bool mLoaded = false;
    bool mReportErrors = false;
    std::string mPath;
    WString mErrorHeader;
    int mDefaultPointSize = 0;
    WChar mCharMap[256];
    std::list<FontLayer> mFontLayerList;  // in creation order
    std::map<WString, FontLayer*> mFontLayerMap;
    bool mBatch = false;  // the owning font's: layer images get the batch-font flag

private:
    bool mCommandFailed = false;
};
