/*
 * Builds one push button from the current command's attributes and ties it to its Animator through
 * a shared ButtonRecord. Most settings use the widget's current value as the fallback, so an
 * absent attribute keeps what the constructor chose. The button reports to the Animator's
 * dispatch, and the record is registered before the widget joins the layer tree.
 */
#include "anim/ButtonCommand.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "anim/Animator.h"
#include "anim/ButtonRecord.h"
#include "anim/ScriptAppHost.h"
#include "anim/ScriptResources.h"
#include "core/IntRange.h"
#include "core/StringUtil.h"
#include "data/Localization.h"
#include "render/Graphics.h"
#include "widgets/ButtonWidget.h"

namespace {

// A wrap width of 0 or less measures the caption on one line.
constexpr int kNoWrap = 1073741824;

// Only the image form passes the "text" attribute through the localized texts here; the menu and
// type forms get the raw attribute.
ButtonWidget* MakeButton(Animator& a, const WString& type, int x) {
    const int y = a.GetAttributeInt(u"y");
    if (a.HasAttribute(u"image")) {
        auto* button = new ButtonWidget(gLocalizedTexts.Get(a.GetAttribute(u"text")), x, y,
                                        ScriptResources::FindImage(a.GetAttribute(u"image")),
                                        ScriptResources::FindImage(a.GetAttribute(u"down-image")),
                                        ScriptResources::FindImage(a.GetAttribute(u"over-image")), nullptr);
        button->mDisabledImage = ScriptResources::FindImage(a.GetAttribute(u"disabled-image"));
        return button;
    }
    if (type == u"menu") {
        ScriptAppHost* host = GetScriptAppHost();
        const WString text = a.GetAttribute(u"text");
        // Without an application host, the standard button is made instead.
        return host ? host->MakeButton(x, y, text) : ScriptAppHost::MakeStandardButton(x, y, text);
    }
    return new ButtonWidget(x, y, type, a.GetAttribute(u"text"), true);
}

// The normal font and each state font are set only when their own attribute is present, each
// independently of the others.
void SetFonts(Animator& a, ButtonWidget& button) {
    if (a.HasAttribute(u"font")) button.SetNormalFont(ScriptResources::FindFont(a.GetAttribute(u"font")));
    const std::pair<const char16_t*, int> states[] = {{u"font-over", ButtonWidget::STATE_OVER},
                                                      {u"font-down", ButtonWidget::STATE_DOWN},
                                                      {u"font-disabled", ButtonWidget::STATE_DISABLED}};
    for (const auto& [name, state] : states)
        if (a.HasAttribute(name)) button.SetStateFont(ScriptResources::FindFont(a.GetAttribute(name)), state);
}

}  // namespace

