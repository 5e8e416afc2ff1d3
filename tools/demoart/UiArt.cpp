/*
 * Registers the interface art with a Catalog. Each Image or Sheet call gives a path, a pixel size,
 * a description and a callback that paints onto a Canvas. A Sheet callback also gets the index of
 * its cel. The helpers in the anonymous namespace build Paths and fill, stroke and shade them,
 * using Scenery, Icons and Typeface. Pill, TalkBubble and DrawPanel are outside that namespace, so
 * other code can draw the same shapes.
 */
#include "tools/demoart/UiArt.h"

#include <cmath>
#include <string>

#include "tools/demoart/Catalog.h"
#include "tools/demoart/Icons.h"
#include "tools/demoart/Palette.h"
#include "tools/demoart/Path.h"
#include "tools/demoart/Scenery.h"
#include "tools/demoart/Typeface.h"

namespace demoart {

// The bubble body fills all but the bottom 20 pixels, and the tail hangs down and left into that
// strip. For a 96×84 bubble the icon is centred at (48, 35) with a size of about 52.5.
void TalkBubble(Canvas& c, const std::function<void(Canvas&, float, float, float)>& icon) {
    const float w = float(c.Width()), h = float(c.Height());
    Path bubble = Path::RoundRect(4, 3, w - 8, h - 20, 22);
    Path tail;
    tail.MoveTo(18, h - 22).LineTo(12, h - 4).LineTo(36, h - 22).Close();
    Path shape = bubble;
    shape.Add(tail);
    // The shadow is cast from the body and tail together, before either is filled, so one shadow
    // lies under both.
    c.Shadow(shape, 1, 3, 3, Rgba::Hex(0x1A2A3A, 0.3f));
    c.Fill(bubble, Palette::White);
    c.Fill(tail, Palette::White);
    c.Stroke(bubble, 2.5f, Rgba::Hex(0x4A5A6A));
    // The tail's outline is an open path of its two slanted sides, so no line is drawn across
    // where it joins the body.
    c.Stroke(Path().MoveTo(18, h - 19.5f).LineTo(12, h - 4).LineTo(36, h - 19.5f), 2.5f, Rgba::Hex(0x4A5A6A));
    c.Fill(Path::Rect(20, h - 24, 14, 5), Palette::White);
    icon(c, w / 2, (h - 20) / 2 + 3, (h - 20) * 0.82f);
}

namespace {

// The demo screen's background: sky, sea and a beach, light enough at the top for dark text.
void DemoBackground(Canvas& c) {
    Scenery::Sky(c, 0, 430, Palette::SkyTop, Palette::SkyLow);
    Scenery::Sun(c, 800, 170, 60);
    Scenery::Cloud(c, 170, 120, 0.9f);
    Scenery::Cloud(c, 620, 80, 0.6f, 0.9f);
    Scenery::Sea(c, 420, 600, 3);
    Scenery::Sailboat(c, 300, 452, 48);
    Path beach;
    beach.MoveTo(0, 600);
    // Samples the shoreline every 16 pixels at 598 + 10·sin(0.012x), a wavy edge between y 588 and
    // 608.
    for (int x = 0; x <= 1024; x += 16) beach.LineTo(float(x), 598 + 10 * std::sin(float(x) * 0.012f));
    beach.LineTo(1024, 768).LineTo(0, 768).Close();
    Scenery::Sand(c, beach, 5);
    Scenery::Shore(c, 600, 8, 5);
    Scenery::PalmTree(c, 70, 720, 380, 60, 1);
    Scenery::PalmTree(c, 960, 740, 330, -70, 2);
    Scenery::Hibiscus(c, 880, 700, 18, Palette::Pink);
    Scenery::Hibiscus(c, 200, 730, 14, Palette::Coral, 0.5f);
}

// Registers four images, prefix_up/over/down/disabled. The cast ButtonFace(i) relies on the enum's
// values 0 to 3 following the order of names. The pill is inset 3 and 2 pixels and is 8 pixels
// shorter than the image, which leaves room for the shadow and the pressed shift: a 160×44 button
// gives a 154×36 pill. The lambda captures w, h and face by value, so each callback keeps its own
// face after the loop ends.
void ButtonSet(Catalog& c, const std::string& prefix, int w, int h, const std::string& what) {
    const char* names[] = {"up", "over", "down", "disabled"};
    for (int i = 0; i < 4; ++i) {
        const ButtonFace face = ButtonFace(i);
        c.Image(prefix + "_" + names[i] + ".png", w, h, what + ", " + names[i] + " (text drawn by the widget)",
                [=](Canvas& canvas) { Pill(canvas, 3, 2, float(w) - 6, float(h) - 8, face); });
    }
}

// A parchment box in a rope-brown frame: the nine-piece text box and the panels.
void Parchment(Canvas& c, float x, float y, float w, float h, float radius, float frame) {
    const Path outer = Path::RoundRect(x, y, w, h, radius);
    c.Fill(outer, Paint::Linear(0, y, 0, y + h, {{0, Palette::WoodLight}, {1, Palette::Wood}}));
    c.Stroke(outer, 2.5f, Palette::WoodDark.Darker(0.3f));
    // The page is inset by the frame width, and its corner radius never drops below 2.
    const Path inner = Path::RoundRect(x + frame, y + frame, w - 2 * frame, h - 2 * frame, std::max(2.0f, radius - frame));
    c.Fill(inner, Paint::Custom([](float px, float py) {
        // A hash of the pixel position, so the paper grain comes out the same on every run. fmod
        // keeps the sign of the sine, hence the abs below.
        const float n = float(std::fmod(std::sin(px * 12.9898f + py * 78.233f) * 43758.5453f, 1.0));
        return Rgba::Hex(0xFFF4DC).Mix(Rgba::Hex(0xF6E3BC), 0.35f + 0.25f * std::abs(n));
    }));
    c.Stroke(inner, 2, Palette::WoodDark, 0.8f);
}

// Leaves a 10-pixel margin for the frame's shadow. The wooden frame is drawn first, and the paper
// page is inset 28 pixels inside it. Rope knots go on the page's four corners, and two flowers sit
// near the top right.
void DialogPanel(Canvas& c, float w, float h) {
    const float m = 10;
    const Path frame = Path::RoundRect(m, m, w - 2 * m, h - 2 * m, 26);
    c.Shadow(frame, 4, 8, 8, Rgba::Hex(0x1A1008, 0.4f));
    Scenery::WoodPanel(c, m, m, w - 2 * m, h - 2 * m, 26, 41);
    const float inset = 28;
    const Path paper = Path::RoundRect(inset, inset, w - 2 * inset, h - 2 * inset, 16);
    c.Shadow(paper, 0, 2, 3, Rgba::Hex(0x1A1008, 0.45f));
    c.Fill(paper, Paint::Radial(w / 2, h / 2, w * 0.6f, h * 0.6f, {{0, Rgba::Hex(0xFFF8E6)}, {1, Rgba::Hex(0xF3DDB0)}}));
    c.Stroke(paper, 2, Palette::WoodDark);
    // Rope knots at the corners and a flower on top.
    for (auto [px, py] : {std::pair{inset, inset}, std::pair{w - inset, inset}, std::pair{inset, h - inset},
                          std::pair{w - inset, h - inset}}) {
        Scenery::Shade(c, Path::Circle(px, py, 9), Rgba::Hex(0xD9B77A), 2);
        c.Stroke(Path().MoveTo(px - 6, py - 4).LineTo(px + 6, py + 4), 1.5f, Rgba::Hex(0x8A6A3A));
        c.Stroke(Path().MoveTo(px - 6, py + 4).LineTo(px + 6, py - 4), 1.5f, Rgba::Hex(0x8A6A3A));
    }
    Scenery::Hibiscus(c, w - 46, 30, 20, Palette::Pink, 0.4f);
    Scenery::Hibiscus(c, w - 72, 22, 13, Palette::Coral, 1.1f);
}

void Bubble(Canvas& c, const std::string& icon) {
    // Capturing icon by reference is sound only because TalkBubble calls the lambda before it
    // returns. An empty name leaves the bubble blank.
    TalkBubble(c, [&icon](Canvas& canvas, float cx, float cy, float size) {
        if (!icon.empty()) Icons::Draw(canvas, icon, cx, cy, size);
    });
}

// Each part gets the same gradient and outline, and later parts are painted over earlier ones. In
// the open hand the palm comes last and covers the fingers' bases. In the fist the knuckles and
// thumb go over the palm.
void Hand(Canvas& c, bool closed) {
    const Rgba glove = Rgba::Hex(0xFFFFFF), ink = Rgba::Hex(0x2B2B2B);
    auto part = [&](const Path& p) {
        c.Fill(p, Paint::Linear(0, 0, 0, 32, {{0, glove}, {1, Rgba::Hex(0xDCE3EA)}}));
        c.Stroke(p, 1.6f, ink);
    };
    if (!closed) {
        // An open hand, the index finger's tip at (6, 1).
        part(Path::Capsule(24, 16, 27, 6, 3.2f, 2.6f));
        part(Path::Capsule(19, 14, 19, 4, 3.2f, 2.6f));
        part(Path::Capsule(13, 13, 11, 3, 3.2f, 2.6f));
        part(Path::Capsule(9, 14, 6, 3.5f, 3.2f, 2.6f).Transformed(Affine::RotateAbout(-0.1f, 9, 14)));
        part(Path::Capsule(6, 21, 1, 15, 3.5f, 3).Transformed(Affine::Translate(0, 0)));
        part(Path::RoundRect(6, 12, 22, 17, 7));
    } else {
        // A fist holding on, centred on (12, 12).
        part(Path::RoundRect(3, 7, 20, 17, 7));
        for (int i = 0; i < 4; ++i) part(Path::Circle(6 + float(i) * 4.6f, 8, 3.2f));
        part(Path::Capsule(3, 15, 9, 12, 3.2f, 3));
        c.Stroke(Path().MoveTo(8, 18).LineTo(19, 18), 1.2f, ink, 0.5f);
    }
}

void Checkbox(Canvas& c, bool checked, bool over) {
    const Path box = Path::RoundRect(4, 4, 32, 32, 8);
    c.Shadow(box, 0, 2, 2, Rgba::Hex(0x1A2A3A, 0.35f));
    c.Fill(box, Paint::Linear(0, 4, 0, 36, {{0, Rgba::Hex(0xFFFDF5)}, {1, Rgba::Hex(0xF0E2C2)}}));
    // Under the mouse only the border changes, to orange.
    c.Stroke(box, 2.5f, over ? Rgba::Hex(0xFF8A00) : Palette::WoodDark);
    if (checked) {
        // The tick is stroked twice, wide and dark and then narrower and bright, which gives it a
        // dark outline.
        c.Stroke(Path().MoveTo(10, 20).LineTo(17, 28).LineTo(31, 8), 7, Rgba::Hex(0x0E5E3A));
        c.Stroke(Path().MoveTo(10, 20).LineTo(17, 28).LineTo(31, 8), 4.5f, Rgba::Hex(0x38B54A));
    }
}

// On the 1024×72 bar the three poles sit at y 2, 21 and 40, each 20 tall, so each one overlaps the
// next by a pixel. The poles run 10 pixels past both sides, so their rounded ends are cut off by
// the image edge.
void HudBar(Canvas& c) {
    const float w = float(c.Width()), h = float(c.Height());
    // Bamboo poles lashed together, with recesses for the level label, the goal meter and time.
    const Path bar = Path::Rect(0, 0, w, h - 10);
    c.Shadow(bar, 0, 4, 5, Rgba::Hex(0x1A1008, 0.45f));
    for (int i = 0; i < 3; ++i) {
        const float y = 2 + float(i) * 19;
        const Path pole = Path::RoundRect(-10, y, w + 20, 20, 10);
        c.Fill(pole, Paint::Linear(0, y, 0, y + 20, {{0, Rgba::Hex(0xE8CF7A)}, {0.4f, Rgba::Hex(0xD8B85A)}, {1, Rgba::Hex(0xA8862E)}}));
        c.Stroke(pole, 1.5f, Rgba::Hex(0x6A5218));
        // Each pole's node marks start 37 pixels further along than those of the pole above, so
        // the marks don't line up.
        for (float x = 40 + float(i) * 37; x < w; x += 120)
            c.Stroke(Path().MoveTo(x, y + 2).QuadTo(x + 3, y + 10, x, y + 18), 2, Rgba::Hex(0x8A6A22), 0.8f);
    }
    // Lashings at the bar's ends and at the gaps between the three recesses.
    for (float x : {12.0f, 300.0f, 724.0f, 1012.0f}) {
        c.Fill(Path::Rect(x - 5, 0, 10, h - 10), Rgba::Hex(0x9A6A3A));
        for (int k = 0; k < 4; ++k) c.Stroke(Path().MoveTo(x - 5, 8 + float(k) * 14).LineTo(x + 5, 14 + float(k) * 14), 1.5f, Rgba::Hex(0x5A3A1A));
    }
    auto recess = [&](float x, float width) {
        const Path r = Path::RoundRect(x, 10, width, h - 30, 12);
        c.Fill(r, Paint::Linear(0, 10, 0, h - 20, {{0, Rgba::Hex(0x5A3A1E, 0.85f)}, {1, Rgba::Hex(0x7A5230, 0.75f)}}));
        c.Stroke(r, 2, Rgba::Hex(0xFFF0C0, 0.5f));
    };
    // These spans match the positions given in hud_bar.png's description: 26–286, 318–710 and
    // 738–1000. With h=72 each recess runs from y 10 to 52.
    recess(26, 260);
    recess(318, 392);
    recess(738, 262);
}

// kind 0 draws the empty dark meter, 1 the green fill, and any other value the gold-orange fill.
// The corner radius is half the height, so the ends are fully round.
void ScoreBar(Canvas& c, int kind) {
    const float w = float(c.Width()), h = float(c.Height());
    const Path shape = Path::RoundRect(1, 1, w - 2, h - 2, (h - 2) / 2);
    if (kind == 0) {
        c.Fill(shape, Paint::Linear(0, 0, 0, h, {{0, Rgba::Hex(0x3A2A1E)}, {1, Rgba::Hex(0x5A4632)}}));
        c.Stroke(shape, 2, Rgba::Hex(0x1E140C));
        return;
    }
    const Rgba a = kind == 1 ? Rgba::Hex(0x7BD14B) : Rgba::Hex(0xFFD23F);
    const Rgba b = kind == 1 ? Rgba::Hex(0x2E9E4F) : Rgba::Hex(0xFF8A1C);
    c.Fill(shape, Paint::Linear(0, 0, 0, h, {{0, a.Lighter(0.3f)}, {0.5f, a}, {1, b}}));
    c.Fill(shape, Paint::Custom([](float x, float) {
               // Translucent white stripes, 7 pixels wide every 18 pixels across the fill.
               return std::fmod(x, 18.0f) < 7 ? Rgba::Hex(0xFFFFFF, 0.12f) : Rgba::Hex(0xFFFFFF, 0);
           }));
    // The gloss runs between the two end caps, from h/2 to w - h/2.
    c.Fill(Path::RoundRect(h / 2, 4, w - h, h * 0.28f, h * 0.14f), Rgba::Hex(0xFFFFFF, 0.4f));
    c.Stroke(shape, 2, b.Darker(0.5f));
}

// Frame 0 is the whole heart with a crack. Its crack follows the same points as the cut below, so
// the halves split along it.
void HeartBreak(Canvas& c, int frame) {
    const float cx = 20, cy = 20;
    if (frame == 0) {
        Icons::Heart(c, cx, cy, 36, Icons::HeartKind::Red);
        c.Stroke(Path().MoveTo(20, 8).LineTo(17, 15).LineTo(22, 20).LineTo(18, 27), 1.8f, Rgba::Hex(0x5A0E12));
        return;
    }
    // The two halves fall apart and fade.
    const float spread = float(frame) * 1.8f, drop = float(frame * frame) * 0.6f, fade = 1 - float(frame - 1) * 0.28f;
    for (int side = 0; side < 2; ++side) {
        // Each half is drawn on its own 40×40 canvas and clipped to the polygon from the crack to
        // its side's edge. It is then turned about (20, 30) and moved outwards, in the opposite
        // direction for each side.
        Canvas half(40, 40);
        Icons::Heart(half, cx, cy, 36, Icons::HeartKind::Red);
        Path cut;
        cut.MoveTo(20, 0).LineTo(20, 8).LineTo(17, 15).LineTo(22, 20).LineTo(18, 27).LineTo(20, 40);
        if (side == 0) cut.LineTo(0, 40).LineTo(0, 0);
        else cut.LineTo(40, 40).LineTo(40, 0);
        cut.Close();
        half.ClipTo(Mask::Fill(cut, 40, 40));
        const float dir = side == 0 ? -1.0f : 1.0f;
        c.DrawTransformed(half, Affine::RotateAbout(dir * 0.16f * float(frame), 20, 30).Then(Affine::Translate(dir * spread, drop)), fade);
    }
}

void QueueMarker(Canvas& c, int n) {
    const Path disc = Path::Circle(14, 14, 12);
    c.Shadow(disc, 0, 1.5f, 1.5f, Rgba::Hex(0x1A2A3A, 0.35f));
    Scenery::Shade(c, disc, Rgba::Hex(0x38B54A), 2);
    // The number n is lettered in the bold face, in white, over the green disc.
    const Path digit = Typeface::Bold().TextCentred(std::to_string(n), 16, 14, 20);
    c.Fill(digit, Palette::White);
}

void HeartCloud(Canvas& c, int index) {
    Scenery::Cloud(c, 48, 40, 0.55f);
    // Index 0 draws one large red heart, and any other index two smaller blue ones.
    if (index == 0) {
        Icons::Heart(c, 48, 34, 30, Icons::HeartKind::Red);
    } else {
        Icons::Heart(c, 36, 34, 26, Icons::HeartKind::Blue);
        Icons::Heart(c, 60, 34, 26, Icons::HeartKind::Blue);
    }
}

// The time left in the level: a band of sand-gold, as long as the time.
void TimeBar(Canvas& c) {
    const float w = float(c.Width()), h = float(c.Height());
    const Path shape = Path::RoundRect(1, 1, w - 2, h - 2, (h - 2) / 2);
    const Rgba sand = Rgba::Hex(0xFFD98A), deep = Rgba::Hex(0xE59A2E);
    c.Fill(shape, Paint::Linear(0, 0, 0, h, {{0, sand.Lighter(0.3f)}, {0.5f, sand}, {1, deep}}));
    // A translucent gloss between the end caps, as on the goal meter.
    c.Fill(Path::RoundRect(h / 2, 3, w - h, h * 0.28f, h * 0.14f), Rgba::Hex(0xFFFFFF, 0.45f));
    c.Stroke(shape, 2, deep.Darker(0.5f));
}

// A pointer's "no": a red ring with a bar, its centre a little right of and below the tip.
void NotApplicable(Canvas& c) {
    const Path ring = Path::Circle(16, 16, 12);
    c.Shadow(ring, 1, 2, 2, Rgba::Hex(0x1A0808, 0.35f));
    c.Fill(ring, Rgba::Hex(0xFFFFFF, 0.85f));
    c.Stroke(ring, 4.5f, Rgba::Hex(0xD42A2A));
    c.Stroke(Path().MoveTo(8, 8).LineTo(24, 24), 4.5f, Rgba::Hex(0xD42A2A));
}

// The hand pressing: the open glove with a ring where its finger presses.
void PointerDown(Canvas& c) {
    // The ring is drawn first, around the fingertip, so the glove covers part of it.
    c.Stroke(Path::Circle(6, 3, 5), 1.5f, Rgba::Hex(0xFFB02E), 0.9f);
    Hand(c, false);
}

// A heart cloud held under the pointer: red or blue hearts, one or three ("big"), or the
// large "mama" cloud.
void CloudCursor(Canvas& c, bool blue, int size) {
    const float w = float(c.Width()), h = float(c.Height());
    // The cloud scale depends on size: 0.3 for small, 0.4 for big and 0.58 for the mama cloud
    // (size 2).
    const float scale = size == 0 ? 0.3f : size == 1 ? 0.4f : 0.58f;
    Scenery::Cloud(c, w / 2, h * 0.56f, scale);
    const Icons::HeartKind kind = blue ? Icons::HeartKind::Blue : Icons::HeartKind::Red;
    const float heart = h * (size == 0 ? 0.42f : 0.36f);
    if (size == 0) {
        Icons::Heart(c, w / 2, h * 0.5f, heart, kind);
        return;
    }
    // Three hearts are spaced 0.8 of a heart apart, with the middle one raised 4 pixels and the
    // outer two lowered 2. For 72×54 each heart is about 19.4 pixels, about 15.6 apart.
    for (int i = -1; i <= 1; ++i) Icons::Heart(c, w / 2 + float(i) * heart * 0.8f, h * 0.5f + (i == 0 ? -4.0f : 2.0f), heart, kind);
}

void PointerArrow(Canvas& c, int frame) {
    // The second frame is the same arrow 6 pixels lower; its tip goes from (24, 46) to (24, 52).
    const float dy = frame == 0 ? 0.0f : 6.0f;
    Path arrow;
    arrow.MoveTo(24, 46 + dy).LineTo(4, 24 + dy).LineTo(16, 24 + dy).LineTo(16, 2 + dy).LineTo(32, 2 + dy).LineTo(32, 24 + dy)
        .LineTo(44, 24 + dy).Close();
    c.Shadow(arrow, 1, 2, 2, Rgba::Hex(0x1A1008, 0.35f));
    Scenery::Shade(c, arrow, Palette::Orange, 2.5f);
}

}  // namespace

void UiArt::DrawPanel(Canvas& canvas, float w, float h) { DialogPanel(canvas, w, h); }

// Colours for the up, over, down and disabled faces.
const ButtonColors kTealButton{Rgba::Hex(0x1BA39C), Rgba::Hex(0xFFB02E), Rgba::Hex(0x12827C), Rgba::Hex(0xA3ABB3)};

Rgba ButtonColors::Of(ButtonFace face) const {
    switch (face) {
    case ButtonFace::Up: return up;
    case ButtonFace::Over: return over;
    case ButtonFace::Down: return down;
    case ButtonFace::Disabled: return disabled;
    }
    // Any value outside the four faces falls back to the up colour.
    return up;
}

// A down face moves 2 pixels lower and draws neither a shadow nor a shine, so it reads as pressed.
// A disabled face gets a white veil over everything. The radius is half the height, so the shape
// is a capsule.
void Pill(Canvas& c, float x, float y, float w, float h, ButtonFace face, const ButtonColors& colors) {
    const Rgba base = colors.Of(face);
    const float press = face == ButtonFace::Down ? 2.0f : 0.0f;
    const float r = h / 2;
    const Path shape = Path::RoundRect(x, y + press, w, h, r);
    if (face != ButtonFace::Down) c.Shadow(shape, 0, 3, 3, Rgba::Hex(0x1A2A3A, 0.35f));
    c.Fill(shape, Paint::Linear(0, y + press, 0, y + press + h,
                                {{0, base.Lighter(0.35f)}, {0.5f, base}, {1, base.Darker(0.22f)}}));
    // A thin light ring 2.5 pixels inside the edge.
    c.Stroke(Path::RoundRect(x + 2.5f, y + press + 2.5f, w - 5, h - 5, r - 2.5f), 1.5f, base.Lighter(0.45f), 0.6f);
    c.Stroke(shape, 2.5f, base.Darker(0.6f));
    if (face != ButtonFace::Down) {
        // The shine spans the top between the end caps, 38% of the height tall.
        const Path shine = Path::RoundRect(x + r * 0.6f, y + 4, w - r * 1.2f, h * 0.38f, h * 0.19f);
        c.Fill(shine, Paint::Linear(0, y + 4, 0, y + 4 + h * 0.38f,
                                    {{0, Rgba::Hex(0xFFFFFF, 0.55f)}, {1, Rgba::Hex(0xFFFFFF, 0.05f)}}));
    }
    if (face == ButtonFace::Disabled) c.Fill(shape, Rgba::Hex(0xFFFFFF, 0.25f));
}

void UiArt::Add(Catalog& c) {
    c.Image("images/demo_background.png", 1024, 768, "the demo screen's background", DemoBackground);
    const char* demoFaces[] = {"up", "over", "down"};
    // The demo buttons have only the first three faces: up, over and down.
    for (int i = 0; i < 3; ++i)
        c.Image(std::string("images/demo_button_") + demoFaces[i] + ".png", 240, 56,
                std::string("the demo screen's push button, ") + demoFaces[i],
                [i](Canvas& canvas) { Pill(canvas, 3, 2, 234, 48, ButtonFace(i)); });
    const std::string ui = "images/ui/";
    c.Sheet(ui + "hearts.png", 40, 40, 4, 1, "hearts: red, blue, indestructible (gold), empty slot",
            [](Canvas& cel, int i) {
                const Icons::HeartKind kinds[] = {Icons::HeartKind::Red, Icons::HeartKind::Blue, Icons::HeartKind::Gold,
                                                  Icons::HeartKind::Empty};
                // The cel index picks the kind, in the order the description lists them.
                Icons::Heart(cel, 20, 20, 36, kinds[i]);
            });
    // Five cels, so HeartBreak is called with frames 0 to 4.
    c.Sheet(ui + "heart_break.png", 40, 40, 5, 1, "a red heart cracking and falling apart (losing a heart)", HeartBreak);
    c.Image(ui + "bubble.png", 96, 84, "an empty talk bubble, its tail at the bottom left",
            [](Canvas& canvas) { Bubble(canvas, ""); });
    // A station want's bubble is "bubble_<place>": one for every place a guest can ask for, and
    // one for a level whose look the wish shows ("bubble_<place>_<level>", named by its level's
    // "wish-bubble").
    struct Wish {
        const char* place;
        const char* icon;
        const char* what;
    };
    const Wish wishes[] = {{"massage", "spa", "massage"},
                           {"room", "hut", "room"},
                           {"register", "register", "register"},
                           {"item", "drink", "item"},
                           {"lounge", "lounger", "a sun lounger"},
                           {"spawn", "suitcase", "home (a suitcase)"},
                           {"skilift", "chairlift", "the chair lift"},
                           {"skilift_1", "chairlift_heated", "the chair lift heated (its upgrade)"},
                           {"disco_floor", "discoball", "the disco (a mirror ball)"},
                           {"surfboard", "surfboard", "the surf"},
                           {"boat", "bananaboat", "the banana boat"},
                           {"submarine", "submarine", "the submarine"},
                           {"fire_pit_room", "campfire", "a bench by the fire pit (a camp fire)"}};
    // Each wish becomes bubble_<place>.png. The lambda keeps the icon's string-literal pointer,
    // which stays valid for every later call.
    for (const Wish& wish : wishes)
        c.Image(ui + "bubble_" + wish.place + ".png", 96, 84, std::string("talk bubble wishing for ") + wish.what,
                [icon = wish.icon](Canvas& canvas) { Bubble(canvas, icon); });
    ButtonSet(c, ui + "button_small", 160, 44, "small push button");
    ButtonSet(c, ui + "button_medium", 240, 56, "medium push button");
    ButtonSet(c, ui + "button_large", 320, 72, "large push button");
    ButtonSet(c, ui + "button_round", 60, 62, "round push button for icons");
    c.Image(ui + "dialog_panel.png", 600, 440, "dialog frame: wooden planks around a parchment page",
            [](Canvas& canvas) { DialogPanel(canvas, 600, 440); });
    c.Image(ui + "panel_tall.png", 600, 600, "tall dialog frame: the options, the pause menu and the help pages",
            [](Canvas& canvas) { DialogPanel(canvas, 600, 600); });
    c.Image(ui + "panel_small.png", 340, 220, "small dialog frame", [](Canvas& canvas) { DialogPanel(canvas, 340, 220); });
    c.Sheet(ui + "textbox_nine.png", 24, 24, 3, 3,
            "nine-piece text box: corners, edges and the centre (tile the edges and the centre)",
            [](Canvas& cel, int i) {
                Canvas whole(72, 72);
                Parchment(whole, 1, 1, 70, 70, 16, 6);
                // Each cel paints the whole 72×72 box, shifted so that column i%3 and row i/3 fill
                // the cel. Cel 5 shifts by (-48, -24) and shows the right edge.
                cel.Draw(whole, -(i % 3) * 24, -(i / 3) * 24);
            });
    // The options dialog's check box takes one picture for each state and look.
    const char* boxes[] = {"checkbox_clear", "checkbox_clear_over", "checkbox_ticked", "checkbox_ticked_over"};
    const char* boxNotes[] = {"check box: clear", "check box: clear, under the mouse", "check box: ticked",
                              "check box: ticked, under the mouse"};
    for (int i = 0; i < 4; ++i)
        c.Image(ui + boxes[i] + ".png", 40, 40, boxNotes[i], [i](Canvas& canvas) { Checkbox(canvas, i >= 2, i % 2 == 1); });
    // The track lies in the middle of a row as tall as the options dialog's rows, so a press
    // anywhere in the row moves the thumb.
    c.Image(ui + "slider_track.png", 300, 60, "slider track, in the middle of a 60 pixel row", [](Canvas& canvas) {
        // The track is 12 pixels tall, centred at y 30 of the 60-pixel row.
        const Path track = Path::RoundRect(4, 24, 292, 12, 6);
        canvas.Fill(track, Paint::Linear(0, 24, 0, 36, {{0, Rgba::Hex(0x5A3A1E)}, {1, Rgba::Hex(0x8A6238)}}));
        canvas.Stroke(track, 2, Rgba::Hex(0x3A2410));
        canvas.Stroke(Path().MoveTo(10, 35).LineTo(290, 35), 1.5f, Rgba::Hex(0xFFF0C0, 0.4f));
    });
    c.Image(ui + "slider_thumb.png", 32, 40, "slider thumb", [](Canvas& canvas) {
        const Path shell = Path::RoundRect(4, 3, 24, 32, 10);
        canvas.Shadow(shell, 0, 2, 2, Rgba::Hex(0x1A2A3A, 0.35f));
        Scenery::Shade(canvas, shell, Rgba::Hex(0x1BA39C), 2.5f);
        for (int k = 0; k < 3; ++k)
            canvas.Stroke(Path().MoveTo(11, 13 + float(k) * 6).LineTo(21, 13 + float(k) * 6), 1.5f, Rgba::Hex(0xFFFFFF, 0.6f));
    });
    c.Image(ui + "hud_bar.png", 1024, 72,
            "the level's top bar: recesses for the level label (26-286), the goal meter (318-710) and the time (738-1000)",
            HudBar);
    c.Image(ui + "hud_score_bar_empty.png", 360, 28, "goal meter, empty (the meter's background)",
            [](Canvas& canvas) { ScoreBar(canvas, 0); });
    c.Image(ui + "hud_score_bar.png", 360, 28, "goal meter, full: the fill towards the goal",
            [](Canvas& canvas) { ScoreBar(canvas, 1); });
    c.Image(ui + "hud_score_bar_expert.png", 360, 28, "goal meter, full: the fill towards the expert goal",
            [](Canvas& canvas) { ScoreBar(canvas, 2); });
    c.Image(ui + "coin.png", 32, 32, "coin", [](Canvas& canvas) { Icons::Coin(canvas, 16, 16, 30); });
    c.Sheet(ui + "coin_spin.png", 32, 32, 8, 1, "a coin turning once", [](Canvas& cel, int i) {
        // Cel i passes an angle of i·π/8, so the eight cels run from 0 to 7π/8.
        Icons::Coin(cel, 16, 16, 30, float(i) * kPi / 8);
    });
    c.Image("images/cursors/custom_hand.png", 32, 32, "cursor: open hand (hot spot 6,1)",
            [](Canvas& canvas) { Hand(canvas, false); });
    c.Image("images/cursors/custom_dragging.png", 32, 32, "cursor: closed hand, dragging (hot spot 12,12)",
            [](Canvas& canvas) { Hand(canvas, true); });
    const std::pair<const char*, const char*> upgrades[] = {
        {"icon_speed", "speed"}, {"icon_service", "service"}, {"icon_blueheart", "blueheart"}};
    // Each entry gives the file name and the icon drawn into it.
    for (const auto& [name, icon] : upgrades)
        c.Image(ui + name + ".png", 64, 64, std::string("upgrade icon: ") + icon,
                [icon = icon](Canvas& canvas) { Icons::Draw(canvas, icon, 32, 32, 60); });
    c.Sheet(ui + "stars.png", 64, 64, 2, 1, "result stars: unearned, earned", [](Canvas& cel, int i) {
        if (i == 1) {
            Icons::Draw(cel, "star", 32, 32, 60);
            return;
        }
        // An unearned star is a translucent dark fill with a white outline, at the position where
        // the earned icon is drawn.
        const Path star = Path::Star(32, 34, 27.6f, 13.2f, 5);
        cel.Fill(star, Rgba::Hex(0x3A2418, 0.25f));
        cel.Stroke(star, 2.5f, Rgba::Hex(0xFFFFFF, 0.8f));
    });
    c.Image(ui + "clock.png", 40, 40, "the level timer's clock", [](Canvas& canvas) { Icons::Draw(canvas, "clock", 20, 20, 38); });
    // Cel i shows the number i + 1, so the six cels read 1 to 6.
    c.Sheet(ui + "queue_marker.png", 28, 28, 6, 1, "order markers over a spot: 1 to 6", [](Canvas& cel, int i) {
        QueueMarker(cel, i + 1);
    });
    c.Sheet(ui + "heart_cloud.png", 96, 72, 2, 1, "heart clouds: one red heart, two blue hearts", HeartCloud);
    c.Sheet(ui + "pointer_arrow.png", 48, 56, 2, 1, "tutorial arrow pointing down, two bounce frames", PointerArrow);
    ButtonSet(c, ui + "button_hud", 112, 40, "the hud's menu button");
    c.Image(ui + "hud_time_bar.png", 196, 20, "the time left in the level (drawn shorter as time passes)", TimeBar);
    c.Image(ui + "cursor_no.png", 32, 32, "cursor: an action that does not apply here", NotApplicable);
    c.Image(ui + "cursor_pointer_down.png", 32, 32, "cursor: the hand pressing (tip at 6,1)", PointerDown);
    // blue 0 makes the red cursors and 1 the blue ones, three sizes of each.
    for (int blue = 0; blue < 2; ++blue) {
        const std::string colour = blue ? "blue" : "red";
        c.Image(ui + "cursor_cloud_" + colour + "_small.png", 56, 44, "cursor: a small " + colour + " heart cloud",
                [blue](Canvas& canvas) { CloudCursor(canvas, blue, 0); });
        c.Image(ui + "cursor_cloud_" + colour + "_big.png", 72, 54, "cursor: a large " + colour + " heart cloud",
                [blue](Canvas& canvas) { CloudCursor(canvas, blue, 1); });
        c.Image(ui + "cursor_mama_" + colour + ".png", 96, 64, "cursor: the mama " + colour + " heart cloud",
                [blue](Canvas& canvas) { CloudCursor(canvas, blue, 2); });
    }
}

}  // namespace demoart
