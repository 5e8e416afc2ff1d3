/*
 * Builds the picture for a script's text command. PrepareText gives the localized text with the
 * player's name. Execute reads the layout attributes and measures either the bare wrapped text or
 * a nine-piece box (BoxPieces::Load, then MeasureTextBox). AlignCode and Place then anchor the
 * result, and one drawing lambda draws it either into another DynamicWidget's image or into a new
 * image held by a new DynamicWidget. Measuring uses target-less Graphics objects set to the same
 * font as the drawing, and coordinate sums are taken in 64 bits and saturated to int.
 */
#include "anim/TextCommand.h"

#include <algorithm>
#include <cstdint>

#include "anim/Animator.h"
#include "anim/DynamicWidget.h"
#include "anim/ScriptAppHost.h"
#include "anim/ScriptResources.h"
#include "core/IntRange.h"
#include "data/Localization.h"
#include "render/Font.h"
#include "render/Graphics.h"
#include "render/Image.h"

namespace {

// Indexed by column in BoxPieces::Load; with kRowCodes, column 2 and row 0 give the suffix "_rt".
constexpr char16_t kColumnCodes[] = u"lcr";
constexpr char16_t kRowCodes[] = u"tcb";

// Wide enough that no line of any text wraps.
constexpr int kUnwrapped = 1 << 30;

// A missing piece counts as 0 high, so the sums it takes part in ignore it.
int Height(const Image* image) { return image ? image->mHeight : 0; }

// The image stretched over the rectangle; nothing for a missing image or an empty rectangle.
void Stretch(Graphics& g, Image* image, int x, int y, int width, int height) {
    if (!image || width <= 0 || height <= 0) return;
    // The whole source image is scaled to the destination rectangle.
    g.DrawImageInRect(image, Rect{x, y, width, height}, Rect{0, 0, image->mWidth, image->mHeight});
}

// The widest line of the text laid out without wrapping.
int SingleLineWidth(Font* font, const WString& text) {
    // A Graphics with no target image serves only to measure. The rectangle is kUnwrapped wide and
    // 0 high, so each line is laid out whole and the widest comes back through widest.
    Graphics measure;
    measure.SetFont(font);
    int widest = 0;
    measure.WriteWordWrapped(&widest, Rect{0, 0, kUnwrapped, 0}, text);
    return widest;
}

// A colour component from a real in 0..1.
int OpacityToByte(float value) { return value > 0 ? int(std::min(value, 1.0f) * 255) : 0; }

}  // namespace

// All nine names are tried. A missing piece leaves a null slot and no share in the sizes: if only
// N_lt (8x6) and N_lc (10x4) exist, column 0 is 10 wide and row 0 is 6 high.
TextCommand::BoxPieces TextCommand::BoxPieces::Load(const WString& name) {
    BoxPieces pieces;
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row) {
            const WString piece = name + u"_" + kColumnCodes[column] + kRowCodes[row];
            Image* image = ScriptResources::FindImage(piece);
            pieces.mPieces[column][row] = image;
            if (!image) continue;
            pieces.mColumns[column] = std::max(pieces.mColumns[column], image->mWidth);
            pieces.mRows[row] = std::max(pieces.mRows[row], image->mHeight);
        }
    return pieces;
}

WString TextCommand::PrepareText(const Animator& animator) {
    WString text = animator.GetAttribute(u"text");
    if (!text.empty() && animator.GetAttributeBoolOr(u"lookup", true)) text = gLocalizedTexts.Get(text);
    ScriptAppHost* host = GetScriptAppHost();
    return Animator::ReplaceAllInString(text, u"[player]", host ? host->GetPlayerName() : WString());
}

// The match is exact and case-sensitive: "Center" or "" gives -1, the near edge.
int TextCommand::AlignCode(WStringView value, WStringView farEdge) {
    if (value == farEdge) return 1;
    return value == u"center" ? 0 : -1;
}

// In 64 bits, because (code + 1) x size overflows int for size near INT_MAX. For size 101: code -1
// gives 0, code 0 gives 50, code 1 gives 101.
int TextCommand::AnchorOffset(int code, int size) { return int((int64_t(code) + 1) * size / 2); }

int TextCommand::Place(int reference, int code, int size) {
    // Example: reference 300, "center", width 101 gives 300 - 50 = 250, so the reference point is
    // the middle of the picture.
    return SaturateToInt(int64_t(reference) - AnchorOffset(code, size));
}

