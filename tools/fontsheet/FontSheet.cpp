// Draws the glyph sheets of the demo's image font ("demo/fonts/demo.txt"): the characters from
// the space to the tilde in DejaVu Sans at a 24-pixel em (18 points), through the system-font
// renderer, in cells of 30 x 30 pixels, 16 to a row, each glyph's origin 3 pixels in and 22
// down. "demo_fill.png" holds white glyphs (the text colour tints them); "demo_outline.png"
// holds each glyph grown by a pixel in black, for the layer drawn beneath.
//
// Usage: fontsheet OUTPUT_FOLDER
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "render/D3DInterface.h"
#include "render/DeviceHost.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/ImageFiles.h"
#include "render/SysFont.h"

namespace {

constexpr int kCell = 30, kColumns = 16, kOriginX = 3, kOriginY = 22;
constexpr int kFirst = 32, kLast = 126;
constexpr int kWidth = kCell * kColumns, kHeight = kCell * ((kLast - kFirst) / kColumns + 1);

class SheetHost : public DeviceHost {
public:
    int GetWidth() const override { return kWidth; }
    int GetHeight() const override { return kHeight; }
};

// Premultiplied white coverage to straight alpha in the given colour.
uint32_t Straight(uint32_t alpha, uint32_t rgb) { return alpha ? (alpha << 24) | rgb : 0u; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fontsheet OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);

    SheetHost host;
    D3DInterface d3d(&host);
    if (d3d.CreateDevice(nullptr, true, false) != RESULT_OK) {
        std::fprintf(stderr, "fontsheet: no device\n");
        return 1;
    }
    std::vector<uint32_t> coverage;
    {
        SysFont font("DejaVu Sans", 18);
        if (font.GetFilePath().find("DejaVuSans") == std::string::npos) {
            std::fprintf(stderr, "fontsheet: DejaVu Sans is not installed (found \"%s\")\n", font.GetFilePath().c_str());
            return 1;
        }
        Image sheet(&d3d, true);
        sheet.Create(kWidth, kHeight);
        sheet.Clear();
        {
            Graphics g(&sheet);
            g.SetFont(&font);
            g.SetColor(gColorWhite);
            for (int c = kFirst; c <= kLast; ++c) {
                const int cell = c - kFirst, x = (cell % kColumns) * kCell, y = (cell / kColumns) * kCell;
                g.SetClipRect(float(x), float(y), float(kCell), float(kCell));
                // The system font's baseline falls one pixel below the y it is given.
                g.DrawString(WString(1, char16_t(c)), x + kOriginX, y + kOriginY - 1);
            }
        }
        const uint32_t* bits = sheet.GetBits();
        if (!bits) {
            std::fprintf(stderr, "fontsheet: nothing drawn\n");
            return 1;
        }
        coverage.assign(bits, bits + size_t(kWidth) * kHeight);
        Graphics::ReleaseScratchImages();
    }

    std::vector<uint32_t> fill(coverage.size()), outline(coverage.size());
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t a = coverage[size_t(y) * kWidth + x] >> 24;
            fill[size_t(y) * kWidth + x] = Straight(a, 0xFFFFFF);
            // Grown within the cell only, so neighbours never bleed into each other.
            const int cx = x / kCell * kCell, cy = y / kCell * kCell;
            uint32_t grown = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    if (sx < cx || sy < cy || sx >= cx + kCell || sy >= cy + kCell) continue;
                    grown = std::max(grown, coverage[size_t(sy) * kWidth + sx] >> 24);
                }
            outline[size_t(y) * kWidth + x] = Straight(grown, 0x000000);
        }
    if (!WritePNGImage(out + "/demo_fill.png", kWidth, kHeight, fill.data()) ||
        !WritePNGImage(out + "/demo_outline.png", kWidth, kHeight, outline.data())) {
        std::fprintf(stderr, "fontsheet: cannot write into %s\n", out.c_str());
        return 1;
    }
    return 0;
}
