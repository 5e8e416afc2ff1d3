/*
 * Registers the pictures of the menu screens with a Catalog: each entry pairs a file path, a pixel
 * size and a description with a callback that paints the picture onto a Canvas. Button families go
 * through Faces, which turns each face index into a ButtonFace and registers one picture per face,
 * all sharing one drawing function that is told its face. Every drawing function paints back to
 * front, so a shadow goes down before the shape that casts it, a fill before its outline, and each
 * later call covers what is already there.
 */
#include "tools/demoart/MenuArt.h"

#include <cmath>
#include <functional>
#include <string>

#include "tools/demoart/Catalog.h"
#include "tools/demoart/Icons.h"
#include "tools/demoart/Palette.h"
#include "tools/demoart/Scenery.h"
#include "tools/demoart/Typeface.h"
#include "tools/demoart/UiArt.h"

namespace demoart {

namespace {

// Size of the player screen; PlayerBoard closes its beach at these edges so the sand reaches the
// corners of the picture registered at kW x kH.
constexpr int kW = 1024, kH = 768;
// File name endings by face: the game's own state names (the catalogue names of pictures read
// before anything else), or the art set's.
const char* const kStateNames[] = {"Up", "Over", "Down", "Disabled"};
// Faces pairs endings[i] with kStateNames[i] and casts i to ButtonFace, so both arrays must list
// the faces in the order ButtonFace numbers them and hold at least as many entries as any face
// count passed.
const char* const kFaceNames[] = {"_up", "_over", "_down", "_disabled"};

const ButtonColors kPlayButton{Rgba::Hex(0xFF8A1C), Rgba::Hex(0xFFB92E), Rgba::Hex(0xE0680E), Rgba::Hex(0xA3ABB3)};
const ButtonColors kOkButton{Rgba::Hex(0x38B54A), Rgba::Hex(0x5FD16A), Rgba::Hex(0x2A9238), Rgba::Hex(0xA3ABB3)};
const ButtonColors kFlippedButton{Rgba::Hex(0xE8503C), Rgba::Hex(0xFF7A5C), Rgba::Hex(0xC23A2A), Rgba::Hex(0xA3ABB3)};

// A word across a button: white with a dark outline, lower by 2 when pressed.
void ButtonWord(Canvas& c, const std::string& word, float size, ButtonFace face, Rgba outline) {
    const float w = float(c.Width()), h = float(c.Height());
    const float press = face == ButtonFace::Down ? 2.0f : 0.0f;
    // The baseline sits 0.36 of the size below the centre so the letters look centred; for Play!
    // at 46 on the 92-high canvas it lands at 46 + 16.56 - 2 = 60.56, or 62.56 when pressed.
    const Path text = Typeface::Bold().TextCentred(word, size, w / 2, h / 2 + size * 0.36f + press - 2);
    // The stroke goes first and the white fill over it, so the fill hides the stroke's inner half
    // and only an outline about 0.08 of the size wide shows; disabled faces get a fixed grey
    // outline whatever colour is passed.
    c.Stroke(text, size * 0.16f, face == ButtonFace::Disabled ? Rgba::Hex(0x6B7280) : outline);
    c.Fill(text, Palette::White);
}

// The faces of a button family under one name (prefix + ending + ".png").
void Faces(Catalog& c, const std::string& prefix, const char* const endings[], int w, int h, const std::string& what,
           int faces, const std::function<void(Canvas&, ButtonFace)>& draw) {
    for (int i = 0; i < faces; ++i) {
        const ButtonFace face = ButtonFace(i);
        // draw is copied into the callback, since it refers to a temporary lambda made in
        // MenuArt::Add that is gone when Faces returns; a reference would dangle if the catalogue
        // keeps the callback past this call.
        c.Image(prefix + endings[i] + ".png", w, h, what + ", " + kStateNames[i],
                [face, draw](Canvas& canvas) { draw(canvas, face); });
    }
}

// The player screen: a beach with a big notice board, its header plank (the title goes at
// y 65) above the name plates' area and the two buttons at the bottom.
void PlayerBoard(Canvas& c) {
    Scenery::Sky(c, 0, 430, Palette::SkyTop, Palette::SkyLow);
    Scenery::Sun(c, 900, 120, 46);
    Scenery::Cloud(c, 140, 140, 0.7f);
    Scenery::Cloud(c, 880, 260, 0.5f, 0.9f);
    Scenery::Sea(c, 420, 570, 121);
    Path beach;
    beach.MoveTo(0, 566);
    // A point every 16 pixels from 0 to 1024 inclusive, rising and falling 8 pixels around y 562
    // (at x 0 it is 562 + 8 sin 1, about 568.7); closing through the bottom corners fills
    // everything below.
    for (int x = 0; x <= kW; x += 16) beach.LineTo(float(x), 562 + 8 * std::sin(float(x) * 0.011f + 1));
    beach.LineTo(kW, kH).LineTo(0, kH).Close();
    Scenery::Sand(c, beach, 122);
    Scenery::Shore(c, 566, 8, 122);
    Scenery::PalmTree(c, 110, 740, 430, 70, 123);
    Scenery::PalmTree(c, 930, 730, 380, -60, 124);
    Scenery::Hibiscus(c, 190, 720, 20, Palette::Pink, 0.4f);
    Scenery::Hibiscus(c, 860, 735, 16, Palette::Coral, 1.2f);
    // The board on two posts, its page and the header plank.
    for (float x : {330.0f, 694.0f}) Scenery::Shade(c, Path::Rect(x - 10, 80, 20, 680), Palette::WoodDark, 2);
    const Path shadow = Path::RoundRect(282, 100, 460, 600, 26);
    c.Shadow(shadow, 4, 10, 10, Rgba::Hex(0x1A1008, 0.4f));
    Scenery::WoodPanel(c, 282, 100, 460, 600, 26, 125);
    // The page (320-704 x 126-610) and the header plank (262-762 x 24-94) are the areas
    // MenuArt::Add gives in this picture's description, so the two must change together.
    const Path page = Path::RoundRect(320, 126, 384, 484, 14);
    c.Fill(page, Rgba::Hex(0x3A2418, 0.28f));
    c.Stroke(page, 2, Rgba::Hex(0xFFF4DC, 0.5f));
    Scenery::WoodPanel(c, 262, 24, 500, 70, 22, 126);
    c.Fill(Path::RoundRect(286, 36, 452, 46, 14), Rgba::Hex(0x3A2418, 0.3f));
    Scenery::Hibiscus(c, 280, 34, 22, Palette::Pink, 0.3f);
    Scenery::Hibiscus(c, 746, 38, 18, Palette::Coral, 0.9f);
}

// A name plate: a plank with rounded ends and a rope knot at each end; brighter under the
// mouse, sunk in while pressed or being written.
void NamePlate(Canvas& c, ButtonFace face) {
    const float w = float(c.Width()), h = float(c.Height());
    const bool down = face == ButtonFace::Down;
    const Rgba wood = face == ButtonFace::Over ? Palette::WoodLight : down ? Palette::WoodDark : Palette::Wood;
    // Pressed, the plank drops 2 pixels and loses its shadow, so it looks pushed in.
    const Path plank = Path::RoundRect(4, 3 + (down ? 2.0f : 0.0f), w - 8, h - 8, 12);
    if (!down) c.Shadow(plank, 0, 3, 3, Rgba::Hex(0x1A1008, 0.4f));
    c.Fill(plank, Paint::Linear(0, 3, 0, h - 5, {{0, wood.Lighter(0.18f)}, {1, wood.Darker(0.18f)}}));
    for (int i = 0; i < 3; ++i) {
        // Three grain lines spread evenly from y 12 to h - 10 with sags of 2, 1 and 0; on the
        // 50-high plate they sit at 12, 26 and 40.
        const float y = 12 + float(i) * (h - 22) / 2;
        c.Stroke(Path().MoveTo(24, y).QuadTo(w / 2, y + 2 - float(i), w - 24, y), 1.2f, wood.Darker(0.35f), 0.45f);
    }
    c.Stroke(plank, 2.5f, wood.Darker(0.6f));
    // The sun-coloured inner ring appears only on Down, the face used for both pressed and being
    // written.
    if (down) c.Stroke(Path::RoundRect(8, 9, w - 16, h - 16, 9), 2, Palette::Sun, 0.9f);
    for (float x : {16.0f, w - 16}) {
        Scenery::Shade(c, Path::Circle(x, h / 2, 6), Rgba::Hex(0xD9B77A), 1.5f);
    }
}

void RoundOk(Canvas& c, ButtonFace face) {
    const float w = float(c.Width()), h = float(c.Height());
    const Rgba base = kOkButton.Of(face);
    const float press = face == ButtonFace::Down ? 1.5f : 0.0f;
    // The radius leaves 3 pixels for the stroke and shadow: 17 on the 40-pixel button, dropped 1.5
    // when pressed, and the pressed face skips the shadow.
    const Path circle = Path::Circle(w / 2, h / 2 + press, w / 2 - 3);
    if (face != ButtonFace::Down) c.Shadow(circle, 0, 2, 2, Rgba::Hex(0x1A2A3A, 0.35f));
    c.Fill(circle, Paint::Radial(w * 0.4f, h * 0.35f, w * 0.7f, h * 0.7f,
                                 {{0, base.Lighter(0.4f)}, {0.6f, base}, {1, base.Darker(0.25f)}}));
    c.Stroke(circle, 2, base.Darker(0.6f));
}

// The name entry panel: a heading strip, a dark well for the name (the text is drawn white at
// 14,44, 232 x 30) and room on the right for the ok button (centred on x 351).
void NamePanel(Canvas& c) {
    const float w = float(c.Width()), h = float(c.Height());
    const Path panel = Path::RoundRect(2, 2, w - 4, h - 4, 16);
    Scenery::WoodPanel(c, 2, 2, w - 4, h - 4, 16, 131);
    c.Stroke(panel, 2.5f, Palette::WoodDark.Darker(0.4f));
    const Path well = Path::RoundRect(8, 40, 244, 40, 10);
    c.Fill(well, Paint::Linear(0, 40, 0, 80, {{0, Rgba::Hex(0x0B3440)}, {1, Rgba::Hex(0x14586A)}}));
    c.Stroke(well, 2.5f, Rgba::Hex(0x3A2418));
    c.Stroke(Path::RoundRect(10, 42, 240, 36, 8), 1.2f, Rgba::Hex(0x000000, 0.5f));
}

void ArrowCursor(Canvas& c) {
    Path arrow;
    // The tip is at (2, 1), the hot spot given in the cursor's description.
    arrow.MoveTo(2, 1).LineTo(2, 24).LineTo(8, 18.5f).LineTo(12.5f, 28).LineTo(16.5f, 26).LineTo(12, 17).LineTo(20, 17).Close();
    c.Shadow(arrow, 1, 2, 1.5f, Rgba::Hex(0x000000, 0.4f));
    c.Fill(arrow, Paint::Linear(0, 0, 0, 28, {{0, Palette::White}, {1, Rgba::Hex(0xDCE3EA)}}));
    c.Stroke(arrow, 1.6f, Rgba::Hex(0x2B2B2B));
}

void TextBeam(Canvas& c) {
    Path beam;
    beam.MoveTo(11, 5).LineTo(21, 5).MoveTo(16, 5).LineTo(16, 27).MoveTo(11, 27).LineTo(21, 27);
    // A wide white stroke under a narrower dark one on the same three subpaths leaves a white edge
    // of (4 - 1.8) / 2 = 1.1 pixels on each side, so the beam shows on dark and light ground
    // alike.
    c.Stroke(beam, 4, Palette::White);
    c.Stroke(beam, 1.8f, Rgba::Hex(0x2B2B2B));
}

void NoEntry(Canvas& c) {
    const Path ring = Path::Circle(16, 16, 11);
    // The same white-under-colour layering; the bar comes after the ring and its ends, about 10.6
    // pixels from the centre, fall inside the ring's stroke band.
    c.Stroke(ring, 7, Palette::White);
    c.Stroke(ring, 4, Palette::Red);
    c.Stroke(Path().MoveTo(8.5f, 8.5f).LineTo(23.5f, 23.5f), 7, Palette::White);
    c.Stroke(Path().MoveTo(8.5f, 8.5f).LineTo(23.5f, 23.5f), 4, Palette::Red);
}

}  // namespace

void MenuArt::Add(Catalog& c) {
    // Folder prefixes; each Faces call appends an ending and ".png", giving for example
    // images/title/PlayGameUp.png.
    const std::string title = "images/title/", s = "images/screens/", ui = "images/ui/", cursors = "images/cursors/";
    c.Image(title + "cloud_big.png", 150, 96, "title screen: the big cloud of the loading row",
            [](Canvas& canvas) { Scenery::Cloud(canvas, 77, 64, 0.84f); });
    c.Image(title + "cloud_small.png", 104, 66, "title screen: a small cloud of the loading row",
            [](Canvas& canvas) { Scenery::Cloud(canvas, 53, 44, 0.57f); });
    Faces(c, title + "PlayGame", kStateNames, 260, 92, "title screen: the play button (the word drawn in)", 4,
          [](Canvas& canvas, ButtonFace face) {
              Pill(canvas, 4, 4, 252, 80, face, kPlayButton);
              ButtonWord(canvas, "Play!", 46, face, Rgba::Hex(0x7A2E08));
          });
    c.Image(title + "EnterName.png", 424, 92,
            "name entry: a wooden panel, the heading above y 36, the name's well at 8-252 x 40-80", NamePanel);
    Faces(c, title + "EnterNameOk", kStateNames, 116, 46, "name entry: the ok button (the word drawn in)", 4,
          [](Canvas& canvas, ButtonFace face) {
              Pill(canvas, 3, 3, 110, 38, face, kOkButton);
              ButtonWord(canvas, "OK", 24, face, Rgba::Hex(0x1A5A22));
          });
    c.Image(s + "player_board.png", kW, kH,
            "player screen: a notice board on the beach, its header at 262-762 x 24-94, the plates' page 320-704 x 126-610",
            PlayerBoard);
    // Only three faces, so no disabled name plate is registered.
    Faces(c, ui + "name_plate", kFaceNames, 320, 50, "player screen: a name plate (the name drawn by the widget)", 3,
          [](Canvas& canvas, ButtonFace face) { NamePlate(canvas, face); });
    Faces(c, ui + "round_ok", kFaceNames, 40, 40, "player screen: the round ok button beside a plate (text drawn by the widget)", 4,
          [](Canvas& canvas, ButtonFace face) { RoundOk(canvas, face); });
    Faces(c, ui + "button_menu", kFaceNames, 184, 56, "the standard menu button (text drawn by the widget)", 4,
          [](Canvas& canvas, ButtonFace face) { Pill(canvas, 3, 2, 178, 48, face); });
    Faces(c, ui + "button_flipped", kFaceNames, 184, 56, "the warning button, for deleting (text drawn by the widget)", 4,
          [](Canvas& canvas, ButtonFace face) { Pill(canvas, 3, 2, 178, 48, face, kFlippedButton); });
    c.Image(cursors + "custom_pointer.png", 32, 32, "cursor: the arrow (hot spot 2,1)", ArrowCursor);
    c.Image(cursors + "custom_text.png", 32, 32, "cursor: the text beam (hot spot 16,16)", TextBeam);
    c.Image(cursors + "custom_no.png", 32, 32, "cursor: no entry (hot spot 16,16)", NoEntry);
}

}  // namespace demoart
