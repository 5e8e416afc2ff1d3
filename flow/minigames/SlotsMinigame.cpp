/*
 * Reads reels and items from the definition script, attaches the reels once the script ends, and
 * runs the play loop. Clicks stop reels from left to right, each stopped reel reports to CheckRow,
 * and a full row goes to the menu's goals through ItemCollected. Two countdowns in Update order
 * the rest: the respin delay restarts every reel after a row or a bomb, and the final delay holds
 * success back after the last goal.
 */
#include "flow/minigames/SlotsMinigame.h"

#include <algorithm>

#include "core/StrFormat.h"
#include "flow/minigames/MinigameHost.h"
#include "flow/minigames/MinigameMenu.h"
#include "flow/minigames/SlotsColumn.h"
#include "flow/minigames/SlotsItem.h"
#include "widgets/WidgetFlags.h"

SlotsMinigame::SlotsMinigame(const MinigameDescription& definition, MinigameMenu* menu) : Minigame(definition, menu) {}

SlotsMinigame::~SlotsMinigame() {
    // A reel with a parent is left to that parent.
    for (SlotsColumn* column : mColumns)
        if (!column->mParent) delete column;
}

int SlotsMinigame::HandleScriptCommand(const ScriptCommand& command) {
    if (command.mName == u"column") {
        // A reel's index is its place in mColumns, which CheckRow uses to find it again.
        if (int(mColumns.size()) < kMaxColumns)
            mColumns.push_back(new SlotsColumn(this, GetAttributeFloat(u"speed"), int(mColumns.size())));
        return 2;
    }
    if (command.mName == u"item") {
        // An item before any reel has nowhere to go.
        if (mColumns.empty()) return 2;
        SlotsColumn* column = mColumns.back();
        // The item's index is its slot in the reel and sets its starting height.
        const int index = int(column->GetItems().size());
        if (index < kMaxItemsPerColumn)
            column->AddItem(new SlotsItem(GetAttribute(u"name"), GetAttributeInt(u"effect"), index, column, this));
        return 2;
    }
    return Minigame::HandleScriptCommand(command);
}

void SlotsMinigame::OnScriptFinished() {
    Minigame::OnScriptFinished();
    // Reels join only here, so every item has been added before a reel works out its wrap from its
    // item count.
    for (SlotsColumn* column : mColumns) AddChild(column);
}

void SlotsMinigame::MouseDown(int x, int y, int clickCode) {
    Minigame::MouseDown(x, y, clickCode);
    auto spinning = std::find_if(mColumns.begin(), mColumns.end(),
                                 [](const SlotsColumn* column) { return column->GetState() == SlotsColumn::kSpinning; });
    // Reels that are stopping or showing a power-up are passed over, so a click while no reel
    // spins stops nothing.
    if (spinning != mColumns.end()) (*spinning)->Stop();
}

void SlotsMinigame::Update() {
    Minigame::Update();
    // The final delay comes first: while it runs, the respin countdown is left alone.
    if (mFinalDelay > 0) {
        if (--mFinalDelay == 0) OnSuccess();
    } else if (mRespinDelay > 0) {
        if (--mRespinDelay == 0)
            for (SlotsColumn* column : mColumns) column->Spin();
    }
}

void SlotsMinigame::Complete() {
    mFinalDelay = GetConstantInt(u"slots-final-timer");
    // Example: a timer of 30 succeeds on the 30th following update. A negative timer is reset to 0
    // so the delay reads as not running.
    if (mFinalDelay > 0) return;
    mFinalDelay = 0;
    OnSuccess();
}

void SlotsMinigame::SetRespinDelay(int updates) { mRespinDelay = std::max(updates, 1); }

void SlotsMinigame::HoldInput(bool hold) {
    if (hold) mWidgetFlagsMod.mRemoveFlags |= WIDGETFLAGS_MOUSE;
    else mWidgetFlagsMod.mRemoveFlags &= ~WIDGETFLAGS_MOUSE;
}

bool SlotsMinigame::IsWinningRowComing() const {
    // Once every reel has stopped the row has been compared (CheckRow): only a row still coming
    // counts here.
    bool coming = false;
    const SlotsItem* first = nullptr;
    for (const SlotsColumn* column : mColumns) {
        // At least one reel must still be stopping; a reel that is spinning or showing a power-up
        // rules the row out.
        if (column->GetState() == SlotsColumn::kStopping) coming = true;
        else if (column->GetState() != SlotsColumn::kStopped) return false;
        // A power-up in the pay line shows itself and its reel spins again: no row then.
        const SlotsItem* item = column->GetComingPayLineItem();
        // Every reel's coming pay-line item must be plain and share the first reel's name.
        if (!item || item->mEffect != 0 || (first && item->mItemName != first->mItemName)) return false;
        if (!first) first = item;
    }
    const MinigameMenu* menu = GetMenu();
    // The row wins only if that name meets the single remaining open goal at its last count.
    return coming && first && menu && menu->MeetsTheLastGoal(first->mItemName);
}

void SlotsMinigame::CheckRow(int columnIndex) {
    if (columnIndex < 0 || size_t(columnIndex) >= mColumns.size()) return;
    // The reporting reel's pay-line item sets the name that every stopped reel is compared with.
    const SlotsItem* line = mColumns[size_t(columnIndex)]->GetPayLineItem();
    const WString name = line ? line->mItemName : WString();
    bool allStopped = true;
    bool rowSame = line != nullptr;
    for (const SlotsColumn* column : mColumns) {
        // Unstopped reels are skipped, so the sound judges the row so far; reel index 1 plays
        // "correct2".
        if (column->GetState() != SlotsColumn::kStopped) {
            allStopped = false;
            continue;
        }
        const SlotsItem* item = column->GetPayLineItem();
        if (!item || item->mItemName != name) rowSame = false;
    }
    if (MinigameHost* host = GetMinigameHost())
        host->PlaySoundByName(rowSame ? StrFormat(u"correct%d", columnIndex + 1) : WString(u"incorrect"));
    // Only the report from the last reel to stop judges the row.
    if (!allStopped) return;

    // An empty name never counts a goal down: the penalty applies.
    const bool collected = ItemCollected(rowSame ? name : WString());
    for (const SlotsColumn* column : mColumns)
        if (SlotsItem* item = column->GetPayLineItem()) item->ShowRowResult(collected);
    // Example: a collected row waits "slots-match-delay" updates before every reel spins again; a
    // value of 0 or less becomes 1.
    SetRespinDelay(GetConstantInt(collected ? u"slots-match-delay" : u"slots-nomatch-delay"));
}
