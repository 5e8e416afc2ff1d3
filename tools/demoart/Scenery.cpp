/*
 * Shared painting helpers for the demo art. Each one takes a Canvas, places and sizes one scenery
 * element from its arguments, and draws its shadow, fill, details and outline back to front.
 * Shade, GroundShadow and Gloss are building blocks the others reuse; Shade gives any shape a
 * vertical light-to-dark fill over its bounding box and an optional darker outline. Seeded noise
 * drives the textured and scattered parts, such as sand grain, sea glints, plank grain and frond
 * lengths, so the same seed gives the same picture. No state is kept between calls. Postcard alone
 * reads a second canvas and shrinks it into a bordered card.
 */
#include "tools/demoart/Scenery.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/demoart/Noise.h"
#include "tools/demoart/Palette.h"
#include "tools/demoart/Path.h"

namespace demoart {

namespace {
}

void Scenery::Shade(Canvas& c, const Path& shape, Rgba base, float outline) {
    float x0, y0, x1, y1;
    shape.Bounds(x0, y0, x1, y1);
    // The gradient spans the shape's own bounding box: 25% lighter at the top, the base colour at
    // 55% of the height, 14% darker at the bottom.
    c.Fill(shape, Paint::Linear(0, y0, 0, y1, {{0, base.Lighter(0.25f)}, {0.55f, base}, {1, base.Darker(0.14f)}}));
    // An outline of 0 or less skips the stroke. Parasol uses this for its wedges.
    if (outline > 0) c.Stroke(shape, outline, base.Darker(0.58f));
}

void Scenery::Gloss(Canvas& c, float x, float y, float w, float h, float strength) {
    // The highlight is centred a third of the way across and a quarter of the way down the box,
    // the upper-left where light would catch.
    const float cx = x + w * 0.34f, cy = y + h * 0.26f;
    c.Fill(Path::Ellipse(cx, cy, w * 0.24f, h * 0.14f),
           Paint::Radial(cx, cy, w * 0.24f, h * 0.14f,
                         {{0, Palette::White.WithAlpha(strength)}, {1, Palette::White.WithAlpha(0)}}));
}

void Scenery::GroundShadow(Canvas& c, float cx, float cy, float rx, float ry, float strength) {
    // Dark brown fading outward: full strength at the centre, 70% at 0.6 of the radius,
    // transparent at the rim.
    c.Fill(Path::Ellipse(cx, cy, rx, ry),
           Paint::Radial(cx, cy, rx, ry,
                         {{0, Rgba::Hex(0x3A2418, strength)}, {0.6f, Rgba::Hex(0x3A2418, strength * 0.7f)},
                          {1, Rgba::Hex(0x3A2418, 0)}}));
}

void Scenery::Sky(Canvas& c, float y0, float y1, Rgba top, Rgba low) {
    // Full canvas width, from y0 to y1.
    c.Fill(Path::Rect(0, y0, float(c.Width()), y1 - y0), Paint::Linear(0, y0, 0, y1, {{0, top}, {1, low}}));
}

void Scenery::Sun(Canvas& c, float cx, float cy, float r) {
    // The outer glow reaches 3.2 times the radius and fades to nothing at its rim.
    c.Fill(Path::Circle(cx, cy, r * 3.2f),
           Paint::Radial(cx, cy, r * 3.2f,
                         r * 3.2f, {{0, Rgba::Hex(0xFFF4C0, 0.75f)}, {0.35f, Rgba::Hex(0xFFE9A0, 0.3f)},
                                    {1, Rgba::Hex(0xFFE9A0, 0)}}));
    for (int i = 0; i < 12; ++i) {
        // Twelve rays 30° apart, turned 0.13 rad.
        const float a = kPi * 2 * float(i) / 12 + 0.13f;
        const float spread = 0.09f;
        // Each ray is a thin triangle: two base corners 0.09 rad to either side at 1.2r, and a tip
        // at 2.1r.
        c.Fill(Path::Polygon({{cx + std::cos(a - spread) * r * 1.2f, cy + std::sin(a - spread) * r * 1.2f},
                              {cx + std::cos(a) * r * 2.1f, cy + std::sin(a) * r * 2.1f},
                              {cx + std::cos(a + spread) * r * 1.2f, cy + std::sin(a + spread) * r * 1.2f}}),
               Rgba::Hex(0xFFE066, 0.45f));
    }
    // The core's gradient centre is shifted up and left by 0.3r, so the highlight sits off-centre.
    c.Fill(Path::Circle(cx, cy, r),
           Paint::Radial(cx - r * 0.3f, cy - r * 0.3f, r * 1.4f, r * 1.4f,
                         {{0, Rgba::Hex(0xFFF8CC)}, {0.5f, Palette::Sun}, {1, Rgba::Hex(0xFFB627)}}));
}

void Scenery::Cloud(Canvas& c, float cx, float cy, float s, float opacity) {
    Path shape;
    // Each puff is an x offset, y offset and radius, scaled by s. The rounded rectangle added
    // after them gives the cloud a flat base.
    const float puffs[][3] = {{-46, 4, 24}, {-20, -14, 31}, {16, -20, 34}, {46, -2, 25}, {64, 10, 16}, {-66, 12, 15}};
    for (const auto& p : puffs) shape.Add(Path::Circle(cx + p[0] * s, cy + p[1] * s, p[2] * s));
    shape.Add(Path::RoundRect(cx - 74 * s, cy, 150 * s, 28 * s, 14 * s));
    // The shadow's offsets and softness scale with s so small clouds get small shadows.
    c.Shadow(shape, 0, 6 * s, 8 * s, Rgba::Hex(0x2A6FA8, 0.12f * opacity));
    c.Fill(shape, Paint::Linear(0, cy - 50 * s, 0, cy + 28 * s,
                                {{0, Rgba::Hex(0xFFFFFF)}, {0.6f, Rgba::Hex(0xF4FBFF)}, {1, Rgba::Hex(0xCFE6F5)}}),
           opacity);
}

void Scenery::Sea(Canvas& c, float y0, float y1, uint32_t seed) {
    const float w = float(c.Width());
    c.Fill(Path::Rect(0, y0, w, y1 - y0),
           Paint::Linear(0, y0, 0, y1, {{0, Palette::SeaDeep}, {0.55f, Palette::Sea}, {1, Palette::Lagoon}}));
    // Glints: short light dashes, smaller and denser towards the horizon.
    const int count = int(w * (y1 - y0) / 900);
    for (int i = 0; i < count; ++i) {
        const float t = Noise::Hash(i, 1, seed);
        // Squaring t pulls most glints toward y0. Length and stroke width both grow with t, so
        // glints near y0 are short and thin.
        const float y = y0 + (y1 - y0) * t * t;
        const float x = Noise::Hash(i, 2, seed) * w;
        const float len = 6 + 26 * t * Noise::Hash(i, 3, seed);
        c.Stroke(Path().MoveTo(x, y).QuadTo(x + len / 2, y - 1.5f - 2 * t, x + len, y), 1 + 1.8f * t,
                 Rgba::Hex(0xE9FCFF, 0.25f + 0.35f * Noise::Hash(i, 4, seed)));
    }
}

void Scenery::Shore(Canvas& c, float y, float amplitude, uint32_t seed) {
    const float w = float(c.Width());
    // The seed sets the wave phase, so two shores with different seeds don't line up.
    const float phase = Noise::Hash(1, 1, seed) * 6;
    // Two sines of different wavelength: 70% long swell and 30% shorter ripple. A negative lift
    // raises the line.
    auto edge = [&](float x, float lift) {
        return y + lift + amplitude * (std::sin(x * 0.013f + phase) * 0.7f + std::sin(x * 0.031f + phase * 2) * 0.3f);
    };
    Path wet, foam, foamHigh;
    wet.MoveTo(0, edge(0, 0));
    foam.MoveTo(0, edge(0, 0));
    foamHigh.MoveTo(0, edge(0, -9));
    // Samples every 8 units and runs one step past the right edge so the line reaches it.
    for (float x = 8; x <= w + 8; x += 8) {
        wet.LineTo(x, edge(x, 0));
        foam.LineTo(x, edge(x, 0));
        foamHigh.LineTo(x, edge(x, -9));
    }
    // The wet band reaches 30 below the lowest point of the wave and fades from wet-sand colour to
    // clear.
    wet.LineTo(w + 8, y + amplitude + 30).LineTo(0, y + amplitude + 30).Close();
    c.Fill(wet, Paint::Linear(0, y - amplitude, 0, y + amplitude + 30,
                              {{0, Rgba::Hex(0xD9B27A, 0.9f)}, {1, Rgba::Hex(0xD9B27A, 0)}}));
    // The faint upper foam line sits 9 units higher. The strong foam is stroked last, over it.
    c.Stroke(foamHigh, 3, Palette::Foam.WithAlpha(0.55f));
    c.Stroke(foam, 6, Palette::Foam.WithAlpha(0.95f));
}

void Scenery::Sand(Canvas& c, const Path& area, uint32_t seed) {
    c.Fill(area, Paint::Custom([seed](float x, float y) {
        // Low-frequency fractal noise sets broad light and dark patches. The mix amount is clamped
        // to 0..1.
        const float tone = Noise::Fractal(x * 0.008f, y * 0.012f, 3, seed) - 0.5f;
        Rgba base = Palette::Sand.Mix(Palette::SandDark, std::clamp(0.35f + tone * 0.9f, 0.0f, 1.0f));
        // Hashing whole pixel coordinates gives per-pixel grain. Only the highest and lowest hash
        // values mark a pixel darker or lighter.
        const float grain = Noise::Hash(int(x), int(y), seed + 7);
        if (grain > 0.985f) base = base.Darker(0.12f);
        else if (grain < 0.012f) base = base.Lighter(0.35f);
        return base;
    }));
}

void Scenery::PalmTree(Canvas& c, float x, float y, float height, float lean, uint32_t seed, bool coconuts) {
    // The trunk is a quadratic curve from the foot (x, y) to the crown (topX, topY). The control
    // point sits over the foot, pushed 15% of the lean, so the curve bends toward the lean near
    // the top.
    const float topX = x + lean, topY = y - height;
    const float ctrlX = x + lean * 0.15f, ctrlY = y - height * 0.55f;
    auto along = [&](float t, float& px, float& py) {
        const float u = 1 - t;
        px = u * u * x + 2 * u * t * ctrlX + t * t * topX;
        py = u * u * y + 2 * u * t * ctrlY + t * t * topY;
    };
    GroundShadow(c, x + height * 0.12f, y + 2, height * 0.3f, height * 0.05f, 0.22f);
    // The trunk in rings, widest at the foot.
    const int rings = std::max(6, int(height / 16));
    // Rings are drawn from the crown down, so each lower ring covers the one above it.
    for (int i = rings - 1; i >= 0; --i) {
        float ax, ay, bx, by;
        // t1 reaches 0.02 past the next ring's start so neighbouring rings overlap with no gap,
        // and it is capped at 1 when placed.
        const float t0 = float(i) / float(rings), t1 = float(i + 1) / float(rings) + 0.02f;
        along(t0, ax, ay);
        along(std::min(t1, 1.0f), bx, by);
        // Width tapers from 0.085h at the foot to 0.05h at the crown.
        const float w0 = height * (0.085f - 0.035f * t0), w1 = height * (0.085f - 0.035f * t1);
        Path ring;
        // The top edge flares 12% wider on each side, and the bottom edge bows down a little.
        // Together they make the stacked ring look.
        ring.MoveTo(ax - w0 / 2, ay).LineTo(bx - w1 / 2 - w1 * 0.12f, by).LineTo(bx + w1 / 2 + w1 * 0.12f, by)
            .LineTo(ax + w0 / 2, ay).QuadTo(ax, ay + w0 * 0.18f, ax - w0 / 2, ay).Close();
        const Rgba tone = i % 2 ? Palette::Trunk : Palette::Trunk.Lighter(0.1f);
        c.Fill(ring, Paint::Linear(ax - w0 / 2, 0, ax + w0 / 2, 0,
                                   {{0, tone.Darker(0.2f)}, {0.4f, tone.Lighter(0.15f)}, {1, tone.Darker(0.3f)}}));
        c.Stroke(ring, 1.5f, Palette::Trunk.Darker(0.55f));
    }
    // Fronds: a curved spine drooping under its own weight, edged with notches.
    const float len = height * 0.62f;
    const int fronds = 8;
    std::vector<float> angles;
    // Eight directions π/4 apart, starting at −π + 0.2.
    for (int i = 0; i < fronds; ++i) angles.push_back(-kPi + kPi * 2 * float(i) / float(fronds) + 0.2f);
    auto frond = [&](float angle, float scale, Rgba colour) {
        // Halving the vertical component flattens the crown into an ellipse, which gives a tilted
        // view.
        const float dx = std::cos(angle), dy = std::sin(angle) * 0.5f;
        const float l = len * scale * (0.85f + 0.3f * Noise::Hash(int(angle * 100), 5, seed));
        // Fronds pointing sideways (large |dx|) droop more than ones pointing toward or away from
        // the viewer.
        const float droop = l * (0.38f + 0.2f * std::abs(dx));
        const float arch = l * 0.22f * (1 - std::abs(dy) * 1.5f);
        const int n = 48;
        std::vector<Point> spine;
        for (int k = 0; k <= n; ++k) {
            const float t = float(k) / float(n);
            spine.push_back({topX + dx * l * t, topY + dy * l * t - arch * std::sin(t * kPi * 0.8f) + droop * t * t});
        }
        // Leaflets: each side is a saw edge whose teeth point towards the tip.
        std::vector<Point> left, right;
        // About one leaflet per 13 units of frond, kept between 9 and 28.
        const float leaflets = std::clamp(l / 13, 9.0f, 28.0f);
        for (int k = 0; k <= n; ++k) {
            const float t = float(k) / float(n);
            const Point& p = spine[size_t(k)];
            const Point& q = spine[size_t(std::min(k + 1, n))];
            const Point& o = spine[size_t(std::max(k - 1, 0))];
            // The tangent comes from the neighbours on either side, clamped at the ends. The 1e-3
            // floor keeps the division finite if two points coincide.
            float tx = q.x - o.x, ty = q.y - o.y;
            const float tl = std::max(1e-3f, std::hypot(tx, ty));
            tx /= tl;
            ty /= tl;
            // The width is zero at both ends, so the frond is pointed. The 0.55 power fattens it
            // in the middle, and the (1 − t) term makes it wider toward the base.
            const float profile = std::pow(std::max(0.0f, std::sin(t * kPi)), 0.55f);
            const float wd = l * 0.19f * profile * (0.55f + 0.45f * (1 - t));
            // The fraction within the current leaflet ramps from 0 to 1, which makes each edge a
            // sawtooth. The end samples use a factor of 1, where the width is already zero.
            const float u = t * leaflets - std::floor(t * leaflets);
            const float tooth = k == 0 || k == n ? 1.0f : 0.45f + 0.55f * u;
            left.push_back({p.x - ty * wd * tooth, p.y + tx * wd * tooth});
            // The right side is 15% narrower than the left, so the frond isn't mirror-symmetric.
            right.push_back({p.x + ty * wd * 0.85f * tooth, p.y - tx * wd * 0.85f * tooth});
        }
        Path leaf;
        leaf.MoveTo(left[0].x, left[0].y);
        // The outline goes out along the left edge and back along the right edge in reverse, which
        // makes one closed loop.
        for (size_t k = 1; k < left.size(); ++k) leaf.LineTo(left[k].x, left[k].y);
        for (size_t k = right.size(); k-- > 0;) leaf.LineTo(right[k].x, right[k].y);
        leaf.Close();
        c.Fill(leaf, Paint::Linear(topX, topY, spine.back().x, spine.back().y,
                                   {{0, colour.Darker(0.15f)}, {0.5f, colour}, {1, colour.Lighter(0.2f)}}));
        c.Stroke(leaf, 1.3f, Palette::LeafDark.Darker(0.45f));
        c.Stroke(Path::Polyline(spine), 1.6f, Palette::LeafDark.Darker(0.15f));
    };
    // Back fronds darker, then coconuts, then the front ones.
    for (int i = 0; i < fronds; ++i)
        if (std::sin(angles[size_t(i)]) < -0.2f) frond(angles[size_t(i)], 0.85f, Palette::LeafDark);
    if (coconuts) {
        const float r = height * 0.035f;
        for (int i = 0; i < 3; ++i) {
            // Three coconuts spaced 1.5r apart, the middle one hanging lower.
            const float ox = (float(i) - 1) * r * 1.5f, oy = r * (i == 1 ? 1.6f : 0.9f);
            Shade(c, Path::Circle(topX + ox, topY + oy, r), Rgba::Hex(0x7A4A22), 1.5f);
        }
    }
    for (int i = 0; i < fronds; ++i)
        if (std::sin(angles[size_t(i)]) >= -0.2f) frond(angles[size_t(i)], 1.0f, Palette::Leaf);
}

void Scenery::Hibiscus(Canvas& c, float cx, float cy, float r, Rgba petals, float turn) {
    for (int i = 0; i < 5; ++i) {
        // Five petals 72° apart, the first pointing straight up when turn is 0.
        const float a = turn + kPi * 2 * float(i) / 5 - kPi / 2;
        const float px = cx + std::cos(a) * r * 0.52f, py = cy + std::sin(a) * r * 0.52f;
        // Each petal is an ellipse built at the origin, rotated to its direction, then moved 0.52r
        // out from the centre.
        const Path petal = Path::Ellipse(0, 0, r * 0.55f, r * 0.42f)
                               .Transformed(Affine::Rotate(a).Then(Affine::Translate(px, py)));
        // One radial gradient centred on the flower spans all the petals, dark at the heart and
        // light at the tips.
        c.Fill(petal, Paint::Radial(cx, cy, r, r, {{0, petals.Darker(0.35f)}, {0.45f, petals}, {1, petals.Lighter(0.2f)}}));
        c.Stroke(petal, std::max(1.0f, r * 0.06f), petals.Darker(0.5f));
    }
    // The stamen points 45° up and to the right of turn, and ends in a small yellow dot.
    const float a = turn - kPi / 4;
    const float ex = cx + std::cos(a) * r * 0.75f, ey = cy + std::sin(a) * r * 0.75f;
    c.Stroke(Path().MoveTo(cx, cy).LineTo(ex, ey), std::max(1.0f, r * 0.09f), Rgba::Hex(0xFFE08A));
    c.Fill(Path::Circle(ex, ey, std::max(1.2f, r * 0.1f)), Rgba::Hex(0xFFC53D));
}

void Scenery::Bush(Canvas& c, float cx, float cy, float w, float h, uint32_t seed) {
    Path shape;
    const int puffs = 5;
    for (int i = 0; i < puffs; ++i) {
        // t runs from −0.5 to 0.5 across the five puffs. Outer puffs shrink by up to 30% and sit
        // lower, so the bush domes in the middle.
        const float t = float(i) / float(puffs - 1) - 0.5f;
        const float r = h * (0.42f + 0.15f * Noise::Hash(i, 9, seed)) * (1 - std::abs(t) * 0.6f);
        shape.Add(Path::Circle(cx + t * (w - h * 0.6f), cy - r * 0.75f - (0.25f - std::abs(t) * 0.4f) * h * 0.4f, r));
    }
    // A rounded base bar joins the puffs' lower halves into one flat-bottomed shape.
    shape.Add(Path::RoundRect(cx - w / 2, cy - h * 0.35f, w, h * 0.35f, h * 0.17f));
    GroundShadow(c, cx, cy, w * 0.55f, h * 0.12f);
    // The outline goes first at double width so the fill covers the puffs' inner edges.
    c.Stroke(shape, 3.6f, Palette::LeafDark.Darker(0.5f));
    c.Fill(shape, Paint::Linear(0, cy - h, 0, cy, {{0, Palette::LeafLight}, {0.5f, Palette::Leaf}, {1, Palette::LeafDark}}));
    for (int i = 0; i < 6; ++i) {
        // Six short light arcs at seeded spots in the upper part of the bush, drawn as leaf
        // highlights.
        const float lx = cx + (Noise::Hash(i, 11, seed) - 0.5f) * w * 0.7f;
        const float ly = cy - h * (0.3f + 0.45f * Noise::Hash(i, 12, seed));
        c.Stroke(Path().MoveTo(lx - 5, ly + 2).QuadTo(lx, ly - 4, lx + 5, ly + 1), 1.6f, Palette::LeafLight.Lighter(0.3f),
                 0.7f);
    }
}

void Scenery::Rock(Canvas& c, float cx, float cy, float w, float h) {
    Path p;
    // Two cubic curves form an uneven dome, higher toward the left. Close draws the flat base.
    p.MoveTo(cx - w / 2, cy)
        .CubicTo(cx - w / 2, cy - h * 0.6f, cx - w * 0.2f, cy - h, cx + w * 0.05f, cy - h)
        .CubicTo(cx + w * 0.35f, cy - h, cx + w / 2, cy - h * 0.5f, cx + w / 2, cy)
        .Close();
    GroundShadow(c, cx, cy, w * 0.6f, h * 0.15f);
    Shade(c, p, Rgba::Hex(0x9C9486), 2);
    Gloss(c, cx - w / 2, cy - h, w, h, 0.35f);
}

void Scenery::WoodPanel(Canvas& c, float x, float y, float w, float h, float radius, uint32_t seed, bool vertical) {
    const Path shape = Path::RoundRect(x, y, w, h, radius);
    // The plank width divides the panel evenly into planks about 34 wide (vertical) or 30 high,
    // never below 22. For example, a 140-wide vertical panel gives round(4.12) = 4 planks of 35.
    const float plank = vertical ? std::max(22.0f, w / std::max(1.0f, std::round(w / 34))) : std::max(22.0f, h / std::max(1.0f, std::round(h / 30)));
    c.Shadow(shape, 3, 5, 6, Rgba::Hex(0x2B1608, 0.35f));
    c.Fill(shape, Paint::Custom([=](float px, float py) {
        // across runs over the planks and picks the plank index. along runs down each plank and
        // stretches the grain.
        const float along = vertical ? py : px, across = vertical ? px - x : py - y;
        const int index = int(across / plank);
        const float inPlank = across - float(index) * plank;
        const float grain = Noise::Fractal(along * 0.02f + float(index) * 13, across * 0.35f, 3, seed) - 0.5f;
        Rgba wood = Palette::Wood.Mix(Palette::WoodLight, 0.45f + grain * 0.8f + 0.08f * float(index % 2));
        // A darkening that fades over the first 2 units of each plank, then a 2-unit lighter
        // bevel.
        if (inPlank < 2.0f) wood = wood.Darker(0.35f * (1 - inPlank / 2));
        else if (inPlank < 4.0f) wood = wood.Lighter(0.12f);
        return wood;
    }));
    // A faint inner highlight 3 units inside the edge, with its radius reduced to match.
    c.Stroke(Path::RoundRect(x + 3, y + 3, w - 6, h - 6, std::max(0.0f, radius - 3)), 2, Palette::WoodLight.Lighter(0.3f), 0.5f);
    c.Stroke(shape, 3, Palette::WoodDark.Darker(0.35f));
    // Nails near the ends of each plank.
    const int planks = int((vertical ? w : h) / plank);
    for (int i = 0; i < planks; ++i) {
        const float mid = (float(i) + 0.5f) * plank;
        for (float end : {0.0f, 1.0f}) {
            const float nx = vertical ? x + mid : (end == 0 ? x + 12 : x + w - 12);
            const float ny = vertical ? (end == 0 ? y + 12 : y + h - 12) : y + mid;
            // A nail is skipped when both of its coordinates fall within 0.6 of the radius from
            // the top-left corner.
            if (nx < x + radius * 0.6f && ny < y + radius * 0.6f) continue;
            c.Fill(Path::Circle(nx, ny, 2.2f), Rgba::Hex(0x5A3A22));
            c.Fill(Path::Circle(nx - 0.6f, ny - 0.6f, 0.9f), Rgba::Hex(0xD8B48A));
        }
    }
}

void Scenery::TikiTorch(Canvas& c, float x, float y, float height) {
    // All proportions follow height. At 96 the pole is 6.72 wide.
    const float w = height * 0.07f;
    GroundShadow(c, x, y, w * 2.2f, w * 0.6f);
    const int segments = 4;
    for (int i = 0; i < segments; ++i) {
        // Four segments fill the lower 78% of the height. Each is 1 unit taller than its step, so
        // neighbours overlap.
        const float sy = y - height * 0.78f * float(i + 1) / segments, sh = height * 0.78f / segments;
        Scenery::Shade(c, Path::RoundRect(x - w / 2, sy, w, sh + 1, w * 0.3f), Rgba::Hex(0xC9A15A), 1.3f);
    }
    const float cupY = y - height * 0.78f;
    Path cup;
    // The cup is a trapezoid, wider at the top, sitting on the pole's upper end.
    cup.MoveTo(x - w * 1.3f, cupY - w * 2.2f).LineTo(x + w * 1.3f, cupY - w * 2.2f).LineTo(x + w * 0.8f, cupY + 2)
        .LineTo(x - w * 0.8f, cupY + 2).Close();
    Shade(c, cup, Rgba::Hex(0x9A6634), 1.5f);
    for (int i = 0; i < 3; ++i)
        c.Stroke(Path().MoveTo(x - w * 1.2f + float(i) * 0.1f * w, cupY - w * (1.7f - 0.6f * float(i)))
                     .LineTo(x + w * 1.2f - float(i) * 0.1f * w, cupY - w * (1.7f - 0.6f * float(i))),
                 1, Rgba::Hex(0x5E3A1A), 0.8f);
    const float fy = cupY - w * 2.2f;
    // The glow is drawn before the flame so the flame sits on top of it.
    c.Fill(Path::Circle(x, fy - w * 1.3f, w * 3.5f),
           Paint::Radial(x, fy - w * 1.3f, w * 3.5f, w * 3.5f,
                         {{0, Rgba::Hex(0xFFD166, 0.45f)}, {1, Rgba::Hex(0xFFD166, 0)}}));
    Path flame;
    // The flame is a closed shape of three curves: up the left side to a tip leaning right, a
    // notch, then down the right side.
    flame.MoveTo(x - w * 1.1f, fy).QuadTo(x - w * 1.4f, fy - w * 1.8f, x + w * 0.1f, fy - w * 3.6f)
        .QuadTo(x + w * 0.2f, fy - w * 2.2f, x + w * 0.9f, fy - w * 1.6f).QuadTo(x + w * 1.4f, fy - w * 0.6f, x + w * 1.1f, fy)
        .Close();
    c.Fill(flame, Paint::Linear(0, fy - w * 3.6f, 0, fy, {{0, Rgba::Hex(0xFFE066)}, {0.6f, Palette::Orange}, {1, Palette::Coral}}));
    // A pale inner core near the flame's base.
    c.Fill(Path::Ellipse(x, fy - w * 0.8f, w * 0.5f, w * 0.8f), Rgba::Hex(0xFFF6C2));
}

void Scenery::Parasol(Canvas& c, float x, float y, float r, Rgba a, Rgba b) {
    GroundShadow(c, x + r * 0.2f, y, r * 0.9f, r * 0.2f, 0.2f);
    const float topY = y - r * 1.8f;
    // A wide light pole with a thin dark line over it for shading.
    c.Stroke(Path().MoveTo(x, y).LineTo(x, topY), std::max(2.0f, r * 0.06f), Rgba::Hex(0xF1E3C8));
    c.Stroke(Path().MoveTo(x, y).LineTo(x, topY), 1, Rgba::Hex(0x8A6A48), 0.6f);
    const int wedges = 8;
    for (int i = 0; i < wedges; ++i) {
        // Eight wedges over angles π to 2π, so their rims sweep from x − r to x + r. The colours
        // alternate between a and b.
        const float a0 = kPi + kPi * float(i) / wedges, a1 = kPi + kPi * float(i + 1) / wedges;
        Path w;
        w.MoveTo(x, topY - r * 0.55f);
        w.LineTo(x + std::cos(a0) * r, topY + r * 0.15f);
        w.QuadTo(x + std::cos((a0 + a1) / 2) * r * 0.97f, topY + r * 0.3f, x + std::cos(a1) * r, topY + r * 0.15f);
        w.Close();
        // An outline of 0 leaves the wedges without seams. The single dome stroke below draws the
        // canopy's edge instead.
        Shade(c, w, i % 2 ? a : b, 0);
    }
    Path dome;
    dome.MoveTo(x - r, topY + r * 0.15f).QuadTo(x - r * 0.6f, topY - r * 0.55f, x, topY - r * 0.55f)
        .QuadTo(x + r * 0.6f, topY - r * 0.55f, x + r, topY + r * 0.15f);
    c.Stroke(dome, 1.6f, a.Darker(0.55f));
    c.Fill(Path::Circle(x, topY - r * 0.58f, std::max(2.0f, r * 0.06f)), Rgba::Hex(0xF1E3C8));
}

void Scenery::Seagull(Canvas& c, float cx, float cy, float span) {
    Path p;
    // Two curves meeting at (cx, cy) make a gull's M, open at the top.
    p.MoveTo(cx - span / 2, cy - span * 0.1f).QuadTo(cx - span / 4, cy - span * 0.32f, cx, cy)
        .QuadTo(cx + span / 4, cy - span * 0.32f, cx + span / 2, cy - span * 0.1f);
    c.Stroke(p, std::max(1.5f, span * 0.07f), Rgba::Hex(0x33415C));
}

void Scenery::Sailboat(Canvas& c, float cx, float cy, float s) {
    Path hull;
    hull.MoveTo(cx - s * 0.55f, cy - s * 0.12f).LineTo(cx + s * 0.6f, cy - s * 0.12f).LineTo(cx + s * 0.4f, cy + s * 0.08f)
        .LineTo(cx - s * 0.4f, cy + s * 0.08f).Close();
    // The mast is drawn first so the sails and hull cover its ends.
    c.Stroke(Path().MoveTo(cx, cy - s * 0.12f).LineTo(cx, cy - s), std::max(1.0f, s * 0.03f), Rgba::Hex(0x5A3A22));
    Path sail;
    sail.MoveTo(cx + s * 0.04f, cy - s * 0.95f).LineTo(cx + s * 0.5f, cy - s * 0.2f).LineTo(cx + s * 0.04f, cy - s * 0.2f).Close();
    Shade(c, sail, Palette::White, std::max(1.0f, s * 0.02f));
    Path jib;
    jib.MoveTo(cx - s * 0.04f, cy - s * 0.8f).LineTo(cx - s * 0.4f, cy - s * 0.2f).LineTo(cx - s * 0.04f, cy - s * 0.2f).Close();
    Shade(c, jib, Palette::Coral, std::max(1.0f, s * 0.02f));
    // The hull comes last, over the foot of the mast and the sails' lower corners.
    Shade(c, hull, Rgba::Hex(0x2F6FB3), std::max(1.0f, s * 0.02f));
}

void Scenery::Starfield(Canvas& c, float y1, uint32_t seed, int count) {
    for (int i = 0; i < count; ++i) {
        const float x = Noise::Hash(i, 21, seed) * float(c.Width());
        const float y = Noise::Hash(i, 22, seed) * y1;
        // Cubing the hash makes most stars small, with a few larger ones.
        const float r = 0.6f + 1.6f * std::pow(Noise::Hash(i, 23, seed), 3.0f);
        // Stars fade to 0.4 brightness at y1.
        const float fade = 1 - y / y1 * 0.6f;
        c.Fill(Path::Circle(x, y, r * 2.5f), Paint::Radial(x, y, r * 2.5f, r * 2.5f,
                                                           {{0, Rgba::Hex(0xFFF6D8, 0.35f * fade)}, {1, Rgba::Hex(0xFFF6D8, 0)}}));
        c.Fill(Path::Circle(x, y, r), Rgba::Hex(0xFFFBEA, fade));
    }
}

void Scenery::Lantern(Canvas& c, float cx, float cy, float r, Rgba color) {
    c.Fill(Path::Circle(cx, cy, r * 3), Paint::Radial(cx, cy, r * 3, r * 3, {{0, color.WithAlpha(0.45f)}, {1, color.WithAlpha(0)}}));
    const Path body = Path::Ellipse(cx, cy, r, r * 1.15f);
    c.Fill(body, Paint::Radial(cx, cy, r, r * 1.15f, {{0, Rgba::Hex(0xFFFBE0)}, {0.5f, color.Lighter(0.3f)}, {1, color}}));
    c.Stroke(body, 1.2f, color.Darker(0.5f));
    for (float k : {-0.5f, 0.0f, 0.5f})
        c.Stroke(Path().MoveTo(cx + k * r, cy - r * 1.1f).QuadTo(cx + k * r * 1.4f, cy, cx + k * r, cy + r * 1.1f), 0.8f,
                 color.Darker(0.4f), 0.6f);
    c.Fill(Path::Rect(cx - r * 0.45f, cy - r * 1.3f, r * 0.9f, r * 0.25f), Rgba::Hex(0x3A2418));
    c.Fill(Path::Rect(cx - r * 0.45f, cy + r * 1.08f, r * 0.9f, r * 0.25f), Rgba::Hex(0x3A2418));
}

void Scenery::Postcard(Canvas& c, const Canvas& scene, float top) {
    const float w = float(c.Width()), h = float(c.Height());
    const Path card = Path::RoundRect(2, 2, w - 8, h - 8, 8);
    c.Shadow(card, 2, 3, 3, Rgba::Hex(0x1A1008, 0.35f));
    c.Fill(card, Palette::White);
    c.Stroke(card, 1.5f, Rgba::Hex(0xB8A58A));
    constexpr int kBorder = 9;
    // The scene is placed inside a 9-unit white border, 6 units smaller for the card's inset. A
    // 238 × 172 canvas gives 214 × 148.
    Canvas inner(int(w) - 6 - 2 * kBorder, int(h) - 6 - 2 * kBorder);
    const float sx = float(inner.Width()) / float(scene.Width());
    // The rows above top are left out of the vertical scale. For a 1024 × 768 scene with top 62,
    // sx = 214/1024 and sy = 148/706, both about 0.21.
    const float sy = float(inner.Height()) / (float(scene.Height()) - top);
    // Shifting up by top first, then scaling, puts the scene's row top at the inner canvas's first
    // row.
    inner.DrawTransformed(scene, Affine::Translate(0, -top).Then(Affine::Scale(sx, sy)));
    c.Draw(inner, kBorder, kBorder);
    // A thin frame around the picture, drawn after it so it stays visible.
    c.Stroke(Path::Rect(float(kBorder), float(kBorder), float(inner.Width()), float(inner.Height())), 1,
             Rgba::Hex(0x8A7A62, 0.6f));
}

}  // namespace demoart
