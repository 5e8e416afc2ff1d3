#pragma once
// A system font: a face found by name through fontconfig (DejaVu Sans when nothing better
// matches), rendered by FreeType into antialiased coverage images that are drawn through the
// device with the context's colour, draw mode and clip. Measured as the system measured it:
// the em is the point size at the given dots per inch, ascent and height come from the face.
#include <memory>
#include <string>

#include "render/Font.h"

struct SysFontFace;

class SysFont : public Font {
public:
    // At 96 dots per inch.
    SysFont(const std::string& face, int pointSize, bool bold = false, bool italic = false, bool underline = false);
    // At the screen's dots per inch, without underline.
    SysFont(int dotsPerInch, const std::string& face, int pointSize);
    SysFont(const SysFont& other);
    SysFont& operator=(const SysFont&) = delete;
    ~SysFont() override;

    int StringWidth(const WString& text) const override;
    // Draws when the context's destination is an image with a surface: left at x, the top at
    // y - ascent + 1, clipped to the clip rectangle; with the shadow flag a black copy goes
    // first one pixel right and down.
    void DrawString(Graphics& g, int x, int y, const WString& text, const Color& color, const FRect& clip) override;
    Font* Duplicate() const override { return new SysFont(*this); }

    // The height the system font was asked for: minus the em in pixels.
    int GetRequestedHeight() const { return mRequestedHeight; }
    // The font file fontconfig chose.
    const std::string& GetFilePath() const;

    bool mShadow = false;
    std::string mFaceName;
    int mPointSize = 0;
    bool mBold = false;
    bool mItalic = false;
    bool mUnderline = false;

private:
    void CreateFace(int dotsPerInch);

    int mRequestedHeight = 0;
    std::shared_ptr<SysFontFace> mFace;  // shared with duplicates
};
