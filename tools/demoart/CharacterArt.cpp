/*
 * Adds the character sprite sheets to the catalogue. Four Looks (Mirel, Pip, the tourist, the
 * surfer) are drawn by Figure::Draw with a Pose chosen per cel index. Helpers compose the sheets:
 * DrawFacing mirrors for left-facing frames, WalkSheet makes four direction sheets, and Lying
 * turns an upright drawing a quarter turn. Customer bundles the stand, sit, lie, sleep and walk
 * sheets for a customer. Add registers Mirel's and Pip's own sheets first, then the two customers,
 * which fixes their order in the catalogue.
 */
#include "tools/demoart/CharacterArt.h"

#include <cmath>
#include <string>

#include "tools/demoart/Catalog.h"
#include "tools/demoart/Figure.h"
#include "tools/demoart/Palette.h"
#include "tools/demoart/Path.h"
#include "tools/demoart/Typeface.h"

namespace demoart {

namespace {

using Look = Figure::Look;
using Pose = Figure::Pose;

Look Mirel() {
    Look l;
    l.skin = Rgba::Hex(0xF2C29C);
    l.hair = Rgba::Hex(0x4A2A1E);
    l.top = Rgba::Hex(0x1BA39C);
    l.accent = Rgba::Hex(0xFF4F8B);
    // The dress uses the top colour for the bottoms as well.
    l.bottoms = l.top;
    l.shoes = Rgba::Hex(0xC0783A);
    l.hairStyle = Figure::Hair::Long;
    l.topStyle = Figure::Top::Dress;
    l.flower = true;
    l.barefoot = true;
    // Girth is set per character: 0.92 here, 1.22 for Pip, 1.15 for the tourist. The surfer leaves
    // it unset.
    l.girth = 0.92f;
    return l;
}

Look Pip() {
    Look l;
    l.skin = Rgba::Hex(0xE8A77E);
    l.hair = Rgba::Hex(0x6B4A3A);
    l.top = Rgba::Hex(0xE8333C);
    l.accent = Rgba::Hex(0xFFF4E8);
    l.bottoms = Rgba::Hex(0x34466E);
    l.shoes = Rgba::Hex(0x5A3A22);
    l.hairStyle = Figure::Hair::Cropped;
    l.topStyle = Figure::Top::StripedApron;
    l.hat = Figure::Hat::Boater;
    l.hatColor = Rgba::Hex(0xF0D58C);
    l.hatBand = Rgba::Hex(0x1B2450);
    l.moustache = true;
    l.girth = 1.22f;
    return l;
}

Look Tourist() {
    Look l;
    l.skin = Rgba::Hex(0xF7B5A0);
    l.hair = Rgba::Hex(0xB5652B);
    l.top = Rgba::Hex(0x3B82F0);
    l.accent = Rgba::Hex(0xFFFFFF);
    l.bottoms = Rgba::Hex(0xD9C08C);
    l.shoes = Rgba::Hex(0xF4F4F4);
    l.hairStyle = Figure::Hair::Short;
    l.topStyle = Figure::Top::FloralShirt;
    l.hat = Figure::Hat::SunHat;
    l.hatColor = Rgba::Hex(0xF2DDA4);
    l.hatBand = Rgba::Hex(0xFF6F61);
    l.sunglasses = true;
    l.camera = true;
    l.girth = 1.15f;
    return l;
}

Look Surfer() {
    Look l;
    l.skin = Rgba::Hex(0xC98654);
    l.hair = Rgba::Hex(0xF4D35E);
    l.top = Rgba::Hex(0x2EC4D6);
    l.accent = Rgba::Hex(0xFFFFFF);
    l.bottoms = Rgba::Hex(0xFF9F1C);
    l.shoes = Rgba::Hex(0x3A3A3A);
    l.hairStyle = Figure::Hair::Shaggy;
    l.topStyle = Figure::Top::Tank;
    l.necklace = true;
    l.barefoot = true;
    l.stripes = true;
    return l;
}

// Draws one figure facing right, or facing left by mirroring the right-facing drawing.
void DrawFacing(Canvas& cel, const Look& look, Pose pose, bool left, float x, float y, float scale) {
    // Right, up and down frames are drawn directly.
    if (!left) {
        Figure::Draw(cel, look, pose, x, y, scale);
        return;
    }
    // The figure is drawn at the mirrored x on a blank canvas of the cel's size, so flipping
    // brings it back near x. With width 88 and x = 40, it is drawn at 48, and column 48 lands at
    // 39.
    Canvas flipped(cel.Width(), cel.Height());
    Figure::Draw(flipped, look, pose, float(cel.Width()) - x, y, scale);
    // The flipped figure is composited over whatever the cel already holds.
    cel.Draw(flipped.FlippedX(), 0, 0);
}

// Six walk frames towards one direction.
void WalkSheet(Catalog& c, const std::string& path, const Look& look, int celW, int celH, float scale,
               const std::string& who) {
    // One six-frame sheet per direction; left and right each get their own file.
    const char* names[] = {"down", "up", "left", "right"};
    for (int d = 0; d < 4; ++d) {
        c.Sheet(path + "_walk_" + names[d] + ".png", celW, celH, 6, 1,
                who + " walking " + names[d] + ": six frames of one stride cycle",
                [=](Canvas& cel, int i) {
                    Pose pose;
                    // The phase runs 0, 1/6 … 5/6 and never reaches 1, so looping the sheet does
                    // not repeat a frame.
                    pose.walk = float(i) / 6;
                    // Left uses the right-facing pose; DrawFacing mirrors it because d == 2.
                    pose.facing = d == 0 ? Figure::Facing::Down : d == 1 ? Figure::Facing::Up : Figure::Facing::Right;
                    pose.armA = pose.armB = 0.1f;
                    // Feet are anchored 6 pixels above the cel bottom, which is 106 in a 112-high
                    // cel, matching the stand and sit sheets.
                    DrawFacing(cel, look, pose, d == 2, float(celW) / 2, float(celH) - 6, scale);
                });
    }
}

// Lying on the back, head to the left (massage tables, beds): the standing figure turned, its
// hat set aside.
Canvas Lying(Look look, Pose pose, int celW, int celH) {
    // The hat is removed, and cropped hair is drawn as short hair for lying figures.
    look.hat = Figure::Hat::None;
    if (look.hairStyle == Figure::Hair::Cropped) look.hairStyle = Figure::Hair::Short;
    // Width and height are swapped so the counter-clockwise turn yields a celW x celH result. A
    // 120x72 cel needs a 72x120 upright canvas.
    Canvas upright(celH, celW);
    pose.shadow = false;
    pose.armA = pose.armB = 0.05f;
    // Feet sit at row celW - 4 (116). The counter-clockwise turn maps row y to column y, so the
    // feet end near the right edge and the head at the left.
    Figure::Draw(upright, look, pose, float(celH) / 2, float(celW) - 4, 1.0f);
    return upright.Rotated90(false);
}

void Customer(Catalog& c, const std::string& name, const Look& look, const std::string& who) {
    const std::string base = "images/characters/" + name;
    CharacterArt::StandSheet(c, base, look, who);
    // Two frames: calm, then happy eyes with a grin.
    c.Sheet(base + "_sit.png", 72, 112, 2, 1, who + " sitting, seen from the front: calm, delighted",
            [look](Canvas& cel, int i) {
                Pose pose;
                pose.sitting = true;
                if (i == 1) {
                    pose.eyes = Figure::Eyes::Happy;
                    pose.mouth = Figure::Mouth::Grin;
                }
                Figure::Draw(cel, look, pose, 36, 106, 1.0f);
            });
    c.Sheet(base + "_lie.png", 120, 72, 2, 1, who + " lying on the back, head to the left: relaxed, blissful",
            [look](Canvas& cel, int i) {
                Pose pose;
                pose.eyes = i == 0 ? Figure::Eyes::Open : Figure::Eyes::Closed;
                pose.mouth = i == 0 ? Figure::Mouth::Smile : Figure::Mouth::Grin;
                // The lying canvas already has the cel's size, so it is drawn at the origin.
                Canvas lying = Lying(look, pose, 120, 72);
                cel.Draw(lying, 0, 0);
            });
    c.Sheet(base + "_sleep.png", 120, 72, 2, 1, who + " asleep under a blanket, head to the left, two frames of floating Zs",
            [look](Canvas& cel, int i) {
                // Sunglasses are removed because the sleeper's eyes are shown closed.
                Look sleeper = look;
                sleeper.sunglasses = false;
                Pose pose;
                pose.eyes = Figure::Eyes::Closed;
                pose.mouth = Figure::Mouth::Flat;
                // The pillow is drawn before the figure, so the head rests on it. The blanket
                // comes after, so it covers the body.
                const Path pillow = Path::RoundRect(2, 14, 30, 44, 12);
                cel.Fill(pillow, Paint::Linear(0, 14, 0, 58, {{0, Rgba::Hex(0xFFFFFF)}, {1, Rgba::Hex(0xDDE6F0)}}));
                cel.Stroke(pillow, 1.3f, Rgba::Hex(0x8A9BB0));
                Canvas lying = Lying(sleeper, pose, 120, 72);
                cel.Draw(lying, 0, 0);
                // The blanket from the chest to the feet, its top folded back.
                Path blanket;
                blanket.MoveTo(44, 14).QuadTo(80, 10, 116, 16).QuadTo(120, 36, 116, 58).QuadTo(80, 62, 44, 58)
                    .QuadTo(40, 36, 44, 14).Close();
                cel.Fill(blanket, Paint::Custom([](float x, float) {
                             // Vertical stripes every 14 pixels, 7 of each colour.
                             return std::fmod(x, 14.0f) < 7 ? Rgba::Hex(0x7FC8F8) : Rgba::Hex(0xBDE3FF);
                         }));
                cel.Stroke(blanket, 1.5f, Rgba::Hex(0x2B5C8A));
                Path fold;
                fold.MoveTo(44, 14).QuadTo(50, 36, 44, 58).LineTo(54, 58).QuadTo(58, 36, 54, 14).Close();
                cel.Fill(fold, Rgba::Hex(0xFFFFFF));
                cel.Stroke(fold, 1.3f, Rgba::Hex(0x2B5C8A));
                // On the second frame the small z rises 5 pixels and the large Z rises 3.
                const float rise = i == 0 ? 0.0f : 5.0f;
                const OutlineFont& font = Typeface::Bold();
                cel.Fill(font.Text("z", 11, 30, 16 - rise), Rgba::Hex(0x3B5BA5));
                cel.Fill(font.Text("Z", 14, 38, 10 - rise * 0.6f), Rgba::Hex(0x3B5BA5));
            });
    // Customers walk at scale 1 in the same 72x112 cels as their other sheets.
    WalkSheet(c, base, look, 72, 112, 1.0f, who);
}

}  // namespace

void CharacterArt::StandSheet(Catalog& c, const std::string& base, const Figure::Look& look, const std::string& who) {
    // Four frames: calm, blinking, delighted with raised arms, upset with brows and sweat.
    c.Sheet(base + "_stand.png", 72, 112, 4, 1, who + " standing: calm, blinking, delighted, upset",
            [look](Canvas& cel, int i) {
                Pose pose;
                if (i == 1) pose.eyes = Figure::Eyes::Closed;
                if (i == 2) {
                    pose.eyes = Figure::Eyes::Happy;
                    pose.mouth = Figure::Mouth::Grin;
                    pose.armA = pose.armB = 0.5f;
                }
                if (i == 3) {
                    pose.mouth = Figure::Mouth::Frown;
                    pose.brows = true;
                    pose.sweat = true;
                }
                Figure::Draw(cel, look, pose, 36, 106, 1.0f);
            });
}

void CharacterArt::Add(Catalog& c) {
    const Look mirel = Mirel();
    const std::string m = "images/characters/mirel";
    c.Sheet(m + "_idle.png", 88, 128, 4, 1, "Mirel idle, facing the player: breathing, blinking on the third frame",
            [mirel](Canvas& cel, int i) {
                Pose pose;
                // sin(i·π/2) runs 0, 1, 0, -1, so the arms sway 0.12, 0.15, 0.12, 0.09 and the
                // head tilts in step.
                pose.armA = 0.12f + 0.03f * std::sin(float(i) * kPi / 2);
                pose.armB = 0.12f + 0.03f * std::sin(float(i) * kPi / 2);
                pose.headTilt = 0.03f * std::sin(float(i) * kPi / 2);
                if (i == 2) pose.eyes = Figure::Eyes::Closed;
                Figure::Draw(cel, mirel, pose, 44, 122, 1.12f);
            });
    WalkSheet(c, m, mirel, 88, 128, 1.12f, "Mirel");
    // Both directions are their own sheet; the left one is mirrored through DrawFacing.
    for (bool left : {false, true})
        c.Sheet(m + (left ? "_serve_left.png" : "_serve_right.png"), 88, 128, 4, 1,
                std::string("Mirel serving towards the ") + (left ? "left" : "right") + ": hands working, four frames",
                [mirel, left](Canvas& cel, int i) {
                    Pose pose;
                    pose.facing = Figure::Facing::Right;
                    pose.lean = 3;
                    // Sine against cosine keeps the arms a quarter cycle apart: armA runs 1.1,
                    // 1.35, 1.1, 0.85, and armB runs 1.35, 1.1, 0.85, 1.1.
                    pose.armA = 1.1f + 0.25f * std::sin(float(i) * kPi / 2);
                    pose.armB = 1.1f + 0.25f * std::cos(float(i) * kPi / 2);
                    pose.elbowA = pose.elbowB = 0.3f;
                    pose.eyes = i % 2 ? Figure::Eyes::Happy : Figure::Eyes::Open;
                    // Anchored at x = 40 rather than the cel centre 44.
                    DrawFacing(cel, mirel, pose, left, 40, 122, 1.12f);
                });
    c.Sheet(m + "_victory.png", 88, 128, 4, 1, "Mirel cheering at a won level: a hop with both arms up",
            [mirel](Canvas& cel, int i) {
                // Hop heights for the four frames; pose.bob takes one per frame.
                const float hop[] = {0, 8, 12, 5};
                Pose pose;
                pose.bob = hop[i];
                pose.armA = pose.armB = 2.5f + 0.25f * std::sin(float(i) * kPi / 2);
                pose.elbowA = pose.elbowB = -0.3f;
                pose.eyes = Figure::Eyes::Happy;
                pose.mouth = Figure::Mouth::Grin;
                Figure::Draw(cel, mirel, pose, 44, 122, 1.12f);
            });
    c.Sheet(m + "_failure.png", 88, 128, 4, 1, "Mirel at a lost level: slumping, shaking her head",
            [mirel](Canvas& cel, int i) {
                Pose pose;
                // The head drops 0, 1.5, 3, 3 over the frames.
                pose.headDrop = 1.5f * float(std::min(i, 2));
                // The tilt goes 0, 0, -0.12, 0.12, so the last two frames shake the head.
                pose.headTilt = i < 2 ? 0 : (i == 2 ? -0.12f : 0.12f);
                pose.armA = pose.armB = 0.02f;
                pose.eyes = i == 0 ? Figure::Eyes::Sad : Figure::Eyes::Shut;
                pose.mouth = Figure::Mouth::Frown;
                pose.sweat = i >= 1;
                Figure::Draw(cel, mirel, pose, 44, 122, 1.12f);
            });

    const Look pip = Pip();
    const std::string p = "images/characters/pip";
    c.Sheet(p + "_idle.png", 88, 128, 4, 1, "Pip the vendor idle: rocking on his heels, blinking on the third frame",
            [pip](Canvas& cel, int i) {
                Pose pose;
                // Bob alternates 0 and 1 for the rocking.
                pose.bob = i % 2 ? 1 : 0;
                pose.armA = pose.armB = 0.2f;
                if (i == 2) pose.eyes = Figure::Eyes::Closed;
                Figure::Draw(cel, pip, pose, 44, 122, 1.08f);
            });
    WalkSheet(c, p, pip, 88, 128, 1.08f, "Pip");
    c.Sheet(p + "_prepare.png", 88, 128, 4, 1, "Pip preparing an item at his stand (facing right): shaking, four frames",
            [pip](Canvas& cel, int i) {
                Pose pose;
                pose.facing = Figure::Facing::Right;
                pose.armA = pose.armB = 1.3f + 0.5f * std::sin(float(i) * kPi / 2);
                pose.elbowA = pose.elbowB = 0.9f;
                pose.eyes = i == 1 ? Figure::Eyes::Happy : Figure::Eyes::Open;
                Figure::Draw(cel, pip, pose, 40, 122, 1.08f);
                // The shaker in his hands.
                const float hx = 40 + 1.08f * (1 + 12.5f * std::sin(pose.armB) + 12 * std::sin(pose.armB + 0.9f));
                const float hy = 122 + 1.08f * (-57 + 12.5f * std::cos(pose.armB) + 12 * std::cos(pose.armB + 0.9f));
                // The shaker is 8x16 and reaches 14 pixels above the computed hand point.
                const Path shaker = Path::RoundRect(hx - 4, hy - 14, 8, 16, 3);
                // A horizontal grey gradient with a light band at 40% across.
                cel.Fill(shaker, Paint::Linear(hx - 4, 0, hx + 4, 0, {{0, Rgba::Hex(0x9AA3AD)}, {0.4f, Rgba::Hex(0xF2F5F8)}, {1, Rgba::Hex(0x7C8590)}}));
                cel.Stroke(shaker, 1.2f, Rgba::Hex(0x4A525C));
            });

    // Each customer gets the full Customer set under images/characters/<name>.
    Customer(c, "tourist", Tourist(), "the tourist");
    Customer(c, "surfer", Surfer(), "the surfer");
}

}  // namespace demoart
