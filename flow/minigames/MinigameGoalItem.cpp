/*
 * Builds a goal widget from the app host's image "dialog_" plus the item name, plays a script at
 * each count-down and overlays the remaining count on the animation.
 */
#include "flow/minigames/MinigameGoalItem.h"

#include "core/StrFormat.h"
#include "data/Constants.h"
#include "render/Color.h"
#include "render/Graphics.h"
#include "widgets/WidgetAppHost.h"

namespace {
constexpr const char16_t* kCountColor = u"minigame-goal-count";
}

MinigameGoalItem::MinigameGoalItem(const WString& itemName, int count)
    : AnimationWidget(u"", 0, 0, false), mItemName(itemName), mCount(count) {
    // Without an app host the widget is made with no image.
    if (WidgetAppHost* app = GetWidgetAppHost()) SetImage(app->GetImage(u"dialog_" + itemName));
}

void MinigameGoalItem::CountDown() {
    --mCount;
    // Example: a count of 1 drops to 0 and plays the completion script; a count of 3 drops to 2
    // and plays the match script.
    PlayScriptByName(mCount < 1 ? u"minigame_item_complete" : u"minigame_item_matched");
}

void MinigameGoalItem::Draw(Graphics& g) {
    AnimationWidget::Draw(g);
    // A met goal shows no number.
    if (mCount < 1) return;
    WidgetAppHost* app = GetWidgetAppHost();
    Font* font = app ? app->GetFont(u"small") : nullptr;
    if (!font) return;
    Color color(255, 255, 255);
    if (gConstantColors.Has(kCountColor)) {
        const ConstantColor c = gConstantColors.Get(kCountColor);
        color = Color(c.mRed, c.mGreen, c.mBlue, c.mAlpha);
    }
    g.SetFont(font);
    g.SetColor(color);
    g.DrawString(StrFormat(u"%d", mCount), mTextX, mTextY);
}
