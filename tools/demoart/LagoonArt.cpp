/*
 * Registers the lagoon level with a Catalog: its 1024×768 background and a postcard made from it,
 * the pier, banana boat and submarine, a ride's lever and arrow, the surf spot's pieces, animation
 * sheets for spray, bubbles and rain, the storm cloud, the snorkeler, the map sign's four states,
 * an expansion picture, the surfboard medals and four synthesized sounds. Each picture is a free
 * function in the anonymous namespace; several are reused by drawing onto an off-screen Canvas
 * that is then placed, scaled or rotated into another (the surfboard in the shop card, expansion
 * view and medals, the banana boat in its card, the whole level in the postcard). Some coordinates
 * are repeated in the catalog's descriptions (the jetty at 332–622, 462; the pier at 858, 292), so
 * moving a drawing means changing its description too.
 */
#include "tools/demoart/LagoonArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/demoart/Affine.h"
#include "tools/demoart/Catalog.h"
#include "tools/demoart/CharacterArt.h"
#include "tools/demoart/Figure.h"
#include "tools/demoart/Icons.h"
#include "tools/demoart/Noise.h"
#include "tools/demoart/Palette.h"
#include "tools/demoart/Path.h"
#include "tools/demoart/Scenery.h"
#include "tools/demoart/ScreenArt.h"
#include "tools/demoart/ShopArt.h"
#include "tools/demoart/Synth.h"
#include "tools/demoart/Typeface.h"

