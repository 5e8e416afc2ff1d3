/*
 * Draws the game's full-screen and interface pictures (title, menu, resort maps, map flags and
 * signs, logo pieces, splashes, loading, results, credits, ending, expansion card and wallpapers)
 * and registers them in ScreenArt::Add with a Catalog under a file name, a size, a description and
 * the function that paints them. Each picture function paints one Canvas by layering Scenery
 * pieces, Figure characters and the local helpers, back to front. Several draw into a scratch
 * Canvas first, then recolour, clip or transform it before compositing. The disc centres in kMaps
 * are shared by the map pictures, the slopes' tree placement, the sheet's description and
 * MapDiscs, so moving a disc changes all of them together.
 */
#include "tools/demoart/ScreenArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/demoart/Catalog.h"
#include "tools/demoart/Figure.h"
#include "tools/demoart/Icons.h"
#include "tools/demoart/Noise.h"
#include "tools/demoart/Palette.h"
#include "tools/demoart/Path.h"
#include "tools/demoart/ResortArt.h"
#include "tools/demoart/Scenery.h"
#include "tools/demoart/Typeface.h"

namespace demoart {

namespace {

// Full-screen pictures are registered at this size, and the hard-coded coordinates in the picture
// functions assume it.
constexpr int kScreenW = 1024, kScreenH = 768;

// Big cartoon lettering: a drop shadow, a white rim, a dark outline and a glossy gradient;
// arc bends the line (pixels its ends sit lower than its middle).
void Lettering(Canvas& c, const OutlineFont& font, const std::string& text, float size, float cx, float baseline,
               float arc, Rgba top, Rgba bottom, Rgba outline, float outlineWidth, float spacing = 0) {
    // The text is laid out centred on cx, with its baseline at baseline, before any bending.
    Path path = font.TextCentred(text, size, cx, baseline, spacing);
    // Half the text width, floored at 1 so that the division below never divides by zero, even for
    // empty or tiny text.
    const float half = std::max(1.0f, font.Width(text, size, spacing) / 2);
    // u runs from -1 at the left end through 0 at cx to +1 at the right end, so each point drops
    // by arc·u². With arc 36, the ends drop 36 px and points halfway out drop 9.
    path = path.Mapped([=](Point p) {
        const float u = (p.x - cx) / half;
        return Point{p.x, p.y + arc * u * u};
    });
    // Bounds are taken after bending, so the gradient spans the bent letters.
    float x0, y0, x1, y1;
    path.Bounds(x0, y0, x1, y1);
    // The shadow's offset and blur scale with the type size: at size 150 that is 4.5, 9 and 7.5
    // px.
    c.Shadow(path, size * 0.03f, size * 0.06f, size * 0.05f, Rgba::Hex(0x2A1408, 0.45f));
    // The white stroke is size·0.06 wider than the outline drawn on top of it, leaving a white rim
    // of size·0.03 on each side (4.5 px at size 150). The fill then covers the inner halves of
    // both strokes.
    c.Stroke(path, outlineWidth * 2 + size * 0.06f, Rgba::Hex(0xFFFFFF));
    c.Stroke(path, outlineWidth * 2, outline);
    // The stops go pale to top over the upper 42%, then blend in a short step to the midway shade
    // by 50%, and on to bottom. That quick step gives the glossy band.
    c.Fill(path, Paint::Linear(0, y0, 0, y1, {{0, top.Lighter(0.55f)}, {0.42f, top}, {0.5f, top.Mix(bottom, 0.5f)}, {1, bottom}}));
}

// A big palm frond reaching in from outside the picture (frames the title screens).
void Frond(Canvas& c, float x0, float y0, float x1, float y1, float width, Rgba color) {
    // len and the unit normal (nx, ny) of the start-to-end line drive both the spine's bow and the
    // leaflets' directions.
    const float len = std::hypot(x1 - x0, y1 - y0);
    const float nx = -(y1 - y0) / len, ny = (x1 - x0) / len;
    Path spine;
    // The control point sits 12% of the frond's length off the midpoint along the normal, so the
    // spine bows to one side.
    spine.MoveTo(x0, y0).QuadTo((x0 + x1) / 2 + nx * len * 0.12f, (y0 + y1) / 2 + ny * len * 0.12f, x1, y1);
    const int leaflets = 16;
    // Leaflets sit at t = 1/16 … 15/16; the two ends get none.
    for (int i = 1; i < leaflets; ++i) {
        const float t = float(i) / float(leaflets);
        const float u = 1 - t;
        // This is the same quadratic Bézier as the spine, with the same control point, so each
        // leaflet root lies on the drawn spine.
        const float px = u * u * x0 + 2 * u * t * ((x0 + x1) / 2 + nx * len * 0.12f) + t * t * x1;
        const float py = u * u * y0 + 2 * u * t * ((y0 + y1) / 2 + ny * len * 0.12f) + t * t * y1;
        // sin(tπ) is zero at both ends and peaks mid-frond, and (1.2 − 0.5t) tapers the outer
        // half. At t = 0.5 the leaflet length is 0.95·width.
        const float w = width * std::sin(t * kPi) * (1.2f - t * 0.5f);
        for (float side : {-1.0f, 1.0f}) {
            // Each tip reaches out along the normal on its side and 0.6·w forward along the frond,
            // so the leaflets sweep toward the tip.
            const float ex = px + side * nx * w + (x1 - x0) / len * w * 0.6f;
            const float ey = py + side * ny * w + (y1 - y0) / len * w * 0.6f;
            const Path leaf = Path::Leaf(px, py, ex, ey, w * 0.16f, side * 0.05f);
            c.Fill(leaf, Paint::Linear(px, py, ex, ey, {{0, color.Darker(0.2f)}, {1, color.Lighter(0.15f)}}));
            c.Stroke(leaf, 1.5f, color.Darker(0.55f));
        }
    }
    // The spine is stroked after the leaflets so it covers their roots: first a dark stroke, then
    // a thinner light one as a highlight.
    c.Stroke(spine, 5, color.Darker(0.45f));
    c.Stroke(spine, 2.5f, color.Lighter(0.3f));
}

// The hump's ends sit 4 px below the horizon so no sea line shows under it, and its peak rises
// about 0.26·w above it. The two palms take seed and seed+1 so they differ.
void IslandOnHorizon(Canvas& c, float cx, float horizon, float w, uint32_t seed) {
    Path island;
    island.MoveTo(cx - w / 2, horizon + 4).QuadTo(cx - w * 0.3f, horizon - w * 0.12f, cx - w * 0.08f, horizon - w * 0.2f)
        .QuadTo(cx + w * 0.05f, horizon - w * 0.26f, cx + w * 0.18f, horizon - w * 0.14f)
        .QuadTo(cx + w * 0.36f, horizon - w * 0.06f, cx + w / 2, horizon + 4).Close();
    c.Fill(island, Paint::Linear(0, horizon - w * 0.26f, 0, horizon, {{0, Rgba::Hex(0x5DBB63)}, {1, Rgba::Hex(0x2E8B57)}}));
    c.Stroke(island, 2, Rgba::Hex(0x1E5E3A));
    // A sand ellipse slightly wider than the island's base makes a beach at the waterline.
    c.Fill(Path::Ellipse(cx, horizon + 4, w * 0.52f, 7), Palette::Sand);
    Scenery::PalmTree(c, cx - w * 0.28f, horizon - w * 0.05f, w * 0.22f, w * 0.03f, seed, false);
    Scenery::PalmTree(c, cx + w * 0.3f, horizon - w * 0.02f, w * 0.2f, -w * 0.04f, seed + 1, false);
}

// Layers are drawn from back to front: sky, sun, clouds, sea, sea glow, island, boat, birds,
// framing fronds, flowers and finally the title over everything.
void TitleBackground(Canvas& c) {
    Scenery::Sky(c, 0, 480, Rgba::Hex(0x3AA8E8), Rgba::Hex(0xFFE6B0));
    Scenery::Sun(c, 512, 380, 60);
    Scenery::Cloud(c, 180, 330, 0.8f, 0.9f);
    Scenery::Cloud(c, 860, 300, 0.7f, 0.9f);
    // The sea starts at 470, ten pixels above the sky's end at 480, so no gap shows at the
    // horizon.
    Scenery::Sea(c, 470, 768, 61);
    // A warm radial glow on the water under the sun, fading to transparent.
    c.Fill(Path::Rect(0, 470, kScreenW, 298), Paint::Radial(512, 470, 300, 140, {{0, Rgba::Hex(0xFFF0B0, 0.55f)}, {1, Rgba::Hex(0xFFF0B0, 0)}}));
    IslandOnHorizon(c, 512, 478, 520, 62);
    Scenery::Sailboat(c, 190, 540, 50);
    Scenery::Seagull(c, 330, 360, 26);
    Scenery::Seagull(c, 370, 330, 18);
    Scenery::Seagull(c, 700, 370, 22);
    // Each frond starts outside the canvas, at a negative x or beyond kScreenW, so it reaches in
    // from a corner.
    Frond(c, -40, -20, 330, 120, 70, Palette::Leaf);
    Frond(c, -30, 200, 250, 60, 56, Palette::LeafDark);
    Frond(c, kScreenW + 40, -20, 700, 130, 70, Palette::Leaf);
    Frond(c, kScreenW + 30, 220, 790, 70, 56, Palette::LeafDark);
    Scenery::Hibiscus(c, 70, 700, 40, Palette::Pink, 0.2f);
    Scenery::Hibiscus(c, 140, 740, 28, Palette::Coral, 1.0f);
    Scenery::Hibiscus(c, 960, 710, 38, Palette::Coral, 0.6f);
    Scenery::Hibiscus(c, 890, 748, 26, Palette::Pink, 1.4f);
    // Arc 36 bends the title so its ends sit 36 px lower than its middle, and spacing 2 widens the
    // letters.
    Lettering(c, Typeface::Bold(), "Palmoria", 150, 512, 250, 36, Rgba::Hex(0xFFE14D), Rgba::Hex(0xFF7A1C),
              Rgba::Hex(0x6A2A0A), 9, 2);
}

void MainMenuBackground(Canvas& c) {
    Scenery::Sky(c, 0, 420, Palette::SkyTop, Palette::SkyLow);
    Scenery::Sun(c, 130, 110, 50);
    Scenery::Cloud(c, 420, 90, 0.7f);
    Scenery::Cloud(c, 900, 150, 0.6f, 0.9f);
    Scenery::Sea(c, 410, 560, 71);
    Path beach;
    beach.MoveTo(0, 556);
    // The shoreline is sampled every 16 px from 0 to kScreenW inclusive, at 552 ± 10, and then
    // closed down to the bottom corners.
    for (int x = 0; x <= kScreenW; x += 16) beach.LineTo(float(x), 552 + 10 * std::sin(float(x) * 0.01f + 2));
    beach.LineTo(kScreenW, kScreenH).LineTo(0, kScreenH).Close();
    Scenery::Sand(c, beach, 71);
    Scenery::Shore(c, 556, 9, 71);
    // The palm's foot is at (940, 700), and it leans 80 px to the left at its top.
    Scenery::PalmTree(c, 940, 700, 420, -80, 72);
    // The menu board on two posts, right of centre.
    for (float x : {470.0f, 830.0f}) Scenery::Shade(c, Path::Rect(x - 9, 150, 18, 580), Palette::WoodDark, 2);
    // The board is drawn after the posts, so the posts show only above and below it.
    Scenery::WoodPanel(c, 420, 160, 460, 470, 24, 73);
    // The paper area spans 450–850 × 250–600, the region that the catalogue description reserves
    // for the buttons.
    const Path paper = Path::RoundRect(450, 250, 400, 350, 16);
    c.Fill(paper, Rgba::Hex(0xFFF4DC, 0.35f));
    c.Stroke(paper, 2, Rgba::Hex(0x5A3A1A, 0.6f));
    // The name plate overlaps the board's top. Its lettering is centred at x 650, the plate's
    // middle (470 + 360/2).
    Scenery::WoodPanel(c, 470, 120, 360, 96, 20, 74);
    Lettering(c, Typeface::Bold(), "Palmoria", 60, 650, 188, 6, Rgba::Hex(0xFFE14D), Rgba::Hex(0xFF7A1C), Rgba::Hex(0x6A2A0A), 4);
    Scenery::Hibiscus(c, 486, 130, 22, Palette::Pink, 0.3f);
    Scenery::Hibiscus(c, 820, 134, 18, Palette::Coral, 0.9f);
    // Mirel waves hello.
    Figure::Look mirel;
    // These values match LookOf(0).
    mirel.skin = Rgba::Hex(0xF2C29C);
    mirel.hair = Rgba::Hex(0x4A2A1E);
    mirel.top = Rgba::Hex(0x1BA39C);
    mirel.accent = Rgba::Hex(0xFF4F8B);
    mirel.bottoms = mirel.top;
    mirel.shoes = Rgba::Hex(0xC0783A);
    mirel.hairStyle = Figure::Hair::Long;
    mirel.topStyle = Figure::Top::Dress;
    mirel.flower = true;
    mirel.barefoot = true;
    mirel.girth = 0.92f;
    Figure::Pose wave;
    wave.armA = 2.7f;
    wave.elbowA = -0.5f;
    wave.armB = 0.2f;
    wave.eyes = Figure::Eyes::Happy;
    wave.mouth = Figure::Mouth::Grin;
    // The figure stands with its foot point at (230, 720) at scale 3.6.
    Figure::Draw(c, mirel, wave, 230, 720, 3.6f);
    Scenery::Hibiscus(c, 60, 730, 30, Palette::Pink);
    Scenery::Bush(c, 1000, 780, 160, 80, 75);
}

// The map of each resort: its land, the trail between its numbered level discs and its name on
// a ribbon. The discs' centres, in level order, are where "anims/road.xml" puts each level's
// flag button (the button's picture covers its disc; the manifest lists them too).
struct MapLook {
    // The resort's name, as printed on the map ribbon.
    const char* title;
    // Disc centres in canvas pixels, in level order. The number drawn on each disc is its index +
    // 1.
    std::vector<Point> spots;
};
// The array index is the resort number, the map sheet's cel and MapDiscs' index. The maps have 6,
// 3 and 3 levels.
const MapLook kMaps[] = {
    {"Palmoria Island", {{250, 560}, {360, 470}, {500, 520}, {610, 420}, {750, 470}, {800, 330}}},
    {"Snowy Slopes", {{300, 560}, {470, 450}, {640, 360}}},
    {"Blue Lagoon", {{290, 520}, {500, 600}, {760, 300}}},
};

// A level flag's picture: the flag on its pole (foot at 40,66) and, below to the left, the
// place of the level's numbered disc (centre 26,74), so that the disc takes a press too.
constexpr int kFlagW = 90, kFlagH = 100;
// The disc's place comes from ScreenArt's constants, so the flag picture and code outside this
// file share one value.
constexpr float kFlagPole = 40, kFlagFoot = 66, kDiscX = ScreenArt::kFlagDiscX, kDiscY = ScreenArt::kFlagDiscY, kDiscR = 20;

// Builds a closed 180-point outline around an ellipse. Each radius is scaled by a wobble and then
// by grow. The two sine terms depend only on the angle, and the noise is sampled on a circle of
// radius 3 about (10, 10), so the outline closes without a seam. For one seed, outlines with
// different grow values are scaled copies, which lets shallows, sand and land nest.
Path IslandShape(float cx, float cy, float rx, float ry, float grow, uint32_t seed) {
    std::vector<Point> pts;
    const int n = 180;
    for (int i = 0; i < n; ++i) {
        const float a = 2 * kPi * float(i) / float(n);
        // The wobble stays within 1 ± 0.17 plus the noise term.
        const float wobble = 1 + 0.1f * std::sin(3 * a + 1) + 0.07f * std::sin(5 * a + 2) +
                             0.06f * (Noise::Value(std::cos(a) * 3 + 10, std::sin(a) * 3 + 10, seed) - 0.5f);
        pts.push_back({cx + std::cos(a) * rx * wobble * grow, cy + std::sin(a) * ry * wobble * grow});
    }
    return Path::Polygon(pts);
}

// A 6×10 trunk stub, then three snow-capped tiers.
void PineTree(Canvas& c, float x, float y, float h) {
    c.Fill(Path::Rect(x - 3, y - 8, 6, 10), Palette::WoodDark);
    for (int tier = 0; tier < 3; ++tier) {
        // Each tier starts 0.25·h lower and is 0.1·h wider than the one above, and each is 0.42·h
        // tall. At h = 34 the tops are at y−34, y−25.5 and y−17, and the last tier ends at y−2.72.
        const float top = y - h + float(tier) * h * 0.25f, w = h * (0.22f + 0.1f * float(tier));
        const float bottom = top + h * 0.42f;
        c.Fill(Path().MoveTo(x, top).LineTo(x + w, bottom).LineTo(x - w, bottom).Close(), Rgba::Hex(0x2F7A4E));
        // The white cap covers each tier's top 0.18·h.
        c.Fill(Path().MoveTo(x, top).LineTo(x + w * 0.45f, top + h * 0.18f).LineTo(x - w * 0.45f, top + h * 0.18f).Close(),
               Palette::White);
    }
}

// The island: green land, a volcano with a lake, a river, forest and palms.
void IslandLand(Canvas& c, float cx, float cy, float rx, float ry) {
    // Grow 0.93 sits inside MapPicture's sand outline (1.04). Seed 82 matches MapPicture's seed
    // for resort 0, so the land is a shrunken copy of the beach.
    const Path land = IslandShape(cx, cy, rx, ry, 0.93f, 82);
    c.Fill(land, Paint::Custom([](float x, float y) {
        const float n = Noise::Fractal(x * 0.01f, y * 0.01f, 4, 84);
        // The clamp maps noise at or below 1/7 to the light green and at or above 6/7 to the dark
        // green, with a blend in between.
        return Rgba::Hex(0x7BC85A).Mix(Rgba::Hex(0x3E9A48), std::clamp(n * 1.4f - 0.2f, 0.0f, 1.0f));
    }));
    c.Stroke(land, 2.5f, Rgba::Hex(0x2E7A3A));
    Path hill;
    // Hill, lake and river use absolute coordinates that assume the centre (520, 420) that
    // MapPicture passes in.
    hill.MoveTo(640, 300).QuadTo(700, 190, 740, 185).QuadTo(790, 190, 850, 300).QuadTo(745, 320, 640, 300).Close();
    Scenery::Shade(c, hill, Rgba::Hex(0x6AAF4E), 2.5f);
    c.Fill(Path::Ellipse(744, 192, 22, 7), Palette::Lagoon);
    c.Stroke(Path().MoveTo(735, 200).QuadTo(700, 280, 660, 330).QuadTo(610, 390, 560, 450).QuadTo(540, 520, 522, 690), 7, Rgba::Hex(0x4FB6E0));
    // There are 26 candidate clumps in the box 300–820 × 250–510, placed by hash.
    for (int i = 0; i < 26; ++i) {
        const float x = 300 + Noise::Hash(i, 3, 85) * 520, y = 250 + Noise::Hash(i, 4, 85) * 260;
        // Candidates farther out than 0.8 of the ellipse's normalised radius are skipped, so the
        // clumps stay on land.
        if (std::hypot((x - cx) / rx, (y - cy) / ry) > 0.8f) continue;
        c.Fill(Path::Circle(x, y, 14), Rgba::Hex(0x2E7A3A));
        c.Fill(Path::Circle(x - 4, y - 4, 9), Rgba::Hex(0x4E9E4A));
    }
    // Nine palms are evenly spaced around the shore at 0.95 of the radii, starting 0.3 rad round,
    // with seeds 86 to 94.
    for (int i = 0; i < 9; ++i) {
        const float a = 2 * kPi * float(i) / 9 + 0.3f;
        Scenery::PalmTree(c, cx + std::cos(a) * rx * 0.95f, cy + std::sin(a) * ry * 0.95f + 8, 46, 8, 86 + uint32_t(i), false);
    }
}

// The slopes: a snowy island under a row of peaks, pine woods and a lift line.
void SlopesLand(Canvas& c, float cx, float cy, float rx, float ry) {
    // Seed 91 matches MapPicture's seed for resort 1, so this land nests inside that map's beach.
    const Path land = IslandShape(cx, cy, rx, ry, 0.93f, 91);
    c.Fill(land, Paint::Custom([](float x, float y) {
        const float n = Noise::Fractal(x * 0.012f, y * 0.012f, 4, 92);
        return Rgba::Hex(0xF4FAFF).Mix(Rgba::Hex(0xC9DDF0), std::clamp(n * 1.3f - 0.15f, 0.0f, 1.0f));
    }));
    c.Stroke(land, 2.5f, Rgba::Hex(0x7D9DBA));
    // Each row is {x, y, height}. The peak's base line is at y + 40.
    const float peaks[][3] = {{600, 300, 120}, {720, 250, 150}, {840, 310, 110}, {470, 320, 90}};
    for (const auto& p : peaks) {
        const float x = p[0], base = p[1] + 40, h = p[2];
        Path rock;
        // A triangle whose base is 1.5·h wide.
        rock.MoveTo(x - h * 0.75f, base).LineTo(x, base - h).LineTo(x + h * 0.75f, base).Close();
        Scenery::Shade(c, rock, Rgba::Hex(0x8A97AD), 2);
        Path cap;
        // The snow cap covers the top 40% of the peak, and its lower edge is jagged.
        cap.MoveTo(x - h * 0.3f, base - h * 0.6f).LineTo(x, base - h).LineTo(x + h * 0.3f, base - h * 0.6f)
            .LineTo(x + h * 0.12f, base - h * 0.52f).LineTo(x - h * 0.05f, base - h * 0.62f).LineTo(x - h * 0.18f, base - h * 0.5f).Close();
        c.Fill(cap, Palette::White);
    }
    // The chair lift's line up the middle peak.
    c.Stroke(Path().MoveTo(430, 600).LineTo(700, 330), 2, Rgba::Hex(0x44505E));
    // Four pylons at 0.2, 0.4, 0.6 and 0.8 of the way along the lift line, each hanging 26 px down
    // from it.
    for (int i = 1; i < 5; ++i) {
        const float t = float(i) / 5, x = 430 + 270 * t, y = 600 - 270 * t;
        c.Fill(Path::Rect(x - 2, y, 4, 26), Rgba::Hex(0x44505E));
    }
    // There are 40 candidate pines in 200–840 × 330–630, placed by hash.
    for (int i = 0; i < 40; ++i) {
        const float x = 200 + Noise::Hash(i, 3, 93) * 640, y = 330 + Noise::Hash(i, 4, 93) * 300;
        if (std::hypot((x - cx) / rx, (y - cy) / ry) > 0.82f) continue;
        bool clear = true;
        // A pine is skipped within 60 px of any of the slopes map's discs, so the discs and trail
        // stay clear. This relies on the slopes being kMaps[1].
        for (const Point& s : kMaps[1].spots) clear = clear && std::hypot(x - s.x, y - s.y) > 60;
        if (clear) PineTree(c, x, y, 34);
    }
}

// The lagoon: a ring of sand and palms around clear water, a reef and a pier.
void LagoonLand(Canvas& c, float cx, float cy, float rx, float ry) {
    // The ring is the whole sand island. The water is a smaller outline with its own seed, offset
    // by (20, 10) and scaled to 0.62 × 0.5 of the radii.
    const Path ring = IslandShape(cx, cy, rx, ry, 0.93f, 95);
    Scenery::Sand(c, ring, 96);
    c.Stroke(ring, 2.5f, Palette::SandDark);
    const Path water = IslandShape(cx + 20, cy + 10, rx * 0.62f, ry * 0.5f, 1, 97);
    c.Fill(water, Paint::Radial(cx + 20, cy + 10, rx * 0.6f, ry * 0.5f, {{0, Rgba::Hex(0x9FF2E8)}, {1, Palette::Lagoon}}));
    c.Stroke(water, 3, Palette::Foam, 0.8f);
    // Twelve coral blobs of radius 6 to 12, scattered by hash in a 320×120 box around the water.
    for (int i = 0; i < 12; ++i) {
        const float x = cx - 140 + Noise::Hash(i, 5, 98) * 320, y = cy - 50 + Noise::Hash(i, 6, 98) * 120;
        c.Fill(Path::Circle(x, y, 6 + Noise::Hash(i, 7, 98) * 6), Rgba::Hex(0xFF8A7A, 0.55f));
    }
    // The pier deck spans 700–820 at y 470, with four legs 34 px apart under it.
    c.Fill(Path::Rect(700, 470, 120, 12), Palette::WoodDark);
    for (int i = 0; i < 4; ++i) c.Fill(Path::Rect(706 + float(i) * 34, 482, 6, 16), Palette::WoodDark);
    // Eleven palms around the ring at 0.84·rx and 0.8·ry, starting 0.5 rad round.
    for (int i = 0; i < 11; ++i) {
        const float a = 2 * kPi * float(i) / 11 + 0.5f;
        Scenery::PalmTree(c, cx + std::cos(a) * rx * 0.84f, cy + std::sin(a) * ry * 0.8f + 8, 44, 8, 99 + uint32_t(i), false);
    }
}

// resort indexes kMaps directly, so it must be 0, 1 or 2: the sheet's cel number.
void MapPicture(Canvas& c, int resort) {
    const MapLook& look = kMaps[resort];
    c.Fill(Path::Rect(0, 0, kScreenW, kScreenH), Paint::Radial(512, 400, 700, 560, {{0, Palette::Sea}, {1, Palette::SeaDeep.Darker(0.15f)}}));
    // Little wave marks on the open sea.
    for (int i = 0; i < 70; ++i) {
        // Seventy small double-arc wave marks are scattered by hash over the whole sea.
        const float x = Noise::Hash(i, 1, 81) * kScreenW, y = Noise::Hash(i, 2, 81) * kScreenH;
        c.Stroke(Path().MoveTo(x, y).QuadTo(x + 6, y - 5, x + 12, y).QuadTo(x + 18, y - 5, x + 24, y), 2, Rgba::Hex(0xBDF0FF, 0.5f));
    }
    // The island's centre and radii. The three Land functions also hard-code positions that assume
    // these values.
    const float cx = 520, cy = 420, rx = 380, ry = 250;
    // The seed must equal the one each Land function passes to IslandShape, or the land would no
    // longer nest inside the beach.
    const uint32_t seed = resort == 0 ? 82 : resort == 1 ? 91 : 95;
    // The shallows are the island outline grown by 14%, made into a mask, blurred by 10 px and
    // filled with lagoon colour. The result is a soft halo.
    Mask shallow = Mask::Fill(IslandShape(cx, cy, rx, ry, 1.14f, seed), kScreenW, kScreenH);
    shallow.Blur(10, kScreenW, kScreenH);
    c.FillMask(shallow, Palette::Lagoon);
    // Sand and its foam edge use one outline, grown by 4%.
    Scenery::Sand(c, IslandShape(cx, cy, rx, ry, 1.04f, seed), 83);
    c.Stroke(IslandShape(cx, cy, rx, ry, 1.04f, seed), 3, Palette::Foam, 0.8f);
    // Any resort value other than 0 or 1 draws the lagoon.
    if (resort == 0) IslandLand(c, cx, cy, rx, ry);
    else if (resort == 1) SlopesLand(c, cx, cy, rx, ry);
    else LagoonLand(c, cx, cy, rx, ry);
    // The trail between the levels.
    const std::vector<Point>& spots = look.spots;
    // Writing the test as i + 1 < size, rather than i < size − 1, avoids unsigned wrap-around for
    // an empty list.
    for (size_t i = 0; i + 1 < spots.size(); ++i) {
        const Point a = spots[i], b = spots[i + 1];
        const float len = std::hypot(b.x - a.x, b.y - a.y);
        // Dots fall every 14 px, from 18 px after a disc's centre to 18 px before the next one.
        // Each dot is pushed sideways by sin(tπ)·18 along the segment's normal, so the path bows.
        // From (250, 560) to (360, 470), len ≈ 142.1 and the dots fall at d = 18, 32, …, 116:
        // eight dots.
        for (float d = 18; d < len - 18; d += 14) {
            const float t = d / len;
            const float bow = std::sin(t * kPi) * 18;
            c.Fill(Path::Circle(a.x + (b.x - a.x) * t - (b.y - a.y) / len * bow, a.y + (b.y - a.y) * t + (b.x - a.x) / len * bow, 3.2f),
                   resort == 1 ? Rgba::Hex(0x3C6FA8) : Rgba::Hex(0x8A4A1E));
        }
    }
    // Discs are drawn after the trail, so they cover the dots' ends. The number's baseline sits 8
    // px below the centre, which roughly centres 22 px digits.
    for (size_t i = 0; i < spots.size(); ++i) {
        const Point p = spots[i];
        const Path disc = Path::Circle(p.x, p.y, kDiscR);
        c.Shadow(disc, 2, 4, 3, Rgba::Hex(0x1A1008, 0.35f));
        Scenery::Shade(c, disc, Rgba::Hex(0xD9C7A0), 2.5f);
        c.Fill(Typeface::Bold().TextCentred(std::to_string(i + 1), 22, p.x, p.y + 8), Rgba::Hex(0x5A3A1A));
    }
    // Compass, boats, a title ribbon.
    const float ox = 920, oy = 680;
    // The compass face is drawn first, then two stars (the second turned by π/4 relative to the
    // first), then an N just above the circle's top edge (oy − 44).
    c.Fill(Path::Circle(ox, oy, 44), Rgba::Hex(0xFFF4DC, 0.85f));
    c.Stroke(Path::Circle(ox, oy, 44), 3, Rgba::Hex(0x5A3A1A));
    c.Fill(Path::Star(ox, oy, 40, 9, 4), Rgba::Hex(0xC8403A));
    c.Fill(Path::Star(ox, oy, 26, 6, 4, kPi / 4), Rgba::Hex(0x5A3A1A));
    c.Fill(Typeface::Bold().TextCentred("N", 18, ox, oy - 46), Rgba::Hex(0x5A3A1A));
    Scenery::Sailboat(c, 150, 220, 46);
    Scenery::Sailboat(c, 880, 560, 36);
    Path ribbon;
    // A banner with pointed ends spanning x 280–744, with its points at y 62. The title is centred
    // at 512 with its baseline at 75.
    ribbon.MoveTo(300, 34).LineTo(724, 34).LineTo(744, 62).LineTo(724, 90).LineTo(300, 90).LineTo(280, 62).Close();
    c.Shadow(ribbon, 2, 4, 4, Rgba::Hex(0x1A1008, 0.4f));
    // The ribbon colour follows the resort, and its outline and the name's outline use a darker
    // shade of it.
    const Rgba ribbonColor = resort == 0 ? Palette::Coral : resort == 1 ? Palette::Blue : Palette::Teal;
    Scenery::Shade(c, ribbon, ribbonColor, 3);
    const Path name = Typeface::Bold().TextCentred(look.title, 34, 512, 75);
    c.Stroke(name, 5, ribbonColor.Darker(0.5f));
    c.Fill(name, Palette::Cream);
}

// A level's flag: open (red), passed (green, a check), locked (grey, a padlock) or chosen (sunny,
// its disc ringed in white and gold; a star is the expert's alone), a passed level chosen keeping
// its check; shade lightens (over) or darkens (pressed) it. Over and pressed ring the disc, which
// takes the press as the flag does.
enum class Flag { Open, Done, Locked, Chosen, ChosenDone };

// shade lightens the flag when positive and darkens it when negative; 0 leaves the plain state.
// The picture is kFlagW × kFlagH, and the pole's foot is at (kFlagPole, kFlagFoot).
void MapFlag(Canvas& c, Flag kind, float shade = 0) {
    const float x = kFlagPole, base = kFlagFoot;
    const bool chosen = kind == Flag::Chosen || kind == Flag::ChosenDone;
    if (chosen) {
        // The chosen level's disc glows in a white and gold ring: a selection, not a prize.
        c.Stroke(Path::Circle(kDiscX, kDiscY, kDiscR + 4), 7, Rgba::Hex(0xFFF4B0, 0.6f));
        c.Stroke(Path::Circle(kDiscX, kDiscY, kDiscR + 3), 5, Rgba::Hex(0xFFFFFF));
        c.Stroke(Path::Circle(kDiscX, kDiscY, kDiscR + 3), 2.5f, Palette::Gold);
    } else if (shade != 0) {
        // This ring is drawn only for unchosen flags with a shade: cream when over (shade > 0),
        // dark brown when pressed.
        c.Stroke(Path::Circle(kDiscX, kDiscY, kDiscR + 3), 4, shade > 0 ? Palette::Cream : Rgba::Hex(0x5A3A1A));
    }
    Scenery::GroundShadow(c, x + 6, base, 16, 4, 0.35f);
    // The pole runs from the foot up to y 8, where the flag's top edge starts.
    c.Stroke(Path().MoveTo(x, base).LineTo(x, 8), 4, Rgba::Hex(0x5A3A1A));
    Path flag;
    flag.MoveTo(x + 2, 8).QuadTo(x + 22, 2, x + 42, 12).QuadTo(x + 30, 20, x + 44, 30).QuadTo(x + 22, 24, x + 2, 32).Close();
    // Chosen and ChosenDone both fall through to the sunny colour.
    Rgba color = kind == Flag::Locked ? Rgba::Hex(0x9AA3AD)
                 : kind == Flag::Open ? Palette::Red
                 : kind == Flag::Done ? Rgba::Hex(0x38B54A)
                                      : Rgba::Hex(0xFFC02E);
    // Lighter for positive shade, Darker(−shade) otherwise, so the amount passed is never
    // negative. A pressed shade of −0.2 darkens by 0.2.
    color = shade > 0 ? color.Lighter(shade) : color.Darker(-shade);
    Scenery::Shade(c, flag, color, 2);
    // The icons sit at (x+22, 50), below the cloth and right of the pole. ChosenDone keeps its
    // check.
    if (kind == Flag::Locked) Icons::Draw(c, "lock", x + 22, 50, 26);
    if (kind == Flag::Done || kind == Flag::ChosenDone) Icons::Draw(c, "check", x + 22, 50, 26);
}

void MapSign(Canvas& c, float shade) {
    // The board is inset 6 px in the 200×64 picture, leaving room for its shadow.
    const Path board = Path::RoundRect(6, 6, 188, 50, 14);
    c.Shadow(board, 2, 4, 4, Rgba::Hex(0x1A1008, 0.4f));
    const Rgba wood = Rgba::Hex(0xC98A4B);
    // The same sign convention as the flags: "disabled" passes −0.5 and darkens by 0.5.
    Scenery::Shade(c, board, shade > 0 ? wood.Lighter(shade) : wood.Darker(-shade), 2.5f);
    const Path name = Typeface::Bold().TextCentred("The Beach", 26, 100, 41);
    c.Stroke(name, 4, Rgba::Hex(0x5A3A1A));
    c.Fill(name, Palette::Cream);
}

void MapSignGlow(Canvas& c) {
    // The glow picture is 240×104, 40 px wider and taller than the sign's. The rounded rect is
    // inset 20 px so the 10 px blur fades out before the edges.
    Mask glow = Mask::Fill(Path::RoundRect(20, 20, 200, 64, 24), 240, 104);
    glow.Blur(10, 240, 104);
    c.FillMask(glow, Rgba::Hex(0xFFE97A, 0.9f));
}

// The logo: the letters V, E, L, N and O drop onto a line and a ball with the R on it bounces
// over them and comes to rest as the last letter. The letters' caps stand on the picture's top
// edge and their baseline is 8 pixels above its bottom, where the resting ball touches down.
const char* const kLogoLetters = "VELNO";
// Six colours: one for each letter in kLogoLetters order, and index 5 for the ball.
const Rgba kLogoColors[] = {Rgba::Hex(0xFF6F61), Rgba::Hex(0xFF9F1C), Rgba::Hex(0xFFC02E),
                            Rgba::Hex(0x38B54A), Rgba::Hex(0x22A6D8), Rgba::Hex(0x8E5CD9)};
constexpr int kLetterW = 96, kLetterH = 112;
constexpr int kBall = 100;

Path LetterGlyph(char letter, float w, float h) {
    // The letter is set at 132 px, centred in the picture, with its baseline 8 px above the
    // bottom: y 104 when h is 112.
    Path glyph = Typeface::Bold().TextCentred(std::string(1, letter), 132, w / 2, h - 8);
    float x0, y0, x1, y1;
    glyph.Bounds(x0, y0, x1, y1);
    // The cap's top on the picture's top edge, less the outline; a wide letter is narrowed to
    // the letters' spacing.
    const float sx = std::min(1.0f, (w - 14) / (x1 - x0));
    // The glyph is moved so its centre column is at x 0 and its top at y 5, scaled in x only, then
    // moved back to w/2.
    return glyph.Transformed(Affine::Translate(-w / 2, 5 - y0).Then(Affine::Scale(sx, 1)).Then(Affine::Translate(w / 2, 0)));
}

void LogoLetter(Canvas& c, int index, float tilt) {
    // The size comes from the canvas, so the letter fits whatever picture it is drawn into.
    const float w = float(c.Width()), h = float(c.Height());
    Path glyph = LetterGlyph(kLogoLetters[index], w, h);
    float x0, y0, x1, y1;
    if (tilt != 0) {
        // Knocked askew about its foot, the letter leans out of its picture: it is drawn a little
        // smaller, whole, with room for its outline and shadow on every side.
        glyph = glyph.Transformed(Affine::RotateAbout(tilt, w / 2, h - 8));
        glyph.Bounds(x0, y0, x1, y1);
        constexpr float kMargin = 7;
        // fit never exceeds 1. It shrinks the rotated box just enough to leave 7 px on every side.
        const float fit = std::min({1.0f, (w - 2 * kMargin) / (x1 - x0), (h - 2 * kMargin) / (y1 - y0)});
        const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        // The centre is clamped so that the scaled box lies within the margins. If it already
        // does, dx and dy are 0.
        const float dx = std::clamp(cx, kMargin + (cx - x0) * fit, w - kMargin - (x1 - cx) * fit) - cx;
        const float dy = std::clamp(cy, kMargin + (cy - y0) * fit, h - kMargin - (y1 - cy) * fit) - cy;
        glyph = glyph.Transformed(
            Affine::Translate(-cx, -cy).Then(Affine::Scale(fit, fit)).Then(Affine::Translate(cx + dx, cy + dy)));
    }
    // Bounds are measured again after any tilt, so the gradient spans the final glyph.
    glyph.Bounds(x0, y0, x1, y1);
    const Rgba color = kLogoColors[index];
    c.Shadow(glyph, 2, 4, 3, Rgba::Hex(0x1A1008, 0.3f));
    // The 8 px stroke is half covered by the fill, leaving about 4 px of outline.
    c.Stroke(glyph, 8, color.Darker(0.55f));
    c.Fill(glyph, Paint::Linear(0, y0, 0, y1, {{0, color.Lighter(0.45f)}, {0.45f, color}, {1, color.Darker(0.2f)}}));
}

// The ball: round, then squashed flatter on landing; it stands on the cel's bottom edge and
// carries the logo's R.
void LogoBall(Canvas& c, int cel) {
    // Cel 0 is round, cel 1 squashes to 0.82, and cel 2 (or any other value) to 0.66.
    const float squash = cel == 0 ? 1.0f : cel == 1 ? 0.82f : 0.66f;
    const float size = float(kBall);
    const float ry = (size / 2 - 3) * squash;
    // The width grows by 1/√squash, capped at 48 so the ball stays inside the picture. In cel 1,
    // ry = 47·0.82 ≈ 38.5 and rx = min(48, 51.9) = 48.
    const float rx = std::min(size / 2 - 2, (size / 2 - 3) / std::sqrt(squash));
    // The ball's bottom is at y 98, 2 px above the picture's bottom edge, in every cel.
    const float cx = size / 2, cy = size - 2 - ry;
    const Rgba color = kLogoColors[5];
    const Path ball = Path::Ellipse(cx, cy, rx, ry);
    c.Shadow(ball, 1, 3, 3, Rgba::Hex(0x1A1008, 0.3f));
    c.Fill(ball, Paint::Radial(cx - rx * 0.35f, cy - ry * 0.45f, rx * 1.5f, ry * 1.5f,
                               {{0, Rgba::Hex(0xFFFFFF)}, {0.25f, color.Lighter(0.4f)}, {1, color.Darker(0.25f)}}));
    c.Stroke(ball, 4, color.Darker(0.55f));
    Path r = Typeface::Bold().TextCentred("R", 78, 0, 0);
    float x0, y0, x1, y1;
    r.Bounds(x0, y0, x1, y1);
    // The R is centred on its own bounds, squashed by the same ratios as the ball (rx/47, ry/47),
    // then moved to the ball's centre.
    r = r.Transformed(Affine::Translate(-(x0 + x1) / 2, -(y0 + y1) / 2)
                          .Then(Affine::Scale(rx / (size / 2 - 3), ry / (size / 2 - 3)))
                          .Then(Affine::Translate(cx, cy)));
    c.Stroke(r, 5, color.Darker(0.5f));
    c.Fill(r, Palette::White);
}

// The ball's trail: a rainbow ribbon over the word that the ball unrolls as it goes, turning
// down at its right end to where the ball comes to rest. It is drawn at (W/2 - 229, H/2 - 73);
// the logo screen shows its first 408 columns as far as the ball has come, and the rest down
// to the ball's height.
void LogoTrail(Canvas& c) {
    const Rgba bands[] = {Rgba::Hex(0xFF6F61), Rgba::Hex(0xFFC02E), Rgba::Hex(0x38B54A), Rgba::Hex(0x22A6D8)};
    // Four bands, each 6 px lower than the last, and each inner band's downturn is 6 px further
    // left. Each one arches from y 58 on the left to x 408, then turns down to y 150.
    for (int i = 0; i < 4; ++i) {
        const float o = float(i) * 6;
        Path trail;
        trail.MoveTo(0, 58 + o).CubicTo(120, 4 + o, 300, 4 + o, 408, 26 + o).CubicTo(444 - o, 36 + o, 452 - o, 80, 446 - o, 150);
        c.Stroke(trail, 6, bands[i], 0.9f);
    }
}

void LogoScreen(Canvas& c) {
    // This composes the logo's final frame from the same pictures the catalogue exports: trail,
    // five letters and the ball in cel 0.
    c.Clear(Palette::White);
    Canvas trail(460, 175);
    LogoTrail(trail);
    // The offset (283, 311) is the (W/2 − 229, H/2 − 73) named in LogoTrail's comment.
    c.Draw(trail, 512 - 229, 384 - 73);
    const float x0 = 512 - 270;
    const float xs[] = {0, 88, 172, 263, 354};
    // The letters' tops are at y 384, so their baseline falls at 384 + 104 = 488.
    for (int i = 0; i < 5; ++i) {
        Canvas letter(kLetterW, kLetterH);
        LogoLetter(letter, i, 0);
        c.Draw(letter, int(x0 + xs[i]), 384);
    }
    Canvas ball(kBall, kBall);
    LogoBall(ball, 0);
    // The ball's picture spans y 388–488, so its bottom meets the letters' baseline.
    c.Draw(ball, 679, 388);
    c.Fill(Typeface::Regular().TextCentred("G A M E S", 26, 512, 560), Rgba::Hex(0x6B7280));
}

void Splash1(Canvas& c) {
    c.Fill(Path::Rect(0, 0, kScreenW, kScreenH), Paint::Radial(512, 360, 700, 600, {{0, Rgba::Hex(0xFFFDF4)}, {1, Rgba::Hex(0xFFE2B8)}}));
    // Twenty-four thin rays, each spanning ±0.06 rad from (512, 330) and reaching 900 px out, past
    // the canvas.
    for (int i = 0; i < 24; ++i) {
        const float a = 2 * kPi * float(i) / 24;
        c.Fill(Path::Polygon({{512, 330}, {512 + std::cos(a - 0.06f) * 900, 330 + std::sin(a - 0.06f) * 900},
                              {512 + std::cos(a + 0.06f) * 900, 330 + std::sin(a + 0.06f) * 900}}),
               Rgba::Hex(0xFFD08A, 0.18f));
    }
    Canvas ball(kBall, kBall);
    LogoBall(ball, 0);
    // The ball is scaled to 120 px and placed at x 452, which centres it on 512.
    c.DrawTransformed(ball, Affine::Scale(1.2f, 1.2f).Then(Affine::Translate(512 - 60, 170)));
    Lettering(c, Typeface::Bold(), "Velnor", 110, 512, 420, 0, Rgba::Hex(0xFF9F1C), Rgba::Hex(0xFF6F61), Rgba::Hex(0x5A1E10), 6);
    c.Fill(Typeface::Regular().TextCentred("presents", 40, 512, 500), Rgba::Hex(0x6A4A3A));
}

void Splash2(Canvas& c) {
    // A holiday postcard on a table of sand.
    Scenery::Sand(c, Path::Rect(0, 0, kScreenW, kScreenH), 91);
    // The card is 720×500, centred on (512, 374) and turned −0.04 rad about that centre. The same
    // pivot and angle are reused below.
    const Path card = Path::Rect(152, 124, 720, 500).Transformed(Affine::RotateAbout(-0.04f, 512, 374));
    c.Shadow(card, 6, 12, 12, Rgba::Hex(0x3A2418, 0.45f));
    c.Fill(card, Rgba::Hex(0xFFFBF0));
    // The photo is painted upright in its own canvas, then placed 30 px inside the card and turned
    // about the same pivot, so it turns with the card.
    Canvas photo(660, 300);
    Scenery::Sky(photo, 0, 170, Palette::SkyTop, Palette::SkyLow);
    Scenery::Sun(photo, 520, 70, 34);
    Scenery::Sea(photo, 165, 240, 92);
    Path beach;
    beach.MoveTo(0, 240).QuadTo(330, 226, 660, 244).LineTo(660, 300).LineTo(0, 300).Close();
    Scenery::Sand(photo, beach, 93);
    Scenery::Shore(photo, 240, 5, 93);
    Scenery::PalmTree(photo, 90, 292, 250, 50, 94);
    Scenery::PalmTree(photo, 600, 296, 210, -40, 95);
    Scenery::Parasol(photo, 330, 286, 40, Palette::Coral, Palette::White);
    c.DrawTransformed(photo, Affine::Translate(182, 154).Then(Affine::RotateAbout(-0.04f, 512, 374)));
    // The greeting, the name and the stamp share this tilt.
    const Affine tilt = Affine::RotateAbout(-0.04f, 512, 374);
    const Path greeting = Typeface::Regular().TextCentred("Greetings from", 40, 512, 520).Transformed(tilt);
    c.Fill(greeting, Rgba::Hex(0x4A3A2A));
    Path name = Typeface::Bold().TextCentred("Palmoria", 74, 512, 598).Transformed(tilt);
    c.Stroke(name, 8, Rgba::Hex(0x0B4F73));
    c.Fill(name, Paint::Linear(0, 540, 0, 600, {{0, Rgba::Hex(0x5FDCD8)}, {1, Rgba::Hex(0x127FB8)}}));
    // A stamp and a postmark.
    const Path stamp = Path::Rect(760, 164, 80, 96).Transformed(tilt);
    c.Fill(stamp, Palette::Coral.Lighter(0.5f));
    c.Stroke(stamp, 4, Rgba::Hex(0xFFFFFF));
    // The icon is drawn without the tilt.
    Icons::Draw(c, "hibiscus", 798, 210, 60);
    // A postmark circle and four wavy lines beside the stamp.
    c.Stroke(Path::Circle(730, 250, 46), 3, Rgba::Hex(0x3A4A6A, 0.5f));
    for (int i = 0; i < 4; ++i)
        c.Stroke(Path().MoveTo(640, 230 + float(i) * 12).QuadTo(700, 220 + float(i) * 12, 780, 232 + float(i) * 12), 2.5f,
                 Rgba::Hex(0x3A4A6A, 0.4f));
}

void LoadingScreen(Canvas& c) {
    Scenery::Sky(c, 0, 520, Rgba::Hex(0x4C3F91), Rgba::Hex(0xFFB870));
    Scenery::Sun(c, 300, 470, 80);
    // A warm glow around the low sun, fading out over the sky.
    c.Fill(Path::Rect(0, 0, kScreenW, 520), Paint::Radial(300, 470, 600, 400, {{0, Rgba::Hex(0xFFD08A, 0.4f)}, {1, Rgba::Hex(0xFFD08A, 0)}}));
    Scenery::Cloud(c, 700, 180, 0.8f, 0.5f);
    Scenery::Sea(c, 500, 640, 101);
    // A warm tint over the whole sea band.
    c.Fill(Path::Rect(0, 500, kScreenW, 140), Rgba::Hex(0xFF8A5B, 0.25f));
    Path beach;
    beach.MoveTo(0, 636).QuadTo(512, 620, kScreenW, 640).LineTo(kScreenW, kScreenH).LineTo(0, kScreenH).Close();
    Scenery::Sand(c, beach, 102);
    Scenery::Shore(c, 636, 6, 102);
    // A hammock between two palms.
    Scenery::PalmTree(c, 560, 672, 400, -40, 103);
    Scenery::PalmTree(c, 960, 672, 390, 50, 104);
    Path hammock;
    // Two curves with different sag close into a crescent.
    hammock.MoveTo(555, 480).QuadTo(760, 640, 965, 470).QuadTo(760, 600, 555, 480).Close();
    // Stripes by x: a 24 px period, 12 px coral and 12 px cream.
    c.Fill(hammock, Paint::Custom([](float x, float) {
        return std::fmod(x, 24.0f) < 12 ? Palette::Coral : Palette::Cream;
    }));
    c.Stroke(hammock, 2, Rgba::Hex(0x7A2E14));
    // The bar's place: a recess along the bottom.
    const Path well = Path::RoundRect(262, 690, 500, 40, 20);
    c.Fill(well, Rgba::Hex(0x3A2418, 0.4f));
    c.Stroke(well, 2, Rgba::Hex(0xFFF4DC, 0.6f));
    Lettering(c, Typeface::Bold(), "Palmoria", 64, 250, 110, 8, Rgba::Hex(0xFFE14D), Rgba::Hex(0xFF7A1C), Rgba::Hex(0x6A2A0A), 4);
}

void ResultsPanel(Canvas& c) {
    // The size is taken from the canvas, which Add registers at 640×480.
    const float w = float(c.Width()), h = float(c.Height());
    const Path board = Path::RoundRect(20, 50, w - 40, h - 70, 30);
    c.Shadow(board, 4, 10, 10, Rgba::Hex(0x1A1008, 0.45f));
    // The board starts at y 50, leaving the top strip for the banner.
    Scenery::WoodPanel(c, 20, 50, w - 40, h - 70, 30, 111);
    const Path paper = Path::RoundRect(48, 110, w - 96, h - 160, 18);
    c.Fill(paper, Paint::Radial(w / 2, h / 2, w * 0.6f, h * 0.6f, {{0, Rgba::Hex(0xFFF8E6)}, {1, Rgba::Hex(0xF1D9A8)}}));
    c.Stroke(paper, 2.5f, Palette::WoodDark);
    // Two ruled lines at y 250 and 330, as the catalogue description states.
    for (float y : {250.0f, 330.0f}) c.Stroke(Path().MoveTo(90, y).LineTo(w - 90, y), 2, Rgba::Hex(0xC9A46A), 0.8f);
    // The banner across the top (its words are the game's).
    Path banner;
    // A banner with pointed ends, spanning y 24–96 and overlapping the board's top.
    banner.MoveTo(60, 24).LineTo(w - 60, 24).LineTo(w - 30, 60).LineTo(w - 60, 96).LineTo(60, 96).LineTo(30, 60).Close();
    c.Shadow(banner, 2, 5, 4, Rgba::Hex(0x1A1008, 0.4f));
    Scenery::Shade(c, banner, Palette::Coral, 3);
    c.Stroke(Path().MoveTo(70, 34).LineTo(w - 70, 34), 2, Rgba::Hex(0xFFFFFF, 0.5f));
    Scenery::Hibiscus(c, 60, 60, 24, Palette::Sun, 0.3f);
    Scenery::Hibiscus(c, w - 60, 60, 24, Palette::Sun, 1.1f);
}

void CreditsBackground(Canvas& c) {
    Scenery::Sky(c, 0, 520, Rgba::Hex(0x0E1338), Rgba::Hex(0x2C3A78));
    // Stars stop above y 500, where the sea begins.
    Scenery::Starfield(c, 500, 121, 160);
    // The moon, then a larger translucent halo drawn over it.
    c.Fill(Path::Circle(820, 130, 54), Paint::Radial(810, 120, 60, 60, {{0, Rgba::Hex(0xFFFDF0)}, {1, Rgba::Hex(0xE8E2C8)}}));
    c.Fill(Path::Circle(820, 130, 140), Paint::Radial(820, 130, 140, 140, {{0, Rgba::Hex(0xFFF8D8, 0.25f)}, {1, Rgba::Hex(0xFFF8D8, 0)}}));
    c.Fill(Path::Rect(0, 500, kScreenW, 268), Paint::Linear(0, 500, 0, kScreenH, {{0, Rgba::Hex(0x1B2A5A)}, {1, Rgba::Hex(0x0A1030)}}));
    // Forty moonlight lines under the moon, 6 px apart, each 2.2 px wider than the last. Their
    // alpha falls by 0.007 per line, to about 0.077 on the last.
    for (int i = 0; i < 40; ++i) {
        const float y = 510 + float(i) * 6;
        const float half = 30 + float(i) * 2.2f;
        c.Stroke(Path().MoveTo(820 - half * (0.6f + 0.4f * Noise::Hash(i, 1, 122)), y).LineTo(820 + half * (0.6f + 0.4f * Noise::Hash(i, 2, 122)), y),
                 2, Rgba::Hex(0xFFF8D8, 0.35f - float(i) * 0.007f));
    }
    // Palm silhouettes and a string of lanterns.
    Canvas palms(kScreenW, kScreenH);
    Scenery::PalmTree(palms, 60, 768, 520, 90, 123, false);
    Scenery::PalmTree(palms, 980, 768, 460, -100, 124, false);
    palms.ClipTo(Mask::Fill(Path::Rect(0, 0, kScreenW, kScreenH), kScreenW, kScreenH));
    for (int y = 0; y < kScreenH; ++y)
        for (int x = 0; x < kScreenW; ++x) {
            // Each pixel's colour becomes a fixed dark blue multiplied by its own alpha, with
            // alpha kept, so the palms become flat silhouettes.
            Rgba& p = palms.At(x, y);
            p = Rgba{0.03f * p.a, 0.05f * p.a, 0.1f * p.a, p.a};
        }
    c.Draw(palms, 0, 0);
    Path string;
    // A string running from (0, 60) to (kScreenW, 60), with its control point at (512, 170).
    string.MoveTo(0, 60).QuadTo(512, 170, kScreenW, 60);
    c.Stroke(string, 1.5f, Rgba::Hex(0x3A3A3A));
    for (int i = 1; i < 12; ++i) {
        const float t = float(i) / 12;
        // On this curve the Bézier gives x = 1024t and y = 60 + 220·t(1−t). (1 − (2t−1)²)·55
        // equals 220·t(1−t), so each lantern hangs exactly on the string.
        const float x = t * kScreenW, y = 60 + (1 - (2 * t - 1) * (2 * t - 1)) * 55;
        // Colours cycle by i % 3.
        Scenery::Lantern(c, x, y + 16, 11, i % 3 == 0 ? Palette::Coral : i % 3 == 1 ? Palette::Sun : Palette::Teal);
    }
    // A dark glass panel where the names roll by.
    const Path panel = Path::RoundRect(262, 170, 500, 520, 24);
    c.Fill(panel, Rgba::Hex(0x0A0F2A, 0.55f));
    c.Stroke(panel, 2, Rgba::Hex(0xFFF4DC, 0.35f));
}

// 0 and 1 pick their looks, and any other value gets the last. Fields not set here keep Look's
// defaults.
Figure::Look LookOf(int who) {
    Figure::Look l;
    if (who == 0) {  // Mirel
        l.skin = Rgba::Hex(0xF2C29C);
        l.hair = Rgba::Hex(0x4A2A1E);
        l.top = Rgba::Hex(0x1BA39C);
        l.accent = Rgba::Hex(0xFF4F8B);
        l.bottoms = l.top;
        l.shoes = Rgba::Hex(0xC0783A);
        l.hairStyle = Figure::Hair::Long;
        l.topStyle = Figure::Top::Dress;
        l.flower = true;
        l.barefoot = true;
        l.girth = 0.92f;
    } else if (who == 1) {  // the tourist
        l.skin = Rgba::Hex(0xF7B5A0);
        l.hair = Rgba::Hex(0xB5652B);
        l.top = Rgba::Hex(0x3B82F0);
        l.accent = Rgba::Hex(0xFFFFFF);
        l.bottoms = Rgba::Hex(0xD9C08C);
        l.shoes = Rgba::Hex(0xF4F4F4);
        l.topStyle = Figure::Top::FloralShirt;
        l.hat = Figure::Hat::SunHat;
        l.hatColor = Rgba::Hex(0xF2DDA4);
        l.hatBand = Rgba::Hex(0xFF6F61);
        l.sunglasses = true;
        l.camera = true;
        l.girth = 1.15f;
    } else {  // the surfer
        l.skin = Rgba::Hex(0xC98654);
        l.hair = Rgba::Hex(0xF4D35E);
        l.top = Rgba::Hex(0x2EC4D6);
        l.accent = Rgba::Hex(0xFFFFFF);
        l.bottoms = Rgba::Hex(0xFF9F1C);
        l.shoes = Rgba::Hex(0x3A3A3A);
        l.hairStyle = Figure::Hair::Shaggy;
        l.necklace = true;
        l.barefoot = true;
        l.stripes = true;
    }
    return l;
}

void WallpaperSunset(Canvas& c) {
    Scenery::Sky(c, 0, 470, Rgba::Hex(0x3B2A7A), Rgba::Hex(0xFF9A5B));
    // A warm glow centred on the sun's place on the horizon.
    c.Fill(Path::Rect(0, 0, kScreenW, 470), Paint::Radial(600, 470, 700, 380, {{0, Rgba::Hex(0xFFD88A, 0.7f)}, {1, Rgba::Hex(0xFFD88A, 0)}}));
    // The sun's circle is centred on the horizon at y 470. The sea is filled over it next, so only
    // its upper half shows.
    c.Fill(Path::Circle(600, 470, 90), Paint::Linear(0, 380, 0, 470, {{0, Rgba::Hex(0xFFF0A0)}, {1, Rgba::Hex(0xFF7A3C)}}));
    Scenery::Cloud(c, 230, 200, 1.0f, 0.35f);
    Scenery::Cloud(c, 860, 150, 0.8f, 0.3f);
    c.Fill(Path::Rect(0, 470, kScreenW, 298), Paint::Linear(0, 470, 0, kScreenH, {{0, Rgba::Hex(0xE0685A)}, {0.5f, Rgba::Hex(0x7A3A7A)}, {1, Rgba::Hex(0x2A1E50)}}));
    // Thirty glitter lines under the sun, 9 px apart and widening by 9 px each. Their alpha falls
    // from 0.45 by 0.013 per line, to about 0.073.
    for (int i = 0; i < 30; ++i) {
        const float y = 478 + float(i) * 9;
        const float half = 40 + float(i) * 9;
        c.Stroke(Path().MoveTo(600 - half * (0.5f + 0.5f * Noise::Hash(i, 1, 131)), y).LineTo(600 + half * (0.5f + 0.5f * Noise::Hash(i, 2, 131)), y),
                 3, Rgba::Hex(0xFFD88A, 0.45f - float(i) * 0.013f));
    }
    // Palms, boat and gulls are drawn in colour here, then flattened below into dark silhouettes.
    Canvas shapes(kScreenW, kScreenH);
    Scenery::PalmTree(shapes, 120, 768, 620, 150, 132, true);
    Scenery::PalmTree(shapes, 300, 780, 420, 60, 133, true);
    Scenery::Sailboat(shapes, 820, 474, 70);
    Scenery::Seagull(shapes, 420, 260, 40);
    Scenery::Seagull(shapes, 480, 230, 28);
    Scenery::Seagull(shapes, 700, 300, 34);
    for (int y = 0; y < kScreenH; ++y)
        for (int x = 0; x < kScreenW; ++x) {
            Rgba& p = shapes.At(x, y);
            p = Rgba{0.12f * p.a, 0.05f * p.a, 0.15f * p.a, p.a};
        }
    c.Draw(shapes, 0, 0);
    // A dark strip along the bottom, drawn over the silhouettes' feet.
    c.Fill(Path::Rect(0, 730, kScreenW, 38), Rgba::Hex(0x1A1030));
}

void WallpaperResort(Canvas& c) {
    Scenery::Sky(c, 0, 330, Palette::SkyTop, Palette::SkyLow);
    Scenery::Sun(c, 880, 90, 50);
    Scenery::Cloud(c, 250, 90, 0.8f);
    Scenery::Sea(c, 320, 440, 141);
    Path beach;
    beach.MoveTo(0, 440);
    // The shoreline is sampled every 16 px at 436 ± 8.
    for (int x = 0; x <= kScreenW; x += 16) beach.LineTo(float(x), 436 + 8 * std::sin(float(x) * 0.013f));
    beach.LineTo(kScreenW, kScreenH).LineTo(0, kScreenH).Close();
    Scenery::Sand(c, beach, 142);
    Scenery::Shore(c, 438, 8, 142);
    Scenery::PalmTree(c, 80, 560, 420, 50, 143);
    Scenery::Parasol(c, 380, 560, 60, Palette::Coral, Palette::White);
    // A cabana and a massage table, drawn big, with the cast.
    Scenery::GroundShadow(c, 790, 452, 180, 18, 0.3f);
    Scenery::Shade(c, Path::Rect(620, 430, 340, 18), Palette::WoodDark, 2);
    Scenery::WoodPanel(c, 640, 250, 300, 190, 10, 144, true);
    Path roof;
    roof.MoveTo(600, 270).QuadTo(790, 282, 980, 270).LineTo(820, 120).QuadTo(790, 108, 760, 120).Close();
    // Thatch lines come from the distance to the roof's centre x 790 plus 0.3·y, taken modulo 12;
    // values under 2.5 become darker lines. The base shade shifts toward gold as (y − 110)/160
    // goes from 0 at y 110 to 1 at y 270.
    c.Fill(roof, Paint::Custom([](float x, float y) {
        const float stripe = std::fmod(std::abs(x - 790) + y * 0.3f, 12.0f);
        Rgba t = Palette::Thatch.Mix(Rgba::Hex(0xC99A3C), (y - 110) / 160.0f);
        return stripe < 2.5f ? t.Darker(0.2f) : t;
    }));
    c.Stroke(roof, 3, Rgba::Hex(0x7A5418));
    c.Fill(Path::RoundRect(740, 300, 100, 140, 10), Rgba::Hex(0x3A2418));
    Scenery::Hibiscus(c, 790, 290, 16, Palette::Pink);
    Figure::Pose happy;
    happy.eyes = Figure::Eyes::Happy;
    happy.mouth = Figure::Mouth::Grin;
    // A copy of the happy pose with the other arm raised.
    Figure::Pose wave = happy;
    wave.armB = 2.6f;
    wave.elbowB = -0.4f;
    // Figures are drawn in order of their foot's y (690, 720, 730), so the nearer ones overlap the
    // farther.
    Figure::Draw(c, LookOf(1), happy, 560, 690, 2.4f);
    Figure::Draw(c, LookOf(2), wave, 300, 720, 2.4f);
    Figure::Draw(c, LookOf(0), wave, 760, 730, 2.8f);
    Scenery::Hibiscus(c, 980, 740, 30, Palette::Coral);
    Scenery::Hibiscus(c, 40, 740, 26, Palette::Pink, 0.5f);
    Lettering(c, Typeface::Bold(), "Palmoria", 64, 470, 72, 6, Rgba::Hex(0xFFE14D), Rgba::Hex(0xFF7A1C), Rgba::Hex(0x6A2A0A), 4);
}

void WallpaperNight(Canvas& c) {
    Scenery::Sky(c, 0, 460, Rgba::Hex(0x0B1030), Rgba::Hex(0x3A3F8A));
    Scenery::Starfield(c, 440, 151, 200);
    c.Fill(Path::Circle(512, 110, 120), Paint::Radial(512, 110, 120, 120, {{0, Rgba::Hex(0xFFF8D8, 0.25f)}, {1, Rgba::Hex(0xFFF8D8, 0)}}));
    c.Fill(Path::Circle(512, 110, 46), Paint::Radial(502, 100, 50, 50, {{0, Rgba::Hex(0xFFFDF0)}, {1, Rgba::Hex(0xE8E2C8)}}));
    // A translucent dark disc offset up and to the right covers most of the moon, leaving a
    // crescent.
    c.Fill(Path::Circle(530, 98, 40), Rgba::Hex(0x141A48, 0.94f));
    c.Fill(Path::Rect(0, 460, kScreenW, 308), Paint::Linear(0, 460, 0, kScreenH, {{0, Rgba::Hex(0x22306A)}, {1, Rgba::Hex(0x0A1030)}}));
    // Eighty short light streaks on the water between y 470 and 610.
    for (int i = 0; i < 80; ++i) {
        const float x = Noise::Hash(i, 1, 152) * kScreenW, y = 470 + Noise::Hash(i, 2, 152) * 140;
        c.Stroke(Path().MoveTo(x, y).LineTo(x + 8 + 14 * Noise::Hash(i, 3, 152), y), 1.5f, Rgba::Hex(0xFFE8A0, 0.35f));
    }
    Path beach;
    beach.MoveTo(0, 610).QuadTo(512, 590, kScreenW, 620).LineTo(kScreenW, kScreenH).LineTo(0, kScreenH).Close();
    c.Fill(beach, Paint::Linear(0, 590, 0, kScreenH, {{0, Rgba::Hex(0x8A7A7A)}, {1, Rgba::Hex(0x4A3A4A)}}));
    // Warm light from the torches on the sand.
    for (float x : {200.0f, 520.0f, 840.0f}) {
        // The glow pool is drawn before each torch, so the torch stands on top of it.
        c.Fill(Path::Ellipse(x, 700, 200, 70), Paint::Radial(x, 700, 200, 70, {{0, Rgba::Hex(0xFFB35A, 0.45f)}, {1, Rgba::Hex(0xFFB35A, 0)}}));
        Scenery::TikiTorch(c, x, 720, 150);
    }
    Path string;
    string.MoveTo(-10, 260).QuadTo(512, 420, kScreenW + 10, 250);
    c.Stroke(string, 1.5f, Rgba::Hex(0x2A2A2A));
    // Lanterns sit at t = 1/14 … 13/14 on the same Bézier as the string, with the same control
    // points, so they hang from it. Each is drawn 18 px lower.
    for (int i = 1; i < 14; ++i) {
        const float t = float(i) / 14;
        const float u = 1 - t;
        const float x = u * u * -10 + 2 * u * t * 512 + t * t * (kScreenW + 10);
        const float y = u * u * 260 + 2 * u * t * 420 + t * t * 250;
        Scenery::Lantern(c, x, y + 18, 13, i % 3 == 0 ? Palette::Coral : i % 3 == 1 ? Palette::Sun : Palette::Pink);
    }
    Canvas palms(kScreenW, kScreenH);
    Scenery::PalmTree(palms, 40, 700, 560, 110, 153, false);
    Scenery::PalmTree(palms, 1000, 700, 520, -120, 154, false);
    // The same silhouette recolouring as in the other night scenes, in a deeper blue.
    for (int y = 0; y < kScreenH; ++y)
        for (int x = 0; x < kScreenW; ++x) {
            Rgba& p = palms.At(x, y);
            p = Rgba{0.04f * p.a, 0.06f * p.a, 0.14f * p.a, p.a};
        }
    c.Draw(palms, 0, 0);
}

void ExpansionCard(Canvas& c, const Canvas& view) {
    const float w = float(c.Width()), h = float(c.Height());
    // The outer frame is inset 6 px for its shadow. The window is inset 20 px.
    const Path frame = Path::RoundRect(6, 6, w - 12, h - 12, 18);
    c.Shadow(frame, 2, 5, 5, Rgba::Hex(0x1A1008, 0.4f));
    c.Fill(frame, Palette::Cream);
    // The view's square corners stay inside the inner frame's rounded ones.
    const Path window = Path::RoundRect(20, 20, w - 40, h - 40, 8);
    // The view goes into a full-size scratch canvas at (20, 20), which is then clipped to the
    // rounded window mask, so the view's square corners are trimmed.
    Canvas inside(c.Width(), c.Height());
    inside.Draw(view, 20, 20);
    inside.ClipTo(Mask::Fill(window, c.Width(), c.Height()));
    c.Draw(inside, 0, 0);
    // The outlines are drawn after the view, so they cover its clipped edge.
    c.Stroke(window, 3, Palette::WoodDark);
    c.Stroke(frame, 3, Palette::WoodDark);
}

void ExpansionCabana(Canvas& c) {
    const float w = float(c.Width()), h = float(c.Height());
    // The view is 40 px smaller each way: exactly the window ExpansionCard opens at (20, 20).
    Canvas view(int(w) - 40, int(h) - 40);
    Scenery::Sky(view, 0, 120, Palette::SkyTop, Palette::SkyLow);
    Scenery::Sea(view, 110, 160, 161);
    // The sand rectangle reaches past the view's bottom and right edges; what lies outside the
    // canvas is not drawn.
    Scenery::Sand(view, Path::Rect(0, 158, w, h), 162);
    Scenery::Shore(view, 160, 4, 162);
    Scenery::PalmTree(view, 40, 250, 200, 30, 163);
    // The cabana the card builds, on the sand beside the palm, as the other resorts' cards show
    // what they build.
    Canvas cabana(220, 216);
    ResortArt::DrawCabana(cabana, false);
    // The 220×216 cabana picture is scaled to 95% and placed at (140, 48) within the view.
    view.DrawTransformed(cabana, Affine::Scale(0.95f, 0.95f).Then(Affine::Translate(140, 48)));
    ExpansionCard(c, view);
}

// After the last level: the resort's party night over the lagoon, fireworks above, the cast on
// the beach; the lower band (y 560-740) is left quiet for the ending's words.
void Ending(Canvas& c) {
    Scenery::Sky(c, 0, 430, Rgba::Hex(0x1B1850), Rgba::Hex(0xE0708A));
    Scenery::Starfield(c, 300, 171, 120);
    // Each burst has its centre, its radius and its colour.
    const struct {
        float x, y, r;
        Rgba colour;
    } bursts[] = {{210, 130, 80, Palette::Sun},  {470, 90, 96, Palette::Pink},  {760, 150, 86, Rgba::Hex(0x7FE3FF)},
                  {610, 250, 54, Palette::Coral}, {330, 270, 48, Rgba::Hex(0xB8FF7A)}, {900, 60, 50, Palette::Sun}};
    for (const auto& b : bursts) {
        c.Fill(Path::Circle(b.x, b.y, b.r), Paint::Radial(b.x, b.y, b.r, b.r, {{0, b.colour.WithAlpha(0.35f)}, {1, b.colour.WithAlpha(0)}}));
        // Sixteen rays run from a quarter of the radius out to between 0.8 and 1.0 of it. The hash
        // is keyed by the ray and the burst's x, so each burst has its own ragged edge.
        for (int i = 0; i < 16; ++i) {
            const float a = float(i) / 16 * 6.2831853f;
            const float inner = b.r * 0.25f, outer = b.r * (0.8f + 0.2f * Noise::Hash(i, int(b.x), 172));
            c.Stroke(Path().MoveTo(b.x + inner * std::cos(a), b.y + inner * std::sin(a)).LineTo(b.x + outer * std::cos(a), b.y + outer * std::sin(a)),
                     3, b.colour);
            c.Fill(Path::Circle(b.x + outer * std::cos(a), b.y + outer * std::sin(a), 4), Rgba::Hex(0xFFFFFF, 0.9f));
        }
    }
    // The lagoon mirrors the sky and the bursts.
    c.Fill(Path::Rect(0, 430, kScreenW, 170), Paint::Linear(0, 430, 0, 600, {{0, Rgba::Hex(0x8A4A8A)}, {1, Rgba::Hex(0x232A6A)}}));
    for (int i = 0; i < 60; ++i) {
        const float x = Noise::Hash(i, 1, 173) * kScreenW, y = 440 + Noise::Hash(i, 2, 173) * 150;
        c.Stroke(Path().MoveTo(x, y).LineTo(x + 10 + 16 * Noise::Hash(i, 3, 173), y), 2, Rgba::Hex(0xFFD0E8, 0.35f));
    }
    Path beach;
    beach.MoveTo(0, 560).QuadTo(512, 530, kScreenW, 566).LineTo(kScreenW, kScreenH).LineTo(0, kScreenH).Close();
    c.Fill(beach, Paint::Linear(0, 530, 0, kScreenH, {{0, Rgba::Hex(0xE8C48A)}, {1, Rgba::Hex(0x9A6A4A)}}));
    Path string;
    string.MoveTo(-10, 330).QuadTo(512, 450, kScreenW + 10, 320);
    c.Stroke(string, 1.5f, Rgba::Hex(0x2A2A2A));
    // Lanterns are placed on the string's own Bézier, as in WallpaperNight, then hung 16 px lower.
    for (int i = 1; i < 12; ++i) {
        const float t = float(i) / 12, u = 1 - t;
        const float x = u * u * -10 + 2 * u * t * 512 + t * t * (kScreenW + 10);
        const float y = u * u * 330 + 2 * u * t * 450 + t * t * 320;
        Scenery::Lantern(c, x, y + 16, 12, i % 3 == 0 ? Palette::Coral : i % 3 == 1 ? Palette::Sun : Palette::Pink);
    }
    Scenery::PalmTree(c, 60, 600, 470, 80, 174);
    Scenery::PalmTree(c, 975, 600, 440, -90, 175);
    for (float x : {150.0f, 874.0f}) Scenery::TikiTorch(c, x, 610, 130);
    // Mirel and the guests of the three resorts, waving to the fireworks.
    Figure::Pose happy;
    happy.eyes = Figure::Eyes::Happy;
    happy.mouth = Figure::Mouth::Grin;
    Figure::Pose wave = happy;
    wave.armB = 2.6f;
    wave.elbowB = -0.4f;
    const struct {
        int look;
        float x, y, scale;
        bool waving;
    } cast[] = {{1, 360, 556, 1.6f, true}, {0, 512, 570, 1.9f, true}, {2, 664, 556, 1.6f, true}};
    for (const auto& p : cast) Figure::Draw(c, LookOf(p.look), p.waving ? wave : happy, p.x, p.y, p.scale);
}
}  // namespace

void ScreenArt::DrawExpansionCabana(Canvas& canvas) { ExpansionCabana(canvas); }

// Returns a copy of the resort's disc centres, the same points MapPicture draws, or an empty list
// for an index outside kMaps.
std::vector<Point> ScreenArt::MapDiscs(int index) {
    return index >= 0 && size_t(index) < std::size(kMaps) ? kMaps[index].spots : std::vector<Point>{};
}
void ScreenArt::DrawExpansionCard(Canvas& canvas, const Canvas& view) { ExpansionCard(canvas, view); }

void ScreenArt::Add(Catalog& c) {
    // Most pictures go under this folder. The title, splash and logo pictures use their own paths.
    const std::string s = "images/screens/";
    c.Image("images/title/TitleBackground.png", kScreenW, kScreenH, "title screen: the island at sunrise, \"Palmoria\" across the top",
            TitleBackground);
    c.Image(s + "main_menu_background.png", kScreenW, kScreenH,
            "main menu: Mirel waving beside a menu board (buttons go on its page, 450-850 x 250-600)", MainMenuBackground);
    // The maps of the resorts, one cel each in resort order: the map's header.
    std::string spots;
    // Builds the description's list of disc centres: each point as "x,y" with int-truncated
    // coordinates, points separated by spaces, and maps separated by " / ". It begins "250,560
    // 360,470 …".
    for (const MapLook& look : kMaps) {
        spots += spots.empty() ? "" : " / ";
        for (size_t i = 0; i < look.spots.size(); ++i)
            spots += (i ? " " : "") + std::to_string(int(look.spots[i].x)) + "," + std::to_string(int(look.spots[i].y));
    }
    // One cel per resort. Each cel's index is passed to MapPicture as the resort number.
    c.Sheet(s + "map_resorts.png", kScreenW, kScreenH, int(std::size(kMaps)), 1,
            "maps of the island, the slopes and the lagoon, numbered level discs at " + spots,
            [](Canvas& canvas, int cel) { MapPicture(canvas, cel); });
    // The map's level buttons (a level's flag over its disc) and the resort's sign with its
    // highlight.
    const std::string flagNote = " (pole's foot at 40,66, disc at 26,74)";
    // Each state's name goes into the file name, paired with the shade it draws.
    const std::pair<const char*, float> flagStates[] = {{"up", 0}, {"over", 0.25f}, {"down", -0.2f}};
    for (const auto& [state, shade] : flagStates) {
        c.Image(s + "map_flag_" + state + ".png", kFlagW, kFlagH, std::string("map level flag, ") + state + flagNote,
                [shade = shade](Canvas& canvas) { MapFlag(canvas, Flag::Open, shade); });
        c.Image(s + "map_flag_done_" + state + ".png", kFlagW, kFlagH,
                std::string("map level flag, passed, ") + state + flagNote,
                [shade = shade](Canvas& canvas) { MapFlag(canvas, Flag::Done, shade); });
    }
    // Locked, chosen and chosen-passed flags get a single picture each, with no over or pressed
    // state.
    c.Image(s + "map_flag_locked.png", kFlagW, kFlagH, "map level flag, locked" + flagNote,
            [](Canvas& canvas) { MapFlag(canvas, Flag::Locked); });
    c.Image(s + "map_flag_selected.png", kFlagW, kFlagH, "map level flag, the chosen level" + flagNote,
            [](Canvas& canvas) { MapFlag(canvas, Flag::Chosen); });
    c.Image(s + "map_flag_done_selected.png", kFlagW, kFlagH, "map level flag, the chosen level, passed" + flagNote,
            [](Canvas& canvas) { MapFlag(canvas, Flag::ChosenDone); });
    c.Image(s + "map_expert_star.png", 40, 40, "map: the star of a level passed at expert",
            [](Canvas& canvas) {
                // A 40×40 picture with the star centred near (20, 21), leaving a little room below
                // for its shadow.
                const Path star = Path::Star(20, 21, 18, 8, 5);
                canvas.Shadow(star, 1, 2, 2, Rgba::Hex(0x1A1008, 0.4f));
                Scenery::Shade(canvas, star, Palette::Gold, 2);
            });
    // The sign has a fourth, "disabled" state, darkened by 0.5.
    const std::pair<const char*, float> signStates[] = {{"up", 0}, {"over", 0.2f}, {"down", -0.2f}, {"disabled", -0.5f}};
    for (const auto& [state, shade] : signStates)
        c.Image(s + "map_sign_" + state + ".png", 200, 64, std::string("map: the resort's sign, ") + state,
                [shade = shade](Canvas& canvas) { MapSign(canvas, shade); });
    c.Image(s + "map_sign_glow.png", 240, 104, "map: the glow behind the chosen resort's sign", MapSignGlow);
    c.Image(s + "logo_screen.png", kScreenW, kScreenH, "the Velnor studio logo on white, as the logo screen ends", LogoScreen);
    // The logo's pictures carry the catalogue names the logo screen asks for: it is shown
    // before the catalogue's aliases are known.
    const std::string logo = "images/logo/";
    // One picture per letter of kLogoLetters. i is captured by value so each picture draws its own
    // letter and colour.
    for (int i = 0; i < 5; ++i) {
        const std::string letter(1, kLogoLetters[i]);
        c.Image(logo + letter + ".png", kLetterW, kLetterH, "logo letter " + letter + " (cap at the top, baseline at y 104)",
                [i](Canvas& canvas) { LogoLetter(canvas, i, 0); });
    }
    // The tilted variants reuse LogoLetter with a non-zero tilt: E leans one way, N the other.
    c.Image(logo + "E_Tilt.png", kLetterW, kLetterH, "logo letter E knocked askew by the ball",
            [](Canvas& canvas) { LogoLetter(canvas, 1, -0.16f); });
    c.Image(logo + "N_Tilt.png", kLetterW, kLetterH, "logo letter N knocked askew by the ball",
            [](Canvas& canvas) { LogoLetter(canvas, 3, 0.2f); });
    // LogoBall's (Canvas&, int) signature is passed directly. The sheet's cels 0, 1 and 2 give the
    // round, squashed and flattest ball.
    c.Sheet(logo + "Ball.png", kBall, kBall, 3, 1,
            "the logo's bouncing ball with the R, standing on the cel's bottom: round, squashed, flattest", LogoBall);
    c.Image(logo + "Trail.png", 460, 175, "the ball's rainbow trail over the word, turning down at x 408", LogoTrail);
    c.Image(logo + "VelnorTM.png", 32, 20, "the trade mark sign after the logo", [](Canvas& canvas) {
        // Left-aligned text with its baseline at y 16, in the 32×20 picture.
        canvas.Fill(Typeface::Bold().Text("TM", 14, 2, 16), Rgba::Hex(0x6B7280));
    });
    c.Image(logo + "createdby.png", 240, 40, "\"created by\" above the logo", [](Canvas& canvas) {
        canvas.Fill(Typeface::Regular().TextCentred("created by", 26, 120, 30), Rgba::Hex(0x6B7280));
    });
    c.Image("images/splash.png", kScreenW, kScreenH, "first splash: \"Velnor presents\"", Splash1);
    c.Image("images/splash2.png", kScreenW, kScreenH, "second splash: a postcard, \"Greetings from Palmoria\"", Splash2);
    c.Image(s + "loading_background.png", kScreenW, kScreenH, "loading screen: a hammock at sunset, the bar's well at 262-762 x 690-730",
            LoadingScreen);
    // The empty and full bars share one rounded rect, so a loaded share of the full one lines up
    // over the empty one.
    c.Image(s + "loading_bar_empty.png", 500, 40, "loading bar, empty", [](Canvas& canvas) {
        const Path bar = Path::RoundRect(2, 2, 496, 36, 18);
        canvas.Fill(bar, Rgba::Hex(0x3A2418, 0.6f));
        canvas.Stroke(bar, 2.5f, Rgba::Hex(0xFFF4DC));
    });
    // The thin white rounded strip near the top is the bar's highlight.
    c.Image(s + "loading_bar_full.png", 500, 40, "loading bar, full (draw the part loaded)", [](Canvas& canvas) {
        const Path bar = Path::RoundRect(2, 2, 496, 36, 18);
        canvas.Fill(bar, Paint::Linear(0, 2, 0, 38, {{0, Rgba::Hex(0xFFE97A)}, {0.5f, Palette::Sun}, {1, Palette::Orange}}));
        canvas.Fill(Path::RoundRect(16, 6, 468, 10, 5), Rgba::Hex(0xFFFFFF, 0.45f));
        canvas.Stroke(bar, 2.5f, Rgba::Hex(0xFFF4DC));
    });
    c.Image(s + "results_panel.png", 640, 480, "results: a board with a banner (words by the game) and a page, rules at y 250 and 330",
            ResultsPanel);
    c.Image(s + "credits_background.png", kScreenW, kScreenH, "credits: a night beach with lanterns, names roll over the dark panel (262-762 x 170-690)",
            CreditsBackground);
    c.Image(s + "ending.png", kScreenW, kScreenH, "the ending: fireworks over the lagoon, the cast waving, the words on a band under the beach",
            Ending);
    // At 400×300, ExpansionCabana's view is 360×260.
    c.Image(s + "expansion_cabana.png", 400, 300, "expansion picture frame: the cabana on the beach",
            ExpansionCabana);
    c.Image(s + "wallpaper_1.jpg", kScreenW, kScreenH, "wallpaper: sunset over the lagoon", WallpaperSunset);
    c.Image(s + "wallpaper_2.jpg", kScreenW, kScreenH, "wallpaper: a sunny day at the resort with Mirel and guests", WallpaperResort);
    c.Image(s + "wallpaper_3.jpg", kScreenW, kScreenH, "wallpaper: lanterns and torches on the beach at night", WallpaperNight);
}

}  // namespace demoart
