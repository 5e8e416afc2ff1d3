#pragma once
// Full screens: title, menus, map, logo and splashes, loading, results, credits, wallpapers.
#include <vector>

#include "tools/demoart/Path.h"

namespace demoart {

class Canvas;
class Catalog;

class ScreenArt {
public:
    static void Add(Catalog& catalog);
    // The cabana expansion's picture in its frame, filling the canvas.
    static void DrawExpansionCabana(Canvas& canvas);
    // The centres of the numbered level discs on the map of resort `index` (island, slopes,
    // lagoon), in level order; none for another index.
    static std::vector<Point> MapDiscs(int index);
    // Where a level flag's picture holds its disc: the map's script places each flag so.
    static constexpr int kFlagDiscX = 26, kFlagDiscY = 74;
    // An expansion's card: a rounded cream frame round the view (20 pixels in from each edge,
    // its corners rounded to the inner frame's), filling the canvas.
    static void DrawExpansionCard(Canvas& canvas, const Canvas& view);
};

}  // namespace demoart
