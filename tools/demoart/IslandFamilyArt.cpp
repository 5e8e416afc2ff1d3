/*
 * Registers the island's later pictures with a Catalog: the drinks, the juice bar and its bin, the
 * smoothie counter and blender, the loungers, the heart clouds, a hover glow, two talk bubbles,
 * the tutorial note and the blender's sound. Each picture is a free function in the anonymous
 * namespace that paints onto the Canvas the catalog hands it, in painter's order, so a later fill
 * covers an earlier one. Functions passed to Sheet take an int that picks the cell's variant.
 * Glass is shared by the juice, the smoothie, the bar's counter glasses, the counter's chalk board
 * and both talk bubbles, so a change to it shows in all of them.
 */
#include "tools/demoart/IslandFamilyArt.h"

#include <cmath>

#include "tools/demoart/Catalog.h"
#include "tools/demoart/Icons.h"
#include "tools/demoart/Noise.h"
#include "tools/demoart/Palette.h"
#include "tools/demoart/Path.h"
#include "tools/demoart/Scenery.h"
#include "tools/demoart/Synth.h"
#include "tools/demoart/Typeface.h"
#include "tools/demoart/UiArt.h"

namespace demoart {

namespace {

// A tall glass with a straw, its bottom at (cx, bottom), filled with a gradient; a garnish on
// the rim (an orange slice or a strawberry).
void Glass(Canvas& c, float cx, float bottom, float w, float h, Rgba top, Rgba low, bool berry) {
    // (x0, y0) is the glass's top-left; the body narrows from the full width at the rim to 72% at
    // the base. For the juice (cx 14, bottom 39, w 22, h 30): x0 = 3, y0 = 9, and the base runs
    // from 6.08 to 21.92.
    const float x0 = cx - w / 2, y0 = bottom - h;
    Path glass;
    glass.MoveTo(x0, y0).LineTo(x0 + w, y0).LineTo(x0 + w * 0.86f, bottom).LineTo(x0 + w * 0.14f, bottom).Close();
    Path drink;
    // The drink's surface sits 18% of the height below the rim (14.4 for the juice), so the top of
    // the glass shows empty.
    const float fill = y0 + h * 0.18f;
    // The drink is inset from the glass on every side (4% at the top corners, 2 units off the
    // base) so the outline drawn later stays clear of it.
    drink.MoveTo(x0 + w * 0.04f, fill).LineTo(x0 + w * 0.96f, fill).LineTo(x0 + w * 0.85f, bottom - 2)
        .LineTo(x0 + w * 0.15f, bottom - 2).Close();
    // The straw behind the rim.
    c.Stroke(Path().MoveTo(cx + w * 0.12f, fill + 4).LineTo(cx + w * 0.34f, y0 - h * 0.28f).LineTo(cx + w * 0.52f, y0 - h * 0.34f),
             std::max(2.0f, w * 0.1f), Palette::Pink);
    // The gradient runs vertically from the drink's surface (top colour) to the base (low colour).
    c.Fill(drink, Paint::Linear(0, fill, 0, bottom, {{0, top}, {1, low}}));
    // A translucent tint laid over the drink and then the outline; both come after the straw, so
    // the straw's lower end shows through the glass.
    c.Fill(glass, Rgba::Hex(0xE8F8FF, 0.25f));
    c.Stroke(glass, 1.5f, Rgba::Hex(0x5A7A8A));
    // A pale vertical highlight down the left part of the glass.
    c.Fill(Path::Rect(x0 + w * 0.2f, y0 + h * 0.24f, w * 0.12f, h * 0.6f), Palette::White.WithAlpha(0.45f));
    if (berry) {
        // The strawberry is a heart sitting on the rim's left corner, with a leaf just above the
        // rim.
        const Path fruit = Path::Heart(x0 + w * 0.1f, y0 + 2, w * 0.42f, w * 0.4f);
        Scenery::Shade(c, fruit, Palette::Red, 1.2f);
        c.Fill(Path::Leaf(x0 + w * 0.02f, y0 - w * 0.08f, x0 + w * 0.2f, y0 - w * 0.12f, w * 0.12f), Palette::Leaf);
    } else {
        // The orange slice is a pie from kPi to 2·kPi; a smaller pie of the same angles in a paler
        // colour inside it leaves a rind.
        const Path slice = Path::Pie(x0 + w * 0.06f, y0 + 2, w * 0.28f, w * 0.28f, kPi, 2 * kPi);
        Scenery::Shade(c, slice, Palette::Orange, 1.2f);
        c.Fill(Path::Pie(x0 + w * 0.06f, y0 + 2, w * 0.2f, w * 0.2f, kPi, 2 * kPi), Rgba::Hex(0xFFD27A));
    }
}

// Sized for the 28×40 image registered in Add.
void Juice(Canvas& c) {
    Glass(c, 14, 39, 22, 30, Rgba::Hex(0xFFC533), Rgba::Hex(0xFF8A1C), false);
}

// For the 28×44 image: y0 = 43 − 32 = 11, so the drink's surface is at 16.76, where the whipped
// top (centred at 17) sits.
void Smoothie(Canvas& c) {
    Glass(c, 14, 43, 22, 32, Rgba::Hex(0xFFB3D1), Rgba::Hex(0xE8477E), true);
    // A whipped top.
    c.Fill(Path::Ellipse(14, 17, 10, 4), Rgba::Hex(0xFFF1F6));
}

// A beach hut of a bar: bamboo posts, a thatched roof, a counter of fruit and glasses and a sign;
// the second look hangs lanterns along the roof.
void JuiceBar(Canvas& c, int look) {
    // Everything is placed from the cell's size (160×160 in Add), so the drawing stretches with
    // it.
    const float w = float(c.Width()), h = float(c.Height());
    Scenery::GroundShadow(c, w / 2, h - 8, w * 0.48f, 10, 0.3f);
    // Two bamboo posts, one at each side (x 14 and w − 24).
    for (float x : {14.0f, w - 24})
        Scenery::Shade(c, Path::RoundRect(x, 40, 10, h - 48, 4), Rgba::Hex(0xD8B860), 1.5f);
    Scenery::WoodPanel(c, 6, h - 70, w - 12, 60, 6, 91, true);
    // The counter's top board spans y h − 80 to h − 66; the glasses below stand with their bases
    // on its top edge at h − 80.
    Scenery::Shade(c, Path::RoundRect(2, h - 80, w - 4, 14, 5), Palette::WoodLight, 2);
    // Fruit and glasses on the counter.
    Icons::Draw(c, "pineapple", 26, h - 96, 30);
    Icons::Draw(c, "coconut", 54, h - 90, 22);
    // Three small juices at x 80, 100 and 120.
    for (int i = 0; i < 3; ++i) Glass(c, 80 + float(i) * 20, h - 80, 14, 20, Rgba::Hex(0xFFC533), Rgba::Hex(0xFF8A1C), false);
    Icons::Draw(c, "mango", w - 26, h - 92, 24);
    // The roof.
    Path roof;
    // The roof runs 2 units past each side so no background shows at the edges, and peaks near y 4
    // at the middle.
    roof.MoveTo(-2, 58).QuadTo(w / 2, 66, w + 2, 58).LineTo(w / 2 + 16, 4).QuadTo(w / 2, -2, w / 2 - 16, 4).Close();
    c.Shadow(roof, 0, 5, 4, Rgba::Hex(0x3A2418, 0.3f));
    // Thatch stripes: the distance from the middle, widened as y grows, plus a y slant, taken
    // modulo 8; values under 2 are darkened, so a quarter of each band is a dark stripe. The base
    // colour moves towards a deeper straw as y nears 70.
    c.Fill(roof, Paint::Custom([w](float x, float y) {
        const float stripe = std::fmod(std::abs(x - w / 2) * (1 + y * 0.003f) + y * 0.3f, 8.0f);
        const Rgba t = Palette::Thatch.Mix(Rgba::Hex(0xC99A3C), y / 70.0f);
        return stripe < 2 ? t.Darker(0.2f) : t;
    }));
    Path fringe;
    fringe.MoveTo(-2, 58);
    // Teeth every 8 units whose tips hang near y 70, wobbling by up to 3 with a sine so they are
    // not all level.
    for (float x = -2; x <= w; x += 8) fringe.LineTo(x + 4, 70 + 3 * std::sin(x * 1.3f)).LineTo(x + 8, 59);
    fringe.Close();
    c.Fill(fringe, Rgba::Hex(0xD9A94A));
    // The roof's outline is stroked after the fringe so it stays on top of the teeth.
    c.Stroke(roof, 2, Rgba::Hex(0x7A5418));
    // The sign.
    Scenery::WoodPanel(c, w / 2 - 40, 76, 80, 24, 6, 93);
    const Path word = Typeface::Bold().TextCentred("Juice", 15, w / 2, 94);
    // Stroking before filling leaves a cream rim around the letters.
    c.Stroke(word, 3, Palette::Cream);
    c.Fill(word, Rgba::Hex(0xC2410C));
    // Only look 1 (the second cell) gets lanterns: six from x 14 to w − 14, spaced (w − 28)/5
    // (26.4 in a 160 cell), their colours cycling through four so the fifth repeats the first.
    if (look == 1) {
        const Rgba colours[] = {Palette::Coral, Palette::Sun, Palette::Teal, Palette::Pink};
        for (int i = 0; i < 6; ++i) Scenery::Lantern(c, 14 + float(i) * (w - 28) / 5, 74 + 4 * std::sin(float(i) * 1.7f), 6, colours[i % 4]);
    }
}

// A wicker bin with a teal lid: shut, or with the lid tipped open.
void TrashBin(Canvas& c, int open) {
    // The bin tapers from x 10–54 at the top to 15–49 at the base (y 34 to 82).
    Scenery::GroundShadow(c, 32, 82, 26, 5, 0.3f);
    Path bin;
    bin.MoveTo(10, 34).LineTo(54, 34).LineTo(49, 82).LineTo(15, 82).Close();
    c.Fill(bin, Paint::Custom([](float x, float y) {
        // A checkerboard of 6-unit cells in two straw tones gives the weave.
        const bool weave = (int(x / 6) + int(y / 6)) % 2 == 0;
        return weave ? Rgba::Hex(0xD2A55A) : Rgba::Hex(0xB0843E);
    }));
    c.Stroke(bin, 2, Rgba::Hex(0x6A4A1A));
    Scenery::Hibiscus(c, 32, 58, 7, Palette::Pink, 0.3f);
    // Open tips the lid by −0.7 radians about (8, 30), near its left end; shut uses a zero
    // translation so both cases share the same drawing calls.
    const Affine tilt = open ? Affine::RotateAbout(-0.7f, 8, 30) : Affine::Translate(0, 0);
    Scenery::Shade(c, Path::RoundRect(6, 24, 52, 12, 5).Transformed(tilt), Palette::Teal, 2);
    Scenery::Shade(c, Path::RoundRect(24, 16, 16, 10, 4).Transformed(tilt), Palette::Teal, 1.5f);
    // The dark mouth is filled after the lid, which is tipped away from it.
    if (open) c.Fill(Path::Ellipse(32, 35, 21, 4), Rgba::Hex(0x3A2418, 0.7f));
}

// Pip's counter: a painted front, a top board, two round trays (at 62 and 100) and a chalk board
// with a smoothie on it; the blender stands at its left end.
void SmoothieCounter(Canvas& c) {
    // The front is drawn from the canvas size (124×140 in Add).
    const float w = float(c.Width()), h = float(c.Height());
    Scenery::GroundShadow(c, w / 2, h - 6, w * 0.5f, 9, 0.3f);
    const Path front = Path::RoundRect(6, 62, w - 12, h - 70, 6);
    c.Shadow(front, 2, 4, 5, Rgba::Hex(0x2B1608, 0.3f));
    // Vertical bands 16 wide, alternating pale and deep pink by the parity of floor(x / 16).
    c.Fill(front, Paint::Custom([](float x, float) {
        return int(std::floor(x / 16)) % 2 ? Rgba::Hex(0xFFE3EE) : Rgba::Hex(0xFF8FB8);
    }));
    c.Stroke(front, 2, Rgba::Hex(0x8A2A50));
    Scenery::Shade(c, Path::RoundRect(0, 52, w, 14, 5), Palette::WoodLight, 2);
    // The tray centres 62 and 100 are also written in the catalog's description; moving them means
    // changing both.
    for (float x : {62.0f, 100.0f}) Scenery::Shade(c, Path::Ellipse(x, 56, 17, 5), Rgba::Hex(0xD9E2EA), 1.5f);
    const Path board = Path::RoundRect(18, 80, 50, 44, 4);
    Scenery::Shade(c, board, Rgba::Hex(0x2F4A3A), 2.5f);
    // A small smoothie on the chalk board, its base at 118 inside the board's span of 80 to 124.
    Glass(c, 43, 118, 12, 18, Rgba::Hex(0xFFB3D1), Rgba::Hex(0xE8477E), true);
    Scenery::Hibiscus(c, w - 24, 92, 11, Palette::Sun, 0.6f);
    Icons::Draw(c, "banana", w - 30, 118, 24);
}

// The blender: still, then whirring (the jug's contents swirl, the motor glows).
void Blender(Canvas& c, int frame) {
    // Frame 0 is still; any other frame lights the motor and strengthens the swirl.
    const float w = float(c.Width());
    Scenery::Shade(c, Path::RoundRect(6, 44, w - 12, 16, 4), Rgba::Hex(0x5A6A7A), 1.5f);
    c.Fill(Path::Circle(w / 2, 52, 3), frame ? Palette::Sun : Rgba::Hex(0x9AA3AD));
    Path jug;
    jug.MoveTo(8, 8).LineTo(w - 8, 8).LineTo(w - 12, 44).LineTo(12, 44).Close();
    // The swirl phase advances 1.3 radians per frame, so each whirring frame shows the pattern
    // shifted.
    const float swirl = float(frame) * 1.3f;
    c.Fill(Path::Rect(10, 20, w - 20, 24), Paint::Custom([=](float x, float y) {
        const float s = std::sin(x * 0.4f + y * 0.3f + swirl);
        // The mix weight is 0.5 ± 0.4·sin; while still it is scaled by 0.3, so it stays between
        // 0.38 and 0.62, and while whirring it spans 0.1 to 0.9.
        return Rgba::Hex(0xF26A9B).Mix(Rgba::Hex(0xFFD1E2), 0.5f + 0.4f * s * (frame ? 1.0f : 0.3f));
    }));
    // The contents rectangle is painted first, so the jug's translucent tint and outline lie over
    // it.
    c.Fill(jug, Rgba::Hex(0xE8F8FF, 0.3f));
    c.Stroke(jug, 1.5f, Rgba::Hex(0x5A7A8A));
    Scenery::Shade(c, Path::RoundRect(10, 2, w - 20, 8, 3), Rgba::Hex(0x5A6A7A), 1.2f);
    c.Fill(Path::Rect(13, 12, 4, 26), Palette::White.WithAlpha(0.5f));
}

// A sun lounger with a striped towel, seen from the front of the beach, its back raised at the
// left where a guest's head lies.
void Lounger(Canvas& c, float cx, float base, Rgba stripe) {
    // x(dx) = cx − dx, so positive offsets lie to the left: the back rising to x(64) and x(70)
    // puts the raised end on the left.
    const auto x = [cx](float dx) { return cx - dx; };
    Scenery::GroundShadow(c, cx, base + 4, 70, 9, 0.28f);
    // Legs at x(−54) and x(46), i.e. cx + 54 and cx − 46, each shifted 8 left.
    for (float dx : {-54.0f, 46.0f}) Scenery::Shade(c, Path::Rect(x(dx) - 8, base - 22, 8, 24), Palette::WoodDark, 1.2f);
    Path bed;
    bed.MoveTo(x(-66), base - 22).LineTo(x(40), base - 22).LineTo(x(64), base - 50).LineTo(x(70), base - 46)
        .LineTo(x(48), base - 12).LineTo(x(-66), base - 12).Close();
    Scenery::Shade(c, bed, Palette::WoodLight, 2);
    Path towel;
    towel.MoveTo(x(-60), base - 24).LineTo(x(38), base - 24).LineTo(x(60), base - 50).LineTo(x(44), base - 52)
        .LineTo(x(26), base - 28).LineTo(x(-60), base - 28).Close();
    c.Fill(towel, Paint::Custom([=](float px, float) {
        // Stripes 10 wide, measured from cx. A negative floor such as −1 gives −1 % 2 = −1, which
        // is non-zero, so px − cx = −5 is white and +5 is stripe; the alternation stays even on
        // both sides of cx.
        return int(std::floor((px - cx) / 10)) % 2 ? Palette::White : stripe;
    }));
    c.Stroke(towel, 1.2f, stripe.Darker(0.5f));
}

// Two loungers with a parasol between them (the loungers' middles at x 78 and 218).
void Lounge(Canvas& c) {
    // The parasol at x 148 sits between the loungers at 78 and 218, the positions named in the
    // catalog's description.
    const float h = float(c.Height());
    Scenery::Parasol(c, 148, h - 18, 58, Palette::Coral, Palette::White);
    Lounger(c, 78, h - 20, Palette::Teal);
    Lounger(c, 218, h - 20, Palette::Sun);
    Icons::Draw(c, "starfish", 290, h - 20, 20);
}

// The mother of the heart clouds: a big cloud with a heart on its front, red or blue.
void MotherCloud(Canvas& c, int blue) {
    // Any non-zero value of blue picks the blue heart.
    const float w = float(c.Width()), h = float(c.Height());
    Scenery::Cloud(c, w / 2, h * 0.58f, 0.92f);
    Icons::Heart(c, w / 2, h * 0.5f, 40, blue ? Icons::HeartKind::Blue : Icons::HeartKind::Red);
    // Rosy cheeks and closed happy eyes.
    for (float side : {-1.0f, 1.0f}) {
        // Closed eyes are arcs 34 units either side of the middle; the cheeks sit further out (42)
        // and lower.
        c.Stroke(Path::Arc(w / 2 + side * 34, h * 0.52f, 6, 4, kPi, 2 * kPi), 2, Rgba::Hex(0x4A5A6A));
        c.Fill(Path::Ellipse(w / 2 + side * 42, h * 0.62f, 7, 4), Rgba::Hex(0xFF8FA8, 0.5f));
    }
}

void SmallCloud(Canvas& c, int blue) {
    const float w = float(c.Width()), h = float(c.Height());
    // The same cloud at 0.36 scale, against 0.92 for the mother.
    Scenery::Cloud(c, w / 2, h * 0.6f, 0.36f);
    Icons::Heart(c, w / 2, h * 0.52f, 22, blue ? Icons::HeartKind::Blue : Icons::HeartKind::Red);
}

// A soft glow under a station or a guest the mouse is over.
void HoverGlow(Canvas& c) {
    const float w = float(c.Width()), h = float(c.Height());
    // The radial gradient is transparent at the centre, strongest (alpha 0.55) at 60% of the
    // radius and transparent again at the edge, so the glow is a soft ring; the ellipse is inset 1
    // so it stays inside the canvas.
    c.Fill(Path::Ellipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1),
           Paint::Radial(w / 2, h / 2, w / 2, h / 2,
                         {{0, Rgba::Hex(0xFFF6B0, 0.0f)}, {0.6f, Rgba::Hex(0xFFF6B0, 0.55f)}, {1, Rgba::Hex(0xFFE066, 0)}}));
    c.Stroke(Path::Ellipse(w / 2, h / 2, w / 2 - 6, h / 2 - 5), 2, Rgba::Hex(0xFFFFFF, 0.7f));
}

// The parchment of a tutorial's note, with a hibiscus in its corner.
void TutorialNote(Canvas& c) {
    const float w = float(c.Width()), h = float(c.Height());
    // The note stops 10 short of the bottom and 8 short of the right, leaving room for the shadow
    // offset below.
    const Path note = Path::RoundRect(4, 4, w - 8, h - 10, 14);
    c.Shadow(note, 2, 4, 5, Rgba::Hex(0x2B1608, 0.35f));
    c.Fill(note, Paint::Custom([](float x, float y) {
        // Fractal noise is centred on zero, so the mix towards the darker tan wanders around 0.35.
        const float n = Noise::Fractal(x * 0.02f, y * 0.05f, 3, 55) - 0.5f;
        return Palette::Cream.Mix(Rgba::Hex(0xEBD3A6), 0.35f + n * 0.5f);
    }));
    c.Stroke(note, 3, Rgba::Hex(0x9A6A3A));
    // A thinner inner border inset 6 from the outer one.
    c.Stroke(Path::RoundRect(10, 10, w - 20, h - 22, 10), 1.2f, Rgba::Hex(0x9A6A3A), 0.5f);
    Scenery::Hibiscus(c, w - 20, 16, 12, Palette::Pink, 0.4f);
}

}  // namespace

