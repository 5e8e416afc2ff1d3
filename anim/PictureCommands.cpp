/*
 * Carries out the script's picture commands, reading every setting from the animator's attributes.
 * Images and fonts come from ScriptResources. Positions go through TextCommand::Place with the
 * codes taken from "align" and "valign". Each widget gets its depth before AddNamedWidget, and a
 * failed registration ends the command through StepAfterAdd. The text plate is laid out once by
 * LayOutPlateText and drawn by one routine, either into a new image the widget owns or onto the
 * image of the widget named by "to".
 */
#include "anim/PictureCommands.h"

#include <algorithm>
#include <cstdint>

#include "anim/Animator.h"
#include "anim/DynamicWidget.h"
#include "anim/NumericalTextWidget.h"
#include "anim/ScriptResources.h"
#include "anim/TextCommand.h"
#include "core/IntRange.h"
#include "data/Localization.h"
#include "render/Font.h"
#include "render/Graphics.h"
#include "render/Image.h"

namespace {

// Shared by all four commands; "align" is read together with "right", and the valign helper below
// reads "valign" together with "bottom".
int AlignCode(const Animator& a) { return TextCommand::AlignCode(a.GetAttribute(u"align"), u"right"); }
int ValignCode(const Animator& a) { return TextCommand::AlignCode(a.GetAttribute(u"valign"), u"bottom"); }

// A colour component: a real in 0..1 scaled to 0..255 and truncated.
int ChannelToByte(float value) { return value > 0 ? int(std::min(value, 1.0f) * 255) : 0; }

// The widest a line of the text can run before the wrapper breaks it: with a wrap width of at
// least this, the text is laid out as on one line.
int OneLineWidth(const Font* font, const WString& text) {
    // units is how many code units LayoutCharWidth used for the character at i, so the loop always
    // steps over whole characters; previous holds the last code unit laid out on the current line.
    int widest = 0, line = 0, units = 1;
    WChar previous = 0;
    for (size_t i = 0; i < text.size(); i += size_t(units)) {
        units = 1;
        if (text[i] == u'\n') {
            line = 0;
            previous = 0;
            continue;
        }
        // The line width is summed in 64 bits and capped at 2^30, so a very long line cannot
        // overflow int.
        line = int(std::min<int64_t>(int64_t(line) + LayoutCharWidth(*font, text, i, previous, units), 1 << 30));
        previous = text[i + size_t(units) - 1];
        // The result is the widest line, not the last one; an empty text gives 0.
        widest = std::max(widest, line);
    }
    return widest;
}

}  // namespace

ScriptStep PictureCommands::AddImage(Animator& a) {
    const WString name = a.GetAttribute(u"image");
    // An empty "image" attribute skips the lookup, and the widget is made without an image.
    Image* image = name.empty() ? nullptr : ScriptResources::FindImage(name);
    const int x = a.GetAttributeInt(u"x"), y = a.GetAttributeInt(u"y");
    auto* widget = new DynamicWidget(x, y, image, a.GetAttributeFloatOr(u"opacity", 1.0f));
    widget->mPriority = a.GetAttributeInt(u"depth");
    widget->mZ = a.GetAttributeFloat(u"z");
    // If registration fails, the command ends through StepAfterAdd and the alignment is never
    // applied.
    if (!a.AddNamedWidget(a.GetAttribute(u"id"), widget)) return StepAfterAdd(a);
    // Alignment needs the widget's size, which comes from its image, so the widget is moved after
    // it is made and added.
    if (a.HasAttribute(u"align") || a.HasAttribute(u"valign"))
        widget->MoveTo(float(TextCommand::Place(x, AlignCode(a), widget->mWidth)),
                       float(TextCommand::Place(y, ValignCode(a), widget->mHeight)));
    return ScriptStep::kNext;
}

