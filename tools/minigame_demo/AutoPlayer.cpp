#include "AutoPlayer.h"

#include <algorithm>
#include <vector>

#include "MinigameDemoApp.h"
#include "anim/OverlayAnimation.h"
#include "flow/minigames/CatchItem.h"
#include "flow/minigames/MatchItem.h"
#include "flow/minigames/MatchMinigame.h"
#include "flow/minigames/Minigame.h"
#include "flow/minigames/MinigameMenu.h"
#include "flow/minigames/SlotsColumn.h"
#include "flow/minigames/SlotsItem.h"
#include "flow/minigames/SlotsMinigame.h"
#include "shell/HeadlessGame.h"
#include "widgets/WidgetManager.h"
#include "WritePicture.h"

namespace {

// Where the slots machine is clicked: below the reels, on no button.
constexpr int kMachineX = 512, kMachineY = 730;

bool Contains(const std::vector<WString>& names, const WString& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The end screen in the application's tree: the overlay playing "minigame_complete" or
// "minigame_failed"; none while there is neither.
OverlayAnimation* EndScreen(WidgetManager& manager) {
    for (Widget* child : manager.GetChildren())
        if (auto* overlay = dynamic_cast<OverlayAnimation*>(child))
            if (overlay->GetScript() && (overlay->GetScript()->mName == u"minigame_complete" ||
                                         overlay->GetScript()->mName == u"minigame_failed"))
                return overlay;
    return nullptr;
}

}  // namespace

AutoPlayer::AutoPlayer(HeadlessGame& game, MinigameDemoApp& app, bool win) : mGame(game), mApp(app), mWin(win) {}

void AutoPlayer::ClickAt(int x, int y) {
    mGame.MouseMove(x, y);
    mGame.Click(x, y);
}

void AutoPlayer::ClickOn(const Widget& widget) {
    float x = float(widget.mWidth) / 2, y = float(widget.mHeight) / 2;
    widget.ToScreenCoords(x, y);
    ClickAt(int(x), int(y));
}

bool AutoPlayer::Run(int maxTicks, const std::string& picture) {
    int endedAt = -1;
    bool written = picture.empty();
    for (; mTick < maxTicks; ++mTick) {
        if (!mGame.Tick(1)) return false;
        if (!mApp.GetResults().empty() && !EndScreen(*mApp.mWidgetManager)) return written;
        MinigameMenu* menu = mApp.GetMenu();
        Minigame* minigame = menu ? menu->GetMinigame() : nullptr;
        if (mWait > 0) {
            --mWait;
            continue;
        }
        if (minigame && minigame->GetState() == Minigame::kTutorial) {
            // The tutorial waits for a click once it has come in.
            ClickAt(512, 600);
            mWait = 20;
        } else if (minigame && minigame->GetState() == Minigame::kPlaying) {
            Play(*minigame);
        } else if (minigame ? minigame->GetState() == Minigame::kEnded : !mApp.GetResults().empty()) {
            if (endedAt < 0) endedAt = mTick;
            // The end screen comes in first; then its picture, then the click that leaves it.
            if (mTick - endedAt < 60) continue;
            if (!written) {
                if (!mGame.DrawFrame() || !WritePicture(mGame, picture)) return false;
                written = true;
            }
            if (ClickEndScreen()) mWait = 30;
        }
    }
    return !mApp.GetResults().empty() && written;
}

bool AutoPlayer::ClickEndScreen() {
    OverlayAnimation* screen = EndScreen(*mApp.mWidgetManager);
    if (!screen) return false;
    if (const ButtonRecord* button = screen->FindButton(u"continue"); button && button->mWidget) ClickOn(*button->mWidget);
    else ClickAt(512, 600);
    return true;
}

void AutoPlayer::Play(Minigame& minigame) {
    if (minigame.GetType() == u"catch") PlayCatch(minigame);
    else if (minigame.GetType() == u"match") PlayMatch(minigame);
    else if (minigame.GetType() == u"slots") PlaySlots(minigame);
}

// Winning: every item a goal wants, and the clocks. Losing: every item no goal wants.
void AutoPlayer::PlayCatch(Minigame& minigame) {
    const std::vector<WString> open = mApp.GetMenu()->GetOpenGoalNames();
    for (Widget* child : minigame.GetChildren()) {
        auto* item = dynamic_cast<CatchItem*>(child);
        if (!item || item->IsCaught() || !item->mImage || mClicked.count(item->GetId())) continue;
        float x = float(item->mWidth) / 2, y = float(item->mHeight) / 2;
        item->ToScreenCoords(x, y);
        if (y < 110 || y > 740 || item->mOpacity < 0.9f) continue;
        const bool wanted = Contains(open, item->mItemName);
        const bool take = mWin ? wanted || item->mEffect > 0 : !wanted && item->mEffect == 0;
        if (!take) continue;
        mClicked.insert(item->GetId());
        ClickOn(*item);
        mWait = 4;
        return;
    }
}

// Winning: pairs of one item (and the clock once). Losing: pairs of two items, over and over.
// As a person may, it presses cards that are still moving (being dealt, turning back, leaving):
// the game takes no press there, and the player chooses again at its next move.
void AutoPlayer::PlayMatch(Minigame& minigame) {
    auto& match = static_cast<MatchMinigame&>(minigame);
    if (match.IsPairOpen()) return;
    const std::vector<MatchItem*>& all = match.GetCards();
    std::vector<MatchItem*> cards;  // on the mat and not open
    for (MatchItem* card : all)
        if (card && card->mVisible && !match.IsCardOpen(card->mIndex)) cards.push_back(card);
    auto pairs = [&](const MatchItem& first, const MatchItem& second) {
        return &first != &second && second.mEffect == 0 && (second.mItemName == first.mItemName) == mWin;
    };
    const std::vector<int>& open = match.GetOpenCards();
    if (!open.empty()) {
        const MatchItem* first = all[size_t(open.front())];
        for (MatchItem* card : cards)
            if (pairs(*first, *card)) {
                ClickOn(*card);
                mWait = 20;
                return;
            }
        return;
    }
    for (MatchItem* first : cards) {
        if (first->mEffect != 0) {
            if (!mWin || first->mTurned) continue;
            ClickOn(*first);
            mWait = 60;
            return;
        }
        for (MatchItem* second : cards)
            if (pairs(*first, *second)) {
                ClickOn(*first);
                mWait = 20;
                return;
            }
    }
}

// The leftmost spinning reel is stopped when the item it should show stands in the stretch
// above the pay line that stops on it. Winning: the first open goal on every reel. Losing: a
// row with another item in the middle.
void AutoPlayer::PlaySlots(Minigame& minigame) {
    auto& slots = static_cast<SlotsMinigame&>(minigame);
    const std::vector<WString> open = mApp.GetMenu()->GetOpenGoalNames();
    if (open.empty()) return;
    for (SlotsColumn* column : slots.GetColumns()) {
        if (column->GetState() != SlotsColumn::kSpinning) continue;
        const WString target = mWin || column->GetIndex() != 1 ? open.front() : WString(u"wave");
        for (const SlotsItem* item : column->GetItems()) {
            if (!item || item->mItemName != target || item->mY < 0 || item->mY >= 80) continue;
            ClickAt(kMachineX, kMachineY);
            mWait = 3;
            return;
        }
        return;
    }
}
