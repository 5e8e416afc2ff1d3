/*
 * Registers every picture and sound of the snowy resort. These are the level backdrop and its
 * pause postcard, the lift's pieces, the disco's floor, booth, beams and glitter ball, and the
 * fuse box. They also include the fire pit with its expansion card and medals, the map signs, the
 * skier and boarder guests, and six sounds. Small helpers in the anonymous namespace draw pieces
 * (pines, drifts, snow caps, signs, chairs) that the larger pictures reuse. CableY ties the
 * level's cable, the valley station's chairs and the climbing chair to one sloped line. Several
 * pictures are drawn in board coordinates and then shifted by their stated placement, so their
 * parts line up with the level.
 */
#include "tools/demoart/SlopesArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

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
#include "tools/demoart/UiArt.h"

namespace demoart {

namespace {

// The winter colours, next to the island's palette.
const Rgba kSnow = Rgba::Hex(0xFBFDFF);
const Rgba kSnowShade = Rgba::Hex(0xC9DCF0);
const Rgba kIce = Rgba::Hex(0x9CC7EA);
const Rgba kRock = Rgba::Hex(0x7D8796);
const Rgba kPine = Rgba::Hex(0x2E7D5B);
const Rgba kPineDark = Rgba::Hex(0x1C5A42);
const Rgba kSteel = Rgba::Hex(0x59636E);
const Rgba kChairBlue = Rgba::Hex(0x2E6FB8);
const Rgba kLog = Rgba::Hex(0xA0643A);

// The lift's up cable: it passes 135 pixels over each chair's seat (the seats rise along it).
float CableY(float x) { return 210 - (x - 250) * (30.0f / 70.0f); }

// A snow-laden pine from its foot.
void Pine(Canvas& c, float x, float y, float h, uint32_t seed) {
    // The ground shadow is 0.28 h wide and 0.05 h deep, scaled to the tree's height.
    Scenery::GroundShadow(c, x, y, h * 0.28f, h * 0.05f, 0.2f);
    // The trunk is 0.08 h wide and rises 0.16 h from the foot.
    c.Fill(Path::Rect(x - h * 0.04f, y - h * 0.16f, h * 0.08f, h * 0.16f), Palette::Trunk.Darker(0.2f));
    // There are three tiers from bottom to top. Tier 0 spans 0.45 h to 0.1 h above the foot and
    // tier 2 spans 0.99 h to 0.6 h. The half-width narrows from 0.32 h to 0.16 h, and each tip
    // rises a further 0.12 h above its tier's top.
    for (int tier = 0; tier < 3; ++tier) {
        const float top = y - h * (0.45f + 0.27f * float(tier)), bottom = y - h * (0.1f + 0.25f * float(tier));
        const float half = h * (0.32f - 0.08f * float(tier));
        Path branch;
        // Each tier is a triangle whose bottom edge sags 0.05 h through a quadratic curve.
        branch.MoveTo(x, top - h * 0.12f).LineTo(x + half, bottom).QuadTo(x, bottom + h * 0.05f, x - half, bottom).Close();
        // A seeded hash picks each tier's green, up to halfway toward the dark green. Tiers
        // differ, and the same seed always gives the same tree.
        Scenery::Shade(c, branch, kPine.Mix(kPineDark, Noise::Hash(tier, 3, seed) * 0.5f), 1.5f);
        Path snow;
        // The snow starts at the tier's tip and ends about 0.07 h below its top, reaching further
        // right (0.55 half) than left (0.5 half).
        snow.MoveTo(x, top - h * 0.12f).LineTo(x + half * 0.55f, top + h * 0.08f)
            .QuadTo(x + half * 0.2f, top + h * 0.02f, x, top + h * 0.07f)
            .QuadTo(x - half * 0.25f, top + h * 0.01f, x - half * 0.5f, top + h * 0.07f).Close();
        c.Fill(snow, kSnow);
    }
}

// A snowy mound (drifts, banks, the snow under the fire pit).
void Drift(Canvas& c, float cx, float cy, float w, float h) {
    Path mound;
    // (cx, cy) is the middle of the drift's base. Two quadratic curves rise to a flat crest h
    // above it, and the base edge closes straight.
    mound.MoveTo(cx - w / 2, cy).QuadTo(cx - w / 3, cy - h, cx, cy - h).QuadTo(cx + w / 3, cy - h, cx + w / 2, cy).Close();
    // The fill runs from white at the crest to blue shade at the base.
    c.Fill(mound, Paint::Linear(0, cy - h, 0, cy, {{0, kSnow}, {1, kSnowShade}}));
    c.Stroke(mound, 1.5f, kIce.Darker(0.2f), 0.6f);
}

// A snow cap sitting on a board or a roof edge from x0 to x1 at y.
void SnowCap(Canvas& c, float x0, float x1, float y, float thickness) {
    Path cap;
    // The cap starts 3 pixels left of x0 and 2 below y, so it overhangs the edge it sits on.
    cap.MoveTo(x0 - 3, y + 2);
    // One bump per 12 pixels. Using sin of the raw x varies each bump's height between thickness
    // and thickness + 3, with no seed needed.
    for (float x = x0; x <= x1; x += 12) cap.QuadTo(x + 6, y - thickness - 3 * std::sin(x), x + 12, y - thickness * 0.6f);
    // The underside bulges down 0.7 thickness at the middle, as snow hanging over the edge.
    cap.LineTo(x1 + 3, y + 2).QuadTo((x0 + x1) / 2, y + thickness * 0.7f, x0 - 3, y + 2).Close();
    c.Fill(cap, Paint::Linear(0, y - thickness, 0, y + thickness, {{0, kSnow}, {1, Rgba::Hex(0xDDEAF7)}}));
    c.Stroke(cap, 1.2f, kIce.Darker(0.25f), 0.7f);
}

// A plank sign with a snow cap and a word.
void SnowySign(Canvas& c, float x, float y, float w, float h, const std::string& word, float size, float shade = 0) {
    const Path board = Path::RoundRect(x, y, w, h, 10);
    c.Shadow(board, 2, 4, 4, Rgba::Hex(0x1A1008, 0.35f));
    const Rgba wood = Rgba::Hex(0xB8743E);
    // A positive shade lightens the wood and a negative one darkens it by its size. Zero takes the
    // darkening branch with 0.
    Scenery::Shade(c, board, shade > 0 ? wood.Lighter(shade) : wood.Darker(-shade), 2.5f);
    // Grain lines fall at every third of the board's height and stop 4 pixels short of the bottom.
    // A 48-high board gets lines at y + 16 and y + 32.
    for (float py = y + h / 3; py < y + h - 4; py += h / 3)
        c.Stroke(Path().MoveTo(x + 6, py).LineTo(x + w - 6, py), 1.2f, Rgba::Hex(0x6A3A1A), 0.5f);
    // The baseline is set 0.36 of the text size below the board's middle, so the letters look
    // centred vertically.
    const Path text = Typeface::Bold().TextCentred(word, size, x + w / 2, y + h / 2 + size * 0.36f);
    // A wide dark stroke under the cream fill gives the word an outline.
    c.Stroke(text, 3.5f, Rgba::Hex(0x4A2A12));
    c.Fill(text, Palette::Cream);
    // The cap runs along the board's top edge, 4 pixels in from each end.
    SnowCap(c, x + 4, x + w - 4, y + 2, 7);
}

void SlopesLevel(Canvas& c) {
    Scenery::Sky(c, 0, 300, Rgba::Hex(0x4C9FE0), Rgba::Hex(0xA6D6F6));
    Scenery::Sun(c, 930, 96, 26);
    Scenery::Cloud(c, 180, 92, 0.45f, 0.85f);
    // Far range, then the resort's mountain with its snowfields.
    Path far;
    far.MoveTo(0, 250);
    // The far range's peaks as x and y pairs. Between x 430 and 880 it runs almost straight, where
    // the resort's mountain drawn next stands in front.
    const float farPeaks[][2] = {{60, 150}, {150, 200}, {250, 120}, {340, 190}, {430, 160}, {880, 170}, {960, 130}, {1024, 190}};
    for (const auto& p : farPeaks) far.LineTo(p[0], p[1]);
    far.LineTo(1024, 300).LineTo(0, 300).Close();
    c.Fill(far, Paint::Linear(0, 120, 0, 300, {{0, Rgba::Hex(0x94A9D4)}, {1, Rgba::Hex(0xC4D3EC)}}));
    // The resort's mountain: snowfields lit from the left, the far side in blue shade, a few
    // rocks showing through near the top.
    Path mountain;
    // The mountain's summit is at (600, 52). Its base spans x 250 to 980 at y 300, under the
    // snowfield's edge.
    mountain.MoveTo(250, 300).QuadTo(400, 210, 470, 150).LineTo(540, 104).LineTo(600, 52).LineTo(650, 90)
        .LineTo(700, 76).QuadTo(820, 170, 980, 300).Close();
    c.Fill(mountain, Paint::Custom([](float x, float y) {
        // The ridge leans right going down: x 600 at the summit and about 687 at y 300.
        const float ridge = 600 + (y - 52) * 0.35f;  // the sunlit face lies left of the ridge line
        const float n = Noise::Fractal(x * 0.015f, y * 0.02f, 3, 41);
        // Left of the ridge, white snow fades toward pale blue over 260 rows below the summit.
        // Right of it, two blues are mixed by fractal noise for a shaded, uneven face.
        Rgba snow = x < ridge ? kSnow.Mix(Rgba::Hex(0xE6F0FA), (y - 52) / 260) : Rgba::Hex(0xB8CCE6).Mix(Rgba::Hex(0x98B2D8), n * 0.7f);
        return snow;
    }));
    // Each rock is given as centre x, centre y, half-width and half-height.
    for (const auto& r : std::vector<std::array<float, 4>>{{566, 92, 20, 9}, {628, 110, 16, 7}, {688, 112, 22, 8},
                                                          {520, 140, 14, 6}, {742, 150, 18, 7}}) {
        Path rock;
        // Each rock is a four-point outline: wide at the base, its peak a little left of centre.
        rock.MoveTo(r[0] - r[2], r[1] + r[3]).LineTo(r[0] - r[2] * 0.3f, r[1] - r[3]).LineTo(r[0] + r[2] * 0.4f, r[1] - r[3] * 0.6f)
            .LineTo(r[0] + r[2], r[1] + r[3]).Close();
        c.Fill(rock, Paint::Linear(0, r[1] - r[3], 0, r[1] + r[3], {{0, kRock.Lighter(0.2f)}, {1, kRock.Darker(0.2f)}}));
        // A thin cap covers the rock's upper part, from 0.6 of its half-width left of centre to
        // 0.5 right.
        SnowCap(c, r[0] - r[2] * 0.6f, r[0] + r[2] * 0.5f, r[1] - r[3] * 0.5f, 2.5f);
    }
    c.Stroke(mountain, 2.5f, Rgba::Hex(0x6F8AB4), 0.9f);
    // The snowfield the resort stands on.
    Path field;
    // The snowfield's top edge waves 12 pixels either side of y 262. It is sampled every 16 pixels
    // and ends exactly at 1024 (64 steps).
    field.MoveTo(0, 262);
    for (int x = 0; x <= 1024; x += 16) field.LineTo(float(x), 262 + 12 * std::sin(float(x) * 0.009f + 0.6f));
    field.LineTo(1024, 768).LineTo(0, 768).Close();
    c.Fill(field, Paint::Custom([](float x, float y) {
        const float n = Noise::Fractal(x * 0.006f, y * 0.012f, 4, 17);
        // The clamp keeps the shade mix between 0 and 0.6, so even the darkest noise leaves the
        // snow mostly white.
        return kSnow.Mix(kSnowShade, std::clamp(0.15f + 0.6f * (n - 0.35f), 0.0f, 0.6f));
    }));
    // A line of pines along the mountain's foot.
    for (int i = 0; i < 14; ++i) {
        // 14 candidate pines at 75-pixel steps, each moved right by up to 20 with a fixed hash, so
        // the line looks the same on every run.
        const float x = 20 + float(i) * 75 + 20 * Noise::Hash(i, 1, 5);
        // Pines from x 660 to 1010 are skipped so they do not cover the chalet. For example, i = 9
        // lands between 695 and 715 and is skipped.
        if (x > 660 && x < 1010) continue;  // the chalet stands there
        // Foot height and tree height are hashed separately (keys 2 and 3), and the index is the
        // pine's seed.
        Pine(c, x, 280 + 10 * Noise::Hash(i, 2, 5), 70 + 20 * Noise::Hash(i, 3, 5), uint32_t(i));
    }
    // The piste from the top down to the finish: groomed corduroy.
    Path piste;
    // The piste's left edge winds from near the summit (600, 80) down to (640, 470). Its bottom
    // runs straight to x 760, and the right edge winds back up to (650, 90).
    piste.MoveTo(600, 80).QuadTo(520, 230, 610, 300).QuadTo(700, 380, 640, 470).LineTo(760, 470).QuadTo(800, 360, 690, 290)
        .QuadTo(610, 220, 650, 90).Close();
    c.Fill(piste, Paint::Custom([](float x, float y) {
        // The grooves run diagonally because x and y are combined before the modulo. 1.2 of every
        // 9 units falls in a groove, which gives thin blue lines on white.
        const bool groove = std::fmod(x * 0.6f + y * 0.8f, 9.0f) < 1.2f;
        return groove ? Rgba::Hex(0xE3EEF9) : Rgba::Hex(0xFFFFFF);
    }));
    c.Stroke(piste, 1.5f, kIce, 0.5f);
    // Red triangle markers step down the piste's left side: each 0.25 of t moves 90 pixels down
    // and 15 right, starting at y 154.
    for (float t = 0.15f; t < 0.9f; t += 0.25f) {
        const float y = 100 + t * 360;
        c.Fill(Path::Polygon({{560 + t * 60, y}, {568 + t * 60, y - 22}, {576 + t * 60, y}}), Palette::Red.WithAlpha(0.85f));
    }
    // Trodden paths where Mirel walks: packed snow with footprints.
    const Rgba packed = Rgba::Hex(0xC6D7EA, 0.45f);
    // Each rect is x, y, width, height: the long path across the bottom, a vertical one at x 496,
    // a crossing one at y 406, and a short one at the right.
    for (const auto& r : std::vector<std::array<float, 4>>{{214, 584, 686, 32}, {496, 406, 32, 196}, {422, 406, 260, 30},
                                                          {844, 598, 32, 56}}) {
        // Every point of the rounded rect is moved up to 3 pixels by sines, so the paths' edges
        // wobble instead of running straight.
        Path trail = Path::RoundRect(r[0], r[1], r[2], r[3], 15).Mapped([](Point p) {
            return Point{p.x + 3 * std::sin(p.y * 0.11f), p.y + 3 * std::sin(p.x * 0.05f)};
        });
        c.Fill(trail, packed);
    }
    // Footprints come in pairs every 24 pixels along the bottom path. The second print is 11
    // pixels right and 9 lower, as left and right feet.
    for (float x = 236; x < 880; x += 24) {
        const float y = 594 + 3 * std::sin(x * 0.05f);
        c.Fill(Path::Ellipse(x, y, 3.5f, 2.2f), Rgba::Hex(0x9DB6D2, 0.55f));
        c.Fill(Path::Ellipse(x + 11, y + 9, 3.5f, 2.2f), Rgba::Hex(0x9DB6D2, 0.55f));
    }
    // The chalet: log walls, glowing windows, a heavy snowy roof and its name.
    const float cx0 = 690, cx1 = 1010;
    // The chalet's wall spans x 690 to 1010 and y 170 to 320. The part of the field where pines
    // were skipped is left clear for it.
    c.Shadow(Path::Rect(cx0, 170, cx1 - cx0, 150), 0, 10, 10, Rgba::Hex(0x1A2A44, 0.3f));
    c.Fill(Path::Rect(cx0, 170, cx1 - cx0, 150), Paint::Custom([](float, float y) {
        // The wall is cut into 15-pixel log bands. Each band darkens toward its bottom, and its
        // top 1.5 pixels are darker still as the seam between logs.
        const float in = std::fmod(y - 170, 15.0f);
        Rgba log = kLog.Mix(kLog.Darker(0.3f), in / 15);
        return in < 1.5f ? log.Darker(0.4f) : log;
    }));
    // Three windows, each 50 by 46, with a central mullion and a faint warm halo of radius 36
    // around it.
    for (float wx : {720.0f, 800.0f, 930.0f}) {
        const Path window = Path::RoundRect(wx, 200, 50, 46, 6);
        c.Fill(window, Paint::Radial(wx + 25, 223, 40, 34, {{0, Rgba::Hex(0xFFF1B0)}, {1, Rgba::Hex(0xFFB347)}}));
        c.Stroke(window, 3, Rgba::Hex(0x5A3018));
        c.Stroke(Path().MoveTo(wx + 25, 200).LineTo(wx + 25, 246), 2.5f, Rgba::Hex(0x5A3018));
        c.Fill(Path::Circle(wx + 25, 223, 36), Rgba::Hex(0xFFD36B, 0.12f));
    }
    Path roof;
    // The roof's peak is at (850, 96) and it overhangs each wall by 26 pixels.
    roof.MoveTo(cx0 - 26, 176).LineTo(850, 96).LineTo(cx1 + 26, 176).Close();
    Scenery::Shade(c, roof, Rgba::Hex(0x8A3B2A), 2.5f);
    Path roofSnow;
    // The roof's snow overhangs a little further (30) and ends in scallops down to y 196 along the
    // eaves.
    roofSnow.MoveTo(cx0 - 30, 172).LineTo(850, 90).LineTo(cx1 + 30, 172).QuadTo(cx1, 190, cx1 - 20, 178)
        .QuadTo(940, 196, 900, 180).QuadTo(850, 196, 800, 180).QuadTo(750, 196, cx0, 180).Close();
    c.Fill(roofSnow, Paint::Linear(0, 90, 0, 196, {{0, kSnow}, {1, Rgba::Hex(0xDCE8F5)}}));
    c.Stroke(roofSnow, 1.5f, kIce.Darker(0.2f), 0.7f);
    // The chalet's name is set on the roof snow at y 160, its pink fill outlined in dark plum.
    const Path name = Typeface::Bold().TextCentred("Apres Ski", 24, 850, 160);
    c.Stroke(name, 4, Rgba::Hex(0x6A1450));
    c.Fill(name, Rgba::Hex(0xFF8AD8));
    for (int i = 0; i < 12; ++i) {  // fairy lights along the eaves
        // 12 bulbs spaced 26 pixels apart, from x 698 to 984.
        const float x = cx0 + 8 + float(i) * 26;
        const Rgba bulbs[] = {Palette::Sun, Palette::Pink, Rgba::Hex(0x7FE0FF), Rgba::Hex(0x8CFF8C)};
        // Each bulb gets a faint halo first and then a small solid dot. Colours repeat every four
        // bulbs, and the height wobbles by 3 sin(i).
        c.Fill(Path::Circle(x, 186 + 3 * std::sin(float(i)), 7), bulbs[i % 4].WithAlpha(0.25f));
        c.Fill(Path::Circle(x, 186 + 3 * std::sin(float(i)), 3.2f), bulbs[i % 4]);
    }
    // The lift's towers and cables: the up cable over the chairs, the down cable above it with
    // chairs coming back empty.
    for (float tx : {480.0f, 660.0f}) {
        // Each tower's crossarm sits 22 above the up cable, where the down cable runs. At x 480,
        // CableY is about 111.4, so the top is about 89.4.
        const float top = CableY(tx) - 22;
        // The tower tapers from 18 pixels wide at y 330 to 6 at its top.
        c.Fill(Path::Polygon({{tx - 9, 330}, {tx - 3, top}, {tx + 3, top}, {tx + 9, 330}}), kSteel);
        c.Stroke(Path::Polygon({{tx - 9, 330}, {tx - 3, top}, {tx + 3, top}, {tx + 9, 330}}), 1.5f, kSteel.Darker(0.5f));
        c.Fill(Path::RoundRect(tx - 22, top - 4, 44, 8, 3), kSteel.Darker(0.2f));
        // Every tower's crossarm wears a snow cap.
        SnowCap(c, tx - 20, tx + 20, top - 4, 4);
    }
    // Both cables run from x 150 to 760. The up cable follows CableY, and the down cable runs 22
    // pixels above it along the same slope.
    for (float offset : {0.0f, -22.0f})
        c.Stroke(Path().MoveTo(150, CableY(150) + offset).LineTo(760, CableY(760) + offset), 2.5f, Rgba::Hex(0x2F343B));
    for (float x : {540.0f, 620.0f, 710.0f}) {
        // The returning chairs hang from the down cable. At x 540, CableY is about 85.7, so the
        // hanger starts at about 63.7.
        const float y = CableY(x) - 22;
        c.Stroke(Path().MoveTo(x, y).LineTo(x, y + 40), 2, kSteel.Darker(0.3f));
        // The seat is 38 pixels below the hanger's top, with a narrow backrest above its left end.
        // There is no rider and no bar.
        c.Fill(Path::RoundRect(x - 16, y + 38, 32, 7, 3), Rgba::Hex(0x2E6FB8));
        c.Fill(Path::RoundRect(x - 14, y + 24, 5, 18, 2), Rgba::Hex(0x2E6FB8));
    }
    // Edges: pines, drifts, a snowman and a bench of skis.
    Pine(c, 40, 760, 180, 31);
    Pine(c, 990, 560, 150, 32);
    Pine(c, 1000, 760, 190, 33);
    Pine(c, 640, 250, 60, 34);
    Drift(c, 400, 768, 220, 40);
    Drift(c, 340, 470, 120, 22);
    // The snowman.
    const float sx = 172;
    // A bluish shadow under the snowman's base at y 700.
    c.Fill(Path::Ellipse(sx, 700, 30, 10), Rgba::Hex(0x8FA9C6, 0.4f));
    // Three snow balls of radius 26, 19 and 14, stacked at y 676, 636 and 606.
    Scenery::Shade(c, Path::Circle(sx, 676, 26), kSnow, 1.5f);
    Scenery::Shade(c, Path::Circle(sx, 636, 19), kSnow, 1.5f);
    Scenery::Shade(c, Path::Circle(sx, 606, 14), kSnow, 1.5f);
    // A carrot nose pointing right, then two eyes just above it.
    c.Fill(Path::Polygon({{sx, 604}, {sx + 18, 608}, {sx, 610}}), Palette::Orange);
    c.Fill(Path::Circle(sx - 5, 601, 2), Palette::Ink);
    c.Fill(Path::Circle(sx + 6, 601, 2), Palette::Ink);
    // A red scarf at the joint of the middle ball and the head.
    Scenery::Shade(c, Path::RoundRect(sx - 16, 616, 34, 8, 3), Palette::Red, 1);
    // A dark hat: a crown from y 584 with a wider brim at 594.
    Scenery::Shade(c, Path::RoundRect(sx - 12, 584, 24, 12, 2), Rgba::Hex(0x2B2B33), 1);
    Scenery::Shade(c, Path::RoundRect(sx - 18, 594, 36, 4, 2), Rgba::Hex(0x2B2B33), 1);
    // Two coal buttons on the middle ball.
    for (float y : {630.0f, 644.0f}) c.Fill(Path::Circle(sx, y, 2.4f), Palette::Ink);
}

// Where a chair's safety bar is: up (no rider), down (the shop's card), or not drawn (a rider's
// picture brings its own, down over her).
enum class Bar { kUp, kDown, kNone };

// The chair of a chair lift with its seat at (x, y): the hanger up to the cable, the back, the
// seat, the safety bar.
void Chair(Canvas& c, float x, float y, float cable, Bar bar, Rgba color) {
    // The hanger runs from the cable down to 56 pixels above the seat.
    c.Stroke(Path().MoveTo(x, cable).LineTo(x, y - 56), 3, kSteel.Darker(0.3f));
    // A small grip box at the cable end of the hanger.
    c.Fill(Path::RoundRect(x - 8, cable - 6, 16, 10, 3), kSteel.Darker(0.4f));
    // The frame curves from the hanger back to the left, then down to just above the seat's left
    // end.
    c.Stroke(Path().MoveTo(x, y - 56).QuadTo(x - 34, y - 56, x - 34, y - 30).LineTo(x - 34, y - 6), 3, kSteel.Darker(0.3f));
    // The back rises from 46 to 16 pixels above the seat, and the seat itself is the last 10
    // pixels down to y.
    Scenery::Shade(c, Path::RoundRect(x - 34, y - 46, 68, 30, 6), color, 1.5f);
    Scenery::Shade(c, Path::RoundRect(x - 36, y - 10, 72, 10, 4), color.Darker(0.1f), 1.5f);
    if (bar == Bar::kDown) {
        // The lowered bar drops from 58 to 24 pixels above the seat, across the rider's lap, and
        // spans 60 pixels.
        c.Stroke(Path().MoveTo(x - 30, y - 58).LineTo(x - 30, y - 24).LineTo(x + 30, y - 24).LineTo(x + 30, y - 58), 2.5f,
                 kSteel.Darker(0.2f));
    } else if (bar == Bar::kUp) {
        // The raised bar goes up to 96 above the seat, drawn slightly transparent.
        c.Stroke(Path().MoveTo(x - 30, y - 58).LineTo(x - 30, y - 96).LineTo(x + 30, y - 96).LineTo(x + 30, y - 58), 2.5f,
                 kSteel.Darker(0.2f), 0.8f);
    }
}

// DanceFloor is declared here because GlitterBallCard draws the floor and comes before its
// definition.
void DanceFloor(Canvas& c, int frame);

// A heated chair (its seat at x, y): a warm glow behind it, then a red blanket over its back and
// a cushion on its seat, drawn over the chair.
void ChairWarmth(Canvas& c, float x, float y) {
    // The glow is centred 24 pixels above the seat, covering the back. Callers draw it before the
    // chair so it shows behind.
    c.Fill(Path::Ellipse(x, y - 24, 50, 36), Paint::Radial(x, y - 24, 50, 36, {{0, Rgba::Hex(0xFF9A4A, 0.55f)}, {1, Rgba::Hex(0xFF9A4A, 0)}}));
}
// Callers draw the blanket after the chair so it covers the back and the seat.
void ChairBlanket(Canvas& c, float x, float y) {
    // The blanket fits inside the back (46 to 16 above the seat), with two light stripes and a
    // dark band across it.
    Scenery::Shade(c, Path::RoundRect(x - 30, y - 44, 60, 26, 5), Rgba::Hex(0xC8322A), 1.2f);
    for (float sx : {x - 12.0f, x + 8.0f}) c.Fill(Path::Rect(sx, y - 43, 5, 24), Rgba::Hex(0xFFD9A0, 0.6f));
    c.Fill(Path::Rect(x - 29, y - 34, 58, 4), Rgba::Hex(0x2B2B33, 0.45f));
    // The cushion is a little narrower than the 72-pixel seat and sits on it.
    Scenery::Shade(c, Path::RoundRect(x - 33, y - 14, 66, 8, 4), Rgba::Hex(0xE0503A), 1);
}

// The valley station (placed at 110, 120): its house over the bull wheel and the three chairs
// waiting at the seats; heated, the chairs glow and wear blankets.
void LiftBase(Canvas& c, bool heated) {
    // Every coordinate below is written in board terms and has the placement subtracted. The
    // picture then lines up with the level when placed at (110, 120).
    const float ox = 110, oy = 120;  // board position of the picture
    // The shadow's board point (150, 318) becomes (40, 198) in the picture.
    Scenery::GroundShadow(c, 150 - ox, 318 - oy, 70, 10, 0.25f);
    // The house.
    const Path house = Path::Rect(104 - ox, 200 - oy, 92, 112);
    Scenery::Shade(c, house, Rgba::Hex(0xD9483B), 2);
    // The house's door and its lit window sit low on its front.
    c.Fill(Path::RoundRect(118 - ox, 272 - oy, 30, 40, 4), Rgba::Hex(0x5A2A1A));
    c.Fill(Path::RoundRect(156 - ox, 276 - oy, 28, 22, 4), Rgba::Hex(0xFFE9A8));
    c.Stroke(Path::RoundRect(156 - ox, 276 - oy, 28, 22, 4), 2, Rgba::Hex(0x5A2A1A));
    Path roof;
    roof.MoveTo(90 - ox, 206 - oy).LineTo(150 - ox, 168 - oy).LineTo(210 - ox, 206 - oy).Close();
    Scenery::Shade(c, roof, Rgba::Hex(0x5A6470), 2);
    SnowCap(c, 96 - ox, 204 - ox, 200 - oy, 8);
    // The word sits on the house's front, under the roof.
    const Path word = Typeface::Bold().TextCentred("LIFT", 15, 150 - ox, 262 - oy);
    c.Fill(word, Palette::Cream);
    // The seats rise 30 pixels per 70 to the right, the cable's own slope. Each is exactly 135
    // below it; for example, CableY(250) = 210 and 345 - 210 = 135.
    const float seats[][2] = {{250, 345}, {320, 315}, {390, 285}};
    for (const auto& seat : seats) {
        const float x = seat[0] - ox, y = seat[1] - oy;
        // The order is warmth, then chair, then blanket, so the glow lies behind the chair and the
        // blanket over it.
        if (heated) ChairWarmth(c, x, y);
        // The cable's y is taken at the seat's board x and then shifted by the same oy as the
        // seat.
        Chair(c, x, y, CableY(seat[0]) - oy, Bar::kUp, kChairBlue);
        if (heated) ChairBlanket(c, x, y);
    }
}

// One chair of the lift as it climbs with its rider (the seat at 52, 141; the cable runs 135
// above every seat): the same chair as the valley station's, heated or not, under the rider's
// picture, which brings the safety bar.
void LiftChair(Canvas& c, bool heated) {
    // The seat is at (52, 141), so the cable runs 135 above it at y 6, matching the valley
    // station.
    const float x = 52, y = 141;
    if (heated) ChairWarmth(c, x, y);
    // No bar is drawn: the rider's cel draws its own bar, down in front of her.
    Chair(c, x, y, y - 135, Bar::kNone, kChairBlue);
    if (heated) ChairBlanket(c, x, y);
}

// The heated chairs as the shop sells them: one chair with its blanket on a snowy slope.
void HeatedChairCard(Canvas& c) {
    const float w = float(c.Width()), h = float(c.Height());
    // A pale sky fades to snow at the bottom.
    c.Fill(Path::Rect(0, 0, w, h), Paint::Linear(0, 0, 0, h, {{0, Rgba::Hex(0xCFE6FA)}, {1, kSnow}}));
    // A slanted cable across the top, from y 14 at the left to 2 at the right.
    c.Stroke(Path().MoveTo(0, 14).LineTo(w, 2), 2.5f, kSteel.Darker(0.3f));
    // The seat stands 8 pixels above the bottom. In an 88-high card window it is at y 80, and its
    // hanger climbs to the cable at 8.
    const float x = w / 2, y = h - 8;
    ChairWarmth(c, x, y);
    // The bar is down here, as on a card the chair is shown in use.
    Chair(c, x, y, 8, Bar::kDown, kChairBlue);
    ChairBlanket(c, x, y);
}

// A glitter ball on its string, its facets catching the light; the sparkles around it twinkle
// from cel to cel.
void GlitterBall(Canvas& c, int frame) {
    const float w = float(c.Width()), h = float(c.Height());
    // The ball's radius is 0.3 of the width and it sits 6 pixels above the bottom. A 56 by 76 cel
    // gives r = 16.8 and a centre at y 53.2.
    const float cx = w / 2, r = w * 0.3f, cy = h - r - 6;
    c.Stroke(Path().MoveTo(cx, 0).LineTo(cx, cy - r), 1.5f, kSteel);
    // The halo runs from 0.7 of its radius to the edge, so it shows only as a ring just outside
    // the ball.
    c.Fill(Path::Circle(cx, cy, r + 6), Paint::Radial(cx, cy, r + 6, r + 6, {{0.7f, Rgba::Hex(0xFFFFFF, 0.5f)}, {1, Rgba::Hex(0xFFFFFF, 0)}}));
    c.Fill(Path::Circle(cx, cy, r), Paint::Custom([=](float x, float y) {
        // Facets are 5-pixel squares counted from the ball's bounding box.
        const int col = int((x - cx + r) / 5), row = int((y - cy + r) / 5);
        // The facet's column and row choose one of five tones, which gives a scattered mirror
        // pattern.
        const int shade = (col * 7 + row * 3 + frame * 5) % 5;
        const Rgba tones[] = {Rgba::Hex(0xF4F8FF), Rgba::Hex(0xC9D4E4), Rgba::Hex(0x9AA8BC), Rgba::Hex(0xFFD6F0),
                              Rgba::Hex(0xC6F0FF)};
        return tones[shade];
    }));
    c.Stroke(Path::Circle(cx, cy, r), 1.5f, Rgba::Hex(0x5A6474));
    const float spots[][2] = {{-1.3f, -0.6f}, {1.25f, -0.2f}, {-0.9f, 0.9f}, {1.0f, 1.0f}, {0.1f, -1.4f}};
    for (int i = 0; i < 5; ++i) {
        // Sparkles alternate between cels: cel 0 draws spots 0, 2 and 4, and cel 1 draws spots 1
        // and 3.
        if ((i + frame) % 2) continue;
        // Each spot is a multiple of the radius, so the sparkles circle just outside the ball
        // whatever its size.
        Icons::Draw(c, "star", cx + spots[i][0] * r, cy + spots[i][1] * r, r * 0.55f);
    }
}

// The glitter ball as the shop sells it: hung over a corner of the disco's floor.
void GlitterBallCard(Canvas& c) {
    const float w = float(c.Width()), h = float(c.Height());
    c.Fill(Path::Rect(0, 0, w, h), Paint::Linear(0, 0, 0, h, {{0, Rgba::Hex(0x2A2050)}, {1, Rgba::Hex(0x5A3A8A)}}));
    // The floor is drawn at its own sheet size, 290 by 120, using cel 0.
    Canvas floor(290, 120);
    DanceFloor(floor, 0);
    // The floor is scaled to the card's width and set on its bottom edge. A 138-wide window gives
    // s of about 0.48, a floor about 57 high.
    const float s = w / 290.0f;
    c.DrawTransformed(floor, Affine::Scale(s, s).Then(Affine::Translate(0, h - 120 * s)));
    Canvas ball(56, 76);
    GlitterBall(ball, 0);
    // The ball is drawn unscaled and centred, hanging from the top edge.
    c.Draw(ball, int(w / 2 - 28), 0);
}

void LiftWheel(Canvas& c) {
    // The wheel is centred at (36, 36) in its 72 by 72 cel.
    const float r = 30;
    c.Fill(Path::Circle(36, 36, r), kSteel);
    c.Fill(Path::Circle(36, 36, r - 6), Rgba::Hex(0x3A4048));
    // Six spokes 60 degrees apart, each stopping 4 short of the rim.
    for (int i = 0; i < 6; ++i) {
        const float a = float(i) * kPi / 3;
        c.Stroke(Path().MoveTo(36, 36).LineTo(36 + std::cos(a) * (r - 4), 36 + std::sin(a) * (r - 4)), 4, kSteel.Lighter(0.2f));
    }
    // A gold hub is drawn over the spokes' meeting point.
    c.Fill(Path::Circle(36, 36, 7), Palette::Gold);
    c.Stroke(Path::Circle(36, 36, r), 2, Rgba::Hex(0x22262C));
}

// The lever's hut; cel 1 has the lever pulled down.
void LiftLever(Canvas& c, int frame) {
    const float w = float(c.Width());
    Scenery::GroundShadow(c, w / 2, 104, 40, 6, 0.3f);
    // The hut is a wood panel from y 44 to 104, under a gabled roof that peaks at 18.
    Scenery::WoodPanel(c, 10, 44, w - 20, 60, 6, 91, true);
    Path roof;
    roof.MoveTo(2, 48).LineTo(w / 2, 18).LineTo(w - 2, 48).Close();
    Scenery::Shade(c, roof, Rgba::Hex(0x5A6470), 2);
    SnowCap(c, 6, w - 6, 44, 6);
    // The lever's steel base plate sits on the hut's front.
    Scenery::Shade(c, Path::RoundRect(w / 2 - 16, 62, 32, 26, 4), kSteel, 1.5f);
    // The lever's angle from straight up, in radians: -0.6 leans left in cel 0 and 0.7 leans right
    // in cel 1.
    const float angle = frame == 0 ? -0.6f : 0.7f;
    const float bx = w / 2, by = 75;
    // The lever is 40 pixels long from its pivot (w/2, 75). In cel 0 its knob sits about 22.6 left
    // and 33 up, and in cel 1 about 25.8 right and 30.6 up.
    const float tx = bx + std::sin(angle) * 40, ty = by - std::cos(angle) * 40;
    c.Stroke(Path().MoveTo(bx, by).LineTo(tx, ty), 5, Rgba::Hex(0x2F343B));
    // The knob is red in cel 0 and green in cel 1, as the lever's two states.
    Scenery::Shade(c, Path::Circle(tx, ty, 8), frame == 0 ? Palette::Red : Rgba::Hex(0x38B54A), 1.5f);
    // The pivot cap is drawn last, over the lever's foot.
    Scenery::Shade(c, Path::Circle(bx, by, 5), kSteel.Lighter(0.2f), 1);
}

void ReadyLamp(Canvas& c) {
    // A soft green halo fades to transparent at the cel's edge, then the lamp and a small white
    // highlight go on top.
    c.Fill(Path::Circle(20, 20, 19), Paint::Radial(20, 20, 19, 19, {{0, Rgba::Hex(0xB8FF9A, 0.9f)}, {1, Rgba::Hex(0x38B54A, 0)}}));
    Scenery::Shade(c, Path::Circle(20, 20, 10), Rgba::Hex(0x5BE36B), 1.5f);
    c.Fill(Path::Circle(17, 16, 3), Rgba::Hex(0xFFFFFF, 0.8f));
}

// The finish banner behind the landing places.
void Finish(Canvas& c) {
    const float w = float(c.Width());
    // Two red posts 14 pixels in from each side, each with a snow cap.
    for (float px : {14.0f, w - 14}) {
        Scenery::Shade(c, Path::Rect(px - 4, 10, 8, 86), Palette::Red, 1.5f);
        SnowCap(c, px - 6, px + 6, 12, 4);
    }
    const Path banner = Path::Rect(18, 16, w - 36, 34);
    // The banner is a checker of 10-pixel squares, counted from the canvas origin.
    c.Fill(banner, Paint::Custom([](float x, float y) {
        return (int(x / 10) + int(y / 10)) % 2 ? Rgba::Hex(0x222222) : Rgba::Hex(0xFFFFFF);
    }));
    // A red plate in the middle, 140 wide, so the word stays readable on the checker.
    c.Fill(Path::RoundRect(w / 2 - 70, 18, 140, 30, 6), Palette::Red);
    const Path word = Typeface::Bold().TextCentred("FINISH", 20, w / 2, 41);
    c.Fill(word, Palette::White);
    c.Stroke(banner, 2, Rgba::Hex(0x333333));
}

// The disco floor, seen slanting: tiles of colour that swap from cel to cel.
void DanceFloor(Canvas& c, int frame) {
    const float w = float(c.Width()), h = float(c.Height());
    // The floor is a trapezoid. Its back edge runs from 30 to w - 30 at y 8, and its front edge
    // from 4 to w - 4 at h - 12, so it widens toward the viewer.
    const Path floor = Path::Polygon({{30, 8}, {w - 30, 8}, {w - 4, h - 12}, {4, h - 12}});
    c.Shadow(floor, 0, 6, 6, Rgba::Hex(0x1A2A44, 0.35f));
    const Rgba tiles[] = {Rgba::Hex(0xFF4FA8), Rgba::Hex(0x4FD2FF), Rgba::Hex(0xFFD23F), Rgba::Hex(0x8E5CD9)};
    c.Fill(floor, Paint::Custom([=](float x, float y) {
        // t runs from 0 at the back edge to 1 at the front edge.
        const float t = (y - 8) / (h - 20);
        // The floor's left and right edges on this row, found the same way as the trapezoid's
        // corners.
        const float left = 30 - 26 * t, right = w - 30 + 26 * t;
        // Each row is split into seven columns that widen with the floor, and the depth into four
        // rows.
        const int col = int((x - left) / ((right - left) / 7)), row = int(t * 4);
        // Each cel adds 2 to the colour index, so every tile swaps with the colour two places on
        // in the list between cel 0 and cel 1.
        const Rgba tile = tiles[(col + row * 3 + frame * 2) % 4];
        // Alternate tiles are lightened into a checker, and all are tinted slightly toward dark
        // blue.
        return ((col + row) % 2 ? tile : tile.Lighter(0.35f)).Mix(Rgba::Hex(0x202040), 0.12f);
    }));
    c.Stroke(floor, 3, Rgba::Hex(0x3A2A5A));
    // A dark strip forms the floor's front edge.
    c.Fill(Path::Rect(4, h - 12, w - 8, 8), Rgba::Hex(0x3A2A5A));
}

void DjBooth(Canvas& c) {
    const float w = float(c.Width());
    Scenery::GroundShadow(c, w / 2, 120, 52, 7, 0.3f);
    // Speakers either side, the table with two turntables, a neon sign.
    for (float sx : {4.0f, w - 30}) {
        Scenery::Shade(c, Path::RoundRect(sx, 52, 26, 66, 4), Rgba::Hex(0x2B2B38), 1.5f);
        c.Fill(Path::Circle(sx + 13, 72, 8), Rgba::Hex(0x555566));
        c.Fill(Path::Circle(sx + 13, 100, 10), Rgba::Hex(0x555566));
    }
    // The purple front of the booth, with a grey deck above that holds the turntables.
    Scenery::Shade(c, Path::RoundRect(26, 74, w - 52, 46, 5), Rgba::Hex(0x6A3FA8), 2);
    Scenery::Shade(c, Path::RoundRect(22, 66, w - 44, 12, 4), Rgba::Hex(0x3A3A48), 1.5f);
    // The turntables are 44 pixels in from each side: black records with red labels.
    for (float tx : {44.0f, w - 44}) {
        c.Fill(Path::Ellipse(tx, 68, 14, 5), Rgba::Hex(0x111111));
        c.Fill(Path::Ellipse(tx, 68, 4, 1.6f), Palette::Red);
    }
    // The word is drawn with a wide, faint pink stroke under its light fill, for a neon look.
    const Path word = Typeface::Bold().TextCentred("DJ", 26, w / 2, 106);
    c.Stroke(word, 5, Rgba::Hex(0xFF4FA8, 0.5f));
    c.Fill(word, Rgba::Hex(0xFFE0F4));
    // A disco ball hanging over it.
    c.Stroke(Path().MoveTo(w / 2, 0).LineTo(w / 2, 18), 1.5f, kSteel);
    c.Fill(Path::Circle(w / 2, 32, 15), Paint::Custom([w](float x, float y) {
        // The ball's facets are a checker of 5-pixel squares.
        const bool facet = (int((x - w / 2 + 20) / 5) + int((y - 12) / 5)) % 2;
        return facet ? Rgba::Hex(0xE8EEF6) : Rgba::Hex(0x9AA8BC);
    }));
    c.Stroke(Path::Circle(w / 2, 32, 15), 1.5f, Rgba::Hex(0x5A6474));
}

void MusicNote(Canvas& c, float x, float y, float s, Rgba color) {
    // (x, y) is the left note head. Both heads are ellipses tilted by -0.4 radians, and every size
    // is multiplied by s.
    Scenery::Shade(c, Path::Ellipse(x, y, 9 * s, 7 * s).Transformed(Affine::RotateAbout(-0.4f, x, y)), color, 1.5f * s);
    Scenery::Shade(c, Path::Ellipse(x + 22 * s, y - 6 * s, 9 * s, 7 * s).Transformed(Affine::RotateAbout(-0.4f, x + 22 * s, y - 6 * s)),
                   color, 1.5f * s);
    // Two stems rise from the heads' right sides. The right one starts 6 higher because its head
    // sits 6 higher.
    c.Fill(Path::Rect(x + 6 * s, y - 30 * s, 3.5f * s, 30 * s), color.Darker(0.4f));
    c.Fill(Path::Rect(x + 28 * s, y - 36 * s, 3.5f * s, 30 * s), color.Darker(0.4f));
    // The beam joins the stems' tops. At s = 1 placed at (12, 42), the right stem's top is at y 6,
    // inside the 52-high cel.
    c.Fill(Path::Polygon({{x + 6 * s, y - 30 * s}, {x + 31.5f * s, y - 36 * s}, {x + 31.5f * s, y - 28 * s}, {x + 6 * s, y - 22 * s}}),
           color.Darker(0.4f));
}

// Three cels of beams fanning from a ball at the top.
void DiscoBeams(Canvas& c, int frame) {
    const float w = float(c.Width()), h = float(c.Height());
    const Rgba colors[] = {Rgba::Hex(0xFF4FA8), Rgba::Hex(0x4FD2FF), Rgba::Hex(0xFFD23F), Rgba::Hex(0x8CFF8C)};
    // The ball hangs on the DJ's booth at the floor's left: the beams sweep down to its right,
    // onto the floor, not back over the booth.
    for (int i = 0; i < 5; ++i) {
        // The angle is measured from straight down, so positive angles swing right. Five beams 0.2
        // apart start at 0.32 and move 0.07 further each cel, for a sweep.
        const float a = 0.32f + float(i) * 0.2f + float(frame) * 0.07f;
        // The beam ends h below the ball's hanging point (cos) and 1.1 h to the right (sin). In a
        // 280 by 160 cel, frame 0's last beam reaches past the right edge.
        const float ex = w / 2 + std::sin(a) * h * 1.1f, ey = 14 + std::cos(a) * h;
        // Each beam widens from 6 pixels at the ball to 52 at its end.
        Path beam = Path::Polygon({{w / 2 - 3, 14}, {ex - 26, ey}, {ex + 26, ey}, {w / 2 + 3, 14}});
        // Each beam fades to transparent at its end. Its colour moves one place on the list each
        // cel, so the colours travel along the beams.
        c.Fill(beam, Paint::Linear(w / 2, 14, ex, ey, {{0, colors[(i + frame) % 4].WithAlpha(0.8f)}, {1, colors[(i + frame) % 4].WithAlpha(0)}}));
    }
    // The ball is drawn last, over the beams' narrow ends.
    c.Fill(Path::Circle(w / 2, 14, 12), Paint::Radial(w / 2, 14, 12, 12, {{0, Rgba::Hex(0xFFFFFF)}, {1, Rgba::Hex(0xB0C0D8)}}));
}

// The fuse box on its post: its lamp lit (cel 0) or dark with a red warning light (cel 1).
void FuseBox(Canvas& c, int frame) {
    const float w = float(c.Width());
    Scenery::GroundShadow(c, w / 2, 106, 22, 5, 0.3f);
    // The post runs down to the ground shadow, and the grey box sits on it from y 36 to 76.
    Scenery::Shade(c, Path::Rect(w / 2 - 4, 50, 8, 58), Palette::WoodDark, 1.5f);
    Scenery::Shade(c, Path::RoundRect(w / 2 - 24, 36, 48, 40, 5), Rgba::Hex(0x8A96A6), 2);
    // A yellow lightning bolt on the box's front.
    c.Fill(Path::Polygon({{w / 2 + 3, 42}, {w / 2 - 8, 58}, {w / 2, 58}, {w / 2 - 4, 70}, {w / 2 + 9, 52}, {w / 2 + 1, 52}}),
           Palette::Sun);
    SnowCap(c, w / 2 - 22, w / 2 + 22, 37, 5);
    // The lamp on top.
    c.Stroke(Path().MoveTo(w / 2, 30).LineTo(w / 2, 22), 3, kSteel);
    // Cel 0 shows the lamp lit with a warm halo. Cel 1 shows it dark with a red warning light on
    // the box's right side.
    if (frame == 0) {
        c.Fill(Path::Circle(w / 2, 14, 16), Paint::Radial(w / 2, 14, 16, 16, {{0, Rgba::Hex(0xFFF2A0, 0.9f)}, {1, Rgba::Hex(0xFFD23F, 0)}}));
        Scenery::Shade(c, Path::Circle(w / 2, 14, 8), Rgba::Hex(0xFFE46B), 1.5f);
    } else {
        Scenery::Shade(c, Path::Circle(w / 2, 14, 8), Rgba::Hex(0x6A6A5A), 1.5f);
        c.Fill(Path::Circle(w / 2 + 14, 48, 8), Rgba::Hex(0xFF2A2A, 0.3f));
        Scenery::Shade(c, Path::Circle(w / 2 + 14, 48, 4), Rgba::Hex(0xFF3A3A), 1);
    }
}

void HintGlow(Canvas& c) {
    const float w = float(c.Width()), h = float(c.Height());
    // The glow is an ellipse centred below the middle that fades to transparent at its rim. It
    // takes the whole canvas width.
    c.Fill(Path::Ellipse(w / 2, h * 0.62f, w / 2, h * 0.38f),
           Paint::Radial(w / 2, h * 0.62f, w / 2, h * 0.38f, {{0, Rgba::Hex(0xFFF2A0, 0.55f)}, {1, Rgba::Hex(0xFFD23F, 0)}}));
    // A bulb over the box, wanting to be lit.
    Scenery::Shade(c, Path::Circle(w / 2, 24, 14), Rgba::Hex(0xFFE46B), 1.5f);
    // The bulb's base sits just under its glass.
    Scenery::Shade(c, Path::RoundRect(w / 2 - 7, 36, 14, 10, 3), kSteel, 1.2f);
    // Six short rays 60 degrees apart, running from 19 to 26 pixels from the bulb's centre.
    for (int i = 0; i < 6; ++i) {
        const float a = float(i) * kPi / 3;
        c.Stroke(Path().MoveTo(w / 2 + std::cos(a) * 19, 24 + std::sin(a) * 19).LineTo(w / 2 + std::cos(a) * 26, 24 + std::sin(a) * 26),
                 2.5f, Rgba::Hex(0xFFE46B));
    }
}

// The fire pit: stones, logs, flames in three cels, two log benches.
// The fire pit: a ring of stones with its flames, a log bench at each end where a guest stands
// warming up (the benches' middles at 30 and 140). The deluxe one has tartan blankets on the
// benches and a lantern at each end.
void FirePit(Canvas& c, int frame, bool deluxe) {
    const float w = float(c.Width());
    // The drift under the pit is nearly the cel's full width, its base at y 124.
    Drift(c, w / 2, 124, w - 4, 26);
    // The lanterns stand behind the benches' outer ends, their glow whole inside the cel (at the
    // cel's edges they were cut in half).
    if (deluxe) {
        // The lanterns' posts stand 15 pixels in from each edge. Their glow of radius 12 then ends
        // 3 pixels inside the cel.
        for (float lx : {15.0f, w - 15}) {
            c.Stroke(Path().MoveTo(lx, 112).LineTo(lx, 62), 3, Palette::WoodDark);
            c.Fill(Path::Circle(lx, 56, 12), Rgba::Hex(0xFFD36B, 0.35f));
            Scenery::Shade(c, Path::RoundRect(lx - 5, 50, 10, 13, 3), Rgba::Hex(0xFFC94A), 1.2f);
        }
    }
    // The benches start at x 10 and w - 50 and are 40 wide. In a 170-wide cel their middles are 30
    // and 140.
    for (float bx : {10.0f, w - 50}) {
        Scenery::Shade(c, Path::RoundRect(bx, 96, 40, 14, 6), kLog, 1.5f);
        // The plain pit stops after each bench's log; only the deluxe pit adds blankets.
        if (!deluxe) continue;
        const Path blanket = Path::RoundRect(bx + 4, 92, 32, 10, 3);
        Scenery::Shade(c, blanket, Palette::Red, 1.2f);
        // Green stripes every 8 pixels and a yellow line across the red make the tartan.
        for (float x = bx + 10; x < bx + 36; x += 8) c.Stroke(Path().MoveTo(x, 92).LineTo(x, 102), 1.5f, Rgba::Hex(0x2E6B3A));
        c.Stroke(Path().MoveTo(bx + 4, 97).LineTo(bx + 36, 97), 1.5f, Rgba::Hex(0xFFE46B));
    }
    // Nine stones spaced evenly on a flat ellipse (30 wide, 9 deep) around (w/2, 104).
    for (int i = 0; i < 9; ++i) {
        const float a = float(i) / 9 * 2 * kPi;
        Scenery::Shade(c, Path::Ellipse(w / 2 + std::cos(a) * 30, 104 + std::sin(a) * 9, 9, 6), kRock, 1.2f);
    }
    // Two logs crossed at plus and minus 0.3 radians about the same point.
    Scenery::Shade(c, Path::RoundRect(w / 2 - 24, 96, 48, 9, 4).Transformed(Affine::RotateAbout(0.3f, w / 2, 100)), kLog, 1.2f);
    Scenery::Shade(c, Path::RoundRect(w / 2 - 24, 96, 48, 9, 4).Transformed(Affine::RotateAbout(-0.3f, w / 2, 100)), kLog, 1.2f);
    // The sway is -4, 0 and +4 pixels for cels 0, 1 and 2. The flame's tip also rises 3 pixels per
    // cel.
    const float sway = float(frame - 1) * 4;
    // The deluxe flame reaches 10 pixels higher.
    const float tall = deluxe ? 10 : 0;
    Path flame;
    flame.MoveTo(w / 2 - 20, 98).QuadTo(w / 2 - 24, 62 - tall, w / 2 + sway, 34 - tall - float(frame) * 3)
        .QuadTo(w / 2 + 24, 62 - tall, w / 2 + 20, 98).Close();
    // The warm glow is drawn before the flames. It is wider and stronger for the deluxe pit (54 at
    // 0.26 against 44 at 0.18).
    c.Fill(Path::Circle(w / 2, 78, deluxe ? 54.0f : 44.0f), Rgba::Hex(0xFFB347, deluxe ? 0.26f : 0.18f));
    c.Fill(flame, Paint::Linear(0, 34 - tall, 0, 98, {{0, Rgba::Hex(0xFFE46B)}, {0.5f, Palette::Orange}, {1, Palette::Red}}));
    Path inner;
    // The core's tip moves half as far as the outer flame and the other way. In cel 0 the outer
    // tip is at w/2 - 4 and the core's at w/2 + 2.
    inner.MoveTo(w / 2 - 9, 98).QuadTo(w / 2 - 10, 76, w / 2 - sway * 0.5f, 60 - tall).QuadTo(w / 2 + 10, 76, w / 2 + 9, 98).Close();
    c.Fill(inner, Rgba::Hex(0xFFF6C0));
}

// A guest's scarf left folded on her bench: the bench is hers while she is away.
void BenchScarf(Canvas& c) {
    // The scarf is 36 by 12, with white stripes every 8 pixels from x 12.
    const Path scarf = Path::RoundRect(4, 6, 36, 12, 4);
    Scenery::Shade(c, scarf, Rgba::Hex(0x3C7BD9), 1.5f);
    for (float x = 12; x < 40; x += 8) c.Stroke(Path().MoveTo(x, 6).LineTo(x, 18), 2, Palette::White, 0.8f);
    // Three fringe threads hang past the scarf's right end and slant down.
    for (float x : {36.0f, 39.0f, 42.0f}) c.Stroke(Path().MoveTo(x, 12).LineTo(x + 2, 22), 1.5f, Rgba::Hex(0x3C7BD9));
}

void SnowDrift(Canvas& c) {
    const float w = float(c.Width());
    // A tall drift (62 pixels) almost as wide as the cel, its base at y 104.
    Drift(c, w / 2, 104, w - 8, 62);
    // A shovel stuck in it: something will be built here.
    c.Stroke(Path().MoveTo(w * 0.65f, 40).LineTo(w * 0.72f, 84), 4, Palette::WoodDark);
    // The red blade is turned -0.15 radians about the handle's lower end.
    Scenery::Shade(c, Path::RoundRect(w * 0.7f - 10, 78, 22, 24, 5).Transformed(Affine::RotateAbout(-0.15f, w * 0.72f, 90)),
                   Palette::Red, 1.5f);
}

void TicketHut(Canvas& c) {
    const float w = float(c.Width());
    Scenery::GroundShadow(c, w / 2, 132, 84, 10, 0.3f);
    // The hut's wooden body runs from y 52 to 132, with a lit window in its upper half.
    Scenery::WoodPanel(c, 18, 52, w - 36, 80, 4, 97, true);
    const Path window = Path::RoundRect(44, 62, w - 88, 36, 5);
    c.Fill(window, Paint::Linear(0, 62, 0, 98, {{0, Rgba::Hex(0xFFF1B0)}, {1, Rgba::Hex(0xFFC46B)}}));
    c.Stroke(window, 2.5f, Rgba::Hex(0x5A3018));
    // A counter shelf sticks out 8 pixels past each side of the body.
    Scenery::Shade(c, Path::RoundRect(10, 96, w - 20, 12, 4), Palette::WoodLight, 2);
    Path roof;
    // A blue gable roof peaks at (w/2, 14), with a snow cap along its eaves.
    roof.MoveTo(2, 56).LineTo(w / 2, 14).LineTo(w - 2, 56).Close();
    Scenery::Shade(c, roof, Rgba::Hex(0x2E6FB8), 2);
    SnowCap(c, 6, w - 6, 52, 8);
    // The word is set on the hut's front near the bottom, in dark red with a cream outline.
    const Path word = Typeface::Bold().TextCentred("Tickets", 17, w / 2, 126);
    c.Stroke(word, 3, Rgba::Hex(0xFFF4DC));
    c.Fill(word, Rgba::Hex(0x7A2E14));
}

void Snowflake(Canvas& c) {
    // Three lines through the centre, 60 degrees apart, give six arms within the 16-pixel cel.
    for (int i = 0; i < 3; ++i) {
        const float a = float(i) * kPi / 3;
        c.Stroke(Path().MoveTo(8 - std::cos(a) * 6, 8 - std::sin(a) * 6).LineTo(8 + std::cos(a) * 6, 8 + std::sin(a) * 6), 1.6f,
                 Rgba::Hex(0xFFFFFF, 0.95f));
    }
    c.Fill(Path::Circle(8, 8, 1.8f), Palette::White);
}

// The map's sign of the slopes, like the island's with snow on it.
void MapSignSlopes(Canvas& c, float shade, bool disabled) {
    // The sign fills the 200 by 64 image: a 188 by 48 board, 6 in from the left and 8 down.
    SnowySign(c, 6, 8, 188, 48, "The Slopes", 26, shade);
    // A disabled sign gets a grey veil over the board, on top of the darkest shade.
    if (disabled) c.Fill(Path::RoundRect(6, 8, 188, 48, 10), Rgba::Hex(0x5A6470, 0.55f));
}

// ---- Guests --------------------------------------------------------------------------------

Figure::Look Skier() {
    Figure::Look l;
    l.skin = Rgba::Hex(0xF2C6A8);
    l.hair = Rgba::Hex(0x6B3A22);
    l.top = Rgba::Hex(0xE8333C);
    l.accent = Rgba::Hex(0xFFFFFF);
    l.bottoms = Rgba::Hex(0x2B3A67);
    l.shoes = Rgba::Hex(0x222833);
    l.hairStyle = Figure::Hair::Short;
    l.topStyle = Figure::Top::Tank;
    l.hat = Figure::Hat::Beanie;
    l.hatColor = Rgba::Hex(0xFFFFFF);
    l.hatBand = Rgba::Hex(0xE8333C);
    l.sunglasses = true;
    l.sleeves = true;
    l.girth = 1.1f;
    return l;
}

Figure::Look Boarder() {
    Figure::Look l;
    l.skin = Rgba::Hex(0xB9794E);
    l.hair = Rgba::Hex(0x1E1A18);
    l.top = Rgba::Hex(0x8CD645);
    l.accent = Rgba::Hex(0x2B2B33);
    l.bottoms = Rgba::Hex(0xFF9F1C);
    l.shoes = Rgba::Hex(0x3A3A3A);
    l.hairStyle = Figure::Hair::Shaggy;
    l.topStyle = Figure::Top::Tank;
    l.hat = Figure::Hat::Beanie;
    l.hatColor = Rgba::Hex(0x8E5CD9);
    l.hatBand = Rgba::Hex(0xFFD23F);
    l.sleeves = true;
    l.stripes = true;
    return l;
}

// On a chair of the lift, the seat's middle at (48, 140) of the cel: calm, then delighted.
// A rider seated on a chair of the lift, the seat at (48, 140): the chair itself is the lift's
// (the valley station's, or the one that climbs with her), so the picture holds the rider and the
// safety bar in front of her only.
void LiftCel(Canvas& cel, const Figure::Look& look, int i) {
    // The seat's middle is at (48, 140) in the cel.
    const float x = 48, y = 140;
    Figure::Pose pose;
    pose.sitting = true;
    pose.shadow = false;
    // Cel 1 shows delight: happy eyes, a grin and both arms raised 0.6.
    if (i == 1) {
        pose.eyes = Figure::Eyes::Happy;
        pose.mouth = Figure::Mouth::Grin;
        pose.armA = pose.armB = 0.6f;
    }
    // The figure is drawn 6 pixels below the seat line.
    Figure::Draw(cel, look, pose, x, y + 6, 1.0f);
    // The safety bar is drawn after the figure, so it lies in front of her. It drops from 58 to 30
    // above the seat and spans 60 pixels.
    cel.Stroke(Path().MoveTo(x - 30, y - 58).LineTo(x - 30, y - 30).LineTo(x + 30, y - 30).LineTo(x + 30, y - 58), 2.5f,
               kSteel.Darker(0.2f));
}

// Skiing (or boarding) down towards the right, feet at (48, 106).
void SkiCel(Canvas& cel, const Figure::Look& look, bool board) {
    Figure::Pose pose;
    // The pose faces right and leans 5. The arms spread wider on a board (1.4) than with poles
    // (0.7).
    pose.facing = Figure::Facing::Right;
    pose.lean = 5;
    pose.armA = pose.armB = board ? 1.4f : 0.7f;
    pose.elbowA = pose.elbowB = 0.2f;
    pose.eyes = Figure::Eyes::Happy;
    pose.mouth = Figure::Mouth::Grin;
    pose.shadow = false;
    // The cel draws its own ground shadow just below the feet, since the pose's shadow is turned
    // off.
    Scenery::GroundShadow(cel, 48, 108, 40, 4, 0.25f);
    Figure::Draw(cel, look, pose, 48, 104, 1.0f);
    if (board) {
        // A single pink board under the feet, from x 8 to 90.
        Scenery::Shade(cel, Path::RoundRect(8, 102, 82, 8, 4), Rgba::Hex(0xFF4F8B), 1.5f);
    } else {
        // Two skis, the second 3 pixels lower, each turning up at its right tip.
        for (float dy : {0.0f, 3.0f}) {
            Path ski;
            ski.MoveTo(6, 102 + dy).LineTo(80, 102 + dy).QuadTo(92, 102 + dy, 92, 94 + dy).LineTo(88, 98 + dy)
                .QuadTo(86, 106 + dy, 78, 106 + dy).LineTo(6, 106 + dy).Close();
            Scenery::Shade(cel, ski, Rgba::Hex(0x2E6FB8), 1.2f);
        }
        // Two poles slant back from the hands to the snow behind the skier.
        cel.Stroke(Path().MoveTo(64, 62).LineTo(30, 104), 2, kSteel.Darker(0.2f));
        cel.Stroke(Path().MoveTo(60, 64).LineTo(22, 100), 2, kSteel.Darker(0.2f));
    }
    // Spray of snow behind.
    for (int i = 0; i < 5; ++i)
        cel.Fill(Path::Circle(4 + float(i) * 5, 98 - float(i % 3) * 4, 3 + float(i % 2)), Rgba::Hex(0xFFFFFF, 0.85f));
}

void Guest(Catalog& c, const std::string& name, const Figure::Look& look, bool board, const std::string& who) {
    // Every file for this guest shares the base path "images/characters/<name>".
    const std::string base = "images/characters/" + name;
    // The standing sheet comes from CharacterArt; the two pictures below are this resort's own.
    CharacterArt::StandSheet(c, base, look, who);
    // Two cels, calm and delighted. The lambda copies the look, so the callback does not depend on
    // the caller's Look.
    c.Sheet(base + "_lift.png", 96, 150, 2, 1,
            who + " seated on a chair of the lift (the chair is the lift's), the seat at (48, 140), the safety bar "
                  "down: calm, delighted",
            [look](Canvas& cel, int i) { LiftCel(cel, look, i); });
    // A single image, skiing or boarding depending on the flag.
    c.Image(base + "_ski.png", 96, 112, who + (board ? " boarding" : " skiing") + " down the piste, feet at (48, 106)",
            [look, board](Canvas& cel) { SkiCel(cel, look, board); });
}

}  // namespace

void SlopesArt::Add(Catalog& c) {
    c.Image("images/resort/slopes_level.png", 1024, 768,
            "the slopes: the mountain and its piste down to the finish (500-800, 300-480), the lift's cable rising "
            "from the valley station (left) over the chairs, the chalet of the disco (right), trodden paths where "
            "Mirel walks, the top 62 rows under the HUD",
            SlopesLevel);
    // The full 1024 by 768 level is drawn again off-screen and then passed to Postcard with 62,
    // the height of the top rows under the HUD.
    c.Image("images/ui/pause_slopes.png", 238, 172, "the slopes on a postcard (the pause menu's picture)",
            [](Canvas& canvas) {
                Canvas slopes(1024, 768);
                SlopesLevel(slopes);
                Scenery::Postcard(canvas, slopes, 62);
            });
    const std::string s = "images/slopes/";
    // The plain station, with raised bars and no heating. The heated one below differs only in its
    // glow and blankets.
    c.Image(s + "slopes_lift_base.png", 340, 240, "the lift's valley station and its three empty chairs (placed at 110, 120)",
            [](Canvas& canvas) { LiftBase(canvas, false); });
    c.Image(s + "slopes_lift_base_1.png", 340, 240,
            "the lift's valley station with its chairs heated: blankets and a warm glow (placed at 110, 120)",
            [](Canvas& canvas) { LiftBase(canvas, true); });
    // The climbing chair, plain and heated. Both keep the seat at (52, 141) and the cable 135
    // above it.
    c.Image(s + "slopes_lift_chair.png", 104, 150, "a chair of the lift climbing with its rider, the seat at (52, 141)",
            [](Canvas& canvas) { LiftChair(canvas, false); });
    c.Image(s + "slopes_lift_chair_1.png", 104, 150,
            "a heated chair of the lift climbing with its rider, the seat at (52, 141)",
            [](Canvas& canvas) { LiftChair(canvas, true); });
    c.Sheet(s + "slopes_glitter_ball.png", 56, 76, 2, 1, "the glitter ball hung over the disco: two cels of twinkles",
            GlitterBall);
    // Two shop cards go through ShopArt's sheet, so they get the same four states as the shop's
    // own items.
    ShopArt::CardSheet(c, "images/shop/skilift_1.png", 170, 120, "the lift's heated chairs", HeatedChairCard);
    ShopArt::CardSheet(c, "images/shop/disco_floor_1.png", 170, 120, "the disco's glitter ball", GlitterBallCard);
    c.Image(s + "slopes_lift_wheel.png", 72, 72, "the lift's bull wheel, turned while the lift runs", LiftWheel);
    c.Sheet(s + "slopes_lever.png", 92, 110, 2, 1, "the lift's lever in its hut: up, pulled", LiftLever);
    c.Image(s + "slopes_ready_lamp.png", 40, 40, "a green lamp over the lever: someone sits on a chair", ReadyLamp);
    // The description gives this banner's placement on the level.
    c.Image(s + "slopes_finish.png", 220, 100, "the finish banner behind the landing places (placed at 462, 342)", Finish);
    c.Sheet(s + "slopes_dance_floor.png", 290, 120, 2, 1, "the disco's floor of coloured tiles, two cels of lights",
            DanceFloor);
    c.Image(s + "slopes_dj_booth.png", 110, 125, "the DJ's booth: speakers, turntables and a disco ball", DjBooth);
    c.Image(s + "slopes_note.png", 48, 52, "a music note: the DJ is ready, a record plays",
            [](Canvas& canvas) { MusicNote(canvas, 12, 42, 1.0f, Rgba::Hex(0xFF4FA8)); });
    // Three cels match DiscoBeams' per-frame sweep.
    c.Sheet(s + "slopes_disco_beams.png", 280, 160, 3, 1, "coloured beams sweeping down to the right from a disco ball", DiscoBeams);
    c.Sheet(s + "slopes_fuse_box.png", 72, 112, 2, 1, "the fuse box on its post: lamp lit, power out (red light)", FuseBox);
    c.Image(s + "slopes_hint_glow.png", 140, 150, "a glow and a bulb over the fuse box while the lights are out", HintGlow);
    // Three cels match FirePit's sway of -4, 0 and +4.
    c.Sheet(s + "slopes_fire_pit.png", 170, 130, 3, 1,
            "the fire pit with a log bench at each end (middles at 30 and 140): three cels of flames",
            [](Canvas& cel, int frame) { FirePit(cel, frame, false); });
    c.Sheet(s + "slopes_fire_pit_1.png", 170, 130, 3, 1,
            "the deluxe fire pit: a taller fire, tartan blankets on the benches, a lantern at each end",
            [](Canvas& cel, int frame) { FirePit(cel, frame, true); });
    c.Image(s + "slopes_bench_scarf.png", 48, 24, "a blue scarf folded on a fire pit's bench: the bench is booked",
            BenchScarf);
    c.Image(s + "slopes_snow_drift.png", 140, 110, "the snow drift where the fire pit will be, a shovel in it", SnowDrift);
    c.Image(s + "slopes_spawn_sign.png", 100, 90, "the arrival sign (\"Welcome\") with snow on it",
            [](Canvas& canvas) {
                Scenery::Shade(canvas, Path::Rect(46, 40, 8, 50), Palette::WoodDark, 1.5f);
                SnowySign(canvas, 4, 12, 92, 36, "Welcome", 15);
            });
    c.Image(s + "slopes_ticket_hut.png", 180, 140, "the ticket hut where guests pay", TicketHut);
    c.Image(s + "slopes_snowflake.png", 16, 16, "a snowflake drifting over the level", Snowflake);
    c.Image(s + "slopes_bubble_dance.png", 96, 84, "talk bubble wishing to dance", [](Canvas& canvas) {
        TalkBubble(canvas, [](Canvas& in, float cx, float cy, float size) {
            MusicNote(in, cx - size * 0.26f, cy + size * 0.3f, size / 56, Rgba::Hex(0xFF4FA8));
        });
    });
    c.Image(s + "expansion_fire_pit.png", 400, 300, "the expansion card that builds the fire pit: a snowy clearing by the pistes",
            [](Canvas& canvas) {
                // The view is 360 by 260, the card's 400 by 300 less 20 pixels on each side.
                Canvas view(360, 260);
                view.Fill(Path::Rect(0, 0, 360, 260),
                          Paint::Linear(0, 0, 0, 260, {{0, Rgba::Hex(0x5AA8E6)}, {1, Rgba::Hex(0xE4F3FF)}}));
                Scenery::Cloud(view, 90, 50, 0.6f, 0.8f);
                // A snow bank across the lower part of the view, curving up a little in the
                // middle.
                view.Fill(Path().MoveTo(0, 170).QuadTo(180, 140, 360, 176).LineTo(360, 260).LineTo(0, 260).Close(),
                          Rgba::Hex(0xF6FBFF));
                Canvas pit(170, 130);
                // The middle flame cel is used for the still picture.
                FirePit(pit, 1, false);
                // At 1.4 times, the pit is 238 by 182. Placed at (61, 62), it is centred across
                // the view: 61 + 238 + 61 = 360.
                view.DrawTransformed(pit, Affine::Scale(1.4f, 1.4f).Then(Affine::Translate(61, 62)));
                ScreenArt::DrawExpansionCard(canvas, view);
            });
    {
        // The block limits these two canvases to the medals. AddMedals copies them into its
        // callbacks, so they are not needed afterwards.
        Canvas pit(170, 130), deluxe(170, 130);
        FirePit(pit, 1, false);
        FirePit(deluxe, 1, true);
        ShopArt::AddMedals(c, "fire_pit", pit, deluxe);
    }
    // Each state pairs a file name with the sign's shade: lighter when hovered, darker when
    // pressed, darkest when disabled.
    const std::pair<const char*, float> states[] = {{"up", 0.0f}, {"over", 0.18f}, {"down", -0.15f}, {"disabled", -0.3f}};
    for (const auto& [state, shade] : states)
        c.Image("images/screens/map_sign_slopes_" + std::string(state) + ".png", 200, 64,
                std::string("map: the slopes' sign, ") + state,
                [shade = shade, off = std::string(state) == "disabled"](Canvas& canvas) { MapSignSlopes(canvas, shade, off); });

    // The skier draws skis and poles and the boarder a board.
    Guest(c, "skier", Skier(), false, "the skier");
    Guest(c, "boarder", Boarder(), true, "the boarder");

    const std::string d = "sounds/";
    using Wave = Synth::Wave;
    // Two bell strokes 0.18 apart, the second at a higher pitch, normalised to 0.7.
    c.Sound(d + "lift_bell.wav", 0.8, "the lift starts: two bright bell strokes", [] {
        Synth s(0.8);
        s.Bell(0, 1318.5, 0.6, 0.3);
        s.Bell(0.18, 1568, 0.5, 0.35);
        s.Normalize(0.7);
        return s.Samples();
    });
    c.Sound(d + "lever.wav", 0.3, "the lift's lever pulled: a metal clack", [] {
        Synth s(0.3);
        // A short high noise burst for the clack, then a low falling tone under it.
        s.Noise(0, 0.05, 0.6, 0.0005, 0.015, 6000, 2500, 900, 21);
        s.Tone(0.01, 0.25, 180, 120, Wave::Triangle, 0.5, 0.001, 0.06);
        s.Normalize(0.6);
        return s.Samples();
    });
    c.Sound(d + "swoosh.wav", 0.6, "skis down the piste: a hiss of snow", [] {
        Synth s(0.6);
        // Only filtered noise over 0.6 seconds, for the hiss of snow.
        s.Noise(0, 0.6, 0.8, 0.08, 0.2, 1500, 5000, 600, 22);
        s.Normalize(0.5);
        return s.Samples();
    });
    c.Sound(d + "disco.wav", 0.9, "a record starts: a scratch and a bass thump", [] {
        Synth s(0.9);
        // A short noise scratch first. Then three falling bass tones start 0.25 apart from 0.15,
        // with a square tone held over them.
        s.Noise(0, 0.12, 0.5, 0.002, 0.04, 3000, 800, 300, 23);
        for (int i = 0; i < 3; ++i) s.Tone(0.15 + 0.25 * i, 0.2, 110, 55, Wave::Sine, 0.8, 0.002, 0.07);
        s.Tone(0.15, 0.7, 523.25, 523.25, Wave::Square, 0.12, 0.01, 0.25);
        s.Normalize(0.7);
        return s.Samples();
    });
    c.Sound(d + "power_down.wav", 1.0, "the lights go out: a falling hum", [] {
        Synth s(1.0);
        // A saw tone falling from 240 to 50 over the whole second, with a short noise burst as the
        // lights cut out.
        s.Tone(0, 1.0, 240, 50, Wave::Saw, 0.5, 0.01, 0.35);
        s.Noise(0, 0.08, 0.4, 0.001, 0.02, 4000, 2000, 600, 24);
        s.Normalize(0.6);
        return s.Samples();
    });
    c.Sound(d + "power_up.wav", 0.7, "the lights come back: a rising hum and a click", [] {
        Synth s(0.7);
        // A quick noise click first, then a saw tone rising from 60 to 260.
        s.Noise(0, 0.04, 0.5, 0.0005, 0.01, 6000, 3000, 900, 25);
        s.Tone(0.03, 0.6, 60, 260, Wave::Saw, 0.4, 0.05, 0.3);
        s.Normalize(0.6);
        return s.Samples();
    });
}

}  // namespace demoart
