/*
 * Draws small cartoon icons by name, each painted inside a 100-unit design box centred on the
 * origin. The design box maps onto the canvas through Box, which holds the canvas, the centre and
 * the scale and turns box units into canvas units for every fill, stroke, shadow, gloss and
 * gradient. Icons::Draw looks the name up in a table of drawing functions, builds a Box with scale
 * size/100 and runs the function; Heart and Coin are also public and reused by table entries. Each
 * drawing function paints back to front, so a later call covers what an earlier one drew, and the
 * order of calls sets what shows.
 */
#include "tools/demoart/Icons.h"

#include <cmath>
#include <functional>
#include <map>

#include "tools/demoart/Palette.h"
#include "tools/demoart/Path.h"
#include "tools/demoart/Scenery.h"
#include "tools/demoart/Typeface.h"

namespace demoart {

namespace {

// Every icon is drawn in a 100 x 100 box around (0, 0) and placed by this transform.
struct Box {
    // Held by reference, so a Box must not outlive the canvas it was built on.
    Canvas& c;
    // Centre in canvas pixels and canvas pixels per box unit; a box point (u, v) lands at (cx +
    // u*s, cy + v*s).
    float cx, cy, s;
    // Scales first, then translates, so the scaling is about the box origin and the origin ends up
    // at (cx, cy).
    Path T(const Path& p) const { return p.Transformed(Affine::Scale(s, s).Then(Affine::Translate(cx, cy))); }
    // The outline width is in box units too, scaled with s so outlines stay in proportion at any
    // icon size; an outline of 0 passes a zero width.
    void Part(const Path& p, Rgba color, float outline = 3) { Scenery::Shade(c, T(p), color, outline * s); }
    // Unlike Part, draws no outline, so it suits details laid over a shaded part.
    void Flat(const Path& p, const Paint& paint, float opacity = 1) { c.Fill(T(p), paint, opacity); }
    // Stroke width is given in box units and scaled here, like every length passed through Box.
    void Line(const Path& p, float w, Rgba color, float opacity = 1) { c.Stroke(T(p), w * s, color, opacity); }
    // Gloss takes canvas coordinates, so the box rectangle is mapped by hand with the same formula
    // T uses.
    void Gloss(float x, float y, float w, float h, float k = 0.5f) {
        Scenery::Gloss(c, cx + x * s, cy + y * s, w * s, h * s, k);
    }
    // Every length passed here is multiplied by s, so the drop shadow keeps its place and softness
    // relative to the icon; its colour and strength are fixed for all icons.
    void Shadow(const Path& p, float blur = 4) { c.Shadow(T(p), 2 * s, 4 * s, blur * s, Rgba::Hex(0x3A2418, 0.3f)); }
    // A vertical gradient: both x ends are 0, so colour varies with canvas y only, from box y0
    // (colour a) to box y1 (colour b).
    Paint Grad(float y0, float y1, Rgba a, Rgba b) const {
        return Paint::Linear(0, cy + y0 * s, 0, cy + y1 * s, {{0, a}, {1, b}});
    }
};

// A brown nut with hairy arcs, three dark eyes and a soft gloss.
void Coconut(Box& b) {
    const Path nut = Path::Ellipse(0, 4, 38, 36);
    b.Shadow(nut);
    b.Part(nut, Rgba::Hex(0x7A4A22));
    // Nine short arcs cycle through three sizes by i % 3 (radii 30/28, 22/21, 14/14) and each
    // starts 0.7 radians on from the last, scattering fibres over the shell.
    for (int i = 0; i < 9; ++i) {
        const float a = float(i) * 0.7f;
        b.Line(Path::Arc(0, 4, 30 - float(i % 3) * 8, 28 - float(i % 3) * 7, a, a + 0.6f), 2, Rgba::Hex(0x5A3414), 0.6f);
    }
    // Three dots: the ones at x -9 and 4 sit at y -22, the one at x -2 lower at y -16; the exact
    // float compare works because x takes the very literal tested.
    for (float x : {-9.0f, 4.0f, -2.0f})
        b.Flat(Path::Ellipse(x, x == -2.0f ? -16.0f : -22.0f, 4, 4.5f), Rgba::Hex(0x3A2010));
    b.Gloss(-38, -32, 76, 72, 0.35f);
}

// A scallop shell fanning up from a hinge point at (0, 30).
void Shell(Box& b) {
    Path shell;
    shell.MoveTo(0, 30);
    // Eleven rim points sweep the angles pi to 2 pi, the upper half since canvas y points down;
    // odd points sit 4 units further out (radius 44 against 40), scalloping the rim.
    for (int i = 0; i <= 10; ++i) {
        const float a = kPi + kPi * float(i) / 10;
        const float r = 40;
        const float bump = i % 2 ? 4.0f : 0.0f;
        shell.LineTo(std::cos(a) * (r + bump), -2 + std::sin(a) * (r + bump) * 0.95f);
    }
    shell.Close();
    Path hinge;
    hinge.MoveTo(-12, 26).LineTo(12, 26).LineTo(16, 38).LineTo(-16, 38).Close();
    // The hinge is painted before the shell so the shell covers its top edge and only the foot
    // shows.
    b.Shadow(shell);
    b.Part(hinge, Rgba::Hex(0xF7A98B));
    b.Part(shell, Rgba::Hex(0xFFB79A));
    // Nine ribs, i = 1..9, leave out the two rim ends; each runs from the hinge to just inside the
    // rim (36 across, 34 up).
    for (int i = 1; i < 10; ++i) {
        const float a = kPi + kPi * float(i) / 10;
        b.Line(Path().MoveTo(0, 30).LineTo(std::cos(a) * 36, -2 + std::sin(a) * 34), 2.5f, Rgba::Hex(0xE07A5F), 0.7f);
    }
    b.Gloss(-30, -40, 60, 60, 0.4f);
}

// An orange starfish with a row of pale dots along each arm.
void Starfish(Box& b) {
    const Path star = Path::Star(0, 4, 44, 19, 5);
    b.Shadow(star);
    b.Part(star, Rgba::Hex(0xFF8A3D));
    // Each arm direction starts at -pi/2 (straight up) and steps 72 degrees; dots sit at 9, 18 and
    // 27 units out, with one more at the centre.
    for (int i = 0; i < 5; ++i) {
        const float a = -kPi / 2 + 2 * kPi * float(i) / 5;
        for (int k = 1; k <= 3; ++k)
            b.Flat(Path::Circle(std::cos(a) * 9 * float(k), 4 + std::sin(a) * 9 * float(k), 2.6f), Rgba::Hex(0xFFD3A8));
    }
    b.Flat(Path::Circle(0, 4, 3.5f), Rgba::Hex(0xFFD3A8));
}

// A glass bottle with a rolled message inside, tilted by 0.45 radians.
void Bottle(Box& b) {
    Path bottle;
    bottle.MoveTo(-8, -40).LineTo(8, -40).LineTo(8, -22).QuadTo(22, -14, 22, 0).LineTo(22, 34).QuadTo(22, 42, 14, 42)
        .LineTo(-14, 42).QuadTo(-22, 42, -22, 34).LineTo(-22, 0).QuadTo(-22, -14, -8, -22).Close();
    // The rolled message and cork are rotated by the same angle about the box origin so they stay
    // in line with the bottle.
    const Path tilted = bottle.Transformed(Affine::Rotate(0.45f));
    b.Shadow(tilted);
    // The gradient is horizontal in canvas pixels, 20 box units either side of the centre, and
    // slightly see-through so the message drawn next still shows as lying inside.
    b.Flat(tilted, Paint::Linear(b.cx - 20 * b.s, 0, b.cx + 20 * b.s, 0,
                                 {{0, Rgba::Hex(0x6FD3C2, 0.85f)}, {0.5f, Rgba::Hex(0xB8F2E6, 0.85f)}, {1, Rgba::Hex(0x3FA89A, 0.9f)}}));
    // The rolled message inside.
    b.Part(Path::RoundRect(-9, -4, 18, 34, 4).Transformed(Affine::Rotate(0.45f)), Rgba::Hex(0xFFF1C9), 2);
    // The outline is stroked after the message so the glass edge lies over it.
    b.Line(tilted, 3, Rgba::Hex(0x2E7D72));
    b.Part(Path::RoundRect(-7, -50, 14, 12, 3).Transformed(Affine::Rotate(0.45f)), Rgba::Hex(0xB07A45), 2.5f);
    b.Gloss(-10, -30, 30, 60, 0.5f);
}

// A flip-flop: sole, paler insole, a two-layer strap and a toe knob, all tilted together.
void Sandal(Box& b) {
    Path sole;
    sole.MoveTo(0, -44).CubicTo(22, -44, 24, -8, 18, 10).CubicTo(14, 30, 18, 44, 0, 44).CubicTo(-18, 44, -16, 30, -18, 10)
        .CubicTo(-24, -8, -22, -44, 0, -44).Close();
    const Affine tilt = Affine::Rotate(0.35f);
    b.Shadow(sole.Transformed(tilt));
    b.Part(sole.Transformed(tilt), Rgba::Hex(0x3FB8E0));
    b.Part(Path::Ellipse(0, 0, 14, 36).Transformed(tilt), Rgba::Hex(0x8FE0F6), 0);
    Path strap;
    strap.MoveTo(-16, 6).QuadTo(-8, -20, 0, -26).QuadTo(8, -20, 16, 6);
    // The strap is stroked twice, a wide dark line under a narrower coral one, leaving a dark edge
    // on both sides.
    b.c.Stroke(b.T(strap.Transformed(tilt)), 9 * b.s, Rgba::Hex(0x9C2E2E));
    b.c.Stroke(b.T(strap.Transformed(tilt)), 5.5f * b.s, Palette::Coral);
    b.Part(Path::Circle(0, -26, 4.5f).Transformed(tilt), Palette::Sun, 2);
}

// An alarm clock: red case with two bells, white dial, ticks and hands.
void Clock(Box& b) {
    const Path face = Path::Circle(0, 4, 38);
    b.Shadow(face);
    // The knob and bells are drawn before the case so the case covers their lower parts.
    b.Part(Path::RoundRect(-8, -46, 16, 10, 3), Rgba::Hex(0xC0C7CF));
    b.Part(Path::Circle(-30, -28, 9), Palette::Red);
    b.Part(Path::Circle(30, -28, 9), Palette::Red);
    b.Part(face, Palette::Red);
    b.Part(Path::Circle(0, 4, 30), Rgba::Hex(0xFFFDF2), 2.5f);
    // Angle 0 is the right-hand side; every third tick (i = 0, 3, 6, 9) starts at radius 22
    // instead of 25, making the four quarter ticks longer.
    for (int i = 0; i < 12; ++i) {
        const float a = 2 * kPi * float(i) / 12;
        const float r0 = i % 3 ? 25.0f : 22.0f;
        b.Line(Path().MoveTo(std::cos(a) * r0, 4 + std::sin(a) * r0).LineTo(std::cos(a) * 27, 4 + std::sin(a) * 27), 2.5f,
               Rgba::Hex(0x555555));
    }
    b.Line(Path().MoveTo(0, 4).LineTo(0, -16), 4, Rgba::Hex(0x333333));
    b.Line(Path().MoveTo(0, 4).LineTo(14, 10), 4, Rgba::Hex(0x333333));
    b.Flat(Path::Circle(0, 4, 4), Palette::Red);
    b.Gloss(-30, -26, 60, 60, 0.35f);
}

// A round bomb with a cap, fuse and a two-layer spark.
void Bomb(Box& b) {
    const Path ball = Path::Circle(-4, 8, 36);
    b.Shadow(ball);
    // The cap is rotated about its own centre (15, -27), the middle of the 18 by 14 rectangle, so
    // it turns in place on top of the ball.
    b.Part(Path::RoundRect(6, -34, 18, 14, 3).Transformed(Affine::RotateAbout(0.6f, 15, -27)), Rgba::Hex(0x6B7280));
    b.Part(ball, Rgba::Hex(0x3A3F4B));
    b.Line(Path().MoveTo(20, -30).QuadTo(30, -44, 40, -38), 4, Rgba::Hex(0xC8A26B));
    b.Flat(Path::Star(41, -39, 13, 5, 8), Palette::Orange);
    b.Flat(Path::Star(41, -39, 7, 3, 8), Palette::Sun);
    b.Gloss(-36, -24, 64, 64, 0.5f);
}

// A pineapple with a fan of five leaves over a yellow body crossed by diamond lines.
void Pineapple(Box& b) {
    for (int i = 0; i < 5; ++i) {
        // Leaf angles spread 0.38 radians apart around straight up, from -pi/2 - 0.76 to -pi/2 +
        // 0.76; the leaves are drawn first so the body covers their bases.
        const float a = -kPi / 2 + (float(i) - 2) * 0.38f;
        b.Part(Path::Leaf(0, -14, std::cos(a) * 46, -14 + std::sin(a) * 44, 7), i % 2 ? Palette::Leaf : Palette::LeafDark, 2);
    }
    const Path body = Path::Ellipse(0, 14, 27, 33);
    b.Shadow(body);
    b.Part(body, Rgba::Hex(0xF5B82E));
    // The custom paint captures b by reference, so it relies on b still existing whenever the
    // paint is evaluated.
    b.c.Fill(b.T(body), Paint::Custom([&b](float x, float y) {
                 // Each canvas pixel is mapped back to box units, so the lattice spacing stays at
                 // 14 units whatever the size.
                 const float u = (x - b.cx) / b.s, v = (y - b.cy) / b.s;
                 // std::fmod keeps the sign of its argument, so 400 is added to keep u + v and u -
                 // v positive over the box; a pixel lies on a line when either remainder is under
                 // 1.8, otherwise the paint is fully transparent.
                 const float d1 = std::fmod(u + v + 400, 14.0f), d2 = std::fmod(u - v + 400, 14.0f);
                 return (d1 < 1.8f || d2 < 1.8f) ? Rgba::Hex(0xB87412, 0.8f) : Rgba::Hex(0, 0);
             }));
    b.Gloss(-27, -19, 54, 66, 0.4f);
}

// A mango with a green to red diagonal blush, a stem and a leaf.
void Mango(Box& b) {
    Path fruit;
    fruit.MoveTo(-30, -22).CubicTo(-10, -42, 36, -30, 40, 4).CubicTo(44, 30, 14, 42, -8, 34)
        .CubicTo(-30, 26, -20, 6, -34, -4).CubicTo(-38, -10, -36, -16, -30, -22).Close();
    const Path tilted = fruit.Transformed(Affine::Rotate(0.35f));
    b.Shadow(tilted);
    // The gradient runs in canvas pixels from 30 units up-left of the centre to 30 units
    // down-right.
    b.Flat(tilted, Paint::Linear(b.cx - 30 * b.s, b.cy - 30 * b.s, b.cx + 30 * b.s, b.cy + 30 * b.s,
                                 {{0, Rgba::Hex(0x8CC63F)}, {0.35f, Rgba::Hex(0xFFD23F)}, {0.7f, Rgba::Hex(0xFF9F1C)}, {1, Rgba::Hex(0xE8533C)}}));
    b.Line(tilted, 3, Rgba::Hex(0x7A3A14));
    // Stem and leaf get the same 0.35 radian rotation as the fruit so they stay on its tip.
    b.Line(Path().MoveTo(-26, -24).QuadTo(-28, -34, -22, -40).Transformed(Affine::Rotate(0.35f)), 4, Rgba::Hex(0x6B4A2A));
    b.Part(Path::Leaf(-22, -38, 6, -46, 7, 0.1f).Transformed(Affine::Rotate(0.35f)), Palette::Leaf, 2);
    b.Gloss(-24, -26, 56, 56, 0.45f);
}

// A single banana with a ridge line and a brown stalk end.
void Banana(Box& b) {
    Path banana;
    banana.MoveTo(-38, -20).QuadTo(-30, 36, 36, 22).QuadTo(40, 18, 34, 14).QuadTo(-18, 20, -28, -24).Close();
    b.Shadow(banana);
    b.Part(banana, Rgba::Hex(0xFFE066));
    b.Line(Path().MoveTo(-32, -16).QuadTo(-22, 26, 30, 18), 2, Rgba::Hex(0xC9A227), 0.6f);
    b.Part(Path::RoundRect(-40, -30, 8, 10, 2), Rgba::Hex(0x6B4A2A), 2);
}

// A smiling sun: ten triangular rays, a face and pink cheeks.
void Sun(Box& b) {
    for (int i = 0; i < 10; ++i) {
        const float a = 2 * kPi * float(i) / 10;
        Path ray;
        // Each ray has its base on radius 28, 0.18 radians either side of its direction, and its
        // tip at 46; the disc of radius 30 drawn after hides the bases.
        ray.MoveTo(std::cos(a - 0.18f) * 28, std::sin(a - 0.18f) * 28).LineTo(std::cos(a) * 46, std::sin(a) * 46)
            .LineTo(std::cos(a + 0.18f) * 28, std::sin(a + 0.18f) * 28).Close();
        b.Part(ray, Palette::Orange, 2);
    }
    b.Part(Path::Circle(0, 0, 30), Palette::Sun);
    b.Flat(Path::Circle(-10, -4, 3.5f), Palette::Ink);
    b.Flat(Path::Circle(10, -4, 3.5f), Palette::Ink);
    // The arc spans 0.15 pi to 0.85 pi, the lower half on a y-down canvas, so it curves as a
    // smile.
    b.Line(Path::Arc(0, 4, 12, 9, 0.15f * kPi, 0.85f * kPi), 3, Palette::Ink);
    b.Flat(Path::Ellipse(-18, 6, 5, 3), Rgba::Hex(0xFF6F61, 0.5f));
    b.Flat(Path::Ellipse(18, 6, 5, 3), Rgba::Hex(0xFF6F61, 0.5f));
}

// A palm on a sand mound; the tree's foot is placed on the mound's centre at box y 38.
void Palm(Box& b) {
    b.Part(Path::Ellipse(0, 38, 34, 9), Palette::Sand, 2);
    Scenery::PalmTree(b.c, b.cx - 4 * b.s, b.cy + 38 * b.s, 66 * b.s, 8 * b.s, 3);
}

// A breaking wave with a curl, a foam crest and spray dots near the curl's lip.
void Wave(Box& b) {
    Path wave;
    wave.MoveTo(-46, 40).LineTo(-46, 8).CubicTo(-40, -30, 10, -48, 34, -22).CubicTo(42, -12, 30, 0, 20, -8)
        .CubicTo(10, -16, -4, -6, 4, 10).CubicTo(10, 22, 30, 24, 46, 18).LineTo(46, 40).Close();
    b.Shadow(wave);
    b.Flat(wave, b.Grad(-40, 40, Rgba::Hex(0x5FDCD8), Rgba::Hex(0x127FB8)));
    b.Line(wave, 3, Rgba::Hex(0x0B4F73));
    b.Line(Path().MoveTo(-40, 0).CubicTo(-30, -30, 10, -42, 30, -22), 4, Palette::Foam, 0.9f);
    // Four spray dots step 5 units right and alternate between y -24 and -18.
    for (int i = 0; i < 4; ++i) b.Flat(Path::Circle(24 + float(i) * 5, -24 + float(i % 2) * 6, 3.5f), Palette::Foam);
}

// A cocktail: see-through glass, juice, straw, lime wedge and a pink slice.
void Drink(Box& b) {
    Path glass;
    glass.MoveTo(-26, -24).LineTo(26, -24).LineTo(14, 30).QuadTo(0, 36, -14, 30).Close();
    b.Shadow(glass);
    Path juice;
    // The juice shares the glass's lower outline but starts 10 units lower and 3 in from each
    // side, so a strip of empty glass shows above it.
    juice.MoveTo(-23, -14).LineTo(23, -14).LineTo(14, 30).QuadTo(0, 36, -14, 30).Close();
    b.Flat(glass, Rgba::Hex(0xE6F7FF, 0.75f));
    b.Flat(juice, b.Grad(-14, 34, Rgba::Hex(0xFFB627), Rgba::Hex(0xFF5E5B)));
    b.Line(glass, 3, Rgba::Hex(0x4A7FA0));
    b.Line(Path().MoveTo(6, -20).LineTo(22, -48), 4, Rgba::Hex(0xFF4F8B));
    // A half disc over the upper angles, tilted about its own centre on the rim corner (-22, -24),
    // so the wedge sits on the rim.
    b.Part(Path::Pie(-22, -24, 16, 16, kPi, 2 * kPi).Transformed(Affine::RotateAbout(-0.4f, -22, -24)), Rgba::Hex(0x9BD44B), 2);
    b.Part(Path::Pie(18, -26, 10, 10, 0.9f * kPi, 1.9f * kPi), Palette::Pink, 2);
    b.Gloss(-20, -20, 30, 50, 0.5f);
}

// A gold star with a faint lighter star set up and to the left as a highlight.
void Star(Box& b) {
    const Path star = Path::Star(0, 4, 46, 22, 5);
    b.Shadow(star);
    b.Part(star, Palette::Gold);
    b.Flat(Path::Star(-4, -2, 22, 10, 5), Rgba::Hex(0xFFFFFF, 0.3f));
}

// Three stacked stones, drawn largest and lowest first so each smaller stone overlaps the one
// beneath, then leaves and a flower on top.
void Spa(Box& b) {
    b.Part(Path::Ellipse(0, 32, 36, 11), Rgba::Hex(0x6E7B8B));
    b.Part(Path::Ellipse(0, 14, 28, 10), Rgba::Hex(0x8593A3));
    b.Part(Path::Ellipse(0, -2, 20, 8), Rgba::Hex(0x9AA7B6));
    b.Part(Path::Leaf(-4, -8, -30, -40, 9, -0.05f), Palette::Leaf, 2);
    b.Part(Path::Leaf(4, -8, 26, -44, 8, 0.05f), Palette::LeafLight, 2);
    Scenery::Hibiscus(b.c, b.cx, b.cy - 12 * b.s, 12 * b.s, Palette::Pink);
}

// A thatched hut: wall, door, roof, then seven thatch lines.
void Hut(Box& b) {
    b.Part(Path::Rect(-28, -4, 56, 40), Palette::WoodLight);
    b.Part(Path::RoundRect(-10, 8, 20, 28, 3), Palette::WoodDark);
    Path roof;
    roof.MoveTo(-46, 2).LineTo(0, -42).LineTo(46, 2).QuadTo(0, 10, -46, 2).Close();
    b.Part(roof, Palette::Thatch);
    // Each thatch line runs from x = i*5 near the peak to i*13 at the eave, so the seven lines fan
    // outward down the roof.
    for (int i = -3; i <= 3; ++i)
        b.Line(Path().MoveTo(float(i) * 5, -36).LineTo(float(i) * 13, 4), 2, Rgba::Hex(0xB3832E), 0.8f);
}

// A cash register with a green display, a dollar sign, two rows of four keys and a base.
void Register(Box& b) {
    Path body;
    body.MoveTo(-40, 36).LineTo(40, 36).LineTo(34, -6).LineTo(-34, -6).Close();
    b.Shadow(body);
    // The display is drawn before the body so the body covers its lower edge.
    b.Part(Path::RoundRect(-16, -36, 38, 24, 4), Rgba::Hex(0x2E3440));
    b.Flat(Path::RoundRect(-12, -32, 30, 16, 3), Rgba::Hex(0x9FE870));
    // The text path is built directly in canvas pixels, so it is filled on the canvas, not through
    // T.
    b.c.Fill(Typeface::Bold().TextCentred("$", 17 * b.s, b.cx + 3 * b.s, b.cy - 18 * b.s), Rgba::Hex(0x1E5A1E));
    b.Part(body, Palette::Gold);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 4; ++i)
            b.Part(Path::RoundRect(-26 + float(i) * 14, 2 + float(j) * 12, 10, 8, 2), Palette::Cream, 1.5f);
    b.Part(Path::Rect(-44, 36, 88, 8), Rgba::Hex(0xB8860B));
}

// Three speed lines, spaced 12 units apart, sit left of the shoe.
void Speed(Box& b) {
    // A running shoe with wings and speed lines.
    for (int i = 0; i < 3; ++i)
        b.Line(Path().MoveTo(-46, -4 + float(i) * 12).LineTo(-26, -4 + float(i) * 12), 5, Palette::SkyTop, 0.9f);
    Path shoe;
    shoe.MoveTo(-24, 26).LineTo(-22, -8).QuadTo(-10, -12, 0, -4).QuadTo(8, 6, 30, 10).QuadTo(44, 14, 42, 26).Close();
    b.Shadow(shoe);
    b.Part(shoe, Palette::Coral);
    b.Part(Path::RoundRect(-26, 24, 70, 9, 4), Palette::Cream, 2.5f);
    // Three short lace strokes, each shifted 7 right and 3 down from the last.
    for (int i = 0; i < 3; ++i) b.Line(Path().MoveTo(-8 + float(i) * 7, -2 + float(i) * 3).LineTo(-2 + float(i) * 7, -8 + float(i) * 3), 2.5f, Palette::Cream);
    // Three wing feathers from the heel point (-18, -10), their tips spread up and to the left.
    for (int i = 0; i < 3; ++i)
        b.Part(Path::Leaf(-18, -10, -40 + float(i) * 6, -40 - float(i) * 4, 6, 0.1f), Palette::White, 2);
}

// The wooden base comes first so the dome drawn after sits on it.
void Service(Box& b) {
    // A service bell with a sparkle.
    b.Part(Path::RoundRect(-40, 22, 80, 10, 4), Palette::WoodDark);
    Path dome;
    dome.MoveTo(-34, 22).CubicTo(-34, -20, 34, -20, 34, 22).Close();
    b.Shadow(dome);
    b.Part(dome, Palette::Gold);
    b.Part(Path::RoundRect(-5, -22, 10, 10, 3), Palette::Gold, 2.5f);
    b.Gloss(-30, -16, 40, 40, 0.6f);
    b.Flat(Path::Star(30, -30, 14, 4, 4), Palette::White);
    b.Flat(Path::Star(-34, -26, 8, 2.5f, 4), Palette::White);
}

// A clownfish-style fish: tail drawn before the body so the body covers its root.
void Fish(Box& b) {
    Path body;
    body.MoveTo(-30, 0).CubicTo(-10, -30, 24, -26, 34, 0).CubicTo(24, 26, -10, 30, -30, 0).Close();
    Path tail;
    tail.MoveTo(-26, 0).LineTo(-46, -18).QuadTo(-40, 0, -46, 18).Close();
    b.Part(tail, Palette::Orange);
    b.Part(body, Palette::Orange);
    b.Flat(Path::Rect(-2, -24, 8, 48), Palette::White, 0.9f);
    // The outline is stroked after the white band so the band stays inside the body's edge.
    b.Line(body, 3, Palette::Orange.Darker(0.6f));
    b.Flat(Path::Circle(20, -5, 5), Palette::White);
    b.Flat(Path::Circle(21, -5, 3), Palette::Ink);
}

// A padlock: the shackle is the upper half arc stroked thick, and the body drawn over it hides its
// ends.
void Lock(Box& b) {
    b.Line(Path::Arc(0, -10, 20, 22, kPi, 2 * kPi), 9, Rgba::Hex(0x8A939E));
    b.Part(Path::RoundRect(-30, -10, 60, 48, 8), Palette::Gold);
    b.Flat(Path::Circle(0, 8, 7), Palette::Ink);
    b.Flat(Path::Rect(-3, 8, 6, 16), Palette::Ink);
}

// A green disc with a white tick stroked straight onto the canvas at a width of 11 units.
void Check(Box& b) {
    b.Part(Path::Circle(0, 0, 42), Rgba::Hex(0x38B54A));
    b.c.Stroke(b.T(Path().MoveTo(-20, 2).LineTo(-6, 18).LineTo(22, -16)), 11 * b.s, Palette::White);
}

// A big red 7; the glyph path is made in canvas pixels, so shadow, stroke and fill go straight to
// the canvas.
void Seven(Box& b) {
    const Path seven = Typeface::Bold().TextCentred("7", 96 * b.s, b.cx, b.cy + 34 * b.s);
    b.c.Shadow(seven, 2 * b.s, 4 * b.s, 3 * b.s, Rgba::Hex(0x3A2418, 0.4f));
    // Stroking before filling lets the fill cover the inner half of the stroke, leaving an outline
    // outside the glyph.
    b.c.Stroke(seven, 8 * b.s, Rgba::Hex(0x7A1020));
    b.c.Fill(seven, b.Grad(-40, 36, Rgba::Hex(0xFF7A7A), Palette::Red));
}

// Water along the foot of a ride's picture, with a line of foam.
void Water(Box& b, float top) {
    Path water;
    water.MoveTo(-50, top);
    // Eleven points at x -50..50 alternate between top - 1 and top + 3, giving a small zigzag
    // surface.
    for (int i = 0; i <= 10; ++i) water.LineTo(-50 + float(i) * 10, top + (i % 2 ? 3.0f : -1.0f));
    water.LineTo(50, 44).LineTo(-50, 44).Close();
    b.Flat(water, b.Grad(top, 44, Palette::Lagoon, Palette::Sea));
    b.Line(Path().MoveTo(-46, top + 1).LineTo(46, top + 1), 3, Palette::Foam, 0.9f);
}

// A sun lounger seen from the side under a striped parasol.
void Lounger(Box& b) {
    b.Line(Path().MoveTo(-20, 34).LineTo(-20, -26), 3.5f, Palette::WoodDark);
    Path canopy;
    canopy.MoveTo(-56, -20).QuadTo(-20, -58, 16, -20).Close();
    b.Shadow(canopy);
    b.Part(canopy, Palette::White, 2.5f);
    // Three red wedges each run from the rim, 6 units either side of x, up to one shared point,
    // giving striped panels.
    for (float x : {-44.0f, -20.0f, 4.0f}) {
        Path stripe;
        stripe.MoveTo(x - 6, -22).LineTo(-20, -46).LineTo(x + 6, -21).Close();
        b.Flat(stripe, Palette::Red);
    }
    b.Line(canopy, 2.5f, Palette::Ink);
    for (float x : {-38.0f, 10.0f}) b.Line(Path().MoveTo(x, 16).LineTo(x, 34), 4, Palette::WoodDark);
    b.Part(Path::RoundRect(-46, 6, 64, 13, 5), Palette::Teal, 2.5f);
    // The backrest is tilted by -0.75 radians about (14, 12), near the seat's right end, so it
    // rises from there.
    b.Part(Path::RoundRect(-8, -6, 48, 13, 5).Transformed(Affine::RotateAbout(-0.75f, 14, 12)), Palette::Teal, 2.5f);
    for (float x : {-32.0f, -16.0f, 0.0f}) b.Flat(Path::Rect(x, 8, 6, 9), Palette::White, 0.85f);
}

// A chair of the lift hanging from its cable over the snow.
void Chairlift(Box& b) {
    b.Flat(Path::Ellipse(0, 42, 54, 9), b.Grad(33, 51, Palette::White, Rgba::Hex(0xCFE6F5)));
    b.Line(Path().MoveTo(-50, -40).LineTo(50, -28), 4, Rgba::Hex(0x3A4150));
    b.Line(Path().MoveTo(0, -34).LineTo(0, -6), 4, Rgba::Hex(0x5A5F6A));
    b.Part(Path::RoundRect(-7, -40, 14, 10, 3), Rgba::Hex(0x5A5F6A), 2);
    b.Line(Path().MoveTo(-30, -6).LineTo(30, -6), 4, Rgba::Hex(0x5A5F6A));
    const Path back = Path::RoundRect(-30, -6, 60, 20, 5);
    b.Shadow(back);
    b.Part(back, Palette::Blue, 2.5f);
    b.Part(Path::RoundRect(-34, 12, 68, 10, 4), Palette::Blue.Darker(0.2f), 2.5f);
    b.Line(Path().MoveTo(-24, 22).LineTo(-24, 32).LineTo(24, 32).LineTo(24, 22), 3, Rgba::Hex(0x5A5F6A));
    b.Gloss(-26, -4, 52, 8, 0.5f);
}

// The chair heated (the lift's upgrade): a warm glow behind it, a red blanket over its back and
// a cushion on its seat.
void ChairliftHeated(Box& b) {
    // The radial glow fades from orange to fully transparent at the ellipse's edge, and is painted
    // before the chair so the chair lies over it.
    b.Flat(Path::Ellipse(0, 2, 52, 34), Paint::Radial(b.cx, b.cy + 2 * b.s, 52 * b.s, 34 * b.s,
                                                       {{0, Rgba::Hex(0xFF9A4A, 0.6f)}, {1, Rgba::Hex(0xFF9A4A, 0)}}));
    // The plain chair is drawn whole, then the blanket and cushion are laid over its back and
    // seat.
    Chairlift(b);
    b.Part(Path::RoundRect(-29, -5, 58, 17, 4), Rgba::Hex(0xC8322A), 2);
    for (float x : {-14.0f, 8.0f}) b.Flat(Path::Rect(x, -4, 5, 15), Rgba::Hex(0xFFD9A0), 0.6f);
    b.Part(Path::RoundRect(-33, 11, 66, 8, 4), Rgba::Hex(0xE0503A), 2);
}

// A mirror ball hanging on its string, glinting.
void Discoball(Box& b) {
    b.Line(Path().MoveTo(0, -50).LineTo(0, -34), 3, Rgba::Hex(0x5A5F6A));
    const Path ball = Path::Circle(0, 0, 34);
    b.Shadow(ball);
    b.Flat(ball, Paint::Radial(b.cx - 10 * b.s, b.cy - 12 * b.s, 44 * b.s, 44 * b.s,
                               {{0, Palette::White}, {1, Rgba::Hex(0x8A93A6)}}));
    for (int i = -2; i <= 2; ++i) {
        const float y = float(i) * 12;
        // The half-width sqrt(34^2 - y^2) makes each of the five rows, at y = -24..24, end on the
        // ball's edge.
        const float half = std::sqrt(34.0f * 34.0f - y * y);
        b.Line(Path().MoveTo(-half, y).LineTo(half, y), 1.5f, Rgba::Hex(0x5A6478), 0.7f);
    }
    // Meridians are ellipses with horizontal radius |i|*13 + 1: 27, 14, 1, 14, 27.
    for (int i = -2; i <= 2; ++i) b.Line(Path::Ellipse(0, 0, std::abs(float(i)) * 13 + 1, 34), 1.5f, Rgba::Hex(0x5A6478), 0.6f);
    const Rgba glints[] = {Palette::Pink, Palette::SkyTop, Palette::Sun, Palette::Purple};
    // Four coloured squares step 11 units right and alternate between y -14 and 4.
    for (int i = 0; i < 4; ++i) b.Flat(Path::Rect(-20 + float(i) * 11, -14 + float(i % 2) * 18, 7, 7), glints[i], 0.8f);
    b.Line(ball, 2.5f, Rgba::Hex(0x4A5266));
    b.Flat(Path::Star(38, -30, 12, 3, 4), Palette::Sun);
    b.Flat(Path::Star(-40, 26, 9, 2.5f, 4), Palette::Pink);
}

// The banana boat on the water, three blue seats on its back.
void Bananaboat(Box& b) {
    Water(b, 22);
    Path banana;
    banana.MoveTo(-48, 6).QuadTo(-44, 26, -20, 26).LineTo(24, 26).QuadTo(46, 24, 48, -10).QuadTo(50, -22, 43, -24)
        .QuadTo(38, -14, 36, 0).QuadTo(30, 10, 14, 10).LineTo(-24, 10).QuadTo(-38, 10, -48, 6).Close();
    b.Shadow(banana);
    b.Part(banana, Rgba::Hex(0xFFD93B), 2.5f);
    b.Flat(Path::Circle(44, -22, 4), Rgba::Hex(0x6A4A1A));
    for (int i = 0; i < 3; ++i) b.Part(Path::RoundRect(-36 + float(i) * 20, 2, 15, 9, 3), Palette::Blue, 2);
    b.Gloss(-40, 12, 70, 8, 0.5f);
}

// The yellow submarine, tower and portholes, riding the water.
void Submarine(Box& b) {
    // Here the water is drawn last, after the hull, so its surface covers the lower hull and the
    // submarine looks half sunk.
    const Rgba yellow = Rgba::Hex(0xFFC61A), trim = Rgba::Hex(0x8A6A10);
    b.Line(Path().MoveTo(22, -22).LineTo(22, -40).LineTo(32, -40), 3.5f, Rgba::Hex(0x5A5F6A));
    b.Part(Path::RoundRect(4, -24, 26, 22, 6), yellow, 2.5f);
    const Path hull = Path::Ellipse(-2, 8, 46, 20);
    b.Shadow(hull);
    b.Part(hull, yellow, 2.5f);
    b.Part(Path::Ellipse(-50, 8, 4, 12), Palette::Grey, 2);
    for (int i = 0; i < 3; ++i) {
        const Path window = Path::Circle(-26 + float(i) * 18, 6, 6.5f);
        b.Flat(window, Rgba::Hex(0x9BE7FF));
        b.Line(window, 2.5f, trim);
    }
    b.Gloss(-38, -8, 70, 10, 0.45f);
    Water(b, 22);
}

// A surfboard riding up a wave.
void Surfboard(Box& b) {
    Path wave;
    wave.MoveTo(-50, 44).LineTo(-50, 18).CubicTo(-30, -4, 10, -8, 34, 10).CubicTo(44, 18, 50, 24, 50, 30).LineTo(50, 44)
        .Close();
    b.Flat(wave, b.Grad(0, 44, Palette::Lagoon, Palette::SeaDeep));
    b.Line(Path().MoveTo(-46, 16).CubicTo(-28, 0, 8, -4, 30, 10), 4, Palette::Foam, 0.9f);
    // The board, its stripe and its nose patch share one tilt about the board's centre (0, -8), so
    // they stay together.
    const Affine tilt = Affine::RotateAbout(-0.45f, 0, -8);
    const Path board = Path::Ellipse(0, -8, 46, 11).Transformed(tilt);
    b.Shadow(board);
    b.Part(board, Palette::Coral, 2.5f);
    b.Line(Path().MoveTo(-38, -8).LineTo(38, -8).Transformed(tilt), 4, Palette::White);
    b.Flat(Path::Pie(-30, -8, 9, 7, 0, kPi).Transformed(tilt), Palette::Sun);
}

// A suitcase with a sticker: off home.
void Suitcase(Box& b) {
    b.Line(Path::Arc(0, -22, 14, 12, kPi, 2 * kPi), 6, Palette::WoodDark);
    const Path body = Path::RoundRect(-42, -20, 84, 56, 8);
    b.Shadow(body);
    b.Part(body, Palette::Teal, 2.5f);
    for (float x : {-24.0f, 24.0f}) b.Part(Path::Rect(x - 4, -20, 8, 56), Palette::WoodDark, 1.5f);
    b.Part(Path::Circle(0, 8, 12), Palette::Sun, 2);
    // The hibiscus is centred on the yellow disc at box (0, 8), with its size scaled by s like the
    // rest.
    Scenery::Hibiscus(b.c, b.cx, b.cy + 8 * b.s, 8 * b.s, Palette::Pink);
    b.Gloss(-38, -16, 76, 16, 0.4f);
}

// A camp fire: crossed logs and a flame, a warm glow about it.
void Campfire(Box& b) {
    b.Flat(Path::Circle(0, -4, 46), Rgba::Hex(0xFFB347, 0.22f));
    b.Flat(Path::Ellipse(0, 36, 48, 8), b.Grad(28, 44, Palette::White, Rgba::Hex(0xCFE6F5)));
    for (float turn : {0.35f, -0.35f})
        b.Part(Path::RoundRect(-38, 22, 76, 12, 5).Transformed(Affine::RotateAbout(turn, 0, 28)), Rgba::Hex(0xA0643A), 2.5f);
    Path flame;
    flame.MoveTo(-22, 24).QuadTo(-30, -6, 2, -44).QuadTo(30, -6, 22, 24).Close();
    b.Part(flame, Palette::Orange, 2.5f);
    Path inner;
    inner.MoveTo(-10, 24).QuadTo(-12, 4, 2, -16).QuadTo(14, 4, 10, 24).Close();
    b.Flat(inner, Rgba::Hex(0xFFE46B));
}

}  // namespace