TextCommand::BoxLayout TextCommand::MeasureTextBox(const BoxPieces& pieces, Font* font, int wrapWidth,
                                                   const WString& text, bool forceWidth, std::optional<int> height) {
    BoxLayout box;
    // sides is the width of the two outer columns, rows the height of the top and bottom rows.
    const int sides = pieces.mColumns[0] + pieces.mColumns[2];
    const int rows = pieces.mRows[0] + pieces.mRows[2];
    box.mWidth = wrapWidth <= 0 ? kDefaultWrapWidth : wrapWidth;
    if (!forceWidth && !text.empty()) {
        // Example: wrap width 400, text 150 wide on one line, sides 20 gives a box 170 wide; text
        // 390 wide would give 410 > 400, so the box stays 400 wide and the text wraps.
        const int64_t fitted = int64_t(SingleLineWidth(font, text)) + sides;
        if (fitted <= box.mWidth) box.mWidth = int(fitted);
    }
    // Held at 0 when the side columns are wider than the box.
    box.mInnerWidth = std::max(box.mWidth - sides, 0);
    if (height) {
        // A given height is taken as is; the maximum below still raises it.
        box.mHeight = *height;
    } else {
        box.mHeight = rows;
        if (!text.empty()) {
            Graphics measure;
            measure.SetFont(font);
            box.mHeight += measure.GetWordWrappedHeight(box.mInnerWidth, text);
        }
    }
    // The +1 keeps a box at least 1 high even with every piece missing, and tall enough for the
    // corners of each side column.
    const int left = Height(pieces.mPieces[0][0]) + Height(pieces.mPieces[0][2]) + 1;
    const int right = Height(pieces.mPieces[2][0]) + Height(pieces.mPieces[2][2]) + 1;
    box.mHeight = std::max({box.mHeight, left, right});
    box.mInnerHeight = std::max(box.mHeight - rows, 0);
    return box;
}

void TextCommand::DrawTextBox(Graphics& g, const BoxPieces& pieces, const BoxLayout& box, const WString& text,
                              int justification, int textOffset) {
    {
        // The pieces are drawn through a copy of the context inside this block, so the colorize
        // setting and white colour set for them are not the ones the text is written with
        // afterwards.
        Graphics frame(g);
        const Color& color = g.GetColor();
        // Only a translucent colour tints the pieces: white keeps their own colours and the alpha
        // fades them. A negative alpha is held at 0.
        if (color.mAlpha < 255) {
            frame.SetColorizeImages(true);
            frame.SetColor(Color(255, 255, 255, std::max(color.mAlpha, 0)));
        }
        // Left column at 0, centre column after the left width, right column after the inner
        // width.
        const int xs[3] = {0, pieces.mColumns[0], pieces.mColumns[0] + box.mInnerWidth};
        for (int column = 0; column < 3; ++column) {
            Image* top = pieces.mPieces[column][0];
            Image* middle = pieces.mPieces[column][1];
            Image* bottom = pieces.mPieces[column][2];
            const int x = xs[column];
            if (column == 1) {
                // The edges and the centre fill the inner width.
                Stretch(frame, top, x, 0, box.mInnerWidth, Height(top));
                Stretch(frame, middle, x, pieces.mRows[0], box.mInnerWidth, box.mInnerHeight);
                Stretch(frame, bottom, x, box.mHeight - Height(bottom), box.mInnerWidth, Height(bottom));
                continue;
            }
            // Corners at their own size, the edge stretched between them.
            if (top) frame.DrawImage(top, x, 0);
            // The side edge keeps its own width and fills the height between its corners: box 50
            // high with corners 8 and 8 gives 34. A height of 0 or less draws nothing.
            if (middle) Stretch(frame, middle, x, Height(top), middle->mWidth, box.mHeight - Height(top) - Height(bottom));
            if (bottom) frame.DrawImage(bottom, x, box.mHeight - bottom->mHeight);
        }
    }
    // The text rectangle starts after the left column and the top row, moved down by textOffset
    // and saturated.
    g.WriteWordWrapped(Rect{pieces.mColumns[0], SaturateToInt(int64_t(pieces.mRows[0]) + textOffset), box.mInnerWidth,
                            box.mInnerHeight},
                       text, -1, justification);
}

