#pragma once
// Pieces of scenery and the shading style shared by all the art: cartoon shapes filled with a
// soft top-light gradient and outlined in a darker shade of their own colour.
#include <cstdint>

#include "tools/demoart/Canvas.h"

namespace demoart {

class Scenery {
public:
    // The house style: a gradient from a lighter to a darker shade of base over the shape's
    // height, and an outline (width 0: none) in a deep shade of it.
    static void Shade(Canvas& c, const Path& shape, Rgba base, float outline = 2);
    // A soft white highlight in the upper left of a box.
    static void Gloss(Canvas& c, float x, float y, float w, float h, float strength = 0.45f);
    // A soft ground shadow (an ellipse).
    static void GroundShadow(Canvas& c, float cx, float cy, float rx, float ry, float strength = 0.25f);

    static void Sky(Canvas& c, float y0, float y1, Rgba top, Rgba low);
    static void Sun(Canvas& c, float cx, float cy, float r);
    static void Cloud(Canvas& c, float cx, float cy, float scale, float opacity = 1);
    // Sea between two heights, lighter towards the shore, with wave glints.
    static void Sea(Canvas& c, float y0, float y1, uint32_t seed);
    // A line of foam along a wavy shore at height y.
    static void Shore(Canvas& c, float y, float amplitude, uint32_t seed);
    // Grainy sand filling a shape.
    static void Sand(Canvas& c, const Path& area, uint32_t seed);
    // A palm tree from its foot, leaning by lean (pixels of sideways at the top).
    static void PalmTree(Canvas& c, float x, float y, float height, float lean, uint32_t seed, bool coconuts = true);
    static void Hibiscus(Canvas& c, float cx, float cy, float r, Rgba petals, float turn = 0);
    static void Bush(Canvas& c, float cx, float cy, float w, float h, uint32_t seed);
    static void Rock(Canvas& c, float cx, float cy, float w, float h);
    // A panel of wooden planks with rounded corners, outline and nails.
    static void WoodPanel(Canvas& c, float x, float y, float w, float h, float radius, uint32_t seed,
                          bool vertical = false);
    static void TikiTorch(Canvas& c, float x, float y, float height);
    static void Parasol(Canvas& c, float x, float y, float r, Rgba a, Rgba b);
    static void Seagull(Canvas& c, float cx, float cy, float span);
    static void Sailboat(Canvas& c, float cx, float cy, float size);
    static void Starfield(Canvas& c, float y1, uint32_t seed, int count);
    static void Lantern(Canvas& c, float cx, float cy, float r, Rgba color);
    // A postcard filling the canvas: a white card with a shadow and, inside its border, the
    // scene below its top rows (those under the hud) shrunk to fit.
    static void Postcard(Canvas& c, const Canvas& scene, float top);
};

}  // namespace demoart