// Returns false and draws nothing for an unknown name; names are matched exactly, so case matters.
bool Icons::Draw(Canvas& c, const std::string& name, float cx, float cy, float size) {
    // Built once on the first call; each entry is a function taking a Box, and lambdas adapt the
    // helpers that take canvas coordinates.
    static const std::map<std::string, std::function<void(Box&)>> kIcons = {
        {"coconut", Coconut}, {"shell", Shell},     {"starfish", Starfish}, {"bottle", Bottle}, {"sandal", Sandal},
        {"clock", Clock},     {"bomb", Bomb},       {"pineapple", Pineapple}, {"mango", Mango}, {"banana", Banana},
        {"sun", Sun},         {"palm", Palm},       {"wave", Wave},         {"drink", Drink},   {"star", Star},
        {"spa", Spa},         {"hut", Hut},         {"register", Register}, {"speed", Speed},   {"service", Service},
        {"fish", Fish},       {"lock", Lock},       {"check", Check},       {"seven", Seven},
        {"lounger", Lounger}, {"chairlift", Chairlift}, {"chairlift_heated", ChairliftHeated}, {"discoball", Discoball}, {"bananaboat", Bananaboat},
        {"submarine", Submarine}, {"surfboard", Surfboard}, {"suitcase", Suitcase}, {"campfire", Campfire},
        {"hibiscus", [](Box& b) { Scenery::Hibiscus(b.c, b.cx, b.cy, 44 * b.s, Palette::Pink, 0.2f); }},
        {"coin", [](Box& b) { Icons::Coin(b.c, b.cx, b.cy, 100 * b.s); }},
        {"blueheart", [](Box& b) {
             // The heart is shifted 6 units left and 4 down to leave room for the green plus badge
             // at the top right.
             Icons::Heart(b.c, b.cx - 6 * b.s, b.cy + 4 * b.s, 80 * b.s, HeartKind::Blue);
             b.Part(Path::Circle(30, -30, 16), Rgba::Hex(0x38B54A), 2.5f);
             b.c.Stroke(b.T(Path().MoveTo(30, -40).LineTo(30, -20)), 5 * b.s, Palette::White);
             b.c.Stroke(b.T(Path().MoveTo(20, -30).LineTo(40, -30)), 5 * b.s, Palette::White);
         }},
    };
    // A lookup on the map, so a missing name costs no drawing and the canvas is left untouched.
    const auto found = kIcons.find(name);
    if (found == kIcons.end()) return false;
    // For example a size of 50 gives s = 0.5, so the box edge at ±50 units falls 25 pixels from
    // the centre.
    Box box{c, cx, cy, size / 100};
    found->second(box);
    return true;
}

