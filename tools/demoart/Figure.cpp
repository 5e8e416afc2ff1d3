/*
 * Draws one cartoon character onto a Canvas from a Look (clothes, hair, colours, accessories) and
 * a Pose (facing, walk phase, expression, arm angles). Figure::Draw builds a Pen that maps figure
 * units, with the feet at the origin and negative y upward, to canvas pixels. It adds an optional
 * ground shadow, then picks the profile drawer for Facing::Right and the front drawer otherwise,
 * showing the back for Facing::Up. Both drawers paint strictly back to front, so the order of
 * calls inside them is the layering. Nested Pens made by With carry the body's bob and the head's
 * tilt, while line widths follow only the outer scale.
 */
#include "tools/demoart/Figure.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/demoart/Noise.h"
#include "tools/demoart/Path.h"
#include "tools/demoart/Scenery.h"

namespace demoart {

namespace {

// The figure's frame: feet at 0, hips, shoulders and the head's centre above them.
constexpr float kHipY = -34, kWaistY = -42, kShoulderY = -59, kNeckY = -62, kHeadY = -80, kHeadR = 17.5f;
constexpr Rgba kEyeInk = Rgba::Hex(0x2B1A12);
constexpr Rgba kMouthInk = Rgba::Hex(0x7A2A22);

// Wraps a canvas with the figure-to-canvas transform. Every path goes through T before drawing,
// and widths are given in figure units and multiplied by mScale here.
class Pen {
public:
    Pen(Canvas& c, const Affine& t, float scale) : mC(c), mT(t), mScale(scale) {}
    Canvas& C() { return mC; }
    Path T(const Path& p) const { return p.Transformed(mT); }
    // A shaded part with the house outline.
    void Part(const Path& p, Rgba color, float outline = 1.5f) { Scenery::Shade(mC, T(p), color, outline * mScale); }
    void Flat(const Path& p, const Paint& paint, float opacity = 1) { mC.Fill(T(p), paint, opacity); }
    void Line(const Path& p, float width, Rgba color, float opacity = 1) { mC.Stroke(T(p), width * mScale, color, opacity); }
    // A paint given in figure units.
    Paint Pattern(std::function<Rgba(float, float)> f) const {
        // Paint::Custom is evaluated at canvas positions, so the transform is inverted to hand f
        // figure coordinates. For a scale of 2 and a translation of (100, 50), this gives a = d =
        // 0.5, e = -50 and f = -25.
        const double det = mT.a * mT.d - mT.b * mT.c;
        const Affine inv{mT.d / det, -mT.b / det, -mT.c / det, mT.a / det, (mT.c * mT.f - mT.d * mT.e) / det,
                         (mT.b * mT.e - mT.a * mT.f) / det};
        return Paint::Custom([inv, f](float x, float y) {
            double ux, uy;
            inv.Apply(x, y, ux, uy);
            return f(float(ux), float(uy));
        });
    }
    // Puts an inner transform under this pen's own, so With(Translate) offsets parts in figure
    // units before scaling. The stroke scale stays the outer one, so rotations and offsets never
    // change line widths.
    Pen With(const Affine& inner) const { return Pen(mC, inner.Then(mT), mScale); }
    // A rounded limb along a line of points: an outline, then the colour, then a soft light
    // stripe along its upper side.
    void Limb(const std::vector<Point>& points, float width, Rgba color) {
        // The outline is 3 figure units wider than the limb, leaving 1.5 units of dark edge on
        // each side. The highlight is shifted up and to the left by a fraction of the width, is
        // about a third as wide, and is drawn at 60% opacity.
        const Path line = T(Path::Polyline(points));
        mC.Stroke(line, (width + 3.0f) * mScale, color.Darker(0.58f));
        mC.Stroke(line, width * mScale, color);
        mC.Stroke(line.Translated(-width * 0.18f * mScale, -width * 0.12f * mScale), width * 0.35f * mScale,
                  color.Lighter(0.25f), 0.6f);
    }

private:
    Canvas& mC;
    Affine mT;
    float mScale;
};

Rgba FloralPattern(const Figure::Look& look, float x, float y) {
    // Little flowers scattered on a grid, one per cell.
    const float cell = 9;
    const int cx = int(std::floor(x / cell)), cy = int(std::floor(y / cell));
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            const float fx = (float(cx + i) + 0.2f + 0.6f * Noise::Hash(cx + i, cy + j, 3)) * cell;
            const float fy = (float(cy + j) + 0.2f + 0.6f * Noise::Hash(cx + i, cy + j, 4)) * cell;
            const float d = std::hypot(x - fx, y - fy);
            if (d < 1.1f) return Rgba::Hex(0xFFE066);
            const float petals = 2.6f + 0.9f * std::cos(5 * std::atan2(y - fy, x - fx));
            if (d < petals) return look.accent;
        }
    return look.top;
}

Rgba StripePattern(const Figure::Look& look, float, float y) {
    // fmod keeps the sign of its argument, so 200 is added to keep the value positive over the
    // figure's height and the 3-unit bands run on without a break at y = 0. For example, y = -80
    // gives fmod(120, 6) = 0, the top colour.
    return std::fmod(y + 200, 6.0f) < 3 ? look.top : look.accent;
}

// Shoes (or bare feet on sandals) at a foot point; forward is +1 for the side view, 0 front.
void Feet(Pen& pen, const Figure::Look& look, float fx, float fy, float forward, bool far) {
    // In profile the foot moves 3 units forward, and a far foot is darkened so it reads as behind.
    // Bare feet draw the sole first, then the foot over it, then a V-shaped strap.
    const float shift = forward * 3;
    if (look.barefoot) {
        pen.Part(Path::Ellipse(fx + shift, fy - 0.8f, 6.2f, 2.2f), look.shoes.Darker(far ? 0.15f : 0), 1.2f);
        pen.Part(Path::Ellipse(fx + shift, fy - 2.2f, 4.6f, 2.6f), look.skin.Darker(far ? 0.12f : 0), 1.2f);
        pen.Line(Path().MoveTo(fx + shift - 3, fy - 1.5f).LineTo(fx + shift, fy - 3.5f).LineTo(fx + shift + 3, fy - 1.5f),
                 1.2f, look.shoes.Darker(0.2f));
    } else {
        pen.Part(Path::Ellipse(fx + shift, fy - 2.5f, 6.2f, 3.6f), look.shoes.Darker(far ? 0.15f : 0), 1.3f);
    }
}

Path Limb(float x0, float y0, float x1, float y1, float r0, float r1) { return Path::Capsule(x0, y0, x1, y1, r0, r1); }

// An arm from the shoulder: angle and elbow bend; dir is -1 (the arm on the viewer's left seen
// from the front), +1 (right), or forward in the side view (+1, swinging in depth).
void Arm(Pen& pen, const Figure::Look& look, float sx, float sy, float angle, float elbow, float dir, bool sideView,
         bool far) {
    // Angles are measured from straight down (dx = sin, dy = cos), so 0 lets the arm hang and
    // positive values swing it out in the direction of dir. The elbow angle is added to the
    // upper-arm angle for the forearm. With angle 0.3 and dir -1, the elbow lands about 3.7 units
    // left of and 11.9 below the shoulder. In the side view dir is ignored and positive angles
    // point forward (+x).
    const float upper = 12.5f, fore = 12;
    auto vec = [&](float a, float& dx, float& dy) {
        dx = sideView ? std::sin(a) : dir * std::sin(a);
        dy = std::cos(a);
    };
    float dx, dy;
    vec(angle, dx, dy);
    const float ex = sx + dx * upper, ey = sy + dy * upper;
    vec(angle + elbow, dx, dy);
    const float hx = ex + dx * fore, hy = ey + dy * fore;
    const Rgba skin = far ? look.skin.Darker(0.12f) : look.skin;
    pen.Limb({{sx, sy}, {ex, ey}, {hx, hy}}, 6.6f, skin);
    // The shirt and the apron get a short sleeve over 70% of the upper arm. The sleeves flag adds
    // a longer sleeve over the whole upper arm and three quarters of the forearm.
    if (look.topStyle == Figure::Top::FloralShirt || look.topStyle == Figure::Top::StripedApron)
        pen.Part(Limb(sx, sy, sx + (ex - sx) * 0.7f, sy + (ey - sy) * 0.7f, 5.4f, 4.8f),
                 far ? look.top.Darker(0.12f) : look.top, 1.3f);
    if (look.sleeves) {
        const Rgba cloth = far ? look.top.Darker(0.12f) : look.top;
        pen.Part(Limb(sx, sy, ex, ey, 5.6f, 5.2f), cloth, 1.3f);
        pen.Part(Limb(ex, ey, ex + (hx - ex) * 0.75f, ey + (hy - ey) * 0.75f, 5.2f, 4.8f), cloth, 1.3f);
    }
    // The hand is drawn last so it caps the end of any sleeve.
    pen.Part(Path::Circle(hx, hy + 0.5f, 4.0f), skin, 1.3f);
}

// Open and Sad share the pupil and its white highlight, and Sad adds a slanted brow. The other
// cases are single strokes with no fill.
void Eyes(Pen& pen, const Figure::Pose& pose, float x, float y) {
    switch (pose.eyes) {
    case Figure::Eyes::Open:
    case Figure::Eyes::Sad:
        pen.Flat(Path::Ellipse(x, y, 2.3f, 3.1f), kEyeInk);
        pen.Flat(Path::Circle(x + 0.7f, y - 1.1f, 0.95f), Rgba::Hex(0xFFFFFF));
        if (pose.eyes == Figure::Eyes::Sad)
            pen.Line(Path().MoveTo(x - 3, y - 2.2f).LineTo(x + 3, y - 3.6f), 1.3f, kEyeInk);
        break;
    case Figure::Eyes::Closed:
        pen.Line(Path::Arc(x, y - 0.8f, 2.8f, 2.2f, 0.15f * kPi, 0.85f * kPi), 1.4f, kEyeInk);
        break;
    case Figure::Eyes::Happy:
        pen.Line(Path::Arc(x, y + 1.2f, 2.8f, 2.6f, 1.15f * kPi, 1.85f * kPi), 1.5f, kEyeInk);
        break;
    case Figure::Eyes::Shut:
        pen.Line(Path().MoveTo(x - 2.6f, y - 2).LineTo(x + 2.2f, y).LineTo(x - 2.6f, y + 2), 1.4f, kEyeInk);
        break;
    }
}

// Grin closes its arc into a filled shape, lays a lighter tongue inside it, then strokes the same
// outline last so the tongue does not cover the edge.
void Mouth(Pen& pen, const Figure::Pose& pose, float x, float y, float width) {
    switch (pose.mouth) {
    case Figure::Mouth::Smile:
        pen.Line(Path::Arc(x, y - 2.5f, width, 3.2f, 0.2f * kPi, 0.8f * kPi), 1.5f, kMouthInk);
        break;
    case Figure::Mouth::Grin: {
        Path open = Path::Arc(x, y - 1.5f, width * 1.15f, 4.6f, 0, kPi);
        open.Close();
        pen.Flat(open, Rgba::Hex(0x8A2433));
        pen.Flat(Path::Ellipse(x, y + 1.6f, width * 0.6f, 1.6f), Rgba::Hex(0xFF7C8C));
        pen.Line(open, 1.1f, kMouthInk);
        break;
    }
    case Figure::Mouth::Frown:
        pen.Line(Path::Arc(x, y + 2.5f, width * 0.8f, 2.6f, 1.2f * kPi, 1.8f * kPi), 1.5f, kMouthInk);
        break;
    case Figure::Mouth::Flat:
        pen.Line(Path().MoveTo(x - width * 0.6f, y).LineTo(x + width * 0.6f, y), 1.5f, kMouthInk);
        break;
    case Figure::Mouth::Oh:
        pen.Part(Path::Ellipse(x, y, 2.2f, 2.8f), Rgba::Hex(0x8A2433), 1.1f);
        break;
    }
}

// top is 25 units above the head centre. Each hat draws its brim first so the crown overlaps it.
// Any other hat value draws nothing.
void HatFront(Pen& pen, const Figure::Look& look, float cx, float top) {
    if (look.hat == Figure::Hat::SunHat) {
        pen.Part(Path::Ellipse(cx, top + 10, 27, 6.5f), look.hatColor, 1.4f);
        Path crown;
        crown.MoveTo(cx - 14, top + 10).CubicTo(cx - 15, top - 12, cx + 15, top - 12, cx + 14, top + 10).Close();
        pen.Part(crown, look.hatColor, 1.4f);
        pen.Flat(Path::Rect(cx - 14.3f, top + 5, 28.6f, 3.2f), look.hatBand);
        pen.Line(Path::Arc(cx, top + 10, 27, 6.5f, 0.05f * kPi, 0.95f * kPi), 1.2f, look.hatColor.Darker(0.5f), 0.6f);
    } else if (look.hat == Figure::Hat::Boater) {
        pen.Part(Path::Ellipse(cx, top + 9, 24, 5.5f), look.hatColor, 1.4f);
        pen.Part(Path::RoundRect(cx - 13, top - 3, 26, 13, 3), look.hatColor, 1.4f);
        pen.Flat(Path::Rect(cx - 13, top + 4, 26, 4), look.hatBand);
        pen.Part(Path::Ellipse(cx, top - 3, 13, 3), look.hatColor.Lighter(0.1f), 1.2f);
    } else if (look.hat == Figure::Hat::Beanie) {
        Path dome;
        dome.MoveTo(cx - 15, top + 12).CubicTo(cx - 16, top - 12, cx + 16, top - 12, cx + 15, top + 12).Close();
        pen.Part(dome, look.hatColor, 1.4f);
        pen.Part(Path::RoundRect(cx - 16, top + 6, 32, 8, 3), look.hatBand, 1.3f);
        pen.Part(Path::Circle(cx, top - 8, 5), look.hatBand, 1.2f);
    }
}

// This is drawn over the face, so each style is only the part lying over the forehead and temples;
// the back of the head comes from DrawFrontOrBack. Shaggy closes its dome with a zigzag of points
// running right to left across the brow.
void HairFront(Pen& pen, const Figure::Look& look, float cx, float cy) {
    const Rgba h = look.hair;
    switch (look.hairStyle) {
    case Figure::Hair::Long: {
        Path fringe;
        fringe.MoveTo(cx - 18.5f, cy + 2).CubicTo(cx - 21, cy - 24, cx + 21, cy - 24, cx + 18.5f, cy + 2)
            .QuadTo(cx + 14, cy - 9, cx + 3, cy - 9).QuadTo(cx - 6, cy - 9, cx - 12, cy - 4)
            .QuadTo(cx - 15, cy - 2, cx - 18.5f, cy + 2).Close();
        pen.Part(fringe, h, 1.4f);
        pen.Line(Path().MoveTo(cx - 6, cy - 16).QuadTo(cx + 2, cy - 19, cx + 10, cy - 14), 2, h.Lighter(0.35f), 0.8f);
        break;
    }
    case Figure::Hair::Shaggy: {
        Path mop;
        mop.MoveTo(cx - 19.5f, cy + 4).CubicTo(cx - 23, cy - 26, cx + 23, cy - 26, cx + 19.5f, cy + 4);
        const float teeth[][2] = {{15, -6}, {11, -4}, {7, -9}, {3, -5}, {-1, -10}, {-5, -5}, {-9, -9}, {-13, -3},
                                  {-16, -7}};
        for (const auto& t : teeth) mop.LineTo(cx + t[0], cy + t[1]);
        mop.Close();
        pen.Part(mop, h, 1.4f);
        pen.Line(Path().MoveTo(cx - 8, cy - 17).QuadTo(cx, cy - 21, cx + 9, cy - 16), 2, h.Lighter(0.4f), 0.8f);
        break;
    }
    case Figure::Hair::Short: {
        Path cap;
        cap.MoveTo(cx - 18, cy - 1).CubicTo(cx - 20, cy - 24, cx + 20, cy - 24, cx + 18, cy - 1)
            .QuadTo(cx + 12, cy - 12, cx, cy - 12).QuadTo(cx - 12, cy - 12, cx - 18, cy - 1).Close();
        pen.Part(cap, h, 1.4f);
        break;
    }
    case Figure::Hair::Cropped: {
        pen.Part(Path::Ellipse(cx - 16, cy - 4, 3.5f, 7), h, 1.2f);
        pen.Part(Path::Ellipse(cx + 16, cy - 4, 3.5f, 7), h, 1.2f);
        break;
    }
    }
}

// A walk below zero means standing still; otherwise walk is a fraction of the cycle, turned into
// the phase p. The bob adds up to 1.5 units at |cos p|, which peaks twice per cycle, once for each
// step. The body pen carries the bob and the 14-unit seat drop. Legs and feet use the base pen so
// they stay on the ground, which is why the hip points subtract bob by hand.
void DrawFrontOrBack(Pen& pen, const Figure::Look& look, const Figure::Pose& pose, bool back) {
    const float g = look.girth;
    const float walk = pose.walk >= 0 ? pose.walk : 0;
    const bool walking = pose.walk >= 0;
    const float p = 2 * kPi * walk;
    const float bob = pose.bob + (walking ? 1.5f * std::abs(std::cos(p)) : 0);
    const float seat = pose.sitting ? 14 : 0;  // how much lower the body sits
    Pen body = pen.With(Affine::Translate(0, -bob + seat));
    const float headY = kHeadY + pose.headDrop;

    // Long hair hangs behind the body.
    if (look.hairStyle == Figure::Hair::Long) {
        // The hanging hair is darkened in the front view, where it lies behind the body, and is
        // drawn in its full colour from the back.
        Path hang;
        const float hy = headY;
        hang.MoveTo(-19, hy - 4).QuadTo(-23, hy + 18, -18, hy + 28).QuadTo(-8, hy + 32, 0, hy + 30)
            .QuadTo(8, hy + 32, 18, hy + 28).QuadTo(23, hy + 18, 19, hy - 4).Close();
        body.Part(hang, back ? look.hair : look.hair.Darker(0.18f), 1.4f);
    }
    // Legs and feet.
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        // sin(p + iπ) is clamped at zero, so the feet take turns: each one lifts up to 6 units
        // during its half of the cycle while the other stays on the ground.
        const float lift = walking ? 6 * std::max(0.0f, std::sin(p + float(i) * kPi)) : 0;
        // Sitting replaces each leg with a short shin from knee height to the ground. The knees
        // themselves are drawn after the bottoms, further down.
        if (pose.sitting) {
            // Seen from the front, the thighs come towards us: the knees, then the shins down.
            pen.Limb({{side * 8.5f, -12}, {side * 9.5f, -3}}, 8.2f, look.skin);
            Feet(pen, look, side * 9.5f, 0, 0, false);
            continue;
        }
        const float fx = side * 6.5f, fy = -lift;
        const float hx = side * 5.5f, hy = kHipY + 2 - bob;
        pen.Limb({{hx, hy}, {fx, fy - 3}}, 8.2f, look.skin);
        Feet(pen, look, fx, fy, 0, false);
    }
    // Bottoms: shorts, or the skirt of a dress.
    if (look.topStyle == Figure::Top::Dress) {
        Path skirt;
        // When sitting, the hem drops to -28 to meet the lowered body. The five fold lines fan out
        // from the waist to the hem.
        const float hem = pose.sitting ? -28 : -21;
        skirt.MoveTo(-11 * g, kWaistY).LineTo(11 * g, kWaistY).QuadTo(17 * g, hem + 8, 19 * g, hem)
            .QuadTo(0, hem + 4, -19 * g, hem).QuadTo(-17 * g, hem + 8, -11 * g, kWaistY).Close();
        body.Part(skirt, look.top, 1.5f);
        for (int i = -2; i <= 2; ++i)
            body.Line(Path().MoveTo(float(i) * 3.5f * g, kWaistY + 2).LineTo(float(i) * 6.5f * g, hem + 1), 1.1f,
                      look.top.Darker(0.25f), 0.6f);
        body.Flat(Path::Rect(-11 * g, kWaistY - 1.5f, 22 * g, 3.5f), look.accent);
    } else {
        Path shorts;
        const float leg = pose.sitting ? -28 : -24;
        // The outline dips to the crotch at kHipY + 1 between two leg edges 1.5 units from the
        // centre, giving two legs from one polygon.
        shorts.MoveTo(-13 * g, kWaistY).LineTo(13 * g, kWaistY).LineTo(14.5f * g, leg).LineTo(1.5f, leg)
            .LineTo(0, kHipY + 1).LineTo(-1.5f, leg).LineTo(-14.5f * g, leg).Close();
        body.Part(shorts, look.bottoms, 1.5f);
        if (look.stripes)
            for (float s : {-1.0f, 1.0f})
                body.Line(Path().MoveTo(s * 12.5f * g, kWaistY + 1).LineTo(s * 13.8f * g, leg - 1), 2.2f,
                          look.bottoms.Lighter(0.55f), 0.9f);
    }
    if (pose.sitting) {
        // Seen from the front the thighs come towards us: their openings under the hem, then the
        // knees in front.
        for (float side : {-1.0f, 1.0f}) {
            // Only shorts show the dark leg openings. The knee caps use the base pen, like the
            // shins, so they do not bob with the body.
            if (look.topStyle != Figure::Top::Dress)
                body.Flat(Path::Ellipse(side * 7.5f * g, -28.5f, 6.5f * g, 3.2f), look.bottoms.Darker(0.45f));
            pen.Part(Path::Ellipse(side * 8.5f, -13, 6, 5.2f), look.skin, 1.3f);
            pen.Flat(Path::Ellipse(side * 7.5f, -15, 2.4f, 1.4f), Rgba::Hex(0xFFFFFF, 0.35f));
        }
    }
    // Neck and torso.
    body.Part(Path::Rect(-4, kNeckY - 4, 8, 8), look.skin.Darker(0.1f), 1.2f);
    Path torso;
    // Girth widens only x, so stouter figures keep the same heights. The same torso path serves
    // every top style.
    torso.MoveTo(-12 * g, kShoulderY - 1).QuadTo(0, kShoulderY - 4, 12 * g, kShoulderY - 1)
        .QuadTo(14.5f * g, kShoulderY + 8, 13.5f * g, kWaistY).QuadTo(0, kWaistY + 3, -13.5f * g, kWaistY)
        .QuadTo(-14.5f * g, kShoulderY + 8, -12 * g, kShoulderY - 1).Close();
    switch (look.topStyle) {
    case Figure::Top::Dress:
    case Figure::Top::Tank:
        body.Part(torso, look.top, 1.5f);
        // The front neckline is a skin-coloured dip of 7 units for a dress and 5 for a tank top.
        if (!back) {
            Path neck;
            neck.MoveTo(-6, kShoulderY - 2.5f).QuadTo(0, kShoulderY + (look.topStyle == Figure::Top::Dress ? 7 : 5), 6,
                                                      kShoulderY - 2.5f).Close();
            body.Flat(neck, look.skin);
            body.Line(neck, 1.2f, look.top.Darker(0.5f));
        }
        break;
    case Figure::Top::FloralShirt:
        // Patterned tops are filled through Pattern in figure units, so the print moves and scales
        // with the body. They are outlined separately because Flat draws no edge.
        body.Flat(torso, body.Pattern([&look](float x, float y) { return FloralPattern(look, x, y); }));
        body.Line(torso, 1.5f, look.top.Darker(0.55f));
        if (!back) {
            Path vee;
            vee.MoveTo(-5, kShoulderY - 2.5f).LineTo(0, kShoulderY + 6).LineTo(5, kShoulderY - 2.5f).Close();
            body.Flat(vee, look.skin);
            body.Part(Path::Polygon({{-6, kShoulderY - 3}, {-1, kShoulderY + 5}, {-8, kShoulderY + 2}}), look.top.Lighter(0.2f), 1.1f);
            body.Part(Path::Polygon({{6, kShoulderY - 3}, {1, kShoulderY + 5}, {8, kShoulderY + 2}}), look.top.Lighter(0.2f), 1.1f);
            for (int i = 0; i < 3; ++i) body.Flat(Path::Circle(0, kShoulderY + 9 + float(i) * 5.5f, 0.9f), Rgba::Hex(0xFFFFFF));
        }
        break;
    case Figure::Top::StripedApron:
        body.Flat(torso, body.Pattern([&look](float x, float y) { return StripePattern(look, x, y); }));
        body.Line(torso, 1.5f, look.top.Darker(0.55f));
        if (!back) {
            Path apron;
            apron.MoveTo(-9 * g, kShoulderY + 6).LineTo(9 * g, kShoulderY + 6).LineTo(11.5f * g, -22)
                .QuadTo(0, -20, -11.5f * g, -22).Close();
            body.Part(apron, Rgba::Hex(0xFFFDF5), 1.4f);
            body.Part(Path::RoundRect(-5, -36, 10, 7, 2), Rgba::Hex(0xF2EEE2), 1.1f);
            body.Line(Path().MoveTo(-8 * g, kShoulderY + 6).LineTo(-4, kShoulderY - 2), 1.5f, Rgba::Hex(0xE9E3D3));
            body.Line(Path().MoveTo(8 * g, kShoulderY + 6).LineTo(4, kShoulderY - 2), 1.5f, Rgba::Hex(0xE9E3D3));
        } else {
            body.Line(Path().MoveTo(-13 * g, kWaistY + 2).LineTo(13 * g, kWaistY + 2), 2, Rgba::Hex(0xF2EEE2));
            body.Part(Path::Ellipse(-3.5f, kWaistY + 2, 3.5f, 2.2f), Rgba::Hex(0xF2EEE2), 1);
            body.Part(Path::Ellipse(3.5f, kWaistY + 2, 3.5f, 2.2f), Rgba::Hex(0xF2EEE2), 1);
        }
        break;
    }
    if (!back && look.necklace) {
        body.Line(Path::Arc(0, kShoulderY - 4, 6.5f, 7, 0.15f * kPi, 0.85f * kPi), 0.9f, Rgba::Hex(0x4A3020));
        body.Part(Path::Polygon({{-1.6f, kShoulderY + 2.5f}, {1.6f, kShoulderY + 2.5f}, {0, kShoulderY + 7}}),
                  Rgba::Hex(0xFFFBEA), 0.9f);
    }
    if (!back && look.camera) {
        body.Line(Path().MoveTo(-9 * g, kShoulderY).LineTo(-3, kShoulderY + 12), 1.2f, Rgba::Hex(0x2A2A2A));
        body.Line(Path().MoveTo(9 * g, kShoulderY).LineTo(3, kShoulderY + 12), 1.2f, Rgba::Hex(0x2A2A2A));
        body.Part(Path::RoundRect(-6.5f, kShoulderY + 10, 13, 9, 2), Rgba::Hex(0x3A3F47), 1.2f);
        body.Part(Path::Circle(0, kShoulderY + 14.5f, 3), Rgba::Hex(0x6F8FAF), 1);
        body.Flat(Path::Circle(-0.9f, kShoulderY + 13.6f, 0.9f), Rgba::Hex(0xFFFFFF));
    }
    // Arms: the one on the viewer's left swings out to the left.
    const float swing = walking ? 0.22f * std::sin(p) : 0;
    const float sx = 12.5f * g;
    // The arms swing ±0.22 rad in opposite directions. Sitting fixes both at 0.3 rad and ignores
    // both the swing and the pose's own arm angles.
    Arm(body, look, -sx, kShoulderY + 1, pose.sitting ? 0.3f : pose.armA + swing, pose.elbowA, -1, false, false);
    Arm(body, look, sx, kShoulderY + 1, pose.sitting ? 0.3f : pose.armB - swing, pose.elbowB, 1, false, false);

