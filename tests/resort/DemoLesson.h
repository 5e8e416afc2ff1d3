#pragma once
// A level of the demo played headless from the demo's own files, as a player who just opened it
// finds it (the levels before it passed, its lesson unseen), with the hands of a mouse.
#include <gtest/gtest.h>

#include <vector>

#include "core/StrFormat.h"
#include "resort/guests/Customer.h"
#include "resort/board/PlayResort.h"
#include "resort/stations/StationSpot.h"
#include "tests/resort/DemoResort.h"

namespace resort_test {

class DemoLessonClockTest : public ::testing::Test {
public:
    // The level (1-based) of the resort as a player who just opened it finds it (the levels
    // before it passed), its lesson unseen.
    void Play(const char16_t* resort, int level, const char16_t* lesson = nullptr) {
        std::string problem;
        ASSERT_TRUE(LoadDemoResort(h, resort, problem)) << problem;
        UseTheGameScreen(h);
        h.Publish(level - 1);
        h.mProgress->mMaxResort = resort;
        h.mProgress->mMaxLevel = level - 1;
        std::vector<LevelRecord>& records = PlayerProfile::GetResortState(*h.mProgress, resort).mLevels;
        records.resize(size_t(level), LevelRecord{1, 0});
        records.back() = LevelRecord{0, 0};
        h.NewBoard();
        ASSERT_TRUE(h.mProblems.empty()) << h.mProblems.front();
        ASSERT_EQ(h.Board().GetTutorialName(), lesson ? WString(lesson) : StrFormat(u"play_tutorial_%s%d", resort, level));
    }
    // The first guest of that name in the line.
    Customer& Guest(const char16_t* name) {
        for (Customer* guest : h.Board().GetCustomers())
            if (guest->GetName() == name) return *guest;
        ADD_FAILURE() << "no " << Narrow(name) << " on the board";
        return *h.Board().GetCustomers().at(0);
    }
    void Click(int x, int y) {
        h.Press(x, y);
        h.Release(x, y);
        h.Tick();
    }
    void ClickSpot(const char* station, const char* name) {
        StationSpot* spot = h.SpotNamed(station, name);
        ASSERT_NE(spot, nullptr) << station << "/" << name;
        const SpotDescription& d = *spot->mDescription;
        Click(int(spot->GetBoardX()) + d.mClickX + d.mClickWidth / 2,
              int(spot->GetBoardY()) + d.mClickY + d.mClickHeight / 2);
    }
    // Presses the guest where her place takes a press.
    void ClickGuest(const char16_t* name) {
        StationSpot* spot = Guest(name).GetSpot();
        ASSERT_NE(spot, nullptr);
        const SpotDescription& d = *spot->mDescription;
        Click(int(spot->GetBoardX()) + d.mClickX + d.mClickWidth / 2,
              int(spot->GetBoardY()) + d.mClickY + d.mClickHeight / 2);
    }
    // Every guest's hearts, in the board's order.
    std::vector<int> Hearts() {
        std::vector<int> hearts;
        for (Customer* guest : h.Board().GetCustomers()) hearts.push_back(guest->GetHeartCount());
        return hearts;
    }
    // Where the lesson's arrow points: its picture's tip is 24 right of and 50 below its corner.
    void ArrowTip(float& x, float& y) {
        Widget* arrow = h.Board().FindNamedWidget(u"arrow");
        ASSERT_NE(arrow, nullptr);
        x = arrow->mX + 24;
        y = arrow->mY + 50;
    }

    ResortHarness h;
};

}  // namespace resort_test