void IslandFamilyArt::Add(Catalog& c) {
    // The functions given to Sheet fill one cell each: TrashBin draws up to x 54 and y 82 inside
    // 64×88, so the size passed is a cell's, followed by the cell counts across and down.
    const std::string r = "images/resort/";
    c.Image(r + "juice.png", 28, 40, "a glass of orange juice with a straw and a slice (carried, given)", Juice);
    c.Image(r + "smoothie.png", 28, 44, "a pink smoothie with a straw and a strawberry (on a tray, carried, given)",
            Smoothie);
    c.Sheet(r + "juice_bar.png", 160, 160, 2, 1,
            "the juice bar: a thatched hut with fruit and juice on its counter, then with lanterns (upgraded)",
            JuiceBar);
    c.Sheet(r + "trash_bin.png", 64, 88, 2, 1, "the bin beside the juice bar: lid shut, lid open", TrashBin);
    c.Image(r + "smoothie_counter.png", 124, 140,
            "Pip's smoothie counter: striped front, two trays on its top (at 62 and 100), a chalk board",
            SmoothieCounter);
    c.Sheet(r + "blender.png", 40, 60, 4, 1, "Pip's blender: still, then three whirring frames", Blender);
    c.Image(r + "lounge.png", 320, 140, "two sun loungers (middles at 78 and 218) with a parasol between them",
            Lounge);
    c.Sheet(r + "heart_cloud_mother.png", 170, 100, 2, 1, "the heart clouds' mother low over the beach: red heart, blue heart",
            MotherCloud);
    c.Sheet(r + "heart_cloud_small.png", 64, 48, 2, 1, "a small heart cloud to drag onto a guest: red, blue",
            SmallCloud);
    c.Image(r + "hover_glow.png", 120, 40, "a soft glow under what the mouse is over", HoverGlow);
    const std::string ui = "images/ui/";
    // TalkBubble hands the drawing function a centre and size; the glass spans from cy − 0.18·size
    // at the rim to cy + 0.42·size, and the straw reaches about cy − 0.38·size, so the drink sits
    // roughly centred.
    c.Image(ui + "bubble_juice.png", 96, 84, "talk bubble wishing for a juice", [](Canvas& canvas) {
        TalkBubble(canvas, [](Canvas& cc, float cx, float cy, float size) {
            Glass(cc, cx, cy + size * 0.42f, size * 0.42f, size * 0.6f, Rgba::Hex(0xFFC533), Rgba::Hex(0xFF8A1C), false);
        });
    });
    c.Image(ui + "bubble_smoothie.png", 96, 84, "talk bubble wishing for a smoothie", [](Canvas& canvas) {
        TalkBubble(canvas, [](Canvas& cc, float cx, float cy, float size) {
            Glass(cc, cx, cy + size * 0.42f, size * 0.42f, size * 0.6f, Rgba::Hex(0xFFB3D1), Rgba::Hex(0xE8477E), true);
        });
    });
    c.Image(ui + "tutorial_note.png", 300, 170, "the parchment note of the island's lessons (top left of the board)",
            TutorialNote);
    // The duration passed to Sound matches the one-second Synth buffer.
    c.Sound("sounds/blender.wav", 1.0, "Pip's blender whirring", [] {
        Synth s(1.0);
        // A noise layer for the whirr under two tones; the second's 240–300 Hz sweep is exactly
        // twice the first's 120–150 Hz.
        s.Noise(0, 1.0, 0.5, 0.05, 0.6, 2400, 1800, 300, 7);
        s.Tone(0, 1.0, 120, 150, Synth::Wave::Saw, 0.25, 0.05, 0.6);
        s.Tone(0, 1.0, 240, 300, Synth::Wave::Square, 0.08, 0.05, 0.6);
        // Normalize sets the overall level of the mixed layers before the samples are returned.
        s.Normalize(0.6);
        return s.Samples();
    });
}

}  // namespace demoart
