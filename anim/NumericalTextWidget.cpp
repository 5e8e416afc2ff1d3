/*
 * Draws a counter that steps toward a value read from the live-value registry on every tick. The
 * constructor takes the current value as its starting point, sizes the widget to the font's height
 * and formats the first text. Update moves the shown value and reformats the text, and it asks for
 * a redraw only when the value changed. Draw writes the cached text. The font is looked up by name
 * through the widget app host each time it is needed.
 */
#include "anim/NumericalTextWidget.h"

#include <algorithm>
#include <cstdint>

#include "anim/LiveValueRegistry.h"
#include "anim/ScriptExpressions.h"
#include "core/StrFormat.h"
#include "render/Font.h"
#include "render/Graphics.h"
#include "widgets/WidgetAppHost.h"

namespace {
// Returns null when there is no host, so the constructor uses height 0 and Draw draws nothing.
Font* FindFont(const WString& name) {
    WidgetAppHost* host = GetWidgetAppHost();
    return host ? host->GetFont(name) : nullptr;
}
}  // namespace

NumericalTextWidget::NumericalTextWidget(int x, int y, int justification, const WString& fontName,
                                         const WString& format, int valueHandle, int step)
    : DynamicWidget(x, y, nullptr, 1.0f),
      mFormat(format),
      mFontName(fontName),
      mJustification(justification),
      mValueHandle(valueHandle),
      mStep(step) {
    // Seeding from the watched value makes a new counter show its number at once instead of
    // counting up from 0.
    if (auto value = LiveValueRegistry::Get().ReadInt(mValueHandle)) mShownValue = *value;
    Font* font = FindFont(mFontName);
    SetBounds(mX, mY, mWidth, font ? font->GetHeight() : 0);
    Reformat();
}

// The format takes the number only when it has exactly one integer conversion; any other
// format is shown as it stands.
void NumericalTextWidget::Reformat() {
    mText = ScriptExpressions::FormatTakesOne(mFormat, 'd') ? StrFormat(mFormat, mShownValue) : mFormat;
}

void NumericalTextWidget::Update() {
    DynamicWidget::Update();
    const auto value = LiveValueRegistry::Get().ReadInt(mValueHandle);
    // A handle that reads nothing counts as no change, so the counter stands still and keeps its
    // text.
    mChanged = value && *value != mShownValue;
    if (!mChanged) return;
    const int target = *value;
    // For example, shown 10, target 25 and step 4 give 14, 18, 22 and then 25: the min and max
    // stop the value at the target.
    if (mStep <= 0) {
        mShownValue = target;
    } else {
        // In 64 bits: a step across the whole int range must not overflow.
        const int64_t shown = mShownValue;
        mShownValue = int(target > shown ? std::min<int64_t>(shown + mStep, target)
                                         : std::max<int64_t>(shown - mStep, target));
    }
    Reformat();
    RequestRedraw();
}

void NumericalTextWidget::Draw(Graphics& g) {
    if (mOpacity <= 0) return;
    Font* font = FindFont(mFontName);
    if (!font) return;
    g.SetFont(font);
    Color color = gColorWhite;
    // An opacity between 0 and 1 becomes the alpha; for example, 0.5 gives 127.
    if (mOpacity < 1) color.mAlpha = int(mOpacity * 255);
    g.SetColor(color);
    g.WriteString(mText, 0, font->GetAscent() - font->GetAscentPadding(), -1, mJustification);
}