Widget* TextCommand::Execute(Animator& a, int textDy, int paddingBottom) {
    const WString text = PrepareText(a);
    int wrapWidth = a.GetAttributeIntOr(u"width", kDefaultWrapWidth);
    // A zero or negative "width" falls back to the default, the same as an absent one.
    if (wrapWidth <= 0) wrapWidth = kDefaultWrapWidth;
    // Justification is -1, 0 or 1, with "right" as the far edge.
    const int justification = AlignCode(a.GetAttribute(u"justification"), u"right");
    const WString boxName = a.GetAttribute(u"textbox");
    Font* font = ScriptResources::FindFont(a.GetAttribute(u"font"));
    const bool forceWidth = a.GetAttributeBool(u"force-width");

    // The size of what is drawn: the box, or the wrapped text.
    BoxPieces pieces;
    BoxLayout box;
    int width = 0, height = 0;
    if (!boxName.empty()) {
        std::optional<int> givenHeight;
        // Without "height" the box takes the wrapped text's height.
        if (a.HasAttribute(u"height")) givenHeight = a.GetAttributeInt(u"height");
        pieces = BoxPieces::Load(boxName);
        box = MeasureTextBox(pieces, font, wrapWidth, text, forceWidth, givenHeight);
        width = box.mWidth;
        height = box.mHeight;
    } else {
        Graphics measure;
        measure.SetFont(font);
        int widest = 0;
        // Without a box, the size is the laid-out text height plus textDy, and the widest line
        // unless "force-width" asks for the full wrap width.
        const int laidOut = measure.WriteWordWrapped(&widest, Rect{0, 0, wrapWidth, 0}, text, -1, justification);
        height = SaturateToInt(int64_t(laidOut) + textDy);
        width = forceWidth ? wrapWidth : widest;
    }
    // paddingBottom may be negative; the sum is then held at 0.
    height = std::max(SaturateToInt(int64_t(height) + paddingBottom), 0);

    // "align" "right" makes x the right edge, "center" the middle, anything else the left;
    // "valign" does the same for y with "bottom".
    const int x = Place(a.GetAttributeInt(u"x"), AlignCode(a.GetAttribute(u"align"), u"right"), width);
    const int y = Place(a.GetAttributeInt(u"y"), AlignCode(a.GetAttribute(u"valign"), u"bottom"), height);
    Color color = ReadColorAttributes(a);
    // Captures by reference and runs at once in both paths, so the alpha set from "opacity" on the
    // "to" path reaches the drawing.
    auto draw = [&](Graphics& g) {
        g.SetFont(font);
        g.SetColor(color);
        if (boxName.empty()) g.WriteWordWrapped(Rect{0, textDy, width, 0}, text, -1, justification);
        else DrawTextBox(g, pieces, box, text, justification, textDy);
    };

    if (a.HasAttribute(u"to")) {
        Widget* named = a.GetAttributeWidget(u"to");
        // "to" naming the script's own widget falls through and makes a new widget as if "to" were
        // absent.
        if (named != a.GetOwnerWidget()) {
            // Into the other widget's picture, at the same place on screen.
            auto* target = dynamic_cast<DynamicWidget*>(named);
            if (!target || !ScriptResources::OwnImage(*target)) return nullptr;
            // There is no widget here to carry an opacity, so it goes into the colour: 0.5 gives
            // alpha 127.
            if (a.HasAttribute(u"opacity")) color.mAlpha = OpacityToByte(a.GetAttributeFloat(u"opacity"));
            float layerX = 0, layerY = 0, targetX = 0, targetY = 0;
            if (Widget* layer = a.GetLayerWidget()) ScriptResources::ScreenOrigin(*layer, layerX, layerY);
            ScriptResources::ScreenOrigin(*target, targetX, targetY);
            Graphics g(target->mImage);
            // x and y are relative to the layer, so they are moved into the target's space: layer
            // at (100, 0), target at (150, 20) and x, y = 10, 5 draw at (-40, -15).
            g.Translate(float(x) + layerX - targetX, float(y) + layerY - targetY);
            draw(g);
            target->RequestRedraw();
            return nullptr;
        }
    }

    // The widget's opacity fades the text; the drawn pixels keep the colour's own alpha.
    Image* image = ScriptResources::NewImage(a, width, height);
    {
        // Drawing happens inside this block, so the context is gone before the image is handed to
        // the widget.
        Graphics g(image);
        draw(g);
    }
    auto* widget = new DynamicWidget(x, y, image, a.GetAttributeFloatOr(u"opacity", 1.0f));
    // The widget owns the image, so it need not be freed here.
    widget->SetOwnsImage(true);
    widget->mPriority = a.GetAttributeInt(u"depth");
    widget->mZ = a.GetAttributeFloat(u"z");
    // The widget is returned only when it was registered under "id"; otherwise the result is null.
    return a.AddNamedWidget(a.GetAttribute(u"id"), widget) ? widget : nullptr;
}
