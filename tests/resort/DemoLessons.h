#pragma once
// The demo's lessons played by mouse from the demo's own files: for each, the resort and level
// it comes in and the steps its notes ask for, one each, in their order. Lessons given as "" are
// the board's own (the cabana's first guest, the guide's note on a guest out of hearts), played
// with the level's lesson seen.
#include <functional>
#include <vector>

#include "resort/guests/Customer.h"
#include "resort/guests/CustomerRequestQueue.h"
#include "resort/guests/HeartMeter.h"
#include "resort/board/PlayResort.h"
#include "resort/stations/StationSpot.h"
#include "tests/resort/ResortHarness.h"

namespace resort_test {

struct DemoLesson {
    const char* name;
    const char16_t* resort;
    int level;  // 1-based; the level's own lesson plays unless lesson is given
    const char16_t* lesson;
    // What the notes ask for, one step each, in their order.
    std::vector<std::function<void(ResortHarness&)>> steps;
    // A lesson seen already (one note at a time: its note would hold the others back).
    const char16_t* seen = nullptr;
};

// The first guest of that name (any guest in the line when none is given).
inline Customer* FirstGuest(ResortHarness& h, const char16_t* name) {
    for (Customer* guest : h.Board().GetCustomers()) {
        if (guest->IsBeingDragged()) continue;
        if (name ? guest->GetName() == name : guest->GetSpot() && guest->GetSpot()->IsPlace(u"spawn")) return guest;
    }
    return nullptr;
}
inline auto ClickPoint(int x, int y) {
    return [=](ResortHarness& h) {
        h.Press(x, y);
        h.Release(x, y);
    };
}
// Ticks until the first guest of that name waits on a spot with her wish shown (a while at most).
inline Customer* WaitingGuest(ResortHarness& h, const char16_t* name) {
    Customer* guest = nullptr;
    h.TickUntil([&] {
        guest = FirstGuest(h, name);
        return guest && guest->GetSpot() && guest->GetStateId() == CustomerRequestQueue::kIdle &&
               guest->GetVisual().mBubble;
    }, 1500);
    return guest;
}
inline auto CarryFirst(const char16_t* name, int x, int y) {
    return [=](ResortHarness& h) {
        if (Customer* guest = WaitingGuest(h, name)) h.Carry(*guest, x, y, 50);
    };
}
inline auto ClickGuest(const char16_t* name) {
    return [=](ResortHarness& h) {
        Customer* guest = WaitingGuest(h, name);
        if (!guest || !guest->GetSpot()) return;
        const SpotDescription& d = *guest->GetSpot()->mDescription;
        ClickPoint(int(guest->GetSpot()->GetBoardX()) + d.mClickX + d.mClickWidth / 2,
                   int(guest->GetSpot()->GetBoardY()) + d.mClickY + d.mClickHeight / 2)(h);
    };
}
// A guest away from the line runs out of hearts: she waits to be carried back (or, on a ride, for
// its lever), and the guide's note says so.
inline auto RunOutOfHearts() {
    return [](ResortHarness& h) {
        for (Customer* guest : h.Board().GetCustomers())
            if (HeartMeter* meter = guest->GetHeartMeter();
                meter && guest->GetSpot() && !guest->GetSpot()->IsPlace(u"spawn") && !guest->IsBeingDragged()) {
                for (int i = 0; i < 12 && guest->GetHeartCount() > 0; ++i) meter->LoseHeart(false);
                return;
            }
    };
}

inline const DemoLesson kDemoLessons[] = {
    {"IslandFirstSteps", u"island", 1, nullptr,
     {CarryFirst(u"tourist", 380, 260), ClickGuest(u"tourist"), CarryFirst(u"tourist", 960, 540),
      ClickPoint(900, 600)}},
    {"IslandLoungers", u"island", 4, nullptr,
     {CarryFirst(u"tourist", 340, 700), ClickPoint(730, 480), ClickGuest(u"tourist")}},
    // Pip sent to blend, the tourist on a lounger meanwhile, the smoothie taken and handed to her
    // once she wishes for it.
    {"IslandSmoothies", u"island", 5, nullptr,
     {ClickPoint(204, 360), CarryFirst(u"tourist", 340, 700), ClickPoint(246, 360), ClickGuest(u"tourist")}},
    {"IslandHeartClouds", u"island", 6, nullptr,
     {[](ResortHarness& h) {
         h.mManager->MouseMove(695, 700);
         h.Press(695, 700);
         h.Tick();
         h.DragTo(112, 680);
         h.Release(112, 680);
     }}},
    {"IslandCabana", u"island", 3, u"", {CarryFirst(u"tourist", 760, 230), CarryFirst(u"surfer", 760, 230)}},
    {"IslandOutOfHearts", u"island", 2, u"", {CarryFirst(nullptr, 380, 260), RunOutOfHearts()}, u"lesson_cabana"},
    // The skier seated on the highest chair: she climbs the furthest.
    {"SlopesLift", u"slopes", 1, nullptr,
     {CarryFirst(u"skier", 390, 240), ClickPoint(440, 330), CarryFirst(u"skier", 975, 600), ClickPoint(850, 600)}},
    {"SlopesDisco", u"slopes", 2, nullptr, {CarryFirst(u"boarder", 820, 330), ClickPoint(660, 280)}},
    // The fuse box, once the blackout has come (its note holds the clock).
    {"SlopesBlackout", u"slopes", 3, nullptr,
     {[](ResortHarness& h) {
         h.TickUntil([&] { return !h.Board().IsFeatureEnabled(u"timer"); }, 4000);
         ClickPoint(330, 510)(h);
     }}},
    {"SlopesOutOfHearts", u"slopes", 1, u"", {CarryFirst(u"skier", 250, 300), RunOutOfHearts()}},
    {"LagoonWave", u"lagoon", 1, nullptr, {CarryFirst(u"surfer", 60, 400), CarryFirst(u"surfer", 960, 540), ClickPoint(900, 600)}},
    {"LagoonSubmarine", u"lagoon", 2, nullptr, {CarryFirst(u"snorkeler", 730, 280), ClickPoint(790, 470)}},
    {"LagoonBoat", u"lagoon", 3, nullptr, {CarryFirst(u"tourist", 475, 400), ClickPoint(650, 470)}},
    {"LagoonOutOfHearts", u"lagoon", 2, u"", {CarryFirst(u"snorkeler", 730, 280), RunOutOfHearts()}},
};

}  // namespace resort_test