PictureCommands::PlateText PictureCommands::LayOutPlateText(Font* font, const WString& text, int availableHeight) {
    PlateText out;
    Graphics measure;
    measure.SetFont(font);
    // Past the one-line width nothing changes, and past the largest image no plate is drawn whole.
    const int limit = font ? std::min(OneLineWidth(font, text), ScriptResources::kMaxImageSide) : 0;
    // The wrap width starts at the available height, with a negative height starting at 0; without
    // a font the limit is 0, so one layout is done.
    int wrap = std::max(availableHeight, 0);
    while (true) {
        out.mWrapWidth = wrap;
        out.mHeight = measure.WriteWordWrapped(&out.mWidth, Rect{0, 0, wrap, 0}, text, -1, -1);
        // For example, with 50 available and a one-line width of 200, the wrap widths tried are
        // 50, 60, 70 and so on, until the text fits in height 50 or the width reaches 200.
        if (out.mHeight <= availableHeight || wrap >= limit) break;
        wrap += 10;
    }
    return out;
}

ScriptStep PictureCommands::AddTextEnds(Animator& a) {
    const WString text = TextCommand::PrepareText(a);
    const int justification = TextCommand::AlignCode(a.GetAttribute(u"justification"), u"right");
    const WString base = a.GetAttribute(u"textends");
    Image* left = ScriptResources::FindImage(base + u"_left");
    Image* center = ScriptResources::FindImage(base + u"_center");
    Image* right = ScriptResources::FindImage(base + u"_right");
    // All three plate pieces are required; if any one is missing, the command adds nothing.
    if (!left || !center || !right) return ScriptStep::kNext;
    const int top = a.GetAttributeInt(u"margin-top"), bottom = a.GetAttributeInt(u"margin-bottom");
    const int plateHeight = center->mHeight;
    // Subtracting in 64 bits and saturating keeps extreme margins from overflowing; the layout
    // treats a negative result as 0.
    const int available = SaturateToInt(int64_t(plateHeight) - bottom - top);
    Font* font = ScriptResources::FindFont(a.GetAttribute(u"font"));
    const PlateText layout = LayOutPlateText(font, text, available);
    // The end pieces keep their own widths, and the centre piece is stretched to the width of the
    // text's widest line.
    const int plateWidth = left->mWidth + right->mWidth + layout.mWidth;
    const int x = TextCommand::Place(a.GetAttributeInt(u"x"), AlignCode(a), plateWidth);
    const int y = TextCommand::Place(a.GetAttributeInt(u"y"), ValignCode(a), plateHeight);
    Color color = ReadColorAttributes(a);

    // Draws in the plate's own coordinates, so the same routine serves both a new image and a
    // target translated to the plate's place.
    auto draw = [&](Graphics& g) {
        g.DrawImage(left, 0, 0);
        g.DrawImageInRect(center, Rect{left->mWidth, 0, layout.mWidth, plateHeight},
                          Rect{0, 0, center->mWidth, center->mHeight});
        g.DrawImage(right, left->mWidth + layout.mWidth, 0);
        g.SetFont(font);
        g.SetColor(color);
        // Centres the text between the margins; for example, plate 40, text 20, bottom 6 and top 2
        // give (40 - 20 - 6 + 2) / 2 = 8.
        const int textY = int((int64_t(plateHeight) - layout.mHeight - bottom + top) / 2);
        g.WriteWordWrapped(Rect{left->mWidth, textY, layout.mWidth, layout.mHeight}, text, -1, justification);
    };

    if (a.HasAttribute(u"to")) {
        auto* target = dynamic_cast<DynamicWidget*>(a.GetAttributeWidget(u"to"));
        // The target must be a DynamicWidget that OwnImage accepts; otherwise the command draws
        // nothing.
        if (!target || !ScriptResources::OwnImage(*target)) return ScriptStep::kNext;
        target->RequestRedraw();
        // No widget of its own carries the opacity here, so it is folded into the alpha after
        // clamping to 0..1; for example, 255 at 0.5 becomes 127.
        color.mAlpha = int(float(color.mAlpha) * std::clamp(a.GetAttributeFloatOr(u"opacity", 1.0f), 0.0f, 1.0f));
        float layerX = 0, layerY = 0, targetX = 0, targetY = 0;
        // Draws the plate at its x and y relative to the layer widget, moved into the target
        // image's coordinates; without a layer, the layer origin stays at 0.
        if (Widget* layer = a.GetLayerWidget()) ScriptResources::ScreenOrigin(*layer, layerX, layerY);
        ScriptResources::ScreenOrigin(*target, targetX, targetY);
        Graphics g(target->mImage);
        g.Translate(float(x) + layerX - targetX, float(y) + layerY - targetY);
        draw(g);
        return ScriptStep::kNext;
    }

    // Without "to", the plate is drawn into a new image of its own size, which the widget then
    // owns.
    Image* image = ScriptResources::NewImage(a, plateWidth, plateHeight);
    auto* widget = new DynamicWidget(x, y, image, a.GetAttributeFloatOr(u"opacity", 1.0f));
    widget->mPriority = a.GetAttributeInt(u"depth");
    widget->mZ = a.GetAttributeFloat(u"z");
    widget->SetOwnsImage(true);
    if (!a.AddNamedWidget(a.GetAttribute(u"id"), widget)) return StepAfterAdd(a);
    Graphics g(image);
    draw(g);
    return ScriptStep::kNext;
}

