/*
 * Builds the two hand cursors from character masks. Each '#' becomes a white pixel, and every
 * other pixel touching one, diagonals included, becomes black; the rest stay 0, transparent. Build
 * copies the mask into a grid with a one-pixel border so the neighbour test never indexes outside
 * it.
 */
#include "platform/HandCursors.h"

#include <string_view>

namespace platform {
namespace {

constexpr int kSize = 32;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
// Both carry 0xFF in the top byte, unlike the 0 left in empty pixels.
constexpr uint32_t kBlack = 0xFF000000u;

// '#' marks the white inside of the hand, from row 0 down; the outline is every pixel next to
// it (diagonals included), which also draws the lines between the fingers.
constexpr std::string_view kPointingHand[] = {
    "",
    "",
    "",
    "",
    "",
    "..........###",
    "..........###",
    "..........###",
    "..........###",
    "..........###",
    "..........###.##",
    "..........###.##.##",
    "..........###.##.##.##",
    "..........###.##.##.##",
    "..........#############",
    "......###.#############",
    ".......################",
    "........###############",
    ".........##############",
    ".........##############",
    "..........############",
    "..........############",
    "...........##########",
    "...........##########",
    "...........##########",
};

constexpr std::string_view kDraggingHand[] = {
    "",
    "",
    "",
    "............##",
    "............##.##",
    ".........##.##.##",
    ".........##.##.##.##",
    ".........##.##.##.##",
    ".........##.##.##.##",
    ".........##.##.##.##",
    "....##...##.##.##.##",
    "....###..############",
    ".....###.############",
    ".....################",
    "......###############",
    ".......##############",
    "........#############",
    "........#############",
    "........#############",
    ".........###########",
    ".........###########",
    "..........#########",
    "..........#########",
};

template <size_t Rows>
CursorImage Build(const std::string_view (&rows)[Rows], int hotX, int hotY) {
    // With fewer rows than kSize, the outline below the lowest mask row still lands inside the
    // 32-row image.
    static_assert(Rows < kSize);
    bool inside[kSize + 2][kSize + 2] = {};  // one spare pixel on each side
    for (size_t y = 0; y < Rows; ++y)
        for (size_t x = 0; x < rows[y].size() && x < kSize; ++x) inside[y + 1][x + 1] = rows[y][x] == '#';
    CursorImage image;
    image.width = image.height = kSize;
    image.hotX = hotX;
    image.hotY = hotY;
    image.pixels.assign(size_t(kSize) * kSize, 0);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            uint32_t& pixel = image.pixels[size_t(y) * kSize + x];
            if (inside[y + 1][x + 1]) {
                pixel = kWhite;
                continue;
            }
            // dy and dx run 0..2 over the padded grid, which covers the 3 x 3 block centred on
            // this pixel. The outer test stops once a neighbour has made it black.
            for (int dy = 0; dy <= 2 && !pixel; ++dy)
                for (int dx = 0; dx <= 2; ++dx)
                    if (inside[y + dy][x + dx]) {
                        pixel = kBlack;
                        break;
                    }
        }
    return image;
}

}  // namespace

CursorImage MakePointingHandCursor() { return Build(kPointingHand, 11, 4); }
CursorImage MakeDraggingHandCursor() { return Build(kDraggingHand, 15, 10); }

}  // namespace platform
