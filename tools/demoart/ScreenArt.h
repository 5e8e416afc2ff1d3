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
    // An expansion's card: a rounded cream frame round the view (20 pixels in from each edge,
    // its corners rounded to the inner frame's), filling the canvas.
    static void DrawExpansionCard(Canvas& canvas, const Canvas& view);
};

}  // namespace demoart