ScriptStep PictureCommands::AddCounter(Animator& a) {
    WString format = a.GetAttribute(u"template");
    // Because "lookup" is true unless set otherwise, a template is treated as a localization key
    // by default.
    if (!format.empty() && a.GetAttributeBoolOr(u"lookup", true)) format = gLocalizedTexts.Get(format);
    // y is raised by 4 and saturated to int; "integer" is the live-value handle, and the default
    // speed of 1 steps one unit per tick.
    auto* widget = new NumericalTextWidget(a.GetAttributeInt(u"x"), SaturateToInt(int64_t(a.GetAttributeInt(u"y")) - 4),
                                           AlignCode(a), a.GetAttribute(u"font"), format,
                                           a.GetAttributeInt(u"integer"), a.GetAttributeIntOr(u"speed", 1));
    widget->mPriority = a.GetAttributeInt(u"depth");
    if (!a.AddNamedWidget(a.GetAttribute(u"id"), widget)) return StepAfterAdd(a);
    // Only vertical placement is done afterwards; the horizontal alignment is handed to the widget
    // as its justification.
    if (a.HasAttribute(u"valign"))
        widget->MoveTo(widget->mX,
                       float(TextCommand::Place(TruncateToInt(widget->mY), ValignCode(a), widget->mHeight)));
    return ScriptStep::kNext;
}

ScriptStep PictureCommands::AddRect(Animator& a) {
    Image* image = ScriptResources::NewImage(a, a.GetAttributeInt(u"width"), a.GetAttributeInt(u"height"));
    {
        Graphics g(image);
        // Each channel is read as a real in 0..1 and "alpha" is 1 by default, so the rectangle is
        // opaque unless told otherwise; for example, red 0.5 gives 127.
        g.SetColor(Color(ChannelToByte(a.GetAttributeFloat(u"red")), ChannelToByte(a.GetAttributeFloat(u"green")),
                         ChannelToByte(a.GetAttributeFloat(u"blue")), ChannelToByte(a.GetAttributeFloatOr(u"alpha", 1.0f))));
        g.FillRect(0, 0, image->mWidth, image->mHeight);
    }
    const int x = TextCommand::Place(a.GetAttributeInt(u"x"), AlignCode(a), image->mWidth);
    const int y = TextCommand::Place(a.GetAttributeInt(u"y"), ValignCode(a), image->mHeight);
    auto* widget = new DynamicWidget(x, y, image, a.GetAttributeFloatOr(u"opacity", 1.0f));
    widget->mPriority = a.GetAttributeInt(u"depth");
    widget->SetOwnsImage(true);
    // The result of registration is not checked here, and the command always returns through
    // StepAfterAdd.
    a.AddNamedWidget(a.GetAttribute(u"id"), widget);
    return StepAfterAdd(a);
}
