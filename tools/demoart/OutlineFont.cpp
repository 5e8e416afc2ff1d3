/*
 * Turns UTF-8 text into Path outlines through FreeType. Library owns the FT_Library handle and
 * frees it in its destructor. The constructor opens one face from it; on failure it sets mError
 * and leaves mFace null, so Text returns an empty path and Width returns 0. Text decodes the
 * string to code points, maps them to glyph indices, adds kerning, and loads unhinted outlines. It
 * then walks each outline through the callbacks below into the path and advances a pen. Width
 * repeats the pen arithmetic without drawing, which lets TextCentred shift the start left by half.
 * Both set the face's character size before use.
 */
#include "tools/demoart/OutlineFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <vector>

namespace demoart {

struct OutlineFont::Library {
    FT_Library library = nullptr;
    Library() {
        // A failed init leaves the handle null, so the destructor skips FT_Done_FreeType and the
        // font constructor reports the error.
        if (FT_Init_FreeType(&library) != 0) library = nullptr;
    }
    ~Library() {
        if (library) FT_Done_FreeType(library);
    }
};

namespace {

std::vector<char32_t> DecodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The sequence length comes only from the lead byte; "é" (0xC3 0xA9) gives extra 1 and cp
        // = 0x03 << 6 | 0x29 = 0xE9.
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? c : extra == 1 ? c & 0x1F : extra == 2 ? c & 0x0F : c & 0x07;
        // If the continuation bytes would run past the end, the masked lead byte is emitted alone
        // and decoding moves one byte on.
        if (i + size_t(extra) >= text.size()) extra = 0;  // cut short: the byte alone
        for (int k = 1; k <= extra; ++k) cp = cp << 6 | (static_cast<unsigned char>(text[i + size_t(k)]) & 0x3F);
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

// Outline decomposition into our path, flipping y (FreeType's y points up).
struct OutlineBuilder {
    Path* path;
    float ox, oy;
    // FreeType coordinates are 26.6 fixed point, so dividing by 64 gives pixels; ox is the pen
    // position.
    float X(const FT_Vector* v) const { return ox + float(v->x) / 64.0f; }
    float Y(const FT_Vector* v) const { return oy - float(v->y) / 64.0f; }
};

// Each callback returns 0, which tells FT_Outline_Decompose to go on.
int MoveTo(const FT_Vector* to, void* user) {
    auto* b = static_cast<OutlineBuilder*>(user);
    // Closing first ends the previous contour, because Path::Close only marks the last contour.
    b->path->Close();
    b->path->MoveTo(b->X(to), b->Y(to));
    return 0;
}
int LineTo(const FT_Vector* to, void* user) {
    auto* b = static_cast<OutlineBuilder*>(user);
    b->path->LineTo(b->X(to), b->Y(to));
    return 0;
}
int ConicTo(const FT_Vector* c, const FT_Vector* to, void* user) {
    auto* b = static_cast<OutlineBuilder*>(user);
    b->path->QuadTo(b->X(c), b->Y(c), b->X(to), b->Y(to));
    return 0;
}
int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* b = static_cast<OutlineBuilder*>(user);
    b->path->CubicTo(b->X(c1), b->Y(c1), b->X(c2), b->Y(c2), b->X(to), b->Y(to));
    return 0;
}

}  // namespace

std::string OutlineFont::DejaVu(const std::string& file) { return "/usr/share/fonts/truetype/dejavu/" + file; }

OutlineFont::OutlineFont(const std::string& file) : mLibrary(std::make_shared<Library>()) {
    if (!mLibrary->library) {
        mError = "FreeType does not start";
        return;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(mLibrary->library, file.c_str(), 0, &face) != 0) {
        mError = "cannot read the font " + file;
        return;
    }
    mFace = face;
}

OutlineFont::~OutlineFont() {
    if (mFace) FT_Done_Face(static_cast<FT_Face>(mFace));
}

Path OutlineFont::Text(const std::string& text, float size, float x, float y, float spacing) const {
    Path path;
    if (!mFace) return path;
    FT_Face face = static_cast<FT_Face>(mFace);
    // Unhinted outlines at 72 dpi: one point is one pixel.
    FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(size * 64)), 72, 72);
    // Shift and delta are 0, so points reach the callbacks unscaled.
    FT_Outline_Funcs funcs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
    float pen = x;
    FT_UInt previous = 0;
    for (char32_t cp : DecodeUtf8(text)) {
        const FT_UInt glyph = FT_Get_Char_Index(face, FT_ULong(cp));
        // Glyph index 0 means the face has no glyph for the code point, and no kerning is applied
        // next to it.
        if (previous && glyph && FT_HAS_KERNING(face)) {
            FT_Vector kern;
            if (FT_Get_Kerning(face, previous, glyph, FT_KERNING_UNFITTED, &kern) == 0) pen += float(kern.x) / 64.0f;
        }
        // A glyph that fails to load is skipped with no advance, and it does not become the left
        // side of the next kerning pair.
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) continue;
        if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            OutlineBuilder b{&path, pen, y};
            FT_Outline_Decompose(&face->glyph->outline, &funcs, &b);
            path.Close();
        }
        // Spacing is added after every loaded glyph, the last one included.
        pen += float(face->glyph->advance.x) / 64.0f + spacing;
        previous = glyph;
    }
    return path;
}

Path OutlineFont::TextCentred(const std::string& text, float size, float x, float y, float spacing) const {
    // Example: Width 100 with x = 320 starts the text at 270.
    return Text(text, size, x - Width(text, size, spacing) / 2, y, spacing);
}

float OutlineFont::Width(const std::string& text, float size, float spacing) const {
    if (!mFace) return 0;
    FT_Face face = static_cast<FT_Face>(mFace);
    FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(size * 64)), 72, 72);
    float pen = 0;
    FT_UInt previous = 0;
    const std::vector<char32_t> chars = DecodeUtf8(text);
    for (char32_t cp : chars) {
        const FT_UInt glyph = FT_Get_Char_Index(face, FT_ULong(cp));
        if (previous && glyph && FT_HAS_KERNING(face)) {
            FT_Vector kern;
            if (FT_Get_Kerning(face, previous, glyph, FT_KERNING_UNFITTED, &kern) == 0) pen += float(kern.x) / 64.0f;
        }
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) continue;
        pen += float(face->glyph->advance.x) / 64.0f;
        previous = glyph;
    }
    // Spacing counts only between characters: "ab" with spacing 2 adds 2 to the two advances.
    return pen + spacing * float(chars.empty() ? 0 : chars.size() - 1);
}

}  // namespace demoart
