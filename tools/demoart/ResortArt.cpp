/*
 * Draws the island level and the props and effects that stand on it, and registers each picture
 * with a catalog. Each local function paints one picture back to front: it builds shapes with Path
 * and hands them to the Canvas, the Scenery helpers and Icons, so later calls cover earlier ones.
 * Add pairs each function with an output path, a pixel size and a description. Sheet functions get
 * a cell and its index, which picks a curtain state or an animation frame. The level is also
 * rendered full size into a scratch canvas and shrunk onto a postcard for the pause menu.
 */
#include "tools/demoart/ResortArt.h"

#include <cmath>
#include <vector>

#include "tools/demoart/Catalog.h"
#include "tools/demoart/Icons.h"
#include "tools/demoart/Noise.h"
#include "tools/demoart/Palette.h"
#include "tools/demoart/Path.h"
#include "tools/demoart/Scenery.h"
#include "tools/demoart/Typeface.h"

namespace demoart {

namespace {

// Stepping stones along a curve.
void StonePath(Canvas& c, const std::vector<Point>& through, uint32_t seed) {
    // Each neighbouring pair of points is one straight segment. Fewer than two points draws
    // nothing.
    for (size_t s = 0; s + 1 < through.size(); ++s) {
        const Point a = through[s], b = through[s + 1];
        const float len = std::hypot(b.x - a.x, b.y - a.y);
        // One stone per 34 units of segment length, never fewer than one. The first segment,
        // (130,700) to (300,640), is about 180 long, so it gets 5 stones.
        const int stones = std::max(1, int(len / 34));
        for (int i = 0; i < stones; ++i) {
            // Stones sit at the centres of equal slices, t = 0.1, 0.3 … 0.9 for 5 stones, so
            // neighbouring segments don't both put a stone on their shared point.
            const float t = (float(i) + 0.5f) / float(stones);
            // Swapping the hash arguments for y gives the x and y jitter different values.
            // Including the segment index gives each segment its own pattern.
            const float x = a.x + (b.x - a.x) * t + (Noise::Hash(int(s), i, seed) - 0.5f) * 8;
            const float y = a.y + (b.y - a.y) * t + (Noise::Hash(i, int(s), seed) - 0.5f) * 6;
            const float rx = 15 + 4 * Noise::Hash(i, 7, seed), ry = 9 + 2 * Noise::Hash(i, 8, seed);
            // Shadow, then a light-to-dark fill from the stone's top to its bottom, then the
            // outline, so the rim sits on top.
            const Path stone = Path::Ellipse(x, y, rx, ry);
            c.Shadow(stone, 1, 2, 2, Rgba::Hex(0x6A4A2A, 0.3f));
            c.Fill(stone, Paint::Linear(0, y - ry, 0, y + ry, {{0, Rgba::Hex(0xE8E2D6)}, {1, Rgba::Hex(0xB9B0A0)}}));
            c.Stroke(stone, 1.5f, Rgba::Hex(0x8A8070));
        }
    }
}

// Posts are drawn first so the deck covers their tops and only 12 units show below it. For w = 330
// the step is 76.5, which gives posts at x + 12, 88.5, 165, 241.5 and 318.
void Deck(Canvas& c, float x, float y, float w, float h) {
    // Posts showing under the front edge, then the planks.
    for (float px = x + 12; px < x + w; px += (w - 24) / 4)
        Scenery::Shade(c, Path::Rect(px - 5, y + h - 4, 10, 16), Palette::WoodDark, 1.5f);
    c.Shadow(Path::Rect(x, y, w, h), 0, 10, 6, Rgba::Hex(0x5A3A1A, 0.35f));
    // The front edge is a strip from 4 above the deck's bottom to 8 below it. The plank fill then
    // covers its upper part.
    c.Fill(Path::Rect(x, y + h - 4, w, 12), Paint::Linear(0, y + h - 4, 0, y + h + 8, {{0, Palette::Wood.Darker(0.2f)}, {1, Palette::WoodDark}}));
    // Planks run across in 18-unit rows. Grain is fractal noise stretched along x, and each row is
    // offset by its own noise origin so neighbouring planks don't match.
    c.Fill(Path::Rect(x, y, w, h), Paint::Custom([=](float px, float py) {
        const int plank = int((py - y) / 18);
        // Distance into the current plank. For example py = y + 40 gives plank 2 and in = 4.
        const float in = py - y - float(plank) * 18;
        const float grain = Noise::Fractal(px * 0.015f + float(plank) * 5, py * 0.3f, 3, 77) - 0.5f;
        Rgba wood = Palette::WoodLight.Mix(Palette::Wood, 0.4f + grain + 0.1f * float(plank % 2));
        // The top 1.6 units of each plank are darkened to show the gap between planks.
        if (in < 1.6f) wood = wood.Darker(0.35f);
        // Butt joints repeat every 171 units, and each row is shifted by 57 times (plank % 3) so
        // the seams stagger.
        const float seam = std::fmod(px - x + float(plank % 3) * 57, 171.0f);
        if (seam < 1.4f) wood = wood.Darker(0.3f);
        return wood;
    }));
    // The outline includes the 8-unit front edge below the deck.
    c.Stroke(Path::Rect(x, y, w, h + 8), 2.5f, Palette::WoodDark.Darker(0.3f));
}

// Painted back to front: sky, cloud, sea, far island, beach and shore, deck and paths, then the
// edge decorations. The two big palms come last so they overlap everything.
void IslandLevel(Canvas& c) {
    Scenery::Sky(c, 0, 90, Palette::SkyTop, Palette::SkyLow);
    Scenery::Cloud(c, 880, 58, 0.5f, 0.9f);
    Scenery::Sea(c, 86, 215, 11);
    // A far island on the horizon.
    Path far;
    // The far island is a closed hump over two curves, sitting on the horizon line at y 92.
    far.MoveTo(120, 92).QuadTo(170, 60, 230, 80).QuadTo(260, 70, 300, 92).Close();
    c.Fill(far, Rgba::Hex(0x3F8F6A, 0.8f));
    Scenery::PalmTree(c, 200, 84, 36, 6, 9, false);
    Scenery::Sailboat(c, 600, 128, 40);
    // The beach.
    Path beach;
    beach.MoveTo(0, 212);
    // The beach's upper edge is a sine wave sampled every 16 units (65 points from x = 0 to 1024),
    // at 210 ± 9. It overlaps the lower sea band, which ends at 215.
    for (int x = 0; x <= 1024; x += 16) beach.LineTo(float(x), 210 + 9 * std::sin(float(x) * 0.011f + 1.2f));
    beach.LineTo(1024, 768).LineTo(0, 768).Close();
    // The shore's wet band and foam are drawn over the sand along the same 212 line.
    Scenery::Sand(c, beach, 13);
    Scenery::Shore(c, 212, 9, 13);
    // The massage deck under the two tables.
    Deck(c, 300, 236, 330, 150);
    // Stepping stones from the arrival line to the deck and the register (the juice bar stands
    // where a path to the cabana would run).
    StonePath(c, {{130, 700}, {300, 640}, {470, 610}, {650, 600}, {830, 640}}, 3);
    // A short vertical run of stones leading up from the main path to the deck.
    StonePath(c, {{470, 560}, {460, 420}}, 4);
    // Edges: palms, bushes, flowers, rocks, torches.
    Scenery::Rock(c, 980, 238, 60, 34);
    Scenery::Rock(c, 30, 250, 44, 26);
    Scenery::TikiTorch(c, 292, 400, 96);
    Scenery::TikiTorch(c, 640, 400, 96);
    Scenery::Bush(c, 200, 768, 160, 70, 5);
    Scenery::Bush(c, 620, 770, 140, 60, 6);
    Scenery::Bush(c, 1000, 520, 90, 70, 7);
    Scenery::Hibiscus(c, 170, 720, 12, Palette::Pink);
    Scenery::Hibiscus(c, 230, 730, 10, Palette::Coral, 0.6f);
    Scenery::Hibiscus(c, 600, 735, 11, Palette::Pink, 0.3f);
    Scenery::Hibiscus(c, 990, 480, 10, Palette::Coral);
    // Starfish at three fixed spots, unpacked from (x, y) pairs.
    for (const auto& [x, y] : {std::pair{400.0f, 720.0f}, std::pair{760.0f, 730.0f}, std::pair{960.0f, 300.0f}})
        Icons::Draw(c, "starfish", x, y, 22);
    Icons::Draw(c, "shell", 330, 470, 20);
    // Drawn last so the trunks and fronds overlap the bushes, rocks and torches.
    Scenery::PalmTree(c, 985, 420, 300, -50, 21);
    Scenery::PalmTree(c, 36, 320, 260, 40, 22);
}

// Everything is sized from the canvas. For 150 × 100 the pad is centred on top = 32 and the legs
// end at bottom = 86.
void MassageTable(Canvas& c, bool deluxe) {
    const float w = float(c.Width()), h = float(c.Height());
    const float top = h * 0.32f, bottom = h - 14;
    Scenery::GroundShadow(c, w / 2, bottom + 4, w * 0.46f, 10, 0.3f);
    // Legs.
    for (float x : {16.0f, w - 22})
        Scenery::Shade(c, Path::Rect(x, top + 26, 7, bottom - top - 26), deluxe ? Rgba::Hex(0xE8E2D6) : Palette::WoodDark, 1.5f);
    // The table's top: a front edge and the padded surface.
    const Path edge = Path::RoundRect(6, top + 14, w - 12, 16, 5);
    // The front edge is drawn before the pad so the pad's rounded bottom overlaps it.
    Scenery::Shade(c, edge, deluxe ? Rgba::Hex(0xF4EFE6) : Palette::Wood, 2);
    const Path pad = Path::RoundRect(6, top - 18, w - 12, 38, 12);
    Scenery::Shade(c, pad, deluxe ? Rgba::Hex(0x2EC4B6) : Rgba::Hex(0xFFFFFF), 2);
    if (deluxe) {
        // Quilted cushion buttons and a pillow.
        for (float x = 34; x < w - 20; x += 22) c.Fill(Path::Circle(x, top + 1, 2), Rgba::Hex(0x1A7F76));
        Scenery::Shade(c, Path::RoundRect(12, top - 14, 32, 26, 10), Rgba::Hex(0xFFFFFF), 1.5f);
        Scenery::Hibiscus(c, w - 28, top - 10, 10, Palette::Pink, 0.4f);
    } else {
        // A rolled towel for the head and stripes on the cover.
        for (float x = 40; x < w - 20; x += 30) c.Fill(Path::Rect(x, top - 16, 8, 34), Rgba::Hex(0x7FD6E8, 0.6f));
        Scenery::Shade(c, Path::RoundRect(12, top - 12, 28, 20, 9), Rgba::Hex(0xFFB3C6), 1.5f);
    }
    // The gloss covers the pad's box, so it lies over the cushion details too.
    Scenery::Gloss(c, 10, top - 18, w - 20, 38, 0.35f);
}

// Cell index 1 of the cabana sheet draws the closed state. The floor, stilts, walls and door are
// shared by both states, and only the curtains differ.
void Cabana(Canvas& c, bool closed) {
    const float w = float(c.Width());
    Scenery::GroundShadow(c, w / 2, 206, 100, 14, 0.3f);
    // Floor on stilts, walls, door curtains, thatched roof.
    Scenery::Shade(c, Path::Rect(28, 180, w - 56, 16), Palette::WoodDark, 2);
    // Three stilts: at the left, the centre and the right under the floor.
    for (float x : {36.0f, w / 2 - 4, w - 44}) Scenery::Shade(c, Path::Rect(x, 194, 8, 14), Palette::WoodDark, 1.5f);
    Scenery::WoodPanel(c, 40, 96, w - 80, 88, 4, 61, true);
    const Path door = Path::RoundRect(w / 2 - 34, 112, 68, 70, 6);
    c.Fill(door, Rgba::Hex(0x3A2418));
    // Closed: two panels meet at the door's centre line. Each is 34 wide and together they cover
    // the 68-wide door.
    if (closed) {
        for (int side = 0; side < 2; ++side) {
            Path curtain;
            const float x0 = side == 0 ? w / 2 - 34 : w / 2, x1 = x0 + 34;
            // The inner bottom corner of each panel pulls 2 units toward the centre, so the panels
            // overlap slightly at the hem.
            curtain.MoveTo(x0, 112).LineTo(x1, 112).LineTo(x1 + (side ? -2.0f : 2.0f), 182).LineTo(x0, 182).Close();
            // Vertical stripes 5 units wide, alternating by fmod(x, 10). They depend on absolute
            // x, so both panels share one stripe phase.
            c.Fill(curtain, Paint::Custom([](float x, float) {
                       return std::fmod(x, 10.0f) < 5 ? Palette::Coral : Palette::Coral.Lighter(0.25f);
                   }));
            c.Stroke(curtain, 1.5f, Palette::Coral.Darker(0.5f));
        }
        Scenery::Hibiscus(c, w / 2, 104, 9, Palette::Sun);
    } else {
        for (int side = 0; side < 2; ++side) {
            Path curtain;
            // Open: each curtain is bunched against its own door jamb, and dir points it toward
            // the centre of the door.
            const float xo = side == 0 ? w / 2 - 34 : w / 2 + 34, dir = side == 0 ? 1.0f : -1.0f;
            curtain.MoveTo(xo, 112).LineTo(xo + dir * 16, 112).QuadTo(xo + dir * 4, 150, xo + dir * 10, 182).LineTo(xo, 182).Close();
            Scenery::Shade(c, curtain, Palette::Coral, 1.5f);
        }
        // A faint warm glow in the open doorway.
        c.Fill(Path::Rect(w / 2 - 18, 150, 36, 30), Rgba::Hex(0xFFE9B0, 0.25f));
    }
    c.Stroke(door, 2, Palette::WoodDark.Darker(0.4f));
    Path roof;
    // The roof runs from the eave corners (6,112) and (w − 6,112) up to a rounded peak near y 8 to
    // 18.
    roof.MoveTo(6, 112).QuadTo(w / 2, 118, w - 6, 112).LineTo(w / 2 + 18, 18).QuadTo(w / 2, 8, w / 2 - 18, 18).Close();
    c.Shadow(roof, 0, 6, 5, Rgba::Hex(0x3A2418, 0.3f));
    // Thatch stripes follow lines that spread outward with distance from the centre line and slant
    // with y. The base tone shifts over 140 units of height.
    c.Fill(roof, Paint::Custom([w](float x, float y) {
        const float stripe = std::fmod(std::abs(x - w / 2) * (1 + y * 0.002f) + y * 0.25f, 9.0f);
        Rgba t = Palette::Thatch.Mix(Rgba::Hex(0xC99A3C), y / 140.0f);
        return stripe < 2 ? t.Darker(0.2f) : t;
    }));
    for (float y : {50.0f, 80.0f}) {
        Path band;
        // The spread grows linearly from 0 at y 8 to w/2 − 6 at y 112, matching the eave corners,
        // so each band follows the roof's taper. For w = 220 that is 42 at y 50 and 72 at y 80.
        const float spread = (y - 8) / 104 * (w / 2 - 6);
        band.MoveTo(w / 2 - spread, y).QuadTo(w / 2, y + 8, w / 2 + spread, y);
        c.Stroke(band, 3, Rgba::Hex(0xA8762A), 0.8f);
    }
    Path fringe;
    fringe.MoveTo(6, 112);
    // Sawtooth fringe teeth every 8 units along the eave, each tip near y 124 moved by up to 3
    // units with sin(x).
    for (float x = 6; x <= w - 6; x += 8) fringe.LineTo(x + 4, 124 + 3 * std::sin(x)).LineTo(x + 8, 113);
    fringe.LineTo(w - 6, 112).Close();
    c.Fill(fringe, Rgba::Hex(0xD9A94A));
    // The outlines are stroked after both fills so the fringe doesn't hide the roof's edge.
    c.Stroke(roof, 2.5f, Rgba::Hex(0x7A5418));
    c.Stroke(fringe, 1.5f, Rgba::Hex(0x7A5418));
}

// A sand mound with a soft top-light and bottom-shade overlay over the noise sand, then the
// bucket, spade and flag.
void SandPile(Canvas& c) {
    Path pile;
    pile.MoveTo(8, 86).QuadTo(30, 30, 80, 26).QuadTo(130, 30, 152, 86).Close();
    Scenery::GroundShadow(c, 80, 88, 76, 10, 0.25f);
    Scenery::Sand(c, pile, 31);
    c.Fill(pile, Paint::Linear(0, 26, 0, 86, {{0, Rgba::Hex(0xFFFFFF, 0.2f)}, {1, Rgba::Hex(0x8A5A20, 0.2f)}}));
    c.Stroke(pile, 2, Palette::SandDark.Darker(0.4f));
    // A bucket and spade, and a little flag promising something to come.
    Path bucket;
    bucket.MoveTo(104, 62).LineTo(130, 62).LineTo(126, 88).LineTo(108, 88).Close();
    Scenery::Shade(c, bucket, Palette::Red, 1.5f);
    // With angles measured clockwise from +x on a y-down canvas, π to 2π runs over the top, so the
    // handle arches above the rim at y 62.
    c.Stroke(Path::Arc(117, 62, 12, 10, kPi, 2 * kPi), 1.5f, Rgba::Hex(0x444444));
    c.Stroke(Path().MoveTo(40, 80).LineTo(58, 40), 3, Palette::WoodDark);
    // The spade blade is a rounded rectangle turned 0.4 rad about (60,35) to line up with the
    // tilted handle.
    Scenery::Shade(c, Path::RoundRect(54, 26, 12, 18, 4).Transformed(Affine::RotateAbout(0.4f, 60, 35)), Palette::Blue, 1.5f);
    c.Stroke(Path().MoveTo(84, 30).LineTo(84, 2), 2, Palette::WoodDark);
    Path flag;
    flag.MoveTo(84, 3).LineTo(106, 9).LineTo(84, 16).Close();
    Scenery::Shade(c, flag, Palette::Sun, 1.5f);
}

// Bamboo poles every 14 units while x < w − 24. At 180 wide that is ten poles from x = 20 to 146.
void RegisterDesk(Canvas& c) {
    const float w = float(c.Width());
    Scenery::GroundShadow(c, w / 2, 132, 86, 10, 0.3f);
    // A bamboo counter with a top board.
    for (float x = 20; x < w - 24; x += 14) {
        const Path pole = Path::RoundRect(x, 70, 14, 60, 6);
        // Each pole gets a horizontal gradient with a highlight at 40% across, which makes it look
        // round.
        c.Fill(pole, Paint::Linear(x, 0, x + 14, 0, {{0, Rgba::Hex(0xB8953C)}, {0.4f, Rgba::Hex(0xEED480)}, {1, Rgba::Hex(0xA07A28)}}));
        c.Stroke(pole, 1.2f, Rgba::Hex(0x6A5218));
        // A darker line at y 96 on each pole for its node.
        c.Stroke(Path().MoveTo(x + 1, 96).LineTo(x + 13, 96), 1.5f, Rgba::Hex(0x7A5A1A), 0.8f);
    }
    // The counter board is drawn after the poles, over their tops at y 70.
    Scenery::Shade(c, Path::RoundRect(8, 58, w - 16, 16, 5), Palette::Wood, 2);
    Icons::Draw(c, "register", w / 2 - 14, 34, 64);
    Icons::Draw(c, "service", w - 34, 48, 26);
    Scenery::Hibiscus(c, 24, 56, 10, Palette::Pink, 0.5f);
}

void SpawnSign(Canvas& c) {
    const float w = float(c.Width());
    Scenery::GroundShadow(c, w / 2, 144, 26, 6, 0.3f);
    Scenery::Shade(c, Path::Rect(w / 2 - 5, 40, 10, 106), Palette::WoodDark, 1.5f);
    Scenery::WoodPanel(c, 6, 14, w - 12, 54, 8, 71);
    // The wide light stroke goes under the dark fill, which leaves a light halo around the
    // letters.
    const Path word = Typeface::Bold().TextCentred("Welcome", 19, w / 2, 49);
    c.Stroke(word, 3, Rgba::Hex(0xFFF4DC));
    c.Fill(word, Rgba::Hex(0x7A2E14));
    Scenery::Hibiscus(c, 16, 18, 10, Palette::Pink, 0.3f);
    // An arrow board pointing down the arrival line.
    Path arrow;
    // The arrow board's point is on the right, 12 units past the end of its body.
    arrow.MoveTo(20, 80).LineTo(w - 34, 80).LineTo(w - 18, 92).LineTo(w - 34, 104).LineTo(20, 104).Close();
    Scenery::Shade(c, arrow, Palette::WoodLight, 2);
}

void TrashCan(Canvas& c) {
    Scenery::GroundShadow(c, 32, 76, 26, 5, 0.3f);
    Path bin;
    bin.MoveTo(10, 24).LineTo(54, 24).LineTo(49, 76).LineTo(15, 76).Close();
    c.Fill(bin, Paint::Custom([](float x, float y) {
        // Weave as a checkerboard of 6-unit cells, chosen by the parity of the cell indices.
        const bool weave = (int(x / 6) + int(y / 6)) % 2 == 0;
        return weave ? Rgba::Hex(0xD2A55A) : Rgba::Hex(0xB0843E);
    }));
    c.Stroke(bin, 2, Rgba::Hex(0x6A4A1A));
    // The lid rim, then the knob on top of it.
    Scenery::Shade(c, Path::RoundRect(6, 14, 52, 12, 5), Palette::Teal, 2);
    Scenery::Shade(c, Path::RoundRect(24, 6, 16, 10, 4), Palette::Teal, 1.5f);
    c.Stroke(Path().MoveTo(22, 38).LineTo(24, 66), 2, Rgba::Hex(0x6A4A1A), 0.5f);
    c.Stroke(Path().MoveTo(42, 38).LineTo(40, 66), 2, Rgba::Hex(0x6A4A1A), 0.5f);
}

void SurfboardRack(Canvas& c) {
    const float w = float(c.Width());
    Scenery::GroundShadow(c, w / 2, 144, 70, 8, 0.3f);
    const Rgba boards[] = {Palette::Coral, Palette::Sun, Palette::Teal};
    // Boards at x = 36, 80 and 124, each turned −0.12, 0 or +0.12 rad about its own foot at y 130,
    // so they fan out.
    for (int i = 0; i < 3; ++i) {
        const float x = 36 + float(i) * 44;
        const Path board = Path::Ellipse(x, 78, 17, 64).Transformed(Affine::RotateAbout(-0.12f + 0.12f * float(i), x, 130));
        Scenery::Shade(c, board, boards[i], 2);
        // The centre stripe gets the same rotation as its board so it stays on the board's axis.
        c.Stroke(Path().MoveTo(x, 20).LineTo(x, 136).Transformed(Affine::RotateAbout(-0.12f + 0.12f * float(i), x, 130)), 3,
                 Palette::White, 0.8f);
    }
    // The rail and posts come after the boards so they cross in front of them.
    Scenery::Shade(c, Path::Rect(8, 108, w - 16, 10), Palette::Wood, 2);
    Scenery::Shade(c, Path::Rect(14, 100, 9, 46), Palette::WoodDark, 1.5f);
    Scenery::Shade(c, Path::Rect(w - 23, 100, 9, 46), Palette::WoodDark, 1.5f);
}

void SnackStand(Canvas& c) {
    const float w = float(c.Width());
    Scenery::GroundShadow(c, w / 2, 192, 96, 10, 0.3f);
    // Posts, counter, striped awning, goods on the counter.
    Scenery::Shade(c, Path::Rect(20, 40, 10, 150), Palette::WoodDark, 1.5f);
    Scenery::Shade(c, Path::Rect(w - 30, 40, 10, 150), Palette::WoodDark, 1.5f);
    Scenery::WoodPanel(c, 10, 120, w - 20, 70, 6, 81, true);
    Scenery::Shade(c, Path::RoundRect(4, 110, w - 8, 16, 5), Palette::WoodLight, 2);
    Path awning;
    awning.MoveTo(4, 34).LineTo(w - 4, 34).LineTo(w - 14, 6).LineTo(14, 6).Close();
    c.Shadow(awning, 0, 5, 4, Rgba::Hex(0x3A2418, 0.3f));
    c.Fill(awning, Paint::Custom([w](float x, float y) {
        // Dividing by up to 1.15 at the top (y 6) narrows the stripes toward the awning's shorter
        // upper edge. The stripe index is floor(t / 20).
        const float t = (x - w / 2) / (1 + (34 - y) / 28 * 0.15f);
        return int(std::floor(t / 20)) % 2 ? Palette::White : Palette::Coral;
    }));
    c.Stroke(awning, 2, Palette::Coral.Darker(0.55f));
    Path scallops;
    scallops.MoveTo(4, 34);
    // One 20-unit scalloped curve per step along the awning's lower edge, each dipping to y 52.
    for (float x = 4; x < w - 4; x += 20) scallops.QuadTo(x + 10, 52, x + 20, 34);
    scallops.Close();
    c.Fill(scallops, Paint::Custom([](float x, float) { return int(std::floor((x - 4) / 20)) % 2 ? Palette::White : Palette::Coral; }));
    c.Stroke(scallops, 2, Palette::Coral.Darker(0.55f));
    Icons::Draw(c, "drink", 50, 92, 34);
    Icons::Draw(c, "coconut", 96, 98, 26);
    Icons::Draw(c, "pineapple", 136, 90, 34);
    Icons::Draw(c, "drink", 170, 92, 30);
    const Path word = Typeface::Bold().TextCentred("Snacks", 18, w / 2, 160);
    c.Stroke(word, 3, Rgba::Hex(0xFFF4DC));
    c.Fill(word, Rgba::Hex(0x7A2E14));
}

void Sparkle(Canvas& c, int frame) {
    // The six cells give frames 0 to 5, so t runs from 0 to 1.
    const float t = float(frame) / 5;
    // The star grows and shrinks over the sheet: 8 at frame 0, about 25 at frames 2 and 3, and 8
    // again at frame 5. The fade drops from 1 to 0.4.
    const float size = 8 + 18 * std::sin(t * kPi);
    const float fade = 1 - t * 0.6f;
    c.Fill(Path::Star(24, 24, size, size * 0.22f, 4, t * 0.8f), Rgba::Hex(0xFFF6B0, fade));
    // A smaller white star turned an extra π/4, so its points fall between the outer star's
    // points.
    c.Fill(Path::Star(24, 24, size * 0.55f, size * 0.15f, 4, t * 0.8f + kPi / 4), Rgba::Hex(0xFFFFFF, fade));
    for (int i = 0; i < 3; ++i) {
        // Three small stars about 2.1 rad apart spiral outward, with the radius growing from 6 to
        // 20 while their size shrinks toward 1.
        const float a = float(i) * 2.1f + t * 2;
        const float r = 6 + 14 * t;
        c.Fill(Path::Star(24 + std::cos(a) * r, 24 + std::sin(a) * r, 4 * (1 - t) + 1, 1, 4), Rgba::Hex(0xFFE066, fade));
    }
}

void DustPuff(Canvas& c, int frame) {
    // The four cells give frames 0 to 3, so t runs from 0 to 1.
    const float t = float(frame) / 3;
    for (int i = 0; i < 3; ++i) {
        const float r = 4 + 6 * t + float(i);
        // The puffs grow, drift right and rise as t increases. Alpha falls from 0.75 to 0.15.
        c.Fill(Path::Circle(10 + float(i) * 6 + 4 * t, 16 - 4 * t - float(i % 2) * 3, r), Rgba::Hex(0xE8D2A8, 0.75f * (1 - t * 0.8f)));
    }
}

}  // namespace

// Public entry points for drawing these props onto a canvas of the caller's size.
void ResortArt::DrawMassageTable(Canvas& canvas, bool deluxe) { MassageTable(canvas, deluxe); }
void ResortArt::DrawCabana(Canvas& canvas, bool closed) { Cabana(canvas, closed); }

// Each entry registers an output path, a pixel size and a description, plus the function that
// paints it. Sheet entries also give a cell layout and call the function once per cell with its
// index.
void ResortArt::Add(Catalog& c) {
    const std::string r = "images/resort/";
    c.Image(r + "island_level.png", 1024, 768,
            "the island level: sea at the top, the massage deck (300-630, 236-390), stepping stones from the "
            "arrival line (left) to the register (right), the top 62 rows sit under the HUD",
            IslandLevel);
    c.Image("images/ui/pause_island.png", 238, 172, "the island on a postcard (the pause menu's picture)",
            [](Canvas& canvas) {
                Canvas island(1024, 768);
                IslandLevel(island);
                Scenery::Postcard(canvas, island, 62);
            });
    c.Image(r + "massage_table_basic.png", 150, 100, "massage table, first level (towel cover), customer lies on top",
            [](Canvas& canvas) { MassageTable(canvas, false); });
    c.Image(r + "massage_table_deluxe.png", 150, 100, "massage table, upgraded (padded, pillow and flower)",
            [](Canvas& canvas) { MassageTable(canvas, true); });
    // The two cells are open curtains (index 0) and drawn curtains (index 1).
    c.Sheet(r + "cabana.png", 220, 216, 2, 1, "the cabana on stilts: curtains open, curtains drawn (occupied)",
            [](Canvas& cel, int i) { Cabana(cel, i == 1); });
    c.Image(r + "sand_pile.png", 160, 96, "the sand pile where the cabana will stand", SandPile);
    c.Image(r + "register_desk.png", 180, 140, "the register: a bamboo counter with the cash register and a bell",
            RegisterDesk);
    c.Image(r + "spawn_sign.png", 120, 150, "the arrival sign (\"Welcome\") at the head of the arrival line", SpawnSign);
    c.Image(r + "trash_can.png", 64, 80, "a wicker trash can with a lid", TrashCan);
    c.Image(r + "surfboard_rack.png", 160, 150, "a rack of three surfboards", SurfboardRack);
    c.Image(r + "snack_stand.png", 220, 200, "Pip's snack stand: a striped awning over a counter of drinks and fruit",
            SnackStand);
    // Six cells, so Sparkle's frame / 5 ends at exactly 1 on the last cell.
    c.Sheet(r + "sparkle.png", 48, 48, 6, 1, "a service sparkle", Sparkle);
    // Four cells, matching DustPuff's frame / 3.
    c.Sheet(r + "dust_puff.png", 32, 24, 4, 1, "a puff of sand behind running feet", DustPuff);
}

}  // namespace demoart
