#pragma once
// Text as outlines: glyphs of a TrueType face read through FreeType and turned into paths, so
// titles can be filled with gradients and given thick round outlines like any other shape.
#include <memory>
#include <string>

#include "tools/demoart/Path.h"

namespace demoart {

class OutlineFont {
public:
    // The DejaVu faces of fonts-dejavu-core, by file name ("DejaVuSans-Bold.ttf").
    static std::string DejaVu(const std::string& file);

    explicit OutlineFont(const std::string& file);
    ~OutlineFont();
    OutlineFont(const OutlineFont&) = delete;
    OutlineFont& operator=(const OutlineFont&) = delete;

    bool Ok() const { return mFace != nullptr; }
    const std::string& Error() const { return mError; }

    // The outline of a line of text (UTF-8) at a pixel size, its baseline starting at (x, y);
    // spacing adds that many pixels after each character.
    Path Text(const std::string& text, float size, float x, float y, float spacing = 0) const;
    // The same centred on x.
    Path TextCentred(const std::string& text, float size, float x, float y, float spacing = 0) const;
    float Width(const std::string& text, float size, float spacing = 0) const;

private:
    struct Library;
    std::shared_ptr<Library> mLibrary;
    void* mFace = nullptr;
    std::string mError;
};

}  // namespace demoart
