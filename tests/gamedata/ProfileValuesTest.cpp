// The money arithmetic and the naming of a player told apart from another.
#include "gamedata/ProfileValues.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "gamedata/NameRule.h"

namespace {

TEST(ProfileValues, MoneyStaysInItsRangeWhateverIsAdded) {
    const struct {
        int32_t cash;
        int64_t change;
        int32_t result;
    } cases[] = {
        {100, 50, 150},
        {100, -150, 0},
        {kMaxMoney - 1, 5, kMaxMoney},
        {INT32_MAX, 1, kMaxMoney},
        {INT32_MIN, -1, 0},
        {500, int64_t(INT32_MAX) - INT32_MIN, kMaxMoney},
        {500, INT64_MIN, 0},
        {500, INT64_MAX, kMaxMoney},
    };
    for (const auto& c : cases) EXPECT_EQ(AddMoney(c.cash, c.change), c.result) << c.cash << " + " << c.change;
}

// The number comes at the end, and the name is cut by whole characters to make room for it.
TEST(ProfileValues, APlayerIsToldApartByTheFirstFreeNumber) {
    const WString smile = u"\U0001F600";
    const struct {
        WString name;
        std::set<WString> taken;
        WString result;
    } cases[] = {
        {u"Ann", {}, u"Ann"},
        {u"Ann", {u"Ann"}, u"Ann2"},
        {u"Ann", {u"Ann", u"Ann2", u"Ann3"}, u"Ann4"},
        {u"Annabelle1", {u"Annabelle1"}, u"Annabelle2"},
        {u"Abcdefgh" + smile + u"x", {u"Abcdefgh" + smile + u"x"}, u"Abcdefgh" + smile + u"2"},
        {u"Abcdefghi" + smile, {u"Abcdefghi" + smile}, u"Abcdefghi2"},
    };
    for (const auto& c : cases) {
        const WString name = UniquePlayerName(c.name, [&](const WString& n) { return c.taken.count(n) != 0; });
        EXPECT_EQ(name, c.result);
        EXPECT_LE(NameLength(name), kMaxNameLength);
    }
}

}  // namespace
