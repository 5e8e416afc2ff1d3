#include "render/SysFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/DebugOutput.h"
#include "platform/InputTranslation.h"
#include "render/D3DInterface.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/RectOps.h"
#include "core/IntRange.h"
#include "core/StringUtil.h"
#include "core/Text.h"

namespace {

constexpr const char* kFallbackFamily = "DejaVu Sans";
constexpr const char* kFallbackFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// FreeType's library object and fontconfig are shared by every font: one lock for both.
std::mutex gLibraryLock;
FT_Library gLibrary = nullptr;

// MulDiv: a * b / c rounded half away from zero.
int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    int64_t n = int64_t(a) * b;
    int64_t q = (2 * (n < 0 ? -n : n) + (c < 0 ? -c : c)) / (2 * int64_t(c < 0 ? -c : c));
    return int(((n < 0) != (c < 0)) ? -q : q);
}

struct FaceMatch {
    std::string file;
    int index = 0;
    bool embolden = false;
    bool oblique = false;
};

}  // namespace

// LeakSanitizer's switch for the allocations of this thread, present only in the sanitizer
// builds (weak: null elsewhere).
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace {

// Fontconfig 2.14 loses a few hundred bytes in FcInit that even FcFini does not give back.
// LeakSanitizer is told to overlook what FcInit allocates. (A suppression by module would have it
// start a symbolizer over the whole program at every exit only to match that leak's stack.)
bool InitFontconfig() {
    if (__lsan_disable) __lsan_disable();
    bool ok = FcInit();
    if (__lsan_enable) __lsan_enable();
    return ok;
}

// Under gLibraryLock.
bool MatchFamily(const std::string& family, bool bold, bool italic, FaceMatch& out) {
    if (!InitFontconfig()) return false;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return false;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;
    FcChar8* file = nullptr;
    bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file;
    if (ok) {
        out.file = reinterpret_cast<const char*>(file);
        int index = 0, slant = FC_SLANT_ROMAN;
        FcBool embolden = FcFalse;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) out.index = index;
        if (FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden) == FcResultMatch) out.embolden = embolden;
        if (FcPatternGetInteger(match, FC_SLANT, 0, &slant) == FcResultMatch) out.oblique = italic && slant == FC_SLANT_ROMAN;
    }
    FcPatternDestroy(match);
    return ok;
}

// Under gLibraryLock.
FT_Face OpenFace(const FaceMatch& match) {
    if (!gLibrary && FT_Init_FreeType(&gLibrary)) {
        gLibrary = nullptr;
        return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(gLibrary, match.file.c_str(), match.index, &face)) return nullptr;
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return nullptr;
    }
    return face;
}

// Code points of UTF-16 text; unpaired surrogates stand for themselves.
template <class Fn>
void ForEachCodePoint(const WString& text, Fn&& fn) {
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        if (IsSurrogateFirstHalf(text[i]) && i + 1 < text.size() && IsSurrogateSecondHalf(text[i + 1]))
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00u);
        fn(c);
    }
}

}  // namespace

// The FreeType face of one font and its duplicates, with the rendered glyphs.
struct SysFontFace {
    struct Glyph {
        int advance = 0;
        int left = 0;  // ink offset from the pen
        int top = 0;   // ink top above the baseline
        int width = 0;
        int height = 0;
        std::vector<uint32_t> pixels;  // white with the coverage as alpha
        std::unique_ptr<Image> image;  // on the device it was last drawn with
    };

    ~SysFontFace() {
        glyphs.clear();
        if (face) {
            std::lock_guard lock(gLibraryLock);
            FT_Done_Face(face);
        }
    }

