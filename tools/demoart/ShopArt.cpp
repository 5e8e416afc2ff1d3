/*
 * Registers the shop's pictures and its one sound with the catalog. The entries are item cards as
 * four-cel sheets, price tags, popup icons, store panels, the sign's three faces, the cabana
 * button, the expansion medals and the smoke. Each entry gives the catalog a path, a size, a
 * description and a drawing callback. ShopCard wraps any picture callback in the wood-and-cream
 * card frame, and CardSheet binds that wrapper to a 2-by-2 sheet, so the cel index 0 to 3 picks
 * the card's state. AddMedals is public so a resort can pass its own plain and deluxe canvases;
 * Add itself uses it for the cabana.
 */
#include "tools/demoart/ShopArt.h"

#include <algorithm>
#include <functional>
#include <string>

#include "tools/demoart/Affine.h"
#include "tools/demoart/Canvas.h"
#include "tools/demoart/Catalog.h"
#include "tools/demoart/Icons.h"
#include "tools/demoart/Palette.h"
#include "tools/demoart/ResortArt.h"
#include "tools/demoart/Scenery.h"
#include "tools/demoart/ScreenArt.h"
#include "tools/demoart/Synth.h"
#include "tools/demoart/UiArt.h"

namespace demoart {

namespace {

using Picture = std::function<void(Canvas&)>;

// A shop item's card by cel: 0 plain, 1 under the mouse (lifted, glowing), 2 too dear (dimmed,
// a lock), 3 too dear under the mouse. The picture fills the card's window.
void ShopCard(Canvas& c, int cel, const Picture& picture) {
    const float w = float(c.Width()), h = float(c.Height());
    // Odd cels (1, 3) are under the mouse and cels 2 and 3 are too dear, so cel 3 shows both the
    // glow and the lock.
    const bool hover = cel % 2 == 1, dear = cel >= 2;
    // A plain card sits 3 pixels lower than a hovered one. Every y below adds lift, so the card,
    // window, picture and badge move as one and the hovered card looks raised.
    const float lift = hover ? 0 : 3;
    // The card keeps 6 pixels clear at left and right and spans h - 12 from y 4 + lift. A plain
    // 120-high card runs from 7 to 115, a hovered one from 4 to 112.
    const Path card = Path::RoundRect(6, 4 + lift, w - 12, h - 12, 14);
    // Under the mouse the shadow is both farther off and softer (6 against 3), which adds to the
    // lifted look.
    c.Shadow(card, 0, hover ? 6 : 3, hover ? 6 : 3, Rgba::Hex(0x1A1008, 0.45f));
    // The glow is stroked before the wood, so the card is drawn over it. A too dear item glows
    // pale red rather than gold.
    if (hover) c.Stroke(card, 8, dear ? Rgba::Hex(0xFFB0A0, 0.55f) : Rgba::Hex(0xFFE27A, 0.7f));
    Scenery::Shade(c, card, hover ? Palette::WoodLight : Palette::Wood, 2.5f);
    // The window is inset 8 pixels from the card on each side and has a smaller corner radius (9
    // against 14).
    const Path window = Path::RoundRect(14, 12 + lift, w - 28, h - 28, 9);
    // The radial paper fill is centred on the canvas, not on the window, so the highlight does not
    // move with the lift.
    c.Fill(window, Paint::Radial(w / 2, h / 2, w * 0.6f, h * 0.6f, {{0, Rgba::Hex(0xFFF8E6)}, {1, Rgba::Hex(0xF3DDB0)}}));
    // The picture gets its own canvas, 32 pixels smaller each way. A 170 by 120 card gives the
    // picture 138 by 88.
    Canvas art(int(w) - 32, int(h) - 32);
    picture(art);
    // Placed at 16 and 14 + lift, the picture sits 2 pixels inside the window on every side. For a
    // too dear item it is drawn at half strength.
    c.Draw(art, 16, int(14 + lift), dear ? 0.5f : 1.0f);
    // The window's edge is stroked after the picture so the frame covers the picture's border.
    c.Stroke(window, 2, Palette::WoodDark);
    if (dear) {
        // A grey veil dims the whole window of a too dear card, on top of the half-strength
        // picture.
        c.Fill(window, Rgba::Hex(0x5A6470, 0.25f));
        // The badge sits in the top-right corner. It is a lock for a too dear item and a star
        // otherwise; the star grows from 22 to 26 under the mouse.
        Icons::Draw(c, "lock", w - 26, 26 + lift, 30);
    } else {
        Icons::Draw(c, "star", w - 24, 24 + lift, hover ? 26 : 22);
    }
}

// The two deluxe tables side by side, as the upgrade leaves them.
void TwoTables(Canvas& c) {
    // One deluxe table is drawn once at its native 150 by 100 and then placed twice.
    Canvas table(150, 100);
    ResortArt::DrawMassageTable(table, true);
    // The scale fits two table widths (300) into the canvas width. A 138-wide card window gives s
    // = 0.46.
    const float s = float(c.Width()) / 300.0f;
    // This centres the scaled tables vertically: in an 88-high window, (88 - 46) / 2 = 21.
    const float y = (float(c.Height()) - 100 * s) / 2;
    c.DrawTransformed(table, Affine::Scale(s, s).Then(Affine::Translate(0, y)));
    // The second copy is shifted right by exactly one scaled table width, so the two tables touch.
    c.DrawTransformed(table, Affine::Scale(s, s).Then(Affine::Translate(150 * s, y)));
}

// An upgrade icon with its step shown as dots below.
Picture UpgradeIcon(const std::string& icon, int step) {
    // The lambda captures the icon name and step by value, so the returned picture keeps working
    // after the caller's string is gone.
    return [icon, step](Canvas& c) {
        const float w = float(c.Width()), h = float(c.Height());
        // The icon is h - 18 tall and raised 5 pixels, which leaves a strip at the bottom for the
        // step dots.
        Icons::Draw(c, icon, w / 2, h / 2 - 5, h - 18);
        for (int i = 0; i < step; ++i) {
            // The dots are 12 pixels apart and centred on w / 2. Step 3 gives offsets -12, 0 and
            // +12; step 2 gives -6 and +6; step 1 gives a single dot in the middle.
            const float x = w / 2 + (float(i) - float(step - 1) / 2) * 12;
            Scenery::Shade(c, Path::Circle(x, h - 6, 4), Palette::Gold, 1.2f);
        }
    };
}

// A price tag on a string: a rounded label pointed at its left end, with the hole for the string.
void PriceTag(Canvas& c, bool dear) {
    const float w = float(c.Width()), h = float(c.Height());
    // Five points make the tag: the tip at the left middle (4, h/2), shoulders at x 18 top and
    // bottom, and a square right end 6 pixels in from the edge.
    const Path tag = Path::Polygon({{4, h / 2}, {18, 4}, {w - 6, 4}, {w - 6, h - 6}, {18, h - 6}});
    c.Shadow(tag, 1, 2, 2, Rgba::Hex(0x1A1008, 0.4f));
    // Red marks a too dear price and leaf green an affordable one; the cel index picks which.
    Scenery::Shade(c, tag, dear ? Palette::Red : Palette::Leaf, 2);
    // A gloss covers the upper half of the tag's body, from the shoulders rightwards.
    Scenery::Gloss(c, 18, 6, w - 26, (h - 12) / 2, 0.3f);
    // The string's hole sits at x 15, just behind the shoulders and close to the tip.
    c.Fill(Path::Circle(15, h / 2, 3.5f), Rgba::Hex(0x3A2418));
}

// The store's sign that leads on: a plank on two ropes with a flower.
void Sign(Canvas& c, int face) {
    const float w = float(c.Width()), h = float(c.Height());
    // Face 2 (down) lowers both the ropes and the plank by 3 pixels to show the sign as pressed.
    const float dy = face == 2 ? 3 : 0;
    // Two ropes hang from the top edge, 40 pixels in from each side. They end at 24 + dy, which
    // overlaps the plank's top edge at 20 + dy so they meet it.
    for (float x : {40.0f, w - 40})
        c.Stroke(Path().MoveTo(x, 0).LineTo(x, 24 + dy), 4, Rgba::Hex(0xB89A62));
    const Path plank = Path::RoundRect(8, 20 + dy, w - 16, h - 30, 14);
    // The pressed face casts a shorter shadow (2 against 5) to match its sunk position.
    c.Shadow(plank, 0, face == 2 ? 2 : 5, 4, Rgba::Hex(0x1A1008, 0.45f));
    // Face 1 (over) gets a gold glow, stroked before the wood panel so the panel is drawn over it.
    if (face == 1) c.Stroke(plank, 8, Rgba::Hex(0xFFE27A, 0.65f));
    Scenery::WoodPanel(c, 8, 20 + dy, w - 16, h - 30, 14, 77);
    // Face 1 also gets a faint white veil over the plank, which brightens it.
    if (face == 1) c.Fill(plank, Rgba::Hex(0xFFFFFF, 0.12f));
    // A hibiscus sits near the plank's top-right corner and moves down with the plank when
    // pressed.
    Scenery::Hibiscus(c, w - 22, 30 + dy, 11, Palette::Pink, 0.3f);
}

// A medal for the expansion: the cabana in a round window, rimmed in silver or bronze.
void Medal(Canvas& c, bool silver, const Canvas& subject) {
    const float w = float(c.Width()), h = float(c.Height());
    // rim is the light metal at the top of the rim gradient and deep the dark one at its bottom.
    // Both follow the silver or bronze choice.
    const Rgba rim = silver ? Rgba::Hex(0xD8DEE6) : Rgba::Hex(0xCD8A4A);
    const Rgba deep = silver ? Rgba::Hex(0x8E98A6) : Rgba::Hex(0x8A5226);
    // The medal's radius follows the height. A 170-high medal gets r = 77, and the sky-and-sand
    // window inside it has radius r - 12 = 65.
    const float r = h / 2 - 8;
    const Path outer = Path::Circle(w / 2, h / 2, r);
    c.Shadow(outer, 0, 4, 5, Rgba::Hex(0x1A1008, 0.45f));
    c.Fill(outer, Paint::Linear(0, 0, 0, h, {{0, rim.Lighter(0.3f)}, {1, deep}}));
    c.Fill(Path::Circle(w / 2, h / 2, r - 12), Paint::Linear(0, 0, 0, h, {{0, Palette::SkyLow}, {1, Palette::Sand}}));
    // The subject fills the inner circle's width, its foot a little below the centre.
    const float sw = float(subject.Width()), sh = float(subject.Height());
    // The subject is scaled to fit a square of side 1.6 (r - 16). With r = 77 that side is 97.6;
    // the 220 by 216 cabana then gives min(0.444, 0.452) = 0.444.
    const float s = std::min((r - 16) * 1.6f / sw, (r - 16) * 1.6f / sh);
    // The subject is centred across the medal, and its bottom is placed 0.7 (r - 16) below the
    // centre. For r = 77 that is 42.7 below the centre, still inside the inner window.
    c.DrawTransformed(subject, Affine::Scale(s, s).Then(Affine::Translate(w / 2 - sw / 2 * s, h / 2 + 0.7f * (r - 16) - sh * s)));
    // The inner ring is stroked after the subject, so the ring covers any of it that reaches past
    // the window.
    c.Stroke(Path::Circle(w / 2, h / 2, r - 12), 3, deep);
    c.Stroke(outer, 2.5f, deep.Darker(0.3f));
    // Silver draws two stars, at w/2 - 14 and w/2 + 14. For bronze the last term adds 14, so its
    // single star sits at w/2.
    for (int i = 0; i < (silver ? 2 : 1); ++i) Icons::Draw(c, "star", w / 2 - 14 + float(i) * 28 - (silver ? 0 : -14), h - 18, 26);
}

// A puff of smoke (the expansion appears behind it).
void Smoke(Canvas& c) {
    const float w = float(c.Width()), h = float(c.Height());
    // Three overlapping clouds, each at its own place, size and opacity, make one irregular puff.
    Scenery::Cloud(c, w * 0.35f, h * 0.55f, 1.0f, 0.9f);
    Scenery::Cloud(c, w * 0.62f, h * 0.45f, 1.2f, 0.85f);
    Scenery::Cloud(c, w * 0.5f, h * 0.7f, 0.9f, 0.8f);
    // Six sparkles step across from 0.15 w to 0.85 w in steps of 0.14 w, alternating high (0.2 h)
    // and low (0.85 h).
    for (int i = 0; i < 6; ++i)
        Icons::Draw(c, "star", w * (0.15f + 0.14f * float(i)), h * (i % 2 ? 0.2f : 0.85f), 20);
}

}  // namespace

// The catalog calls the sheet's callback once per cel with its index 0 to 3, and that index is
// passed on as ShopCard's cel. The picture is copied into the lambda, so a temporary such as
// UpgradeIcon's result may be passed.
void ShopArt::CardSheet(Catalog& c, const std::string& path, int w, int h, const std::string& what, Picture picture) {
    c.Sheet(path, w, h, 2, 2, what + " as a shop card: plain, under the mouse, too dear, too dear under the mouse",
            [picture](Canvas& cel, int i) { ShopCard(cel, i, picture); });
}

void ShopArt::Add(Catalog& c) {
    // Every shop asset lives under this prefix.
    const std::string s = "images/shop/";
    // The card sizes matter: 170 by 120 cards give 138 by 88 pictures, and 104 by 104 cards give
    // 72 by 72 pictures.
    CardSheet(c, s + "massage_1.png", 170, 120, "massage upgrade: two deluxe tables", TwoTables);
    CardSheet(c, s + "icon_speed_1.png", 104, 104, "Mirel's first speed upgrade", UpgradeIcon("speed", 1));
    CardSheet(c, s + "icon_speed_2.png", 104, 104, "Mirel's second speed upgrade", UpgradeIcon("speed", 2));
    CardSheet(c, s + "icon_speed_3.png", 104, 104, "Mirel's third speed upgrade", UpgradeIcon("speed", 3));
    CardSheet(c, s + "icon_service_1.png", 104, 104, "Mirel's first service upgrade", UpgradeIcon("service", 1));
    CardSheet(c, s + "icon_service_2.png", 104, 104, "Mirel's second service upgrade", UpgradeIcon("service", 2));
    CardSheet(c, s + "icon_blueheart_1.png", 104, 104, "Pip's blue-heart upgrade", UpgradeIcon("blueheart", 1));
    // This is a one-row sheet of two cels. Cel 1 is the red, too dear tag.
    c.Sheet(s + "price_tag.png", 88, 40, 2, 1, "price tag: affordable (green), too dear (red), the price drawn by the game",
            [](Canvas& cel, int i) { PriceTag(cel, i == 1); });
    c.Sheet(s + "pop_icons.png", 48, 48, 6, 1,
            "upgrade popup row icons: massage, coin, speed, star, blue heart, service", [](Canvas& cel, int i) {
                // The six names match the sheet's six cels in order, so the index i is always
                // within the array.
                const char* names[] = {"spa", "coin", "speed", "star", "blueheart", "service"};
                Icons::Draw(cel, names[i], 24, 24, 44);
            });
    c.Image(s + "hud_store_description.png", 560, 440, "store panel of an upgrade: picture at 36,44, rows from y 210",
            [](Canvas& canvas) { UiArt::DrawPanel(canvas, 560, 440); });
    c.Image(s + "hud_store_expansion.png", 480, 360, "store panel of a new expansion: medal at 140,62",
            [](Canvas& canvas) { UiArt::DrawPanel(canvas, 480, 360); });
    // The index into faces is also Sign's face: 0 plain, 1 glowing, 2 pressed down.
    const char* faces[] = {"up", "over", "down"};
    for (int i = 0; i < 3; ++i)
        c.Image(s + "shop_sign_" + faces[i] + ".png", 200, 110,
                std::string("the shop's way on: a sign on ropes, ") + faces[i] + " (text drawn by the widget)",
                [i](Canvas& canvas) { Sign(canvas, i); });
    c.Image(s + "expansion_cabana_over.png", 400, 300, "the cabana expansion's button under the mouse: its frame aglow",
            [](Canvas& canvas) {
                // The gold glow is drawn first, then the cabana's framed picture over it, then a
                // faint white veil just inside the frame that brightens the button.
                canvas.Stroke(Path::RoundRect(4, 4, 392, 292, 20), 8, Rgba::Hex(0xFFE27A, 0.8f));
                ScreenArt::DrawExpansionCabana(canvas);
                canvas.Fill(Path::RoundRect(6, 6, 388, 288, 18), Rgba::Hex(0xFFFFFF, 0.1f));
            });
    // The cabana is drawn once at 220 by 216. The same canvas is passed to AddMedals as both the
    // plain and the deluxe picture.
    Canvas cabana(220, 216);
    ResortArt::DrawCabana(cabana, false);
    // The won cabana is the same hut (its level only adds a glow on the board).
    AddMedals(c, "cabana", cabana, cabana);
    c.Image(s + "expansion_smoke.png", 300, 220, "a puff of smoke with sparkles: an expansion arrives", Smoke);
    // The same 0.7 is given to the catalog entry and to the synth. The sound is a noise burst with
    // a high tone starting at 0.25, normalised to 0.6.
    c.Sound("sounds/smoke_puff.wav", 0.7, "a soft whoosh and sparkle: an expansion arrives", [] {
        Synth synth(0.7);
        synth.Noise(0, 0.6, 0.6, 0.03, 0.4, 400, 2400, 200, 11);
        synth.Tone(0.25, 0.4, 1760, 2640, Synth::Wave::Sine, 0.25, 0.01, 0.3);
        synth.Normalize(0.6);
        return synth.Samples();
    });
}

// Both images share the prefix "expansion_<name>". The lambdas capture the canvases by value, so
// each callback holds its own copy and does not depend on the caller's canvases.
void ShopArt::AddMedals(Catalog& c, const std::string& expansion, const Canvas& plain, const Canvas& deluxe) {
    const std::string s = "images/shop/expansion_" + expansion;
    // The silver medal shows the deluxe picture and the bronze medal the plain one. Both are 200
    // by 170.
    c.Image(s + "_silver.png", 200, 170, "the " + expansion + " expansion won: the deluxe one on a silver medal",
            [deluxe](Canvas& canvas) { Medal(canvas, true, deluxe); });
    c.Image(s + "_bronze.png", 200, 170, "the " + expansion + " expansion given up: the plain one on a bronze medal",
            [plain](Canvas& canvas) { Medal(canvas, false, plain); });
}

}  // namespace demoart