    // The head turns about the neck.
    Pen head = body.With(Affine::RotateAbout(pose.headTilt, 0, kNeckY));
    const float hy = headY;
    // The head pen rotates about the neck, so tilt moves the head together with its hair, flower
    // and hat while the torso stays put. The ears are drawn before the head ellipse, so the head
    // covers their inner half.
    head.Part(Path::Circle(-17, hy + 2, 4), look.skin, 1.3f);
    head.Part(Path::Circle(17, hy + 2, 4), look.skin, 1.3f);
    head.Part(Path::Ellipse(0, hy, kHeadR, kHeadR - 0.5f), look.skin, 1.5f);
    if (back) {
        // The back of the head is hair.
        Path hairBack;
        // This is how far the back hair reaches down: 12 units for long hair, 2 for cropped, 7
        // otherwise.
        const float low = look.hairStyle == Figure::Hair::Long ? 12.0f : look.hairStyle == Figure::Hair::Cropped ? 2.0f : 7.0f;
        hairBack.MoveTo(-18, hy + low).CubicTo(-21, hy - 24, 21, hy - 24, 18, hy + low)
            .QuadTo(0, hy + low + 6, -18, hy + low).Close();
        head.Part(hairBack, look.hair, 1.4f);
        if (look.hairStyle == Figure::Hair::Long)
            head.Line(Path().MoveTo(0, hy - 16).QuadTo(2, hy, 0, hy + 14), 1.2f, look.hair.Darker(0.35f), 0.7f);
    } else {
        head.Flat(Path::Ellipse(-10.5f, hy + 6, 3.4f, 2.2f), Rgba::Hex(0xFF7F8F, 0.4f));
        head.Flat(Path::Ellipse(10.5f, hy + 6, 3.4f, 2.2f), Rgba::Hex(0xFF7F8F, 0.4f));
        if (look.sunglasses) {
            for (float s : {-1.0f, 1.0f}) {
                head.Part(Path::RoundRect(s * 6.5f - 5, hy - 3, 10, 7, 3), Rgba::Hex(0x263238), 1.1f);
                head.Flat(Path::Ellipse(s * 6.5f - 1.5f, hy - 1, 2, 1.2f), Rgba::Hex(0xFFFFFF, 0.6f));
            }
            head.Line(Path().MoveTo(-1.5f, hy - 1).LineTo(1.5f, hy - 1), 1.3f, Rgba::Hex(0x263238));
        } else {
            Eyes(head, pose, -6.5f, hy + 0.5f);
            Eyes(head, pose, 6.5f, hy + 0.5f);
        }
        head.Line(Path::Arc(0, hy + 4.5f, 1.6f, 1.2f, 0.1f * kPi, 0.9f * kPi), 1.1f, look.skin.Darker(0.4f));
        if (look.moustache) {
            Path m;
            m.MoveTo(0, hy + 6.5f).QuadTo(-5, hy + 4.5f, -8, hy + 9).QuadTo(-4, hy + 8, 0, hy + 8.5f)
                .QuadTo(4, hy + 8, 8, hy + 9).QuadTo(5, hy + 4.5f, 0, hy + 6.5f).Close();
            // With a moustache the mouth sits 1.5 units lower and narrower, and the moustache is
            // drawn after it so it overlaps the top lip.
            Mouth(head, pose, 0, hy + 11.5f, 3.6f);
            head.Part(m, look.hair, 1);
        } else {
            Mouth(head, pose, 0, hy + 10, 4.2f);
        }
        if (pose.brows) {
            head.Line(Path().MoveTo(-10, hy - 6.5f).LineTo(-3.5f, hy - 4), 1.6f, kEyeInk);
            head.Line(Path().MoveTo(10, hy - 6.5f).LineTo(3.5f, hy - 4), 1.6f, kEyeInk);
        }
    }
    if (!back) HairFront(head, look, 0, hy);
    if (look.flower) {
        // Hibiscus draws straight onto the canvas, so a unit circle is passed through the head
        // pen. Its bounds give the canvas centre and a size of 3.4 times its diameter, so the
        // flower follows the head tilt and the figure scale.
        const Path spot = head.T(Path::Circle(-13, hy - 12, 1));
        float x0, y0, x1, y1;
        spot.Bounds(x0, y0, x1, y1);
        const float size = (x1 - x0) * 3.4f;
        Scenery::Hibiscus(head.C(), (x0 + x1) / 2, (y0 + y1) / 2, size, look.accent, 0.3f);
    }
    // Hats come after the hair and the flower and cover the top of both.
    HatFront(head, look, 0, hy - 25);
    if (pose.sweat) {
        Path drop;
        drop.MoveTo(19, hy - 12).QuadTo(15, hy - 5, 17, hy - 3).QuadTo(21, hy - 2, 21, hy - 6).Close();
        head.Part(drop, Rgba::Hex(0x9FE3FF), 1);
    }
}

