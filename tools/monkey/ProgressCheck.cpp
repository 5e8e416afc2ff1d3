/*
 * Counts, after each tick, the ticks the player spends at one place without getting forward, and
 * returns a failure once a place passes kStayTicks. AfterTick takes the screen at the front of the
 * app's dialog list and names its place with PlaceOf. It erases counts in mStays when that screen
 * gives way to a later road screen, when the results come up, when a level finishes, or when the
 * board's marks from MarksOf change. Only ticks with that screen in front and focused are added,
 * and mLongest keeps the longest stay of each kind. GameStarted resets the remembered screen, so
 * the first screen after a restart is taken as a change.
 */
#include "ProgressCheck.h"

#include <algorithm>

#include "ScreenLook.h"
#include "anim/Script.h"
#include "core/StringUtil.h"
#include "flow/ExpansionMenu.h"
#include "flow/LevelCompleteMenu.h"
#include "flow/LevelStartMenu.h"
#include "flow/LoadingMenu.h"
#include "flow/MapMenu.h"
#include "flow/minigames/MinigameMenu.h"
#include "flow/PlayLevelMenu.h"
#include "flow/ShoppingMenu.h"
#include "gamedata/LevelDescription.h"
#include "gamedata/ProfileProgress.h"
#include "gamedata/PlayerProfile.h"
#include "resort/guests/Customer.h"
#include "resort/board/PlayResort.h"
#include "resort/shop/ShopItem.h"
#include "resort/shop/ShopResort.h"
#include "shell/NuvraAppBase.h"

namespace {

// The lesson's script when it is what the board plays; null otherwise.
const Script* Lesson(const Animator& board, const WString& lesson) {
    // The board's script counts only when a lesson name is given and equals the script's name;
    // otherwise the result is null and the marks show step 0.
    const Script* script = board.GetScript().get();
    return script && !lesson.empty() && script->mName == lesson ? script : nullptr;
}

}  // namespace

void ProgressCheck::GameStarted() { mScreen.Reset(); }

ProgressCheck::LevelMarks ProgressCheck::MarksOf(const PlayResort& board) {
    LevelMarks marks;
    marks.boardId = board.GetId();
    // Past the level's length the clock still counts, but that is no getting forward.
    const int length = board.GetLevel() ? board.GetLevel()->mLength : 0;
    // Clamping at length + 1 stops the clock from moving the marks once the level's length is
    // passed. With length 600 the marks read 599, 600, 601 and then stay at 601, so later ticks no
    // longer count as progress.
    marks.clock = board.GetLevel() ? std::min(board.mTickCount, length + 1) : board.mTickCount;
    marks.payments = board.GetPayments().size();
    marks.guests = board.GetCustomers().size();
    // Adding one to the program counter keeps step 0 of a running lesson distinct from having no
    // lesson at all.
    marks.lessonStep = Lesson(board, board.GetTutorialName()) ? board.GetProgramCounter() + 1 : 0;
    marks.finished = board.IsLevelFinished();
    return marks;
}

std::string ProgressCheck::PlaceOf(const Widget& screen, std::string& kind, int& rank) {
    kind = ScreenName(&screen);
    rank = 0;
    // Ranks follow the road from the map (1) to the results (8); any other screen keeps 0 and is a
    // side screen.
    if (dynamic_cast<const MapMenu*>(&screen)) rank = 1;
    else if (dynamic_cast<const LoadingMenu*>(&screen)) rank = 2;
    else if (dynamic_cast<const ExpansionMenu*>(&screen)) rank = 3;
    else if (dynamic_cast<const MinigameMenu*>(&screen)) rank = 4;
    else if (dynamic_cast<const ShoppingMenu*>(&screen)) rank = 5;
    else if (dynamic_cast<const LevelStartMenu*>(&screen)) rank = 6;
    else if (dynamic_cast<const PlayLevelMenu*>(&screen)) rank = 7;
    else if (dynamic_cast<const LevelCompleteMenu*>(&screen)) rank = 8;
    // The map is one place whatever level it shows; the others lead to the current level.
    if (rank <= 1 || !gCurrentProfile) return kind;
    // On a running board, the place is named by the board's own resort and level index. Other road
    // screens use the profile's current resort and level. Both are shown one-based.
    if (rank == 7 && gCurrentPlayResort)
        return kind + " " + WStringToString(gCurrentPlayResort->mResortName) + " " +
               std::to_string(gCurrentPlayResort->mLevelIndex + 1);
    return kind + " " + WStringToString(gCurrentProfile->mCurrentResort) + " " + std::to_string(gCurrentProfile->mCurrentLevel + 1);
}

