/*
 * Covers the board's life on screen. It takes the host's screen size, opens the first menu on
 * attach, logs play time on detach, adds one centisecond of play time per update, and draws a
 * dimmed veil with the localised "paused" text while paused.
 */
#include "widgets/Board.h"

#include <climits>

#include "data/Localization.h"
#include "data/PlayTime.h"
#include "render/Graphics.h"
#include "core/GameLog.h"
#include "core/StrFormat.h"
#include "widgets/WidgetAppHost.h"

Board::Board() {
    const WidgetAppHost* host = GetWidgetAppHost();
    // Without a host the board is 0x0.
    SetBounds(0, 0, host ? host->GetWidth() : 0, host ? host->GetHeight() : 0);
}

void Board::AttachedToManager(WidgetManager* manager) {
    Widget::AttachedToManager(manager);
    ShowMainMenuAlt();
}

void Board::DetachedFromManager(WidgetManager* manager) {
    if (const PlayTime* time = GetCurrentProfile())
        GameLog::WriteLine(StrFormat(u"Total play time: %d:%02d:%02d", time->mHours, time->mMinutes,
                                     time->mCentiseconds / 100),
                           true);
    Widget::DetachedFromManager(manager);
}

void Board::Update() {
    PlayTime* time = GetCurrentProfile();
    if (!time) return;
    // The count carries into minutes: 5999 + 1 = 6000 becomes one more minute and 0 centiseconds.
    // Sixty minutes carry into an hour the same way.
    if (++time->mCentiseconds > 5999) {
        ++time->mMinutes;
        time->mCentiseconds -= 6000;
    }
    if (time->mMinutes > 59) {
        ++time->mHours;
        time->mMinutes -= 60;
    }
}

void Board::Draw(Graphics& g) {
    if (!mPaused) return;
    g.SetColor(Color(0, 0, 0, 128));
    g.FillRect(0, 0, mWidth, mHeight);
    if (WidgetAppHost* host = GetWidgetAppHost()) g.SetFont(host->GetFont(u"large"));
    g.SetColor(gColorWhite);
    g.WriteString(gLocalizedTexts.Get(u"paused"), mWidth / 2, mHeight / 2);
}

void Board::Pause(bool paused) {
    mPaused = paused;
    // INT_MAX priority and draw layer keep the paused board above everything else. Resuming puts
    // both back to 0.
    mPriority = paused ? INT_MAX : 0;
    mDrawLayer = paused ? INT_MAX : 0;
    if (mParent) {
        if (paused) mParent->RaiseToTop(this);
        else mParent->LowerToBottom(this);
    }
    RequestRedraw();
}