// The profile faces right, with +x forward. The legs swing ±0.48 rad in opposite phase, and lean
// shifts the shoulders and head forward. Layers run far arm, far leg, hips, near leg, torso, head,
// near arm, so the near limbs overlap the body.
void DrawSide(Pen& pen, const Figure::Look& look, const Figure::Pose& pose) {
    const float g = look.girth;
    const bool walking = pose.walk >= 0;
    const float p = 2 * kPi * (walking ? pose.walk : 0);
    const float bob = pose.bob + (walking ? 1.5f * std::abs(std::cos(p)) : 0);
    Pen body = pen.With(Affine::Translate(0, -bob));
    const float lean = pose.lean;
    const float theta = walking ? 0.48f * std::sin(p) : 0;
    const float headX = 2 + lean, headY = kHeadY + pose.headDrop;

    // Long hair behind the body.
    if (look.hairStyle == Figure::Hair::Long) {
        Path hang;
        hang.MoveTo(headX - 4, headY - 14).QuadTo(headX - 22, headY - 8, headX - 18, headY + 16)
            .QuadTo(headX - 16, headY + 28, headX - 6, headY + 27).QuadTo(headX - 2, headY + 10, headX + 4, headY - 2).Close();
        body.Part(hang, look.hair.Darker(0.1f), 1.4f);
    }
    // Far arm, far leg.
    const float sx = 1 + lean * 0.9f, sy = kShoulderY + 2;
    // The arms swing against the legs: the far arm takes armA - armSwing, and the near arm, drawn
    // last, takes armB + armSwing from the same shoulder point.
    const float armSwing = walking ? -0.55f * std::sin(p) : 0;
    Arm(body, look, sx, sy, pose.armA - armSwing, pose.elbowA, 1, true, true);
    // Each foot sits 33 units from the hip along its angle. Only the leg with a negative angle,
    // the one swung back, lifts, by up to 3 units. Unlike in the front view, the leg pen carries
    // the bob, so the feet move with the body.
    auto leg = [&](float angle, bool far) {
        const float hx = 0, hy = kHipY + 2;
        const float lift = walking && angle < 0 ? 3 * std::abs(std::sin(p)) : 0;
        const float fx = hx + std::sin(angle) * 33, fy = hy + std::cos(angle) * 33 - lift;
        pen.With(Affine::Translate(0, -bob)).Limb({{hx, hy}, {fx, fy - 2}}, 8.2f, far ? look.skin.Darker(0.14f) : look.skin);
        Pen feet = pen.With(Affine::Translate(0, -bob));
        Feet(feet, look, fx, fy, 1, far);
    };
    // The far leg gets -theta and is darkened; the near leg later gets +theta.
    leg(-theta, true);
    // Shorts or skirt around the hips.
    if (look.topStyle == Figure::Top::Dress) {
        Path skirt;
        skirt.MoveTo(-8 * g + lean * 0.3f, kWaistY).LineTo(9 * g + lean * 0.3f, kWaistY).QuadTo(13 * g, -28, 14 * g, -21)
            .QuadTo(0, -18, -13 * g, -21).QuadTo(-11 * g, -28, -8 * g + lean * 0.3f, kWaistY).Close();
        body.Part(skirt, look.top, 1.5f);
        for (int i = -1; i <= 1; ++i)
            body.Line(Path().MoveTo(float(i) * 3 * g, kWaistY + 2).LineTo(float(i) * 6 * g, -21), 1.1f, look.top.Darker(0.25f), 0.6f);
    } else {
        // The far thigh of the shorts is drawn before the near leg so that leg covers it; the near
        // thigh and the waistband come after it.
        body.Part(Limb(0, kHipY + 2, std::sin(-theta) * 12, kHipY + 2 + std::cos(theta) * 12, 6.2f, 5.8f),
                  look.bottoms.Darker(0.12f), 1.3f);
    }
    leg(theta, false);
    if (look.topStyle != Figure::Top::Dress) {
        body.Part(Limb(0, kHipY + 2, std::sin(theta) * 12, kHipY + 2 + std::cos(theta) * 12, 6.2f, 5.8f), look.bottoms, 1.3f);
        body.Part(Path::RoundRect(-9 * g + lean * 0.2f, kWaistY - 1, 18 * g, 10, 4), look.bottoms, 1.4f);
    }
    // Torso.
    body.Part(Path::Rect(headX - 5, kNeckY - 4, 7, 8), look.skin.Darker(0.1f), 1.2f);
    Path torso;
    torso.MoveTo(-8 * g + lean, kShoulderY - 1).QuadTo(lean, kShoulderY - 3.5f, 8 * g + lean, kShoulderY - 1)
        .QuadTo(11 * g + lean * 0.5f, kShoulderY + 9, 9.5f * g, kWaistY).LineTo(-9 * g, kWaistY)
        .QuadTo(-10 * g + lean * 0.5f, kShoulderY + 9, -8 * g + lean, kShoulderY - 1).Close();
    switch (look.topStyle) {
    case Figure::Top::Dress:
    case Figure::Top::Tank:
        body.Part(torso, look.top, 1.5f);
        break;
    case Figure::Top::FloralShirt:
        body.Flat(torso, body.Pattern([&look](float x, float y) { return FloralPattern(look, x, y); }));
        body.Line(torso, 1.5f, look.top.Darker(0.55f));
        break;
    case Figure::Top::StripedApron: {
        body.Flat(torso, body.Pattern([&look](float x, float y) { return StripePattern(look, x, y); }));
        body.Line(torso, 1.5f, look.top.Darker(0.55f));
        Path apron;
        apron.MoveTo(4 * g + lean, kShoulderY + 6).QuadTo(10 * g + lean * 0.5f, kShoulderY + 12, 10.5f * g, -22)
            .LineTo(3 * g, -22).Close();
        body.Part(apron, Rgba::Hex(0xFFFDF5), 1.3f);
        body.Line(Path().MoveTo(-9 * g, kWaistY + 2).LineTo(8 * g, kWaistY + 2), 1.8f, Rgba::Hex(0xE9E3D3));
        break;
    }
    }
    if (look.camera) {
        body.Line(Path().MoveTo(-2 + lean, kShoulderY).LineTo(7 + lean, kShoulderY + 11), 1.2f, Rgba::Hex(0x2A2A2A));
        body.Part(Path::RoundRect(5 + lean, kShoulderY + 9, 7, 8, 2), Rgba::Hex(0x3A3F47), 1.1f);
        body.Part(Path::Circle(12 + lean, kShoulderY + 13, 2.4f), Rgba::Hex(0x6F8FAF), 1);
    }
    // Head in profile, facing right.
    Pen head = body.With(Affine::RotateAbout(pose.headTilt, headX - 2, kNeckY));
    head.Part(Path::Ellipse(headX, headY, kHeadR - 0.5f, kHeadR - 0.5f), look.skin, 1.5f);
    // The outlined nose circle is painted over by a flat skin circle two units further back, which
    // hides the outline where the nose joins the face.
    head.Part(Path::Circle(headX + kHeadR - 1.5f, headY + 3, 2.6f), look.skin, 1.2f);  // nose
    head.Flat(Path::Circle(headX + kHeadR - 3.5f, headY + 3, 2.6f), look.skin);
    head.Flat(Path::Ellipse(headX + 8.5f, headY + 6, 3, 2), Rgba::Hex(0xFF7F8F, 0.4f));
    if (look.sunglasses) {
        head.Part(Path::RoundRect(headX + 5, headY - 3, 9, 7, 3), Rgba::Hex(0x263238), 1.1f);
        head.Line(Path().MoveTo(headX + 5, headY - 1).LineTo(headX - 4, headY), 1.2f, Rgba::Hex(0x263238));
    } else {
        Eyes(head, pose, headX + 9, headY + 0.5f);
    }
    if (look.moustache) {
        Mouth(head, pose, headX + 12, headY + 11.5f, 2.4f);
        Path m;
        m.MoveTo(headX + 14, headY + 6.5f).QuadTo(headX + 8, headY + 5.5f, headX + 6, headY + 9.5f)
            .QuadTo(headX + 11, headY + 8.5f, headX + 15, headY + 9).Close();
        head.Part(m, look.hair, 1);
    } else {
        Mouth(head, pose, headX + 11.5f, headY + 10, 2.6f);
    }
    if (pose.brows) head.Line(Path().MoveTo(headX + 6, headY - 7).LineTo(headX + 12, headY - 4.5f), 1.6f, kEyeInk);
    // Hair over the back and top of the head, the ear in front of it.
    switch (look.hairStyle) {
    case Figure::Hair::Long:
    case Figure::Hair::Short:
    case Figure::Hair::Shaggy: {
        Path cap;
        const bool shaggy = look.hairStyle == Figure::Hair::Shaggy;
        // The nape reaches 10 units below the head centre for long hair and 4 for the others.
        // Shaggy hair ends in a zigzag fringe, and the others in a smooth curve back to the start.
        const float nape = look.hairStyle == Figure::Hair::Long ? 10.0f : 4.0f;
        cap.MoveTo(headX + 14, headY - 6).CubicTo(headX + 12, headY - 22, headX - 14, headY - 24, headX - 18, headY - 2)
            .QuadTo(headX - 18, headY + nape, headX - 12, headY + nape + 2);
        if (shaggy)
            cap.LineTo(headX - 9, headY + 2).LineTo(headX - 6, headY + 6).LineTo(headX - 4, headY - 4).LineTo(headX + 1, headY - 6)
                .LineTo(headX + 4, headY - 10).LineTo(headX + 8, headY - 6).LineTo(headX + 10, headY - 10);
        else
            cap.QuadTo(headX - 6, headY - 4, headX + 2, headY - 9).QuadTo(headX + 9, headY - 11, headX + 14, headY - 6);
        cap.Close();
        head.Part(cap, look.hair, 1.4f);
        break;
    }
    case Figure::Hair::Cropped:
        head.Part(Path::Ellipse(headX - 10, headY - 3, 7, 8), look.hair, 1.2f);
        break;
    }
    // The ear is drawn after the hair so it shows on top of it.
    head.Part(Path::Circle(headX - 3, headY + 2, 3.3f), look.skin, 1.2f);
    head.Line(Path::Arc(headX - 3, headY + 2, 1.6f, 1.6f, -0.5f * kPi, 0.5f * kPi), 1, look.skin.Darker(0.35f));
    if (look.flower) {
        const Path spot = head.T(Path::Circle(headX - 6, headY - 10, 1));
        float x0, y0, x1, y1;
        spot.Bounds(x0, y0, x1, y1);
        Scenery::Hibiscus(head.C(), (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) * 3.4f, look.accent, 0.3f);
    }
    if (look.hat == Figure::Hat::SunHat) {
        head.Part(Path::Ellipse(headX + 1, headY - 15, 27, 5.5f), look.hatColor, 1.4f);
        Path crown;
        crown.MoveTo(headX - 12, headY - 15).CubicTo(headX - 13, headY - 37, headX + 15, headY - 37, headX + 14, headY - 15).Close();
        head.Part(crown, look.hatColor, 1.4f);
        head.Flat(Path::Rect(headX - 12.3f, headY - 20, 26.6f, 3.2f), look.hatBand);
    } else if (look.hat == Figure::Hat::Boater) {
        head.Part(Path::Ellipse(headX + 1, headY - 16, 24, 5), look.hatColor, 1.4f);
        head.Part(Path::RoundRect(headX - 11, headY - 28, 24, 13, 3), look.hatColor, 1.4f);
        head.Flat(Path::Rect(headX - 11, headY - 21, 24, 4), look.hatBand);
    } else if (look.hat == Figure::Hat::Beanie) {
        Path dome;
        dome.MoveTo(headX - 14, headY - 10).CubicTo(headX - 14, headY - 34, headX + 15, headY - 34, headX + 15, headY - 10).Close();
        head.Part(dome, look.hatColor, 1.4f);
        head.Part(Path::RoundRect(headX - 15, headY - 15, 31, 8, 3), look.hatBand, 1.3f);
        head.Part(Path::Circle(headX, headY - 31, 5), look.hatBand, 1.2f);
    }
    // Near arm in front of everything.
    Arm(body, look, sx, sy, pose.armB + armSwing, pose.elbowB, 1, true, false);
    if (pose.sweat) {
        Path drop;
        drop.MoveTo(headX - 12, headY - 14).QuadTo(headX - 16, headY - 7, headX - 14, headY - 5)
            .QuadTo(headX - 10, headY - 4, headX - 10, headY - 8).Close();
        head.Part(drop, Rgba::Hex(0x9FE3FF), 1);
    }
}

}  // namespace

// scale maps figure units to pixels, and (x, y) is where the feet land. The shadow sits one scaled
// unit above the feet and is 18 units times girth across.
void Figure::Draw(Canvas& c, const Look& look, const Pose& pose, float x, float y, float scale) {
    Pen pen(c, Affine::Scale(scale, scale).Then(Affine::Translate(x, y)), scale);
    if (pose.shadow) Scenery::GroundShadow(c, x, y - scale, 18 * scale * look.girth, 4.5f * scale, 0.3f);
    // Every facing but Right uses the front drawer, and only Up shows the back.
    if (pose.facing == Facing::Right)
        DrawSide(pen, look, pose);
    else
        DrawFrontOrBack(pen, look, pose, pose.facing == Facing::Up);
}

}  // namespace demoart