    // Under lock.
    Glyph& GetGlyph(uint32_t codePoint) {
        auto it = glyphs.find(codePoint);
        if (it != glyphs.end()) return it->second;
        Glyph& glyph = glyphs[codePoint];
        if (!face || FT_Load_Glyph(face, FT_Get_Char_Index(face, codePoint), FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP))
            return glyph;
        FT_GlyphSlot slot = face->glyph;
        if (embolden) FT_GlyphSlot_Embolden(slot);
        if (oblique) FT_GlyphSlot_Oblique(slot);
        glyph.advance = int((slot->advance.x + 32) >> 6);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) || slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        glyph.width = int(bitmap.width);
        glyph.height = int(bitmap.rows);
        glyph.pixels.resize(size_t(glyph.width) * size_t(glyph.height));
        for (int y = 0; y < glyph.height; ++y) {
            const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
            for (int x = 0; x < glyph.width; ++x) glyph.pixels[size_t(y) * glyph.width + x] = uint32_t(row[x]) << 24 | 0xFFFFFFu;
        }
        return glyph;
    }

    // The glyph's coverage image on the device; null for a glyph without ink. Under lock.
    Image* GlyphImage(Glyph& glyph, D3DInterface* d3d) {
        if (glyph.pixels.empty()) return nullptr;
        // An image of a departed device has lost its device pointer: made again for this one.
        if (!glyph.image || glyph.image->mDevice != d3d) {
            glyph.image = std::make_unique<Image>(d3d, false);
            glyph.image->SetBits(glyph.width, glyph.height, true, glyph.pixels.data());
        }
        return glyph.image.get();
    }

    std::mutex lock;
    FT_Face face = nullptr;
    std::string file;
    bool embolden = false;
    bool oblique = false;
    int ascent = 0;
    int descent = 0;
    int underlineOffset = 0;  // below the baseline
    int underlineThickness = 1;
    std::unordered_map<uint32_t, Glyph> glyphs;
};

SysFont::SysFont(const std::string& face, int pointSize, bool bold, bool italic, bool underline)
    : mFaceName(face), mPointSize(pointSize), mBold(bold), mItalic(italic), mUnderline(underline) {
    CreateFace(96);
}

SysFont::SysFont(int dotsPerInch, const std::string& face, int pointSize)
    : mFaceName(face), mPointSize(pointSize) {
    CreateFace(dotsPerInch);
}

SysFont::SysFont(const SysFont& other)
    : Font(other),
      mShadow(other.mShadow),
      mFaceName(other.mFaceName),
      mPointSize(other.mPointSize),
      mBold(other.mBold),
      mItalic(other.mItalic),
      mUnderline(other.mUnderline),
      mRequestedHeight(other.mRequestedHeight),
      mFace(other.mFace) {}

SysFont::~SysFont() = default;

const std::string& SysFont::GetFilePath() const { return mFace->file; }

void SysFont::CreateFace(int dotsPerInch) {
    mRequestedHeight = -MulDiv(mPointSize, dotsPerInch, 72);
    // A size of 0 asks the system for its default height; 12 points stands in for it.
    int pixels = std::abs(mRequestedHeight);
    if (pixels == 0) pixels = MulDiv(12, dotsPerInch, 72);
    pixels = std::clamp(pixels, 1, 2048);

    mFace = std::make_shared<SysFontFace>();
    SysFontFace& f = *mFace;
    {
        std::lock_guard lock(gLibraryLock);
        const std::string family = platform::Utf16ToUtf8(StringToWString(mFaceName));
        FaceMatch match;
        if (MatchFamily(family, mBold, mItalic, match)) f.face = OpenFace(match);
        if (!f.face && MatchFamily(kFallbackFamily, mBold, mItalic, match)) f.face = OpenFace(match);
        if (!f.face) {
            match = FaceMatch{kFallbackFile, 0, mBold, mItalic};
            f.face = OpenFace(match);
        }
        if (f.face) {
            f.file = match.file;
            f.embolden = match.embolden;
            f.oblique = match.oblique;
        }
    }
    if (!f.face || FT_Set_Pixel_Sizes(f.face, 0, FT_UInt(pixels))) {
        platform::DebugOutput("SysFont: no font file for \"" + mFaceName + "\"\n");
        return;
    }
    // The system's cell: the face's Windows ascent and descent at this em, rounded up.
    const double em = double(pixels), units = double(f.face->units_per_EM ? f.face->units_per_EM : 2048);
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f.face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && (os2->usWinAscent || os2->usWinDescent)) {
        f.ascent = int(std::ceil(os2->usWinAscent * em / units));
        f.descent = int(std::ceil(os2->usWinDescent * em / units));
    } else {
        f.ascent = int((f.face->size->metrics.ascender + 63) >> 6);
        f.descent = int((-f.face->size->metrics.descender + 63) >> 6);
    }
    f.underlineThickness = std::max(1, int(std::lround(f.face->underline_thickness * em / units)));
    f.underlineOffset = std::max(1, int(std::lround(-f.face->underline_position * em / units)) -
                                        f.underlineThickness / 2);
    mAscent = f.ascent;
    mHeight = f.ascent + f.descent;
}

