#pragma once
// Full screens: title, menus, map, logo and splashes, loading, results, credits, wallpapers.
namespace demoart {

class Canvas;
class Catalog;

class ScreenArt {
public:
    static void Add(Catalog& catalog);
    // The cabana expansion's picture in its frame, filling the canvas.
    static void DrawExpansionCabana(Canvas& canvas);
};

}  // namespace demoart
