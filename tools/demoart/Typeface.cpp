/*
 * Opens each face once, as a function-local static, on its first request, and hands the same
 * object to every later caller. Problem requests all four faces, which opens every one of them,
 * and returns the error of the first face, in declaration order, that is not Ok.
 */
#include "tools/demoart/Typeface.h"

namespace demoart {

const OutlineFont& Typeface::Regular() {
    static const OutlineFont font(OutlineFont::DejaVu("DejaVuSans.ttf"));
    return font;
}

const OutlineFont& Typeface::Bold() {
    static const OutlineFont font(OutlineFont::DejaVu("DejaVuSans-Bold.ttf"));
    return font;
}

const OutlineFont& Typeface::SerifBold() {
    static const OutlineFont font(OutlineFont::DejaVu("DejaVuSerif-Bold.ttf"));
    return font;
}

const OutlineFont& Typeface::CondensedBold() {
    static const OutlineFont font(OutlineFont::DejaVu("DejaVuSansCondensed-Bold.ttf"));
    return font;
}

std::string Typeface::Problem() {
    for (const OutlineFont* f : {&Regular(), &Bold(), &SerifBold(), &CondensedBold()})
        if (!f->Ok()) return f->Error();
    return {};
}

}  // namespace demoart