// Draws a heart of the given kind at (cx, cy); size is the full box width in pixels, as with Draw.
void Icons::Heart(Canvas& c, float cx, float cy, float size, HeartKind kind) {
    Box b{c, cx, cy, size / 100};
    const Path heart = Path::Heart(0, 2, 88, 82);
    // An empty heart is a faint fill ringed by a wide white stroke under a thin brown one; it
    // returns early with no shadow or gloss.
    if (kind == HeartKind::Empty) {
        b.Flat(heart, Rgba::Hex(0x3A2418, 0.25f));
        b.Line(heart, 6, Rgba::Hex(0xFFFFFF, 0.9f));
        b.Line(heart, 2.5f, Rgba::Hex(0x6B5A50));
        return;
    }
    // Any kind other than Red or Blue gets the gold colour; Empty never reaches here.
    const Rgba color = kind == HeartKind::Red ? Palette::Red : kind == HeartKind::Blue ? Palette::Blue : Palette::Gold;
    b.Shadow(heart, 3);
    // The radial centre is 14 units up and left of the centre in canvas pixels, so the heart looks
    // lit from the upper left.
    b.Flat(heart, Paint::Radial(cx - 14 * b.s, cy - 14 * b.s, 70 * b.s, 70 * b.s,
                                {{0, color.Lighter(0.35f)}, {0.55f, color}, {1, color.Darker(0.25f)}}));
    // Gold gets a fixed dark outline colour, the others a darkened copy of their fill.
    b.Line(heart, 4.5f, kind == HeartKind::Gold ? Rgba::Hex(0x9A6A00) : color.Darker(0.55f));
    b.Flat(Path::Ellipse(-20, -18, 13, 9).Transformed(Affine::RotateAbout(-0.6f, -20, -18)), Rgba::Hex(0xFFFFFF, 0.65f));
    // Only the gold heart adds a sparkle and a thin inner outline.
    if (kind == HeartKind::Gold) {
        b.Flat(Path::Star(24, -26, 14, 4, 4), Palette::White);
        b.Line(Path::Heart(0, 2, 70, 64), 2.5f, Rgba::Hex(0xFFF1B0), 0.8f);
    }
}

