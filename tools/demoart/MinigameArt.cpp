/*
 * Registers the pictures of three minigames with a Catalog, each as a path, a size, a description
 * and a callback painting onto a Canvas. Backgrounds are painted back to front by scene helpers,
 * while pieces work out their layout from the canvas size. The slot machine is layered: the frame
 * has its reel windows erased, and the reel strip, symbols and glass cover are separate pictures
 * sized to one window. Loops over names register one picture per name, each callback capturing a
 * string literal.
 */
#include "tools/demoart/MinigameArt.h"

#include <cmath>
#include <string>

#include "tools/demoart/Catalog.h"
#include "tools/demoart/Icons.h"
#include "tools/demoart/Noise.h"
#include "tools/demoart/Palette.h"
#include "tools/demoart/Scenery.h"
#include "tools/demoart/Typeface.h"

namespace demoart {

namespace {

void CatchBackground(Canvas& c) {
    Scenery::Sky(c, 0, 420, Rgba::Hex(0x58B9F0), Rgba::Hex(0xD4F3FF));
    Scenery::Sun(c, 880, 110, 46);
    Scenery::Cloud(c, 300, 150, 0.8f);
    Scenery::Cloud(c, 640, 90, 0.5f, 0.85f);
    Scenery::Sea(c, 410, 560, 23);
    Path beach;
    beach.MoveTo(0, 560);
    // The shoreline rises and falls 8 pixels around y 556, sampled every 16 pixels; closing
    // through the bottom corners fills the sand below it.
    for (int x = 0; x <= 1024; x += 16) beach.LineTo(float(x), 556 + 8 * std::sin(float(x) * 0.015f));
    beach.LineTo(1024, 768).LineTo(0, 768).Close();
    Scenery::Sand(c, beach, 23);
    Scenery::Shore(c, 558, 7, 23);
    // Palms lean in over the field from both sides: things fall from their crowns.
    Scenery::PalmTree(c, 40, 740, 560, 150, 31);
    Scenery::PalmTree(c, 990, 760, 520, -170, 32);
    Scenery::Bush(c, 500, 775, 180, 60, 33);
}

void Basket(Canvas& c) {
    const float w = float(c.Width()), h = float(c.Height());
    Scenery::GroundShadow(c, w / 2, h - 6, w * 0.45f, 7, 0.3f);
    Path body;
    // A straight rim at y 28 from x 8 to w - 8, curving in to a narrower base from 30 to w - 30 at
    // h - 8.
    body.MoveTo(8, 28).LineTo(w - 8, 28).QuadTo(w - 14, h - 10, w - 30, h - 8).LineTo(30, h - 8).QuadTo(14, h - 10, 8, 28).Close();
    c.Fill(body, Paint::Custom([](float x, float y) {
        // A checker of 9 x 7 cells alternates two straw colours; below y 40 it darkens by (y - 40)
        // / 80, so at the foot of the body, y 82, the mix is 0.525.
        const bool weave = (int(x / 9) + int(y / 7)) % 2 == 0;
        const Rgba a = Rgba::Hex(0xD9A55A), b = Rgba::Hex(0xB47A34);
        return (weave ? a : b).Mix(Rgba::Hex(0x8A5A22), std::max(0.0f, (y - 40) / 80));
    }));
    c.Stroke(body, 2.5f, Rgba::Hex(0x6A4214));
    Scenery::Shade(c, Path::RoundRect(2, 18, w - 4, 16, 8), Rgba::Hex(0xC98E44), 2.5f);
    c.Stroke(Path().MoveTo(20, 26).LineTo(w - 20, 26), 2, Rgba::Hex(0xFFE2A8), 0.6f);
}

void CardBack(Canvas& c) {
    const float w = float(c.Width()), h = float(c.Height());
    const Path card = Path::RoundRect(4, 3, w - 8, h - 9, 12);
    c.Shadow(card, 1, 3, 3, Rgba::Hex(0x1A1008, 0.35f));
    c.Fill(card, Paint::Linear(0, 0, w, h, {{0, Rgba::Hex(0x2EC4B6)}, {1, Rgba::Hex(0x127FB8)}}));
    c.Fill(card, Paint::Custom([](float x, float y) {
        // Two sets of 2-pixel lines every 16 pixels along both diagonals, clear elsewhere so the
        // gradient shows. Adding 400 keeps x - y positive on the 100 x 130 card (it is at least
        // -130); fmod of a negative value is negative and would be below 2 everywhere.
        const float u = std::fmod(x + y + 400, 16.0f), v = std::fmod(x - y + 400, 16.0f);
        return (u < 2 || v < 2) ? Rgba::Hex(0xFFFFFF, 0.18f) : Rgba::Hex(0, 0);
    }));
    c.Stroke(Path::RoundRect(11, 10, w - 22, h - 23, 8), 2.5f, Rgba::Hex(0xFFF4DC));
    c.Stroke(card, 2.5f, Rgba::Hex(0x0B4F73));
    Scenery::Hibiscus(c, w / 2, h / 2 - 3, 20, Palette::Pink, 0.3f);
}

void CardFace(Canvas& c, const std::string& icon) {
    const float w = float(c.Width()), h = float(c.Height());
    // The same outline and shadow as CardBack, so front and back have the same shape.
    const Path card = Path::RoundRect(4, 3, w - 8, h - 9, 12);
    c.Shadow(card, 1, 3, 3, Rgba::Hex(0x1A1008, 0.35f));
    c.Fill(card, Paint::Linear(0, 0, 0, h, {{0, Rgba::Hex(0xFFFDF6)}, {1, Rgba::Hex(0xF6E7C6)}}));
    c.Stroke(Path::RoundRect(10, 9, w - 20, h - 21, 8), 1.5f, Rgba::Hex(0xE0C48E));
    c.Stroke(card, 2.5f, Rgba::Hex(0x8A6A3A));
    Icons::Draw(c, icon, w / 2, h / 2 - 3, w * 0.8f);
}

void MatchBackground(Canvas& c) {
    // A shaded terrace: woven mat on planks, flowers at the corners.
    c.Fill(Path::Rect(0, 0, 1024, 768), Paint::Custom([](float x, float y) {
        // Vertical planks 64 wide. The noise is sampled 20 times faster across x than along y,
        // stretching the grain lengthwise, and each plank's index shifts y by 7 so neighbours
        // differ; the first 2 pixels of each plank are darkened as a seam.
        const int plank = int(x / 64);
        const float grain = Noise::Fractal(x * 0.2f, y * 0.01f + float(plank) * 7, 3, 41) - 0.5f;
        Rgba wood = Palette::Wood.Mix(Palette::WoodDark, 0.35f + grain * 0.8f);
        if (x - float(plank) * 64 < 2) wood = wood.Darker(0.4f);
        return wood;
    }));
    const Path mat = Path::RoundRect(112, 84, 800, 600, 30);
    c.Shadow(mat, 0, 8, 10, Rgba::Hex(0x1A1008, 0.45f));
    c.Fill(mat, Paint::Custom([](float x, float y) {
        // A checker of 14-pixel squares; one kind shades across x, the other along y, each from 0
        // to 1 within the square, so the mix runs from 0.2 to 0.7 and the direction flips square
        // by square.
        const bool weave = (int(x / 14) + int(y / 14)) % 2 == 0;
        const float fx = std::fmod(x, 14.0f), fy = std::fmod(y, 14.0f);
        const float shade = weave ? fx / 14 : fy / 14;
        return Rgba::Hex(0xE9C987).Mix(Rgba::Hex(0xC9A05A), 0.2f + 0.5f * shade);
    }));
    c.Stroke(mat, 10, Rgba::Hex(0x1BA39C));
    c.Stroke(mat, 3, Rgba::Hex(0x0B4F4A));
    for (auto [x, y] : {std::pair{112.0f, 84.0f}, std::pair{912.0f, 84.0f}, std::pair{112.0f, 684.0f}, std::pair{912.0f, 684.0f}})
        Scenery::Hibiscus(c, x, y, 26, Palette::Pink, x * 0.01f);
    // A vignette over everything: clear out to 0.6 of the gradient, darkening towards the edges.
    c.Fill(Path::Rect(0, 0, 1024, 768), Paint::Radial(512, 384, 720, 560, {{0.6f, Rgba::Hex(0, 0)}, {1, Rgba::Hex(0x1A1008, 0.35f)}}));
}

// The machine: three reel windows of 120 x 300 at x 60, 210 and 360, y 100, cut out so that
// the reels drawn beneath show through; arrows at both sides mark the pay line (the middle row).
void SlotsFrame(Canvas& c) {
    const float w = float(c.Width()), h = float(c.Height());
    const Path body = Path::RoundRect(10, 44, w - 20, h - 54, 40);
    c.Shadow(body, 4, 10, 12, Rgba::Hex(0x1A1008, 0.5f));
    c.Fill(body, Paint::Linear(0, 44, 0, h, {{0, Rgba::Hex(0xFF8A5B)}, {0.5f, Palette::Coral}, {1, Rgba::Hex(0xC8403A)}}));
    c.Stroke(body, 4, Rgba::Hex(0x7A1E18));
    c.Stroke(Path::RoundRect(22, 56, w - 44, h - 78, 32), 3, Palette::Gold);
    Scenery::Gloss(c, 30, 60, w - 60, 26, 0.35f);
    for (int i = 0; i < 3; ++i) {
        // Windows at x 60, 210 and 360, each 120 wide, so the last ends at 480 inside the 540-wide
        // frame.
        const Path window = Path::RoundRect(60 + float(i) * 150, 100, 120, 300, 12);
        // The borders are stroked before the erase, which removes their inner half and leaves only
        // the part outside the window. The erase must also follow anything painted over a window;
        // the later arrows, sign and lights all lie outside them.
        c.Stroke(window, 12, Rgba::Hex(0x7A1E18));
        c.Stroke(window, 6, Palette::Gold);
        c.Erase(Mask::Fill(window, c.Width(), c.Height()));
    }
    // The pay line: gold arrows pointing in at the middle row.
    for (const float x : {34.0f, w - 34}) {
        // dir is 1 on the left, so the tip at x + 14 points right, and -1 on the right; the tips
        // sit at y 250, the middle of the window's middle row (200-300).
        const float dir = x < w / 2 ? 1.0f : -1.0f;
        const Path arrow = Path::Polygon({{x - dir * 16, 232}, {x + dir * 14, 250}, {x - dir * 16, 268}});
        c.Shadow(arrow, 1, 2, 2, Rgba::Hex(0x1A1008, 0.4f));
        c.FillStroke(arrow, Paint::Linear(0, 232, 0, 268, {{0, Rgba::Hex(0xFFF1A8)}, {1, Palette::Orange}}),
                     Rgba::Hex(0x7A4A00), 2);
    }
    // A sign on top and lights along the bottom.
    const Path sign = Path::RoundRect(w / 2 - 140, 4, 280, 62, 28);
    Scenery::Shade(c, sign, Palette::Sun, 3);
    const Path word = Typeface::Bold().TextCentred("Lucky Palms", 32, w / 2, 47);
    c.Stroke(word, 5, Rgba::Hex(0xFFFFFF));
    c.Fill(word, Rgba::Hex(0xC8403A));
    for (int i = 0; i < 9; ++i) {
        const float x = 70 + float(i) * (w - 140) / 8;
        c.Fill(Path::Circle(x, h - 30, 9), Paint::Radial(x - 2, h - 32, 9, 9, {{0, Rgba::Hex(0xFFFFFF)}, {0.5f, Palette::Sun}, {1, Palette::Orange}}));
        c.Stroke(Path::Circle(x, h - 30, 9), 1.5f, Rgba::Hex(0x7A4A00));
    }
}

// Drawn over a reel: the glass of its window, darker towards the top and the bottom where the
// reel turns away, and gold ticks at both sides of the middle row (the pay line).
void ReelCover(Canvas& c) {
    const float w = float(c.Width()), h = float(c.Height());
    // The shade fades from 0.55 at the top and bottom edges to nothing between 22 and 78 percent,
    // that is 66 to 234 on the 300-high cover.
    c.Fill(Path::Rect(0, 0, w, h), Paint::Linear(0, 0, 0, h, {{0, Rgba::Hex(0x1A1008, 0.55f)}, {0.22f, Rgba::Hex(0x1A1008, 0)},
                                                             {0.78f, Rgba::Hex(0x1A1008, 0)}, {1, Rgba::Hex(0x1A1008, 0.55f)}}));
    c.Fill(Path::Rect(0, 0, 10, h), Paint::Linear(0, 0, 10, 0, {{0, Rgba::Hex(0x1A1008, 0.3f)}, {1, Rgba::Hex(0x1A1008, 0)}}));
    c.Fill(Path::Rect(w - 10, 0, 10, h), Paint::Linear(w - 10, 0, w, 0, {{0, Rgba::Hex(0x1A1008, 0)}, {1, Rgba::Hex(0x1A1008, 0.3f)}}));
    // Ticks at y 100 and 200 bound the middle third of the window, the pay row.
    for (const float y : {100.0f, 200.0f}) {
        c.Fill(Path::Rect(0, y - 1.5f, 14, 3), Palette::Gold);
        c.Fill(Path::Rect(w - 14, y - 1.5f, 14, 3), Palette::Gold);
    }
    c.Fill(Path::RoundRect(8, 6, 14, h - 12, 7), Rgba::Hex(0xFFFFFF, 0.16f));
}

// A goal of a minigame: the item on a cream medallion with a teal rim, and a cream tab at the
// lower right (centred on 58, 58) where the game writes how many are still wanted.
void GoalBadge(Canvas& c, const std::string& item) {
    // Only the width is read, so the badge is laid out as a square, matching its 72 x 72
    // registration.
    const float w = float(c.Width());
    const Path disc = Path::Circle(w / 2, w / 2, w / 2 - 4);
    c.Shadow(disc, 1, 3, 3, Rgba::Hex(0x1A1008, 0.4f));
    c.Fill(disc, Paint::Radial(w / 2 - 6, w / 2 - 8, w / 2, w / 2, {{0, Rgba::Hex(0xFFFDF6)}, {1, Rgba::Hex(0xF1DDB0)}}));
    c.Stroke(disc, 4, Palette::Teal);
    c.Stroke(Path::Circle(w / 2, w / 2, w / 2 - 8), 1.5f, Rgba::Hex(0xFFFFFF, 0.8f));
    Icons::Draw(c, item, w / 2 - 3, w / 2 - 3, w * 0.56f);
    // On the 72-wide badge the tab's centre is 58, 58; the icon is shifted 3 pixels up and left,
    // away from it.
    const Path tab = Path::Circle(w - 14, w - 14, 11);
    c.Shadow(tab, 1, 2, 2, Rgba::Hex(0x1A1008, 0.35f));
    c.Fill(tab, Palette::Cream);
    c.Stroke(tab, 2.5f, Palette::Teal);
}

// The top bar of a minigame: wooden planks with a recess for the clock (804-1004); the goals
// stand on the planks in the middle and the buttons at the left.
void MinigameHud(Canvas& c) {
    Scenery::WoodPanel(c, 4, 4, 1016, 80, 18, 61);
    // The recess spans 804-1004 x 12-76, with a dark strip along its top; the clock icon sits at
    // its left end, x 844.
    const Path recess = Path::RoundRect(804, 12, 200, 64, 16);
    c.Fill(recess, Paint::Linear(0, 12, 0, 76, {{0, Rgba::Hex(0x4A2A12)}, {1, Rgba::Hex(0x6E4220)}}));
    c.Stroke(recess, 2, Rgba::Hex(0x2E1A0A));
    c.Fill(Path::RoundRect(808, 14, 192, 8, 4), Rgba::Hex(0x1A1008, 0.35f));
    Icons::Draw(c, "clock", 844, 44, 46);
}


void SlotsBackground(Canvas& c) {
    // The sun disc at 512, 520 goes down before the sea, which starts at y 540 and covers its
    // lower part.
    Scenery::Sky(c, 0, 768, Rgba::Hex(0x2B1B5A), Rgba::Hex(0xF0708A));
    Scenery::Starfield(c, 300, 51, 80);
    c.Fill(Path::Circle(512, 520, 150), Paint::Radial(512, 520, 150, 150, {{0, Rgba::Hex(0xFFE08A)}, {1, Rgba::Hex(0xFF8A5B)}}));
    Scenery::Sea(c, 540, 768, 52);
    c.Fill(Path::Rect(0, 540, 1024, 228), Rgba::Hex(0x6A2A6A, 0.35f));
    // Seven lanterns 144 apart from x 80 to 944, bobbing up to 18 pixels about y 60 with sin(i),
    // their colours cycling coral, sun, teal.
    for (int i = 0; i < 7; ++i)
        Scenery::Lantern(c, 80 + float(i) * 144, 60 + 18 * std::sin(float(i)), 16,
                         i % 3 == 0 ? Palette::Coral : i % 3 == 1 ? Palette::Sun : Palette::Teal);
    Scenery::PalmTree(c, 60, 768, 520, 80, 53);
    Scenery::PalmTree(c, 970, 768, 480, -90, 54);
}

}  // namespace

void MinigameArt::Add(Catalog& c) {
    const std::string m = "images/minigames/";
    c.Image(m + "catch_background.png", 1024, 768, "catch: a beach under two leaning palms", CatchBackground);
    c.Image(m + "catch_basket.png", 140, 90, "catch: the player's basket", Basket);
    // The callback captures the name pointer by value; the names are string literals, which last
    // for the whole program, so the pointer stays valid after the loop.
    for (const char* item : {"coconut", "shell", "starfish", "bottle", "sandal", "clock", "bomb"})
        c.Image(m + "catch_" + item + ".png", 64, 64, std::string("catch: a falling ") + item,
                [item](Canvas& canvas) { Icons::Draw(canvas, item, 32, 32, 60); });
    c.Image(m + "match_background.png", 1024, 768, "match: a woven mat (112-912, 84-684) on a terrace", MatchBackground);
    c.Image(m + "match_card_back.png", 100, 130, "match: the back of a card", CardBack);
    for (const char* face : {"coconut", "pineapple", "mango", "banana", "hibiscus", "shell", "starfish", "fish", "clock"})
        c.Image(m + "match_" + face + ".png", 100, 130,
                std::string("match: card face, ") + face + (std::string(face) == "clock" ? " (the time power-up)" : ""),
                [face](Canvas& canvas) { CardFace(canvas, face); });
    c.Image(m + "slots_background.png", 1024, 768, "slots: an evening beach with lanterns", SlotsBackground);
    c.Image(m + "slots_frame.png", 540, 460,
            "slots: the machine, three open reel windows 120x300 at x 60, 210, 360, y 100, the pay line in the middle row",
            SlotsFrame);
    c.Image(m + "slots_reel.png", 120, 300, "slots: the paper strip behind a reel's symbols", [](Canvas& canvas) {
        // The strip darkens towards its ends, and the band at y 100-200 is tinted to match the pay
        // row marked on the glass cover.
        canvas.Fill(Path::Rect(0, 0, 120, 300), Paint::Linear(0, 0, 0, 300, {{0, Rgba::Hex(0xC9B79A)}, {0.2f, Rgba::Hex(0xFFFDF6)},
                                                                               {0.8f, Rgba::Hex(0xFFFDF6)}, {1, Rgba::Hex(0xC9B79A)}}));
        canvas.Fill(Path::Rect(0, 100, 120, 100), Rgba::Hex(0xFFE8A0, 0.35f));
    });
    c.Image(m + "minigame_3_top.png", 120, 300, "slots: the glass over a reel window, pay-line ticks at y 100 and 200",
            ReelCover);
    for (const char* symbol : {"palm", "wave", "sun", "clock", "bomb", "coconut", "seven"})
        c.Image(m + "slots_" + symbol + ".png", 96, 96, std::string("slots: reel symbol, ") + symbol,
                [symbol](Canvas& canvas) { Icons::Draw(canvas, symbol, 48, 48, 88); });
    c.Image(m + "minigame_hud.png", 1024, 88, "minigames: the top bar, a recess for the clock (804-1004), room for the goals in the middle",
            MinigameHud);
    for (const char* item : {"shell", "starfish", "bottle", "coconut", "pineapple", "mango", "palm", "sun", "wave", "seven"})
        c.Image(m + "dialog_" + item + ".png", 72, 72, std::string("minigames: the goal badge of ") + item,
                [item](Canvas& canvas) { GoalBadge(canvas, item); });
    c.Image(m + "goal_check.png", 40, 40, "minigames: the tick on a goal that is complete", [](Canvas& canvas) {
        const Path disc = Path::Circle(20, 20, 17);
        canvas.Shadow(disc, 1, 2, 2, Rgba::Hex(0x1A1008, 0.4f));
        canvas.FillStroke(disc, Paint::Radial(16, 14, 20, 20, {{0, Palette::LeafLight}, {1, Palette::LeafDark}}),
                          Rgba::Hex(0x14502A), 2.5f);
        Icons::Draw(canvas, "check", 20, 21, 26);
    });
}

}  // namespace demoart