namespace demoart {

namespace {

// The yellows of the banana boat's float and of the submarine's hull and tower.
constexpr Rgba kBanana = Rgba::Hex(0xFFD93B);
constexpr Rgba kSubYellow = Rgba::Hex(0xFFC61A);

// The shore of the lagoon's beach at x (the beach lies below it).
float ShoreY(float x) { return 468 + 7 * std::sin(x * 0.011f + 1.2f); }

// Planks across a box, running left to right.
void Planks(Canvas& c, float x, float y, float w, float h, float plank, uint32_t seed) {
    // Each row is plank units tall; the top 1.4 units of a row are darkened as the seam. With
    // plank 12, a point 13 below the top lies in row 1 at 1 unit in, so it is seam. The noise is
    // stretched along x (0.02 against 0.25), so the grain runs left to right, and odd rows shift
    // the tone by 0.12.
    c.Shadow(Path::Rect(x, y, w, h), 0, 6, 5, Rgba::Hex(0x0A4A5A, 0.35f));
    c.Fill(Path::Rect(x, y, w, h), Paint::Custom([=](float px, float py) {
        const int row = int((py - y) / plank);
        const float in = py - y - float(row) * plank;
        const float grain = Noise::Fractal(px * 0.02f + float(row) * 3, py * 0.25f, 3, seed) - 0.5f;
        Rgba wood = Palette::WoodLight.Mix(Palette::Wood, 0.45f + grain + 0.12f * float(row % 2));
        if (in < 1.4f) wood = wood.Darker(0.35f);
        return wood;
    }));
    c.Stroke(Path::Rect(x, y, w, h), 2, Palette::WoodDark.Darker(0.2f));
}

// Planks down a box, running top to bottom (the pier).
void PlanksDown(Canvas& c, float x, float y, float w, float h, uint32_t seed) {
    // Seams every 14 units of y as in Planks, but the noise is stretched along y, so the grain
    // runs top to bottom.
    c.Shadow(Path::Rect(x, y, w, h), 4, 6, 5, Rgba::Hex(0x0A4A5A, 0.35f));
    c.Fill(Path::Rect(x, y, w, h), Paint::Custom([=](float px, float py) {
        const int row = int((py - y) / 14);
        const float in = py - y - float(row) * 14;
        const float grain = Noise::Fractal(px * 0.25f, py * 0.02f + float(row), 3, seed) - 0.5f;
        Rgba wood = Palette::WoodLight.Mix(Palette::Wood, 0.45f + grain + 0.12f * float(row % 2));
        if (in < 1.4f) wood = wood.Darker(0.35f);
        return wood;
    }));
    c.Stroke(Path::Rect(x, y, w, h), 2, Palette::WoodDark.Darker(0.2f));
}

// The landing stage at the submarine's stern where its riders step out (placed at 858, 292; the
// planks run 872-938, 300-352): short, so that the register's line below keeps the water and the
// sand beside the desk for its wishes and hearts.
void Pier(Canvas& c) {
    // Subtracting (ox, oy) lets the level's coordinates be written as they stand: the planks land
    // at 14–80 by 8–60 inside the 96×72 image.
    const float ox = 858, oy = 292;
    PlanksDown(c, 872 - ox, 300 - oy, 66, 52, 42);
    // Two pairs of posts, one at each side of the planks, at y 310 and 334.
    for (float py : {310.0f, 334.0f}) {
        Scenery::Shade(c, Path::Rect(866 - ox, py - oy, 8, 18), Palette::WoodDark, 1.5f);
        Scenery::Shade(c, Path::Rect(936 - ox, py - oy, 8, 18), Palette::WoodDark, 1.5f);
    }
}

void LagoonLevel(Canvas& c) {
    Scenery::Sky(c, 0, 66, Palette::SkyTop, Palette::SkyLow);
    Scenery::Cloud(c, 860, 38, 0.45f, 0.9f);
    Scenery::Sea(c, 60, 112, 31);
    // The lagoon inside the reef: clear turquoise that pales over the sand towards the shore.
    c.Fill(Path::Rect(0, 104, 1024, 400), Paint::Custom([](float x, float y) {
        // t climbs from 0 at y 104 to 1 at y 484. The first mix reaches full lagoon colour at t =
        // 0.625; past t = 0.55 a second mix lightens it, reaching a weight of 0.72 at t = 1.
        const float t = std::clamp((y - 104) / 380, 0.0f, 1.0f);
        const float n = Noise::Fractal(x * 0.008f, y * 0.012f, 4, 32);
        Rgba water = Palette::Sea.Mix(Palette::Lagoon, std::min(1.0f, t * 1.6f)).Mix(Palette::Lagoon.Lighter(0.4f),
                                                                                     std::max(0.0f, t - 0.55f) * 1.6f);
        // Only noise above 0.55 adds the pale highlights, so they come in patches.
        return water.Mix(Rgba::Hex(0x8FF0E8), std::max(0.0f, n - 0.55f) * 0.8f);
    }));
    // Coral heads under the water.
    for (int i = 0; i < 14; ++i) {
        // Noise::Hash is scaled to place 14 coral heads across x 60–960 and y 140–400.
        const float x = 60 + Noise::Hash(i, 1, 33) * 900, y = 140 + Noise::Hash(i, 2, 33) * 260;
        // Heads inside the box x 560–900, y 160–360 are skipped, so the submarine's picture sits
        // over clear water.
        if (x > 560 && x < 900 && y > 160 && y < 360) continue;  // the submarine's berth
        const float r = 14 + 18 * Noise::Hash(i, 3, 33);
        // Every third head (i % 3 == 0) is pink; the rest are teal.
        c.Fill(Path::Ellipse(x, y, r * 1.4f, r * 0.6f), Rgba::Hex(i % 3 ? 0x1A8C8C : 0xC76A8A, 0.28f));
        c.Fill(Path::Ellipse(x - 3, y - 2, r * 0.8f, r * 0.3f), Rgba::Hex(0xFFFFFF, 0.08f));
    }
    // The reef: a broken line of surf at the lagoon's edge.
    for (int i = 0; i < 40; ++i) {
        // Forty strokes about 26 apart cover the full 1024 width along y 103–108.
        const float x = float(i) * 26 + 8 * Noise::Hash(i, 4, 34);
        const float len = 10 + 12 * Noise::Hash(i, 5, 34);
        c.Stroke(Path().MoveTo(x, 108).QuadTo(x + len / 2, 103, x + len, 108), 3, Palette::Foam.WithAlpha(0.8f));
    }
    // Ripples over the lagoon.
    for (int i = 0; i < 90; ++i) {
        // Ninety short ripples scattered across y 120–450.
        const float x = Noise::Hash(i, 6, 35) * 1024, y = 120 + Noise::Hash(i, 7, 35) * 330;
        const float len = 8 + 18 * Noise::Hash(i, 8, 35);
        c.Stroke(Path().MoveTo(x, y).QuadTo(x + len / 2, y - 2, x + len, y), 1.6f, Rgba::Hex(0xF0FFFE, 0.35f));
    }
    // The islet where the banana boat lands its riders: its shore holds three of them, each with
    // her hearts beside her and her wish over her, 140 apart (at x 140, 280 and 420).
    {
        // The blurred mask gives a pale shallow ring that fades out around the islet; the islet
        // ellipse (240×70) is smaller than the shallows (262×88), so the ring shows on every side.
        Mask shallow = Mask::Fill(Path::Ellipse(272, 214, 262, 88), 1024, 768);
        shallow.Blur(10, 1024, 768);
        c.FillMask(shallow, Palette::Lagoon.Lighter(0.45f));
        const Path islet = Path::Ellipse(272, 216, 240, 70);
        Scenery::Sand(c, islet, 36);
        c.Stroke(islet, 3, Palette::Foam, 0.9f);
        Scenery::Bush(c, 262, 170, 90, 34, 37);
        Scenery::PalmTree(c, 80, 206, 130, -26, 38);
        Scenery::PalmTree(c, 492, 206, 100, 22, 39);
        Scenery::Hibiscus(c, 236, 178, 8, Palette::Pink);
        Icons::Draw(c, "shell", 330, 186, 16);
    }
    // The beach.
    Path beach;
    // The beach edge samples ShoreY every 16 units; 1024 is a multiple of 16, so the last sample
    // lands exactly on the right edge.
    beach.MoveTo(0, ShoreY(0));
    for (int x = 0; x <= 1024; x += 16) beach.LineTo(float(x), ShoreY(float(x)));
    beach.LineTo(1024, 768).LineTo(0, 768).Close();
    Scenery::Sand(c, beach, 40);
    // The 468 and 7 passed here are ShoreY's base and amplitude; changing one without the other
    // parts the foam from the sand.
    Scenery::Shore(c, 468, 7, 40);
    // The boat's jetty at the water's edge and a rope coil on it. The submarine's pier is the
    // submarine's own picture: the screens that show the bare level leave open water there.
    Planks(c, 332, 462, 290, 24, 12, 41);
    for (float px : {344.0f, 476.0f, 608.0f}) Scenery::Shade(c, Path::Rect(px - 5, 484, 10, 14), Palette::WoodDark, 1.5f);
    c.Stroke(Path::Circle(612, 474, 7), 4, Rgba::Hex(0xE8D8B0));
    // The sandy walk along the beach, and its stepping stones.
    c.Fill(Path::RoundRect(60, 582, 900, 40, 20), Rgba::Hex(0xE9C68A, 0.45f));
    // Twenty-two stones 38 apart from x 110; the last lands near 908–914, inside the walk's
    // 60–960.
    for (int i = 0; i < 22; ++i) {
        const float x = 110 + float(i) * 38 + 6 * Noise::Hash(i, 9, 43), y = 604 + 5 * Noise::Hash(i, 10, 43);
        const Path stone = Path::Ellipse(x, y, 13, 7);
        c.Fill(stone, Paint::Linear(0, y - 7, 0, y + 7, {{0, Rgba::Hex(0xEDE6D8)}, {1, Rgba::Hex(0xBDB2A0)}}));
        c.Stroke(stone, 1.2f, Rgba::Hex(0x8A8070));
    }
    // Edges: palms, bushes, flowers, shells, a parasol.
    Scenery::Bush(c, 220, 770, 170, 70, 44);
    Scenery::Bush(c, 640, 772, 150, 60, 45);
    Scenery::Bush(c, 1004, 700, 80, 60, 46);
    Scenery::Hibiscus(c, 180, 724, 12, Palette::Pink);
    Scenery::Hibiscus(c, 250, 734, 10, Palette::Coral, 0.6f);
    Scenery::Hibiscus(c, 620, 738, 11, Palette::Purple, 0.3f);
    for (const auto& [x, y] : {std::pair{420.0f, 716.0f}, std::pair{760.0f, 728.0f}, std::pair{300.0f, 520.0f}})
        Icons::Draw(c, "starfish", x, y, 22);
    Icons::Draw(c, "shell", 700, 540, 20);
    Scenery::Parasol(c, 470, 690, 42, Palette::Teal, Palette::White);
    Scenery::Rock(c, 990, 470, 60, 34);
    // The edge palms are drawn late so they overlap the sand, water and bushes.
    Scenery::PalmTree(c, 36, 470, 300, 46, 47);
    Scenery::PalmTree(c, 1000, 430, 260, -40, 48);
    Scenery::Seagull(c, 620, 40, 26);
    Scenery::Seagull(c, 660, 52, 18);
}

// The banana boat; cushioned, its seats are deep coral pads with gold piping and a pennant
// flies at the nose.
void BananaBoat(Canvas& c, bool cushioned) {
    // Drawn for the 260×110 image: the float runs along y 76–100 and curls up to a nose near (250,
    // 18) at the right.
    const float w = float(c.Width());
    // Its shadow on the water, then the long yellow float curving up at the nose.
    c.Fill(Path::Ellipse(w / 2, 96, w * 0.46f, 10), Rgba::Hex(0x0A5A6A, 0.3f));
    Path banana;
    banana.MoveTo(12, 70).QuadTo(20, 98, 70, 100).LineTo(196, 100).QuadTo(246, 96, 252, 40).QuadTo(258, 22, 246, 18)
        .QuadTo(236, 30, 226, 60).QuadTo(210, 76, 170, 76).LineTo(60, 76).QuadTo(30, 74, 12, 70).Close();
    Scenery::Shade(c, banana, kBanana, 2.5f);
    // Brown tips and the side stripe.
    c.Fill(Path::Circle(250, 22, 6), Rgba::Hex(0x6A4A1A));
    c.Fill(Path::Ellipse(14, 72, 6, 5), Rgba::Hex(0x6A4A1A));
    c.Stroke(Path().MoveTo(30, 88).QuadTo(130, 96, 220, 84), 3, Rgba::Hex(0xE0A800), 0.8f);
    Scenery::Gloss(c, 40, 76, 160, 12, 0.5f);
    // Three blue seat pads with handles.
    for (int i = 0; i < 3; ++i) {
        // Seats at x 75, 130 and 185.
        const float x = 75 + float(i) * 55;
        if (cushioned) {
            // Cushioned pads are larger (40×20 from y 60, against 36×14 from y 66) with a gold
            // outline inset 4.
            Scenery::Shade(c, Path::RoundRect(x - 20, 60, 40, 20, 8), Palette::Coral, 1.5f);
            c.Stroke(Path::RoundRect(x - 16, 63, 32, 14, 6), 1.5f, Palette::Gold);
        } else {
            Scenery::Shade(c, Path::RoundRect(x - 18, 66, 36, 14, 6), Palette::Blue, 1.5f);
        }
        // Each seat's handle is drawn after its pad in both versions, so it stays visible.
        c.Stroke(Path().MoveTo(x + 14, 68).QuadTo(x + 20, 52, x + 26, 68), 3, Palette::Night);
    }
    if (cushioned) {
        // The pennant: a pole at x 240 rising from y 30 to 2 and a small coral triangle pointing
        // left.
        c.Stroke(Path().MoveTo(240, 30).LineTo(240, 2), 2, Palette::WoodDark);
        Scenery::Shade(c, Path::Polygon({{241, 3}, {226, 9}, {241, 15}}), Palette::Coral, 1);
    }
    // A small tow float at the tail.
    Scenery::Shade(c, Path::Circle(20, 52, 9), Palette::Coral, 1.5f);
}

void Submarine(Canvas& c, bool closed) {
    // Drawn for the 300×170 cells; closed is true for cell 1, the shut hatch.
    const float w = float(c.Width());
    c.Fill(Path::Ellipse(w / 2, 158, w * 0.46f, 10), Rgba::Hex(0x0A5A6A, 0.3f));
    // The tower at the right end, its hatch on top.
    const Path tower = Path::RoundRect(226, 44, 54, 58, 10);
    Scenery::Shade(c, tower, kSubYellow, 2.5f);
    // A bent stroke up from the tower's top and to the right.
    c.Stroke(Path().MoveTo(266, 44).LineTo(266, 12).LineTo(282, 12), 4, Rgba::Hex(0x5A5F6A));
    c.Fill(Path::Circle(253, 72, 9), Rgba::Hex(0x9BE7FF));
    c.Stroke(Path::Circle(253, 72, 9), 3, Rgba::Hex(0x8A6A10));
    // Shut, the lid lies flat across the tower's top; open, it stands upright at the left and a
    // dark ellipse shows the hatch's opening.
    if (closed) {
        Scenery::Shade(c, Path::RoundRect(232, 36, 42, 12, 5), Rgba::Hex(0xE0A800), 2);
    } else {
        const Path lid = Path::RoundRect(224, 4, 12, 40, 5);
        Scenery::Shade(c, lid, Rgba::Hex(0xE0A800), 2);
        c.Fill(Path::Ellipse(253, 42, 19, 5), Rgba::Hex(0x2A2A30));
    }
    // The hull: deck on top, portholes along the side, the propeller at the tail.
    const Path hull = Path::Ellipse(146, 124, 140, 38);
    // The hull is drawn after the tower: its top at 124 − 38 = 86 covers the tower's lower end
    // (the tower runs to 102).
    Scenery::Shade(c, hull, kSubYellow, 3);
    c.Fill(Path::Rect(40, 88, 210, 8), Rgba::Hex(0xE8A800));
    c.Stroke(Path().MoveTo(36, 84).LineTo(250, 84), 2.5f, Rgba::Hex(0x8A6A10));
    // Rail posts every 26 from x 46: 46, 72 … 228; the next, 254, is past 240.
    for (float x = 46; x <= 240; x += 26) c.Stroke(Path().MoveTo(x, 84).LineTo(x, 92), 2, Rgba::Hex(0x8A6A10));
    for (int i = 0; i < 4; ++i) {
        // Four portholes at x 70, 118, 166 and 214, each with a small highlight up and to the
        // left.
        const float x = 70 + float(i) * 48;
        c.Fill(Path::Circle(x, 124, 12), Rgba::Hex(0x9BE7FF));
        c.Fill(Path::Circle(x - 4, 120, 4), Rgba::Hex(0xFFFFFF, 0.8f));
        c.Stroke(Path::Circle(x, 124, 12), 3.5f, Rgba::Hex(0x8A6A10));
    }
    Scenery::Gloss(c, 30, 96, 220, 18, 0.35f);
    // The propeller: a grey hub and two blades at the far left, x 0–14.
    Scenery::Shade(c, Path::Ellipse(8, 124, 6, 20), Rgba::Hex(0x9AA3AD), 1.5f);
    Scenery::Shade(c, Path::RoundRect(0, 104, 12, 10, 3), Rgba::Hex(0x9AA3AD), 1.5f);
    Scenery::Shade(c, Path::RoundRect(0, 134, 12, 10, 3), Rgba::Hex(0x9AA3AD), 1.5f);
    // Water along the waterline.
    c.Fill(Path::Rect(0, 146, w, 24), Rgba::Hex(0x5FDCD8, 0.55f));
    c.Stroke(Path().MoveTo(0, 147).QuadTo(w / 4, 143, w / 2, 147).QuadTo(3 * w / 4, 151, w, 147), 3, Palette::Foam, 0.9f);
}

void Lever(Canvas& c, bool thrown) {
    Scenery::GroundShadow(c, 34, 80, 24, 5, 0.3f);
    // A post with a box, the handle up (ready) or down (thrown).
    Scenery::Shade(c, Path::Rect(28, 40, 12, 42), Palette::WoodDark, 1.5f);
    Scenery::Shade(c, Path::RoundRect(12, 30, 44, 22, 6), Palette::Teal, 2);
    // a is the handle's angle from upright about the pivot (34, 40), length 28. Ready (−0.6) puts
    // the knob at about (18.2, 16.9), up and to the left; thrown (0.9) at about (55.9, 22.6),
    // tipped right and lower.
    const float a = thrown ? 0.9f : -0.6f;
    const float x1 = 34 + std::sin(a) * 28, y1 = 40 - std::cos(a) * 28;
    c.Stroke(Path().MoveTo(34, 40).LineTo(x1, y1), 5, Rgba::Hex(0x5A5F6A));
    Scenery::Shade(c, Path::Circle(x1, y1, 8), Palette::Red, 2);
    c.Fill(Path::Circle(x1 - 2, y1 - 3, 2.5f), Rgba::Hex(0xFFFFFF, 0.8f));
}

void Arrow(Canvas& c) {
    Path arrow;
    // The arrow points down, its tip at (24, 52) within the 48×56 image.
    arrow.MoveTo(14, 4).LineTo(34, 4).LineTo(34, 28).LineTo(44, 28).LineTo(24, 52).LineTo(4, 28).LineTo(14, 28).Close();
    c.Shadow(arrow, 1, 3, 3, Rgba::Hex(0x1A1008, 0.4f));
    Scenery::Shade(c, arrow, Palette::Sun, 2.5f);
}

void Surfboard(Canvas& c, Rgba body, Rgba stripe) {
    const float w = float(c.Width()), h = float(c.Height());
    // The board is inset 3 and 4 from the canvas edges, leaving room for the shadow drawn 3 below.
    const Path board = Path::Ellipse(w / 2, h / 2, w / 2 - 3, h / 2 - 4);
    c.Shadow(board, 0, 3, 3, Rgba::Hex(0x0A4A5A, 0.35f));
    Scenery::Shade(c, board, body, 2);
    c.Stroke(Path().MoveTo(10, h / 2).LineTo(w - 10, h / 2), 4, stripe);
    // The gloss covers the upper half of the board.
    Scenery::Gloss(c, 12, 6, w - 24, h / 2 - 4, 0.45f);
}

// The racing board as the shop sells it: purple and gold on a curling wave.
void RacingBoardCard(Canvas& c) {
    // The card's sky and sea overlap between 0.4 and 0.45 of the height so no gap shows between
    // them.
    const float w = float(c.Width()), h = float(c.Height());
    Scenery::Sky(c, 0, h * 0.45f, Palette::SkyTop, Palette::SkyLow);
    Scenery::Sea(c, h * 0.4f, h, 57);
    c.Stroke(Path().MoveTo(0, h * 0.62f).QuadTo(w * 0.5f, h * 0.38f, w, h * 0.6f), 5, Rgba::Hex(0xF2FFFD, 0.8f));
    // The board is painted on its own 110×36 canvas, then turned −0.2 radians about its centre
    // (55, 18) and moved by (w/2 − 55, h/2 − 14), which puts that centre at (w/2, h/2 + 4).
    Canvas board(110, 36);
    Surfboard(board, Palette::Purple, Palette::Sun);
    c.DrawTransformed(board, Affine::RotateAbout(-0.2f, 55, 18).Then(Affine::Translate(w / 2 - 55, h / 2 - 14)));
}

// The cushioned boat as the shop sells it, on the lagoon's water.
void CushionedBoatCard(Canvas& c) {
    const float w = float(c.Width()), h = float(c.Height());
    Scenery::Sea(c, 0, h, 58);
    Canvas boat(260, 110);
    BananaBoat(boat, true);
    // s fits the 260-wide boat into the card with 4 units each side; a canvas 170 wide gives s ≈
    // 0.623.
    const float s = (w - 8) / 260.0f;
    // The vertical move places the scaled boat's bottom (110·s tall) 2 units above the card's
    // bottom.
    c.DrawTransformed(boat, Affine::Scale(s, s).Then(Affine::Translate(4, h - 110 * s - 2)));
}

// The board standing by the wave is the one a surfer rides there: its colours follow the level.
void SurfFlag(Canvas& c, Rgba body, Rgba stripe) {
    Scenery::GroundShadow(c, 30, 96, 24, 5, 0.3f);
    // A board standing upright in the sand and a little flag on a pole.
    const Path board = Path::Ellipse(22, 52, 14, 44);
    Scenery::Shade(c, board, body, 2);
    c.Stroke(Path().MoveTo(22, 12).LineTo(22, 92), 3, stripe, 0.9f);
    c.Stroke(Path().MoveTo(46, 96).LineTo(46, 20), 3, Palette::WoodDark);
    Path flag;
    flag.MoveTo(47, 20).LineTo(60, 26).LineTo(47, 32).Close();
    Scenery::Shade(c, flag, Palette::Sun, 1.5f);
}

// The wave where a surfer is dropped: a green-blue swell curling over to the left under a lip of
// foam, spray flying off its crest.
void SurfWave(Canvas& c) {
    const float w = float(c.Width()), h = float(c.Height());
    Path swell;
    // The swell rises at the left to a crest near (80, 6), turns down to (112, 30) and curls back
    // to (88, 26) before falling to the right.
    swell.MoveTo(4, h - 8).QuadTo(30, h - 16, 44, 18).QuadTo(56, 2, 80, 6).QuadTo(104, 12, 112, 30)
        .QuadTo(100, 22, 88, 26).QuadTo(108, 40, w - 4, h - 10).QuadTo(w / 2, h - 2, 4, h - 8).Close();
    c.Fill(swell, Paint::Linear(0, 4, 0, h, {{0, Rgba::Hex(0x2BB5C8)}, {1, Rgba::Hex(0x0F7FA8)}}));
    c.Stroke(swell, 2, Rgba::Hex(0x0B5F80), 0.8f);
    // The lip of foam along the crest and the spray over it.
    Path lip;
    // The lip repeats the swell's crest curves through (56, 2), (80, 6), (104, 12) and (112, 30),
    // so the foam lies exactly along the crest.
    lip.MoveTo(40, 22).QuadTo(56, 2, 80, 6).QuadTo(104, 12, 112, 30).QuadTo(96, 20, 80, 16).QuadTo(58, 14, 40, 22).Close();
    c.Fill(lip, Palette::Foam);
    // Six spray drops above the crest, their radii cycling 2.5, 3.5, 4.5.
    for (int i = 0; i < 6; ++i)
        c.Fill(Path::Circle(60 + float(i) * 9, 8 - 4 * std::sin(float(i)), 2.5f + float(i % 3)), Palette::Foam.WithAlpha(0.9f));
    // Foam where it breaks on the shallows.
    c.Fill(Path::Ellipse(w / 2, h - 7, w / 2 - 4, 5), Palette::Foam.WithAlpha(0.85f));
}

void Splash(Canvas& c, int frame) {
    // t is 0, 0.25, 0.5, 0.75 over the four frames; each drop's height uses sin(2π(t + …)), whose
    // period in t is 1, so the fourth frame leads back into the first.
    const float t = float(frame) / 4;
    for (int i = 0; i < 9; ++i) {
        // Nine drops fanned over angles 0.1π to 0.9π; x = 60 − cos(a)·46 runs from about 16 to
        // 104.
        const float a = kPi * (0.1f + 0.8f * float(i) / 8);
        // Each drop's reach swings between 4 and 24, offset by 0.13 of a cycle per drop so they
        // rise at different times.
        const float r = 14 + 10 * std::sin((t + float(i) * 0.13f) * 2 * kPi);
        const float x = 60 - std::cos(a) * 46, y = 44 - std::sin(a) * r;
        c.Fill(Path::Circle(x, y, 5 + 3 * std::sin(float(i) + t * 6)), Palette::Foam.WithAlpha(0.85f));
    }
    c.Fill(Path::Ellipse(60, 44, 54, 6), Palette::Foam.WithAlpha(0.7f));
}

void Bubbles(Canvas& c, int frame) {
    for (int i = 0; i < 6; ++i) {
        // Each bubble's phase wraps at 1 with fmod, so it rises from y 66 to 4 and starts again;
        // the i / 6 offsets stagger the six.
        const float phase = std::fmod(float(frame) / 4 + float(i) / 6, 1.0f);
        const float x = 20 + 10 * std::sin(float(i) * 2.3f + phase * 6), y = 66 - phase * 62;
        const float r = 2.5f + 3 * Noise::Hash(i, 1, 51);
        // The ring fades to half its opacity as it nears the top.
        c.Stroke(Path::Circle(x, y, r), 1.5f, Rgba::Hex(0xFFFFFF, 0.9f * (1 - phase * 0.5f)));
        c.Fill(Path::Circle(x - r / 3, y - r / 3, r / 3), Rgba::Hex(0xFFFFFF, 0.8f));
    }
}

void StormCloud(Canvas& c) {
    // The cloud's body is a wide ellipse with three circles added on top as its puffs.
    const Path cloud = Path::Ellipse(190, 120, 170, 54)
                           .Add(Path::Circle(110, 96, 56))
                           .Add(Path::Circle(190, 72, 66))
                           .Add(Path::Circle(272, 92, 54));
    c.Shadow(cloud, 0, 8, 10, Rgba::Hex(0x101830, 0.45f));
    c.Fill(cloud, Paint::Linear(0, 10, 0, 176, {{0, Rgba::Hex(0x8A93B8)}, {0.6f, Rgba::Hex(0x545C80)}, {1, Rgba::Hex(0x3A4060)}}));
    c.Stroke(cloud, 3, Rgba::Hex(0x2A3050));
    // A grumpy face and a lightning bolt.
    c.Stroke(Path::Arc(150, 108, 12, 6, kPi * 1.1f, kPi * 1.9f), 4, Rgba::Hex(0x20243A));
    c.Stroke(Path::Arc(226, 108, 12, 6, kPi * 1.1f, kPi * 1.9f), 4, Rgba::Hex(0x20243A));
    c.Stroke(Path::Arc(188, 148, 20, 8, kPi * 1.15f, kPi * 1.85f), 4, Rgba::Hex(0x20243A));
    Path bolt;
    // A zigzag bolt hanging from the cloud's lower right, reaching y 198 in the 380×200 image.
    bolt.MoveTo(300, 130).LineTo(282, 168).LineTo(296, 168).LineTo(280, 198).LineTo(318, 156).LineTo(302, 156)
        .LineTo(316, 130).Close();
    Scenery::Shade(c, bolt, Palette::Sun, 2);
}

void Rain(Canvas& c, int frame) {
    for (int i = 0; i < 60; ++i) {
        // Sixty drops at hashed positions; each frame moves them 34 down, and fmod wraps them back
        // into the canvas's height.
        const float x = Noise::Hash(i, 1, 52) * float(c.Width());
        const float y = std::fmod(Noise::Hash(i, 2, 52) * float(c.Height()) + float(frame) * 34, float(c.Height()));
        c.Stroke(Path().MoveTo(x, y).LineTo(x - 5, y + 18), 2, Rgba::Hex(0xC8E4FF, 0.7f));
    }
}

// The sign's states: shade lightens (over) or darkens (pressed) it; a locked resort's sign is
// grey and faded.
void MapSign(Canvas& c, float shade, bool locked) {
    // A positive shade lightens the paint by that amount; otherwise it is darkened by −shade.
    const Path board = Path::RoundRect(6, 6, 188, 50, 14);
    const float opacity = locked ? 0.75f : 1.0f;
    // The shadow goes straight onto c with its alpha scaled by the same opacity as the sign.
    c.Shadow(board, 2, 4, 4, Rgba::Hex(0x1A1008, 0.4f * opacity));
    const Rgba paint = locked ? Rgba::Hex(0x8C9A9A) : Palette::Teal;
    // The board and name are drawn on their own canvas and then composited at once, so a locked
    // sign fades as a whole rather than each layer showing through the one below it.
    Canvas sign(c.Width(), c.Height());
    Scenery::Shade(sign, board, shade > 0 ? paint.Lighter(shade) : paint.Darker(-shade), 2.5f);
    const Path name = Typeface::Bold().TextCentred("The Lagoon", 26, 100, 41);
    sign.Stroke(name, 4, locked ? Rgba::Hex(0x4A5555) : Rgba::Hex(0x0A3A3A));
    sign.Fill(name, locked ? Rgba::Hex(0xD8DEDE) : Palette::Cream);
    c.Draw(sign, 0, 0, opacity);
}

void ExpansionSurfboard(Canvas& c) {
    // A 360×260 beach scene with a tilted purple board, handed to ScreenArt::DrawExpansionCard to
    // be framed.
    Canvas view(360, 260);
    Scenery::Sky(view, 0, 95, Palette::SkyTop, Palette::SkyLow);
    Scenery::Sea(view, 85, 190, 53);
    Path beach;
    beach.MoveTo(0, 184);
    // The shoreline wobbles ±5 around y 184, matching the 184 and 5 given to Scenery::Shore.
    for (int x = 0; x <= 360; x += 16) beach.LineTo(float(x), 184 + 5 * std::sin(float(x) * 0.03f));
    beach.LineTo(360, 260).LineTo(0, 260).Close();
    Scenery::Sand(view, beach, 54);
    Scenery::Shore(view, 184, 5, 54);
    Canvas board(150, 44);
    Surfboard(board, Palette::Purple, Palette::Sun);
    // Turned −0.25 radians about the board's centre (75, 22), then moved by (110, 130).
    view.DrawTransformed(board, Affine::RotateAbout(-0.25f, 75, 22).Then(Affine::Translate(110, 130)));
    Scenery::PalmTree(view, 300, 250, 190, -30, 55);
    ScreenArt::DrawExpansionCard(c, view);
}

Figure::Look Snorkeler() {
    // The look shared by the snorkeler's standing sheet and the sitting sheet in Add.
    Figure::Look l;
    l.skin = Rgba::Hex(0xD9A066);
    l.hair = Rgba::Hex(0x2A1A12);
    l.top = Palette::Purple;
    l.accent = Rgba::Hex(0xFFD23F);
    l.bottoms = Palette::Teal;
    l.shoes = Rgba::Hex(0x2EC4B6);
    l.hairStyle = Figure::Hair::Long;
    l.topStyle = Figure::Top::Tank;
    l.sunglasses = true;
    l.barefoot = true;
    l.stripes = true;
    l.girth = 0.95f;
    return l;
}

// A tone that falls away, shaped for a sound effect.
std::vector<float> SplashSound() {
    // Noise sweeping down from 3000 under a short sine falling from 420 to 180 Hz in the first
    // 0.12 s.
    Synth s(0.6);
    s.Noise(0, 0.6, 0.8, 0.01, 0.18, 3000, 600, 200, 61);
    s.Tone(0, 0.12, 420, 180, Synth::Wave::Sine, 0.3, 0.002, 0.05);
    s.Normalize(0.6);
    return s.Samples();
}

// Two toots, 0–0.32 s and 0.4–0.78 s, each a saw and a square held together at fixed pitch; both
// end inside the 0.8 s buffer.
std::vector<float> HornSound() {
    Synth s(0.8);
    s.Tone(0, 0.32, 392, 392, Synth::Wave::Saw, 0.35, 0.02, 0.6);
    s.Tone(0, 0.32, 494, 494, Synth::Wave::Square, 0.2, 0.02, 0.6);
    s.Tone(0.4, 0.38, 392, 392, Synth::Wave::Saw, 0.35, 0.02, 0.6);
    s.Tone(0.4, 0.38, 494, 494, Synth::Wave::Square, 0.2, 0.02, 0.6);
    s.Normalize(0.55);
    return s.Samples();
}

// A short square thud falling from 180 to 120 Hz, a burst of high noise for the clank, and a bell
// at 0.02 s for the ring of metal.
std::vector<float> HatchSound() {
    Synth s(0.35);
    s.Tone(0, 0.3, 180, 120, Synth::Wave::Square, 0.4, 0.002, 0.06);
    s.Noise(0, 0.08, 0.5, 0.001, 0.02, 5000, 2000, 800, 62);
    s.Bell(0.02, 620, 0.25, 0.12);
    s.Normalize(0.6);
    return s.Samples();
}

// A bright crack of noise in the first 0.2 s, then a long low rumble from 0.05 s to the end of the
// 1.8 s buffer, with a sine falling from 60 to 40 Hz under it.
std::vector<float> ThunderSound() {
    Synth s(1.8);
    s.Noise(0, 0.2, 0.9, 0.002, 0.06, 4000, 1500, 300, 63);
    s.Noise(0.05, 1.75, 1.0, 0.05, 0.6, 400, 90, 20, 64);
    s.Tone(0.05, 1.2, 60, 40, Synth::Wave::Sine, 0.5, 0.05, 0.5);
    s.Normalize(0.7);
    return s.Samples();
}

}  // namespace

void LagoonArt::Add(Catalog& c) {
    c.Image("images/resort/lagoon/lagoon_level.png", 1024, 768,
            "the lagoon level: turquoise water inside a reef, the islet (upper left) where the banana boat lands, "
            "the jetty (332-622, 462), open water where the submarine's pier stands, the beach along the bottom",
            LagoonLevel);
    c.Image("images/ui/pause_lagoon.png", 238, 172, "the lagoon on a postcard (the pause menu's picture)",
            [](Canvas& canvas) {
                // The postcard renders the whole level at full size first and hands it to
                // Scenery::Postcard.
                Canvas lagoon(1024, 768);
                LagoonLevel(lagoon);
                Scenery::Postcard(canvas, lagoon, 62);
            });
    c.Image("images/lagoon/lagoon_pier.png", 96, 72,
            "the landing stage at the submarine's stern, drawn with the submarine (placed at 858, 292)", Pier);
    const std::string l = "images/lagoon/";
    c.Image(l + "lagoon_banana_boat.png", 260, 110, "the banana boat: a yellow float with three blue seats, nose up at the right",
            [](Canvas& canvas) { BananaBoat(canvas, false); });
    c.Image(l + "lagoon_banana_boat_1.png", 260, 110,
            "the banana boat cushioned: coral seat pads piped in gold, a pennant at the nose",
            [](Canvas& canvas) { BananaBoat(canvas, true); });
    ShopArt::CardSheet(c, "images/shop/surfboard_1.png", 170, 120, "the surfboard's racing board", RacingBoardCard);
    ShopArt::CardSheet(c, "images/shop/banana_boat_1.png", 170, 120, "the banana boat's cushions", CushionedBoatCard);
    // Cell 0 is the open hatch and cell 1 the shut one, as the description lists them.
    c.Sheet(l + "lagoon_sub.png", 300, 170, 2, 1, "the yellow submarine at its berth: hatch open, hatch shut",
            [](Canvas& cel, int i) { Submarine(cel, i == 1); });
    c.Sheet(l + "lagoon_lever.png", 68, 84, 2, 1, "a ride's lever on the beach: ready, thrown",
            [](Canvas& cel, int i) { Lever(cel, i == 1); });
    c.Image(l + "lagoon_arrow.png", 48, 56, "a bouncing arrow over a ride that is ready to go", Arrow);
    c.Image(l + "lagoon_surf_sign.png", 64, 100, "a surfboard standing in the sand and a flag: the surf spot",
            [](Canvas& canvas) { SurfFlag(canvas, Palette::Coral, Palette::White); });
    c.Image(l + "lagoon_surf_sign_1.png", 64, 100, "the surf spot's standing board once upgraded: purple with a gold stripe",
            [](Canvas& canvas) { SurfFlag(canvas, Palette::Purple, Palette::Sun); });
    c.Image(l + "lagoon_wave.png", 130, 56, "the surf spot's wave: a swell curling left under a lip of foam", SurfWave);
    c.Image(l + "lagoon_surfboard_1.png", 110, 36, "the surfboard under a surfer (first level): coral with a white stripe",
            [](Canvas& canvas) { Surfboard(canvas, Palette::Coral, Palette::White); });
    c.Image(l + "lagoon_surfboard_2.png", 110, 36, "the surfboard under a surfer (second level): purple with a gold stripe",
            [](Canvas& canvas) { Surfboard(canvas, Palette::Purple, Palette::Sun); });
    c.Sheet(l + "lagoon_splash.png", 120, 50, 4, 1, "spray around a surfboard or the boat's wake", Splash);
    c.Sheet(l + "lagoon_bubbles.png", 40, 70, 4, 1, "bubbles rising from the diving submarine", Bubbles);
    c.Image(l + "lagoon_storm_cloud.png", 380, 200, "the storm: a grumpy dark cloud with a lightning bolt", StormCloud);
    c.Sheet(l + "lagoon_rain.png", 340, 300, 3, 1, "rain falling from the storm cloud", Rain);
    const std::string ch = "images/characters/snorkeler";
    const Figure::Look snorkeler = Snorkeler();
    CharacterArt::StandSheet(c, ch, snorkeler, "the snorkeler");
    c.Sheet(ch + "_sit.png", 72, 112, 2, 1, "the snorkeler sitting, seen from the front: calm, delighted",
            [snorkeler](Canvas& cel, int i) {
                Figure::Pose pose;
                pose.sitting = true;
                if (i == 1) {
                    pose.eyes = Figure::Eyes::Happy;
                    pose.mouth = Figure::Mouth::Grin;
                }
                // The figure is drawn with its feet at (36, 106) in the 72×112 cell.
                Figure::Draw(cel, snorkeler, pose, 36, 106, 1.0f);
            });
    const std::string s = "images/screens/";
    // The four button states of the map sign; disabled uses shade 0 and draws the grey, faded
    // locked sign.
    for (const auto& [state, shade] : {std::pair{"up", 0.0f}, std::pair{"over", 0.2f}, std::pair{"down", -0.2f},
                                       std::pair{"disabled", 0.0f}})
    {
        // state is a const char*, so it is turned into a std::string to compare its text rather
        // than its pointer.
        const bool locked = std::string(state) == "disabled";
        c.Image(s + "lagoon_sign_" + state + ".png", 200, 64,
                std::string("map: the lagoon's sign, ") + (locked ? "locked (grey)" : state),
                [shade = shade, locked](Canvas& canvas) { MapSign(canvas, shade, locked); });
    }
    c.Image(s + "expansion_surfboard.png", 400, 300, "expansion picture frame: a second surfboard on the lagoon's beach",
            ExpansionSurfboard);
    {
        // The second board standing in the sand: coral with a white stripe as the surf spot's
        // plain board, purple with a gold stripe once won.
        auto standing = [](Rgba body, Rgba stripe) {
            // The board is painted flat on 150×44, turned a quarter turn to 44×150 and placed at
            // (18, 4), so it spans x 18–62 around the stand's middle (40) and ends at y 154, on
            // the ground shadow.
            Canvas flat(150, 44);
            Surfboard(flat, body, stripe);
            Canvas stand(80, 160);
            Scenery::GroundShadow(stand, 40, 154, 30, 5, 0.3f);
            stand.Draw(flat.Rotated90(false), 18, 4);
            return stand;
        };
        ShopArt::AddMedals(c, "surfboard", standing(Palette::Coral, Palette::White), standing(Palette::Purple, Palette::Sun));
    }
    // Each sound's duration matches the length its Synth is built with.
    c.Sound("sounds/lagoon_splash.wav", 0.6, "a splash: a surfer takes the wave", SplashSound);
    c.Sound("sounds/lagoon_horn.wav", 0.8, "the banana boat's two toots", HornSound);
    c.Sound("sounds/lagoon_hatch.wav", 0.35, "the submarine's hatch clanks shut", HatchSound);
    c.Sound("sounds/lagoon_thunder.wav", 1.8, "thunder rolling in with the storm", ThunderSound);
}

}  // namespace demoart