// turn spins the coin about its vertical axis: its width follows |cos(turn)|.
void Icons::Coin(Canvas& c, float cx, float cy, float size, float turn) {
    Box b{c, cx, cy, size / 100};
    // The squash is floored at 0.08 so an edge-on coin never becomes zero width; for example turn
    // = pi/2 gives 0.08, turn = 0 gives 1.
    const float squash = std::max(0.08f, std::abs(std::cos(turn)));
    const Path rim = Path::Ellipse(0, 0, 44 * squash, 44);
    b.Shadow(rim, 3);
    // The darker edge ellipse is shifted right by 3*(1 - squash), 0 when facing front and nearly 3
    // edge-on, showing the coin's thickness as it turns.
    b.Part(Path::Ellipse(3 * (1 - squash), 0, 44 * squash, 44), Rgba::Hex(0xC98A00));
    b.Part(rim, Palette::Gold);
    b.Part(Path::Ellipse(0, 0, 33 * squash, 33), Rgba::Hex(0xFFD45C), 2.5f);
    // The dollar sign is left out once the coin is turned too far (for example turn = 1.2 gives
    // squash about 0.36).
    if (squash > 0.4f)
        b.c.Fill(Typeface::Bold()
                     .TextCentred("$", 46 * b.s, cx, cy + 16 * b.s)
                     .Transformed(Affine::Translate(-cx, -cy).Then(Affine::Scale(squash, 1)).Then(Affine::Translate(cx, cy))),
                 Rgba::Hex(0xB8860B));
    // The gloss narrows with the squash so it stays inside the coin.
    b.Gloss(-40 * squash, -40, 80 * squash, 80, 0.55f);
}

}  // namespace demoart