int SysFont::StringWidth(const WString& text) const {
    std::lock_guard lock(mFace->lock);
    int width = 0;
    ForEachCodePoint(text, [&](uint32_t c) { width += mFace->GetGlyph(c).advance; });
    return width;
}

void SysFont::DrawString(Graphics& g, int x, int y, const WString& text, const Color& color, const FRect& clip) {
    auto* image = dynamic_cast<Image*>(g.GetDestination());
    if (!image || !mFace->face) return;
    D3DInterface* d3d = image->mDevice;
    if (!d3d || !d3d->GetDisplayDevice()) return;

    const int left = TruncateToInt(double(g.mTransX) + double(x));
    const int top = TruncateToInt(double(g.mTransY) + double(y) - double(mAscent) + 1.0);
    const int right = TruncateToInt(double(clip.x) + clip.w), bottom = TruncateToInt(double(clip.y) + clip.h);
    const Color drawColor = Color::Multiply(color, mColor);

    struct Placed {
        Image* image;
        int x, y;  // from the rectangle's top left
        int width, height;
    };
    std::lock_guard faceLock(mFace->lock);
    AutoCrit deviceLock(d3d->mDeviceLock);
    if (!image->GetSurface()) return;
    std::vector<Placed> placed;
    int pen = 0;
    ForEachCodePoint(text, [&](uint32_t c) {
        SysFontFace::Glyph& glyph = mFace->GetGlyph(c);
        if (Image* ink = mFace->GlyphImage(glyph, d3d); ink && ink->CheckTextures())
            placed.push_back(Placed{ink, pen + glyph.left, mAscent - glyph.top, glyph.width, glyph.height});
        pen += glyph.advance;
    });
    if (!image->SetAsRenderTarget()) return;

    DrawState state;
    state.drawMode = g.GetDrawMode();
    // The text is clipped to its rectangle (from its top left to the clip's far edges) and to
    // the clip rectangle.
    // In 64 bits: a text placed at the far end of the int range is still only clipped away.
    auto drawText = [&](const Color& c, int64_t originX, int64_t originY) {
        const FRect rect{float(originX), float(originY), float(right - originX), float(bottom - originY)};
        const FRect visible = FRectIntersection(rect, clip);
        if (visible.w <= 0 || visible.h <= 0) return;
        for (const Placed& p : placed)
            d3d->Blt(p.image, FRect{0, 0, float(p.width), float(p.height)}, float(originX + p.x), float(originY + p.y),
                     c, state, &visible);
        if (mUnderline && pen > 0)
            d3d->FillRect(Rect{SaturateToInt(originX), SaturateToInt(originY + mAscent + mFace->underlineOffset), pen,
                               mFace->underlineThickness},
                          c, state, &visible);
    };
    if (mShadow) drawText(Color(0, 0, 0, 255), int64_t(left) + 1, int64_t(top) + 1);
    drawText(drawColor, left, top);
    image->InvalidateBits();
}
