// Checks a PNG file: exits 0 when every check holds, else prints each that failed and exits 1.
// A run without a check (--size, --colours, --pixel, --has or --unlike) is refused (exit 2): it
// would pass any picture, a blank one too.
//
// Usage: picture_check FILE.png [--size WxH] [--colours N] [--pixel X,Y=RRGGBB[~TOL]]...
//                               [--has RRGGBB[~TOL]]... [--region X,Y,W,H --colours N --has ...]...
//                               [--unlike OTHER.png=N]...
//   --size WxH          the picture is W by H pixels
//   --colours N         at least N different colours (of the whole picture, or of the last
//                       --region given before it): a blank or one-colour picture fails
//   --pixel X,Y=RRGGBB  the pixel at X,Y has that colour, each channel within TOL (default 0)
//   --has RRGGBB        some pixel (of the whole picture, or of the last --region) has that
//                       colour, each channel within TOL (default 0)
//   --region X,Y,W,H    the following --colours and --has look inside that rectangle only
//   --unlike OTHER=N    at least N pixels differ from those of the PNG picture OTHER, a pixel
//                       differing when a channel (alpha too) is more than 5% (13) apart; every
//                       pixel differs when the sizes do
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "render/ImageFiles.h"

namespace {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

int Usage() {
    std::fprintf(stderr,
                 "usage: picture_check FILE.png [--size WxH] [--colours N] [--pixel X,Y=RRGGBB[~TOL]]...\n"
                 "                              [--has RRGGBB[~TOL]]... [--region X,Y,W,H --colours N --has ...]...\n");
    return 2;
}

// "RRGGBB" or "RRGGBB~TOL".
bool ParseColour(const std::string& text, uint32_t& rgb, int& tolerance) {
    char* end = nullptr;
    const std::string hex = text.substr(0, text.find('~'));
    if (hex.size() != 6) return false;
    rgb = uint32_t(std::strtoul(hex.c_str(), &end, 16));
    if (*end) return false;
    tolerance = 0;
    if (hex.size() < text.size()) {
        tolerance = int(std::strtol(text.c_str() + hex.size() + 1, &end, 10));
        if (*end || tolerance < 0) return false;
    }
    return true;
}

bool Near(uint32_t argb, uint32_t rgb, int tolerance) {
    for (int shift : {16, 8, 0}) {
        const int a = int(argb >> shift & 0xFF), b = int(rgb >> shift & 0xFF);
        if (std::abs(a - b) > tolerance) return false;
    }
    return true;
}

std::string RegionText(const Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "," + std::to_string(r.h);
}

// The pixels of a and b (count each) that differ by more than 13 in a channel, alpha too.
long DifferingPixels(const uint32_t* a, const uint32_t* b, size_t count) {
    long differ = 0;
    for (size_t i = 0; i < count; ++i)
        if (!Near(a[i], b[i], 13) || std::abs(int(a[i] >> 24) - int(b[i] >> 24)) > 13) ++differ;
    return differ;
}

std::string Hex(uint32_t argb) {
    char text[8];
    std::snprintf(text, sizeof text, "%06X", unsigned(argb & 0xFFFFFF));
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string file = argv[1];
    const std::unique_ptr<ImageData> image = LoadPNGImage(file);
    if (!image || !image->GetBits()) {
        std::fprintf(stderr, "picture_check: %s: no PNG picture\n", file.c_str());
        return 1;
    }
    const int width = image->GetWidth(), height = image->GetHeight();
    const uint32_t* bits = image->GetBits();
    int failures = 0;
    auto fail = [&](const std::string& what) {
        std::fprintf(stderr, "picture_check: %s: %s\n", file.c_str(), what.c_str());
        ++failures;
    };
    Rect region{0, 0, width, height};
    int checks = 0;
    for (int i = 2; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[++i];
        if (option != "--region") ++checks;
        if (option == "--size") {
            int w = 0, h = 0;
            if (std::sscanf(value.c_str(), "%dx%d", &w, &h) != 2) return Usage();
            if (w != width || h != height)
                fail("is " + std::to_string(width) + "x" + std::to_string(height) + ", not " + value);
        } else if (option == "--region") {
            Rect r;
            if (std::sscanf(value.c_str(), "%d,%d,%d,%d", &r.x, &r.y, &r.w, &r.h) != 4 || r.x < 0 || r.y < 0 ||
                r.w <= 0 || r.h <= 0 || r.x + r.w > width || r.y + r.h > height) {
                fail("the region " + value + " is not inside the picture");
                continue;
            }
            region = r;
        } else if (option == "--colours") {
            const int wanted = std::atoi(value.c_str());
            std::set<uint32_t> colours;
            for (int y = region.y; y < region.y + region.h; ++y)
                for (int x = region.x; x < region.x + region.w; ++x) colours.insert(bits[size_t(y) * size_t(width) + size_t(x)]);
            if (int(colours.size()) < wanted)
                fail(std::to_string(colours.size()) + " colours in " + RegionText(region) + ", fewer than " + value);
        } else if (option == "--pixel") {
            int x = 0, y = 0;
            const size_t equals = value.find('=');
            uint32_t rgb = 0;
            int tolerance = 0;
            if (equals == std::string::npos || std::sscanf(value.c_str(), "%d,%d", &x, &y) != 2 ||
                !ParseColour(value.substr(equals + 1), rgb, tolerance))
                return Usage();
            if (x < 0 || y < 0 || x >= width || y >= height) {
                fail("the pixel " + value.substr(0, equals) + " is outside the picture");
                continue;
            }
            const uint32_t found = bits[size_t(y) * size_t(width) + size_t(x)];
            if (!Near(found, rgb, tolerance)) fail("the pixel " + value.substr(0, equals) + " is " + Hex(found) + ", not " + value.substr(equals + 1));
        } else if (option == "--has") {
            uint32_t rgb = 0;
            int tolerance = 0;
            if (!ParseColour(value, rgb, tolerance)) return Usage();
            bool found = false;
            for (int y = region.y; y < region.y + region.h && !found; ++y)
                for (int x = region.x; x < region.x + region.w && !found; ++x)
                    found = Near(bits[size_t(y) * size_t(width) + size_t(x)], rgb, tolerance);
            if (!found) fail("no pixel in " + RegionText(region) + " is " + value);
        } else if (option == "--unlike") {
            const size_t equals = value.rfind('=');
            char* end = nullptr;
            const long wanted = equals == std::string::npos ? -1 : std::strtol(value.c_str() + equals + 1, &end, 10);
            if (wanted < 0 || !end || *end) return Usage();
            const std::string other = value.substr(0, equals);
            const std::unique_ptr<ImageData> second = LoadPNGImage(other);
            if (!second || !second->GetBits()) {
                fail(other + " is no PNG picture");
                continue;
            }
            const size_t count = size_t(width) * size_t(height);
            const long differ = second->GetWidth() != width || second->GetHeight() != height
                                    ? long(count)
                                    : DifferingPixels(bits, second->GetBits(), count);
            if (differ < wanted)
                fail("is alike " + other + ": " + std::to_string(differ) + " pixels differ, fewer than " +
                     std::to_string(wanted));
        } else {
            return Usage();
        }
    }
    if (!checks) {
        std::fprintf(stderr, "picture_check: %s: nothing to check\n", file.c_str());
        return Usage();
    }
    return failures ? 1 : 0;
}