ScriptStep ButtonCommand::Add(Animator& a) {
    Widget* layer = a.GetLayerWidget();
    // With no layer widget the command is skipped and nothing is created.
    if (!layer) return ScriptStep::kNext;
    const WString type = a.GetAttribute(u"type");
    const int x = a.GetAttributeInt(u"x");
    ButtonWidget* button = MakeButton(a, type, x);
    if (!button) return ScriptStep::kNext;

    SetFonts(a, *button);
    // With "lookup" false, the caption becomes the raw "text" attribute even where the constructor
    // localized it.
    if (!a.GetAttributeBoolOr(u"lookup", true)) button->mLabel = a.GetAttribute(u"text");

    button->mLabelWrapWidth = a.GetAttributeIntOr(u"width", button->mLabelWrapWidth);
    // A "<type>-margin" variable overrides "width". For example, a 120-wide button with margin
    // "10" wraps at 100. The sum is done in 64 bits and saturated so that a huge margin cannot
    // overflow an int.
    if (!type.empty())
        if (const WString* margin = a.FindVariable(type + u"-margin")) {
            int value = 0;
            StringToInt(*margin, value);
            button->mLabelWrapWidth = SaturateToInt(int64_t(button->mWidth) - 2 * int64_t(value));
        }

    // A button without a normal or an over picture is as large as its caption.
    if (!button->mNormalImage && !button->mOverImage) {
        Graphics measure;
        measure.SetFont(button->mFont);
        int widest = 0;
        const int wrap = button->mLabelWrapWidth <= 0 ? kNoWrap : button->mLabelWrapWidth;
        const int height = measure.GetWordWrappedHeight(wrap, button->mLabel, &widest);
        // The caption-only button is centered on x using integer halving. For example, x 200 and
        // widest 80 put the left edge at 160.
        button->SetBounds(float(int64_t(x) - widest / 2), button->mY, widest, height);
    }

    const WString align = a.GetAttribute(u"align");
    // "left" or no alignment puts the left edge at x, undoing that centering. "right" puts the
    // right edge at x (x 200, width 80 gives 120). Any other value keeps the earlier position.
    if (align.empty() || align == u"left") button->SetPosition(float(x), button->mY);
    else if (align == u"right") button->SetPosition(float(int64_t(x) - button->mWidth), button->mY);
    const WString valign = a.GetAttribute(u"valign");
    // Vertical alignment moves up from y by half the height, halved as an integer (height 25 moves
    // up by 12), or by the full height.
    if (valign == u"center") button->SetPosition(button->mX, button->mY - float(button->mHeight / 2));
    else if (valign == u"bottom") button->SetPosition(button->mX, button->mY - float(button->mHeight));

    button->mPriority = a.GetAttributeIntOr(u"depth", button->mPriority);
    // All button events go to the Animator's dispatch, which hands them to the Animator's button
    // handlers.
    button->mListener = &a.GetDispatch();

    button->mPerPixelHit = a.GetAttributeBoolOr(u"check-pixels", button->mPerPixelHit);
    button->mLabelOffsetX = a.GetAttributeIntOr(u"text-offset-x", button->mLabelOffsetX);
    button->mLabelOffsetY = a.GetAttributeIntOr(u"text-offset-y", button->mLabelOffsetY);
    button->mHasHandCursor = a.GetAttributeBoolOr(u"do-finger", button->mHasHandCursor);
    button->mPlaySounds = a.GetAttributeBoolOr(u"sound", button->mPlaySounds);
    if (a.HasAttribute(u"sound-down")) button->mPressSound = ScriptResources::FindSound(a.GetAttribute(u"sound-down"));
    if (a.HasAttribute(u"sound-over")) button->mHoverSound = ScriptResources::FindSound(a.GetAttribute(u"sound-over"));

    auto record = std::make_shared<ButtonRecord>();
    record->mWidget = button;
    record->mName = a.GetAttribute(u"button");
    record->mHoverScript = a.GetAttribute(u"hover");
    record->mLeaveScript = a.GetAttribute(u"leave");
    // The first of "launch", "call" and "action" that is not empty; the target keeps the last
    // text tried, so it is empty when there is no action.
    const std::pair<const char16_t*, int> actions[] = {{u"launch", ButtonRecord::kPlayScript},
                                                       {u"call", ButtonRecord::kCallScript},
                                                       {u"action", ButtonRecord::kSendAction}};
    // For example, with "launch" empty and "call" set to "intro", the kind is kCallScript and the
    // target is "intro".
    for (const auto& [name, kind] : actions) {
        record->mActionTarget = a.GetAttribute(name);
        if (record->mActionTarget.empty()) continue;
        record->mActionKind = kind;
        break;
    }
    record->mParameter = a.GetAttribute(u"parameter");
    record->mObject = a.GetAttributeInt(u"object");

    const bool hasDown = button->mDownImage != nullptr;
    // With a down image, the pressed caption shifts by 1 in each direction, and "depress" defaults
    // to acting on the click rather than the press.
    button->mPressedLabelShiftX = a.GetAttributeIntOr(u"down-text-offset-x", hasDown ? 1 : 0);
    button->mPressedLabelShiftY = a.GetAttributeIntOr(u"down-text-offset-y", hasDown ? 1 : 0);
    button->mPressedImageOffset = a.GetAttributeIntOr(u"down-button-offset", button->mPressedImageOffset);
    record->mActOnClick = a.GetAttributeBoolOr(u"depress", hasDown);
    // The normal image stands in for a missing down image. This happens only after hasDown has
    // been read, so the defaults above still see the absence.
    if (!hasDown) button->mDownImage = button->mNormalImage;

    a.RegisterButton(record);
    a.AddToTree(*layer, button, true);
    // The next step is chosen the same way as for the other "add" forms.
    return StepAfterAdd(a);
}
