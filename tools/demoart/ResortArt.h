#pragma once
// The island level: its background, the stations and props that stand on it, effects.
namespace demoart {

class Catalog;
class Canvas;

class ResortArt {
public:
    static void Add(Catalog& catalog);
    // The massage table (plain or deluxe) and the cabana (curtains open or drawn), filling the canvas.
    static void DrawMassageTable(Canvas& canvas, bool deluxe);
    static void DrawCabana(Canvas& canvas, bool closed);
};

}  // namespace demoart
