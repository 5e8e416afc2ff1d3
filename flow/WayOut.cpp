/*
 * Leaving a day goes through one path: ReadDayStanding takes the game's state, and
 * ComposeLeaveQuestion decides whether to ask and builds the question. AskToLeave then either
 * opens a ConfirmLeaveMenu with that question or calls LeaveBy at once. LeaveBy takes the day back
 * from the profile before it builds or swaps to the next screen.
 */
#include "flow/WayOut.h"

#include <vector>

#include "anim/ConfirmMainMenu.h"
#include "core/StrFormat.h"
#include "data/Localization.h"
#include "flow/ConfirmLeaveMenu.h"
#include "flow/ExpansionMenu.h"
#include "flow/LevelCompleteMenu.h"
#include "flow/LevelFlow.h"
#include "flow/MapMenu.h"
#include "flow/OpenScreen.h"
#include "flow/minigames/MinigameMenu.h"
#include "gamedata/PlayerProfile.h"
#include "resort/board/PlayResort.h"
#include "resort/shop/ShopResort.h"
#include "shell/GameApp.h"

namespace {
// True when a screen of that kind is open, under the dialog that asks.
template <class Screen>
bool IsOpen() {
    // Without the application nothing counts as open; otherwise any entry of the dialog list with
    // that dynamic type matches.
    if (!gGameApp) return false;
    for (Widget* dialog : gGameApp->mDialogList)
        if (dynamic_cast<Screen*>(dialog)) return true;
    return false;
}

// One line for each thing leaving loses or gives back.
WString QuestionText(const DayStanding& standing) {
    std::vector<WString> lines;
    // A running level outweighs a minigame or choice screen, so only one of those three lines
    // appears.
    if (standing.level) lines.push_back(gLocalizedTexts.Get(u"leave_day_lost"));
    // The minigame's screen opens as the choice's closes: the minigame first.
    else if (standing.minigame) lines.push_back(gLocalizedTexts.Get(u"leave_minigame"));
    else if (standing.choice) lines.push_back(gLocalizedTexts.Get(u"leave_attraction_choice"));
    if (standing.refund > 0)
        lines.push_back(StrFormat(gLocalizedTexts.Get(u"purchases_refunded"), LevelCompleteMenu::FormatMoney(standing.refund)));
    if (!standing.attraction.empty()) lines.push_back(gLocalizedTexts.Get(standing.attraction + u"OfferedAgain"));
    if (standing.shop) lines.push_back(gLocalizedTexts.Get(u"leave_shop_again"));
    // With nothing to list, as on the main menu way with no level, shop, screen, refund or
    // attraction, the day-lost line stands alone.
    if (lines.empty()) lines.push_back(gLocalizedTexts.Get(u"leave_day_lost"));
    WString text;
    // Lines are joined by newlines, with none before the first line or after the last.
    for (const WString& line : lines) text += (text.empty() ? u"" : u"\n") + line;
    return text;
}
}  // namespace

DayStanding ReadDayStanding() {
    DayStanding standing;
    standing.level = gCurrentPlayResort != nullptr;
    standing.shop = gCurrentShopResort != nullptr;
    standing.minigame = IsOpen<MinigameMenu>();
    standing.choice = IsOpen<ExpansionMenu>();
    if (gCurrentProfile) {
        // Without a profile the refund stays 0 and the attraction stays empty.
        standing.refund = PlayerProfile::DayPurchasesCost(*gCurrentProfile);
        standing.attraction = PlayerProfile::DayAttraction(*gCurrentProfile);
    }
    return standing;
}

bool MakeLeaveQuestion(WayOut way, LeaveQuestion& question) {
    return ComposeLeaveQuestion(way, ReadDayStanding(), question);
}

bool ComposeLeaveQuestion(WayOut way, const DayStanding& standing, LeaveQuestion& question) {
    const bool loses = standing.level || standing.shop || standing.refund > 0 || !standing.attraction.empty();
    // Only the main menu way asks regardless: Restart from the choice screen with no refund and no
    // attraction returns false, and AskToLeave then leaves at once.
    if (way != WayOut::kMainMenu && !loses) return false;
    WString title = u"leave_main_menu";
    if (way == WayOut::kRestart) title = standing.level ? u"leave_restart_day" : u"leave_restart";
    else if (way == WayOut::kMap) title = u"leave_map";
    question.title = gLocalizedTexts.Get(title);
    question.text = QuestionText(standing);
    question.confirmKey = way == WayOut::kRestart ? u"leave_restart_confirm" : u"leave_confirm";
    question.cancelKey = u"leave_cancel";
    return true;
}

void AskToLeave(WayOut way, Menu* owner) {
    LeaveQuestion question;
    if (MakeLeaveQuestion(way, question)) OpenScreen(new ConfirmLeaveMenu(way, question, owner));
    else LeaveBy(way);
}

void LeaveBy(WayOut way) {
    // The day is taken back before the next screen is made, so that screen sees the refunded cash.
    if (gCurrentProfile) PlayerProfile::TakeBackTheDay(*gCurrentProfile);
    switch (way) {
    case WayOut::kRestart: LevelFlow::Restart(); break;
    case WayOut::kMap: SwapToScreen(new MapMenu()); break;
    case WayOut::kMainMenu: ConfirmMainMenu::GoToMainMenu(); break;
    }
}