std::string ProgressCheck::AfterTick(NuvraAppBase& app, const Widget* front) {
    // The place comes from the bottom screen, not from front; front only decides below whether
    // this tick is counted.
    Widget* screen = app.mDialogList.empty() ? nullptr : app.mDialogList.front();
    const PlayResort* board = gCurrentPlayResort;
    const LevelMarks marks = board ? MarksOf(*board) : LevelMarks{};
    // A level that ended: she got forward from every place.
    if (board && marks.finished && !mMarks.finished && marks.boardId == mMarks.boardId) mStays.clear();
    if (!screen) {
        // With no screen open, the marks are still updated, so the next comparison is made against
        // the present board.
        mMarks = marks;
        return {};
    }
    if (!mScreen.Holds(screen)) {
        std::string kind;
        int rank = 0;
        const std::string place = PlaceOf(*screen, kind, rank);
        // Leaving a side screen, the map, the results, or a road screen for a later one is
        // getting forward from it; stepping back (to the map, the main menu) keeps its ticks.
        if (!mPlace.empty() && (mRank <= 1 || mRank == 8 || (rank > mRank && place != mPlace))) mStays.erase(mPlace);
        if (dynamic_cast<const LevelCompleteMenu*>(screen)) mStays.clear();
        mScreen = screen;
        mPlace = place;
        mKind = kind;
        mRank = rank;
    }
    const bool level = dynamic_cast<const PlayLevelMenu*>(screen) != nullptr;
    // The previous marks are replaced every tick, so any change since the tick before erases the
    // level's count.
    if (level && board && !(marks == mMarks)) mStays.erase(mPlace);
    mMarks = marks;

    // The counts above were already updated; a dialog over the screen, or a lost focus, only keeps
    // this tick from being added.
    if (front != screen || !app.mHasFocus) return {};
    if (level && (!board || board->IsUpdateSuspended())) return {};
    // In the shop she can go on whenever its sign to open the level shows: only the ticks while
    // its lesson or its presentation of an expansion holds the sign back count.
    if (const auto* shopping = dynamic_cast<const ShoppingMenu*>(screen))
        if (!shopping->IsPresenting() && !(shopping->GetShop() && shopping->GetShop()->IsTutorialBlocking())) return {};
    // A count survives leaving a place and coming back until it is erased. The tick that reaches
    // kStayTicks + 1 fails, and so does every later tick there.
    const int ticks = ++mStays[mPlace];
    Longest& longest = mLongest[mKind];
    if (ticks > longest.ticks) longest = {ticks, mPlace};
    if (ticks <= kStayTicks) return {};
    return "the player cannot get forward: " + std::to_string(ticks) + " ticks of play at " + Describe(mPlace) +
           " without getting forward";
}

std::string ProgressCheck::Describe(const std::string& place) const {
    std::string text = place;
    // Details are added only when the screen last recorded is a level or the shop, and they are
    // read from the board or shop that is current now.
    if (const PlayResort* board = gCurrentPlayResort; board && dynamic_cast<const PlayLevelMenu*>(mScreen.Get())) {
        const int length = board->GetLevel() ? board->GetLevel()->mLength : 0;
        text += " (the clock at " + std::to_string(board->mTickCount) + "/" + std::to_string(length);
        if (Lesson(*board, board->GetTutorialName()))
            text += ", the lesson " + WStringToString(board->GetTutorialName()) + " at step " +
                    std::to_string(board->GetProgramCounter()) + " waiting for " + std::to_string(board->GetWaitKind());
        text += "; guests:";
        for (const Customer* c : board->GetCustomers())
            text += " " + WStringToString(c->GetName()) + "#" + std::to_string(c->GetId()) + " in state " +
                    std::to_string(c->GetStateId()) + " wanting " + WStringToString(c->GetWantPlace()) + " with " +
                    std::to_string(c->GetHeartCount()) + " hearts;";
        text += ")";
    } else if (const ShopResort* shop = gCurrentShopResort; shop && dynamic_cast<const ShoppingMenu*>(mScreen.Get())) {
        text += " (cash " + std::to_string(ShopItem::Cash());
        if (shop->IsTutorialRunning())
            text += ", the lesson " + WStringToString(shop->GetTutorialName()) + (shop->IsTutorialBlocking() ? " holding" : " done") +
                    " at step " + std::to_string(shop->GetProgramCounter()) + " waiting for " +
                    std::to_string(shop->GetWaitKind());
        text += "; cards:";
        for (const ShopItem* item : shop->GetItems())
            text += " " + WStringToString(item->GetName()) + " $" + std::to_string(int(item->GetPrice())) +
                    (item->mWidgetFlagsMod.mRemoveFlags ? " (closed)" : "") + ";";
        text += ")";
    }
    return text;
}
