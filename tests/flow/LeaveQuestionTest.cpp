// The question before a way out of a day: which ways ask where the player stands, under which
// title, and the line for each thing leaving loses or gives back, in order. Each text reads as
// its key here, so the question reads as the keys it is made of.
#include <gtest/gtest.h>

#include "data/Localization.h"
#include "flow/WayOut.h"

namespace {

// Every text is registered under its own key, so the composed question can be compared as a string
// of keys; the refund text keeps a %s so that 650 reads "refunded 650".
class LeaveQuestionTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char16_t* key : {u"leave_restart_day", u"leave_restart", u"leave_map", u"leave_main_menu",
                                    u"leave_day_lost", u"leave_minigame", u"leave_attraction_choice", u"leave_shop_again",
                                    u"expansion_cabanaOfferedAgain"})
            gLocalizedTexts.Set(key, key);
        gLocalizedTexts.Set(u"purchases_refunded", u"refunded %s");
    }
    // The table is global, so it is emptied to keep these texts out of other tests.
    void TearDown() override { gLocalizedTexts.Clear(); }
};

TEST_F(LeaveQuestionTest, NamesWhatLeavingLosesUnderTheWaysTitle) {
    DayStanding level;
    level.level = true;
    DayStanding levelWithPurchases = level;
    levelWithPurchases.refund = 650;
    DayStanding levelAfterAnAttraction = levelWithPurchases;
    // The expected line for this attraction is its name followed by OfferedAgain, a key SetUp
    // registers.
    levelAfterAnAttraction.attraction = u"expansion_cabana";
    DayStanding shop;
    shop.shop = true;
    DayStanding shopWithPurchases = shop;
    shopWithPurchases.refund = 300;
    DayStanding minigame;
    minigame.minigame = true;
    DayStanding choice;
    choice.choice = true;
    const DayStanding nowhere;
    // The rows fix the order of lines: at a level the day's loss comes first, then the refund,
    // then the attraction; in the shop the refund comes before leave_shop_again.
    const struct {
        const char* name;
        DayStanding standing;
        WayOut way;
        const char16_t* title;  // null: the way asks nothing
        const char16_t* text;
    } rows[] = {
        {"a level, Restart", level, WayOut::kRestart, u"leave_restart_day", u"leave_day_lost"},
        {"a level, Map", level, WayOut::kMap, u"leave_map", u"leave_day_lost"},
        {"a level, Main menu", level, WayOut::kMainMenu, u"leave_main_menu", u"leave_day_lost"},
        {"a level with purchases", levelWithPurchases, WayOut::kMap, u"leave_map", u"leave_day_lost\nrefunded 650"},
        {"a level after an attraction", levelAfterAnAttraction, WayOut::kRestart, u"leave_restart_day",
         u"leave_day_lost\nrefunded 650\nexpansion_cabanaOfferedAgain"},
        {"the shop, Restart", shop, WayOut::kRestart, u"leave_restart", u"leave_shop_again"},
        {"the shop with purchases", shopWithPurchases, WayOut::kMainMenu, u"leave_main_menu",
         u"refunded 300\nleave_shop_again"},
        {"a minigame, Restart", minigame, WayOut::kRestart, nullptr, nullptr},
        {"a minigame, Main menu", minigame, WayOut::kMainMenu, u"leave_main_menu", u"leave_minigame"},
        {"the choice of an attraction, Map", choice, WayOut::kMap, nullptr, nullptr},
        {"the choice of an attraction, Main menu", choice, WayOut::kMainMenu, u"leave_main_menu",
         u"leave_attraction_choice"},
        {"nowhere, Restart", nowhere, WayOut::kRestart, nullptr, nullptr},
        {"nowhere, Main menu", nowhere, WayOut::kMainMenu, u"leave_main_menu", u"leave_day_lost"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LeaveQuestion question;
        // The call returns whether the way asks at all; rows without a title must get false and
        // are then skipped, since nothing in the question is checked.
        ASSERT_EQ(ComposeLeaveQuestion(row.way, row.standing, question), row.title != nullptr);
        if (!row.title) continue;
        EXPECT_EQ(question.title, row.title);
        EXPECT_EQ(question.text, row.text);
        // Only Restart gets its own confirm key; these keys are not registered in SetUp and are
        // compared as bare keys.
        EXPECT_EQ(question.confirmKey, row.way == WayOut::kRestart ? u"leave_restart_confirm" : u"leave_confirm");
        EXPECT_EQ(question.cancelKey, u"leave_cancel");
    }
}

}  // namespace
