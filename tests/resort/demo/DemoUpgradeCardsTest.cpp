// Every shop card of the demo tells the truth. For each upgrade that game.xml defines (a station
// level the shop sells, a level of a person's upgrade), the card's title and lines are read, the
// promises in them found (what one service pays, that it pays more, faster walking, guests at a
// station at once, a blue heart), and the upgrade is played on the demo's own board at its level
// and at the level before it, to see that the game does what the card says. A card that promises
// something no player here can check fails, so a new kind of card comes with a way to check it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <regex>

#include "core/StrFormat.h"
#include "data/Localization.h"
#include "resort/stations/clouds/HeartCloud.h"
#include "resort/stations/clouds/HeartCloudSpot.h"
#include "resort/guests/HeartMeter.h"
#include "resort/stations/items/ItemStation.h"
#include "resort/stations/switches/MultiActionStationSwitch.h"
#include "resort/stations/line/Register.h"
#include "resort/stations/vendor/VendorItemSpot.h"
#include "resort/stations/vendor/VendorPrepSpot.h"
#include "resort/stations/vendor/VendorStation.h"
#include "tests/resort/DemoResort.h"

using namespace resort_test;
using Q = CustomerRequestQueue;

// A namespace of its own: the tests are compiled in batches.
namespace upgrade_cards {

struct BoardPoint {
    int x, y;
};

// The demo's resorts as game.xml describes them, read once: each board reads them again and
// drops them when it goes.
std::map<WString, ResortDescription> gDemo;
std::vector<WString> gDemoOrder;

const ResortDescription& Demo(const WString& resort) { return gDemo.at(resort); }

// ---- What a card says --------------------------------------------------------------------------

struct Promise {
    enum Kind { kPays, kPaysMore, kFaster, kAtOnce, kBlueHeart } kind;
    int amount = -1;  // dollars (pays, pays more) or guests (at once); -1 when the card gives none
};

std::string Lower(const WString& text) {
    std::string out = Narrow(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

std::vector<Promise> ReadPromises(const WString& card) {
    const std::string text = Lower(card);
    std::vector<Promise> promises;
    std::smatch match;
    if (std::regex_search(text, match, std::regex(R"(\$(\d+) more)")))
        promises.push_back({Promise::kPaysMore, std::stoi(match[1])});
    else if (std::regex_search(text, match, std::regex(R"(\$(\d+))")))
        promises.push_back({Promise::kPays, std::stoi(match[1])});
    else if (std::regex_search(text, std::regex(R"((earns|pays) more|more cash)")))
        promises.push_back({Promise::kPaysMore});
    if (std::regex_search(text, std::regex(R"(\b(faster|runs?|quick)\b)"))) promises.push_back({Promise::kFaster});
    if (std::regex_search(text, match, std::regex(R"(\b(second|two|third|three|fourth|four)\b.*\bat once\b)")) ||
        std::regex_search(text, match, std::regex(R"(\ba (second|third|fourth)\b)"))) {
        const std::map<std::string, int> counts = {{"second", 2}, {"two", 2},    {"third", 3},
                                                   {"three", 3},  {"fourth", 4}, {"four", 4}};
        promises.push_back({Promise::kAtOnce, counts.at(match[1])});
    }
    if (text.find("blue heart") != std::string::npos) promises.push_back({Promise::kBlueHeart});
    return promises;
}

TEST(UpgradeCardPromises, AreReadFromTheCardsWords) {
    const auto kinds = [](const char16_t* text) {
        std::string out;
        for (const Promise& p : ReadPromises(text)) out += std::to_string(int(p.kind)) + ":" + std::to_string(p.amount) + " ";
        return out;
    };
    EXPECT_EQ(kinds(u"Each massage pays $55."), "0:55 ");
    EXPECT_EQ(kinds(u"Each service earns $10 more."), "1:10 ");
    EXPECT_EQ(kinds(u"Lanterns over the juice bar: every juice earns more."), "1:-1 ");
    EXPECT_EQ(kinds(u"Mirel runs between the stations."), "2:-1 ");
    EXPECT_EQ(kinds(u"Quick feet"), "2:-1 ");
    EXPECT_EQ(kinds(u"A second table: two guests at once."), "3:2 ");
    EXPECT_EQ(kinds(u"Pip's treats give a blue heart."), "4:-1 ");
    EXPECT_EQ(kinds(u"Guests love Mirel's service."), "");
}

// ---- The cards of game.xml ---------------------------------------------------------------------

struct Card {
    WString resort;
    std::string name;  // for the messages
    WString station;   // a station's card; empty for a person's
    WString track;     // a person's card: "speed", "service" or "blueheart"
    bool vendor = false;
    int level = 0;     // the level it sells
    std::vector<WString> texts;  // the title, then the lines
};

// Every card the shops can show: each station level after the first that has a shop picture, and
// each level of the persons' upgrades the shop sells.
std::vector<Card> ReadCards(std::vector<std::string>& problems) {
    std::vector<Card> cards;
    const auto text = [&](const WString& key, const std::string& card, bool required) {
        const WString found = gLocalizedTexts.Get(key);
        if (found.empty() && required) problems.push_back(card + ": no text for " + Narrow(key));
        return found;
    };
    for (const WString& resortName : gDemoOrder) {
        const ResortDescription& resort = Demo(resortName);
        for (const StationDescription& station : resort.mStations)
            for (size_t level = 1; level < station.mLevels.size(); ++level) {
                const StationLevelDescription& record = station.mLevels[level];
                if (record.mImage.empty()) continue;
                Card card;
                card.resort = resortName;
                card.name = Narrow(resortName) + " " + Narrow(station.mName) + " level " + std::to_string(level + 1);
                card.station = station.mName;
                card.level = int(level);
                card.texts.push_back(text(u"shop_item_" + station.mName, card.name, false));
                for (const BuyPopInfo& row : record.mPopInfo) card.texts.push_back(text(row.mDescription, card.name, true));
                cards.push_back(card);
            }
        for (const bool vendor : {false, true}) {
            const PersonDescription& person = vendor ? resort.mVendor : resort.mMerchant;
            const std::vector<WString> tracks =
                vendor ? std::vector<WString>{u"service", u"blueheart"} : std::vector<WString>{u"service", u"speed", u"blueheart"};
            for (const WString& track : tracks) {
                auto levels = person.mUpgrades.find(track);
                if (levels == person.mUpgrades.end()) continue;
                for (size_t level = 0; level < levels->second.size(); ++level) {
                    Card card;
                    card.resort = resortName;
                    card.name = Narrow(resortName) + " " + Narrow(person.mName) + " " + Narrow(track) + " level " +
                                std::to_string(level + 1);
                    card.track = track;
                    card.vendor = vendor;
                    card.level = int(level) + 1;
                    card.texts.push_back(text(u"shop_item_" + track, card.name, false));
                    for (const BuyPopInfo& row : levels->second[level].mPopInfo)
                        card.texts.push_back(text(row.mDescription, card.name, true));
                    cards.push_back(card);
                }
            }
        }
    }
    return cards;
}

// ---- Playing an upgrade ------------------------------------------------------------------------

// What the player has bought.
struct Bought {
    std::map<WString, int> stations;
    int merchantSpeed = 0, merchantService = 0, vendorItem = 0, heartClouds = 0;
};

// The resort's last level with the given guests (arriving one a tick while the line has room), its
// tutorial seen, every heart cloud given; mouse input only.
class CardBoard {
public:
    CardBoard(const WString& resort, const Bought& bought, const std::vector<SpawnRecord>& guests) {
        std::string problem;
        mOk = LoadDemoResort(h, resort, problem);
        EXPECT_TRUE(mOk) << problem;
        if (!mOk) return;
        UseTheGameScreen(h);
        const int last = int(h.mResort.mLevels.size()) - 1;
        LevelDescription& level = h.mResort.mLevels[size_t(last)];
        level.mSpawns = guests;
        for (SpawnRecord& entry : level.mSpawns) entry.mTime = 1;
        level.mLength = 100000;
        for (const auto& [name, stationLevel] : bought.stations) h.mStationLevels[Narrow(name)] = stationLevel;
        h.Publish(last);
        ProfileProgress& progress = *h.mProgress;
        progress.mMerchantSpeedLevel = bought.merchantSpeed;
        progress.mMerchantServiceLevel = bought.merchantService;
        progress.mVendorItemLevel = bought.vendorItem;
        progress.mHeartCloudLevel = bought.heartClouds;
        progress.mMaxResort = resort;
        progress.mMaxLevel = last;
        progress.mTutorials.insert(StrFormat(u"play_tutorial_%s%d", resort, last + 1));
        h.NewBoard();
    }

    static BoardPoint Center(const StationSpot& spot) {
        const SpotDescription& d = *spot.mDescription;
        return {int(spot.GetBoardX()) + d.mClickX + d.mClickWidth / 2, int(spot.GetBoardY()) + d.mClickY + d.mClickHeight / 2};
    }
    void Click(BoardPoint p) {
        h.Press(p.x, p.y);
        h.Release(p.x, p.y);
    }
    void Click(const StationSpot& spot) { Click(Center(spot)); }
    void ClickGuest(Customer& guest) {
        if (guest.GetSpot()) Click(*guest.GetSpot());
    }
    // Carried from her spot onto a free spot of the place she asks for; false when none took her.
    bool Carry(Customer& guest) {
        const WString place = guest.GetWantPlace();
        for (StationSpot* target : h.Board().GetDropTargets(guest)) {
            if (!target->IsPlace(place) || target->mDisabled || !guest.CanSitAt(*target) || !target->GetDropSpot())
                continue;
            const BoardPoint from = Center(*guest.GetSpot()), to = Center(*target);
            h.Press(from.x, from.y);
            h.Tick();
            h.DragTo(to.x, to.y);
            h.Release(to.x, to.y);
            h.Tick(2);
            return guest.GetSpot() && guest.GetSpot()->IsPlace(place);
        }
        return false;
    }
    bool WorkOff(int limit = 2000) {
        return h.TickUntil([&] { return h.Heroine().GetActionCount() == 0; }, limit);
    }
    int Cash() { return h.Board().mCash; }
    // A heart given to a full row makes it full for good instead; one lost leaves room for it.
    bool LoseAHeart(Customer& guest) {
        const int hearts = guest.GetHeartCount();
        return h.TickUntil([&] { return guest.GetHeartCount() < hearts; }, 5000) && guest.GetHeartCount() > 0;
    }
    static int BlueHearts(Customer& guest) {
        const HeartMeter* meter = guest.GetHeartMeter();
        return meter ? meter->GetCount().GetBlueCount() : 0;
    }

    ResortHarness h;
    bool mOk = false;
};

constexpr int kFailed = -1000;

const StationDescription* DemoStation(const WString& resort, const WString& station) {
    for (const StationDescription& s : Demo(resort).mStations)
        if (s.mName == station) return &s;
    return nullptr;
}

// The first guest of the resort's levels whose wants hold the place, with the want after it;
// nothing when no guest asks for it.
const SpawnRecord* GuestAskingFor(const WString& resort, const WString& place, const WString& nextTarget = {}) {
    for (const LevelDescription& level : Demo(resort).mLevels)
        for (const SpawnRecord& entry : level.mSpawns) {
            if (!entry.mIsCustomer) continue;
            for (size_t i = 0; i + 1 < entry.mWants.size(); ++i)
                if (entry.mWants[i].mName == place &&
                    (nextTarget.empty() || entry.mWants[i + 1].mType.find(nextTarget) != WString::npos))
                    return &entry;
        }
    return nullptr;
}

// What guests ask for when they want the station: its name, or its type (the lagoon's guests
// ask for "boat").
WString PlaceOf(const WString& resort, const WString& station) {
    const StationDescription* description = DemoStation(resort, station);
    if (GuestAskingFor(resort, station) || !description) return station;
    return description->mType;
}

// A guest who asks to dance is carried onto the floor, and a press on the DJ's booth serves the
// floor: what her dance paid.
int DancePay(const WString& resort, const WString& station, const Bought& bought) {
    const SpawnRecord* entry = GuestAskingFor(resort, station, u"service");
    if (!entry) return kFailed;
    CardBoard b(resort, bought, {*entry});
    Customer* guest = b.h.WaitForGuestWanting(station, 400);
    if (!guest || !b.Carry(*guest)) return kFailed;
    MultiActionStationSwitch* booth = nullptr;
    for (Station* s : b.h.Board().mStations)
        if (auto* found = dynamic_cast<MultiActionStationSwitch*>(s)) booth = found;
    // The booth shows its sign once she is ready to dance.
    if (!booth || booth->mSpots.empty() || !b.h.TickUntil([&] { return booth->mReadySign != nullptr; }, 2000))
        return kFailed;
    const int before = b.Cash();
    b.Click(*booth->mSpots.front());
    if (!b.h.TickUntil([&] { return guest->GetStateId() == Q::kDanceFloor; }, 2000)) return kFailed;
    b.h.Tick(5);
    return b.Cash() - before;
}

// A guest who asks for the station is carried there and served; what the service paid.
int ServicePay(const WString& resort, const WString& station, const Bought& bought) {
    if (const StationDescription* d = DemoStation(resort, station); d && d->mType == u"dancefloor")
        return DancePay(resort, station, bought);
    const SpawnRecord* entry = GuestAskingFor(resort, station, u"service");
    if (!entry) return kFailed;
    CardBoard b(resort, bought, {*entry});
    Customer* guest = b.h.WaitForGuestWanting(station, 400);
    if (!guest || !b.Carry(*guest)) return kFailed;
    const WString service = guest->GetWantPlace();
    if (!b.h.WaitForGuestWanting(service, 1000)) return kFailed;
    const int before = b.Cash();
    b.ClickGuest(*guest);
    if (!b.h.TickUntil([&] { return guest->IsBeingServed(); }, 1000)) return kFailed;
    if (!b.h.TickUntil([&] { return !guest->IsBeingServed(); }, 2000)) return kFailed;
    return b.Cash() - before;
}

// What a guest who asks for the station pays as she is seated there (a ride's boarding).
int BoardingPay(const WString& resort, const WString& station, const Bought& bought) {
    const WString place = PlaceOf(resort, station);
    const SpawnRecord* entry = GuestAskingFor(resort, place);
    if (!entry) return kFailed;
    CardBoard b(resort, bought, {*entry});
    Customer* guest = b.h.WaitForGuestWanting(place, 400);
    if (!guest) return kFailed;
    const int before = b.Cash();
    if (!b.Carry(*guest)) return kFailed;
    b.h.Tick(20);
    return b.Cash() - before;
}

// The item station's item, fetched by the heroine and given to a guest who asks for it: what it
// paid.
int ItemPay(const WString& resort, const WString& station, const Bought& bought) {
    WString item;
    {
        CardBoard probe(resort, bought, {});
        auto* bar = dynamic_cast<ItemStation*>(probe.h.FindStation(Narrow(station)));
        if (!bar) return kFailed;
        item = bar->mItem.mName;
    }
    const SpawnRecord* entry = GuestAskingFor(resort, item);
    if (!entry) return kFailed;
    CardBoard b(resort, bought, {*entry});
    Customer* guest = nullptr;
    // Carried from place to place until she asks for the item.
    for (int step = 0; step < 4 && !(guest && guest->GetWantPlace() == item); ++step) {
        guest = nullptr;
        b.h.TickUntil([&] {
            for (Customer* c : b.h.Board().GetCustomers())
                if (c->GetStateId() == Q::kIdle && c->GetVisual().mBubble) guest = c;
            return guest != nullptr;
        }, 1000);
        if (!guest) return kFailed;
        if (guest->GetWantPlace() != item && !b.Carry(*guest)) return kFailed;
    }
    if (!guest) return kFailed;
    b.Click(*b.h.FindStation(Narrow(station))->mSpots.front());
    if (!b.WorkOff()) return kFailed;
    const int before = b.Cash();
    b.ClickGuest(*guest);
    if (!b.h.TickUntil([&] { return guest->GetStateId() == Q::kItem; }, 1000)) return kFailed;
    return b.Cash() - before;
}

// What one service, item or ride of the station pays.
int StationPay(const WString& resort, const WString& station, const Bought& bought) {
    const StationDescription* description = DemoStation(resort, station);
    if (!description) return kFailed;
    if (description->mType == u"item") return ItemPay(resort, station, bought);
    if (GuestAskingFor(resort, station, u"service")) return ServicePay(resort, station, bought);
    return BoardingPay(resort, station, bought);
}

// The most guests seated at the station at once: guests who ask for it are carried there in turn.
int SeatedAtOnce(const WString& resort, const WString& station, const Bought& bought) {
    const WString place = PlaceOf(resort, station);
    const SpawnRecord* entry = GuestAskingFor(resort, place);
    if (!entry) return kFailed;
    CardBoard b(resort, bought, std::vector<SpawnRecord>(5, *entry));
    Station* target = b.h.FindStation(Narrow(station));
    if (!target) return kFailed;
    int most = 0;
    for (int i = 0; i < 5; ++i) {
        Customer* guest = b.h.WaitForGuestWanting(place, 400);
        if (!guest || !b.Carry(*guest)) break;
        int seated = 0;
        for (StationSpot* spot : target->mSpots) seated += spot->IsOccupied();
        most = std::max(most, seated);
    }
    return most;
}

// The blue hearts of a guest seated at the station.
int SeatedBlueHearts(const WString& resort, const WString& station, const Bought& bought) {
    const WString place = PlaceOf(resort, station);
    const SpawnRecord* entry = GuestAskingFor(resort, place);
    if (!entry) return kFailed;
    CardBoard b(resort, bought, {*entry});
    Customer* guest = b.h.WaitForGuestWanting(place, 400);
    if (!guest || !b.Carry(*guest)) return kFailed;
    return CardBoard::BlueHearts(*guest);
}

// The blue hearts a heart cloud gives a guest it is dragged onto.
int CloudBlueHearts(const WString& resort, const Bought& bought) {
    const SpawnRecord* entry = nullptr;
    for (const LevelDescription& level : Demo(resort).mLevels)
        for (const SpawnRecord& e : level.mSpawns)
            if (!entry && e.mIsCustomer) entry = &e;
    if (!entry) return kFailed;
    CardBoard b(resort, bought, {*entry});
    auto* clouds = dynamic_cast<HeartCloud*>(b.h.FindStation("heartcloud"));
    Customer* guest = b.h.WaitForGuestWanting(entry->mWants.size() > 1 ? entry->mWants[1].mName : WString(), 400);
    if (!clouds || !clouds->mSpot || !guest || !b.Carry(*guest) || !b.LoseAHeart(*guest)) return kFailed;
    const int before = CardBoard::BlueHearts(*guest);
    const BoardPoint from = CardBoard::Center(*clouds->mSpot), to = CardBoard::Center(*guest->GetSpot());
    b.h.Press(from.x, from.y);
    b.h.Tick();
    b.h.DragTo(to.x, to.y);
    b.h.Tick();
    b.h.Release(to.x, to.y);
    b.h.Tick(5);
    return CardBoard::BlueHearts(*guest) - before;
}

// The blue hearts a guest gets from the vendor's item: he prepares it, the heroine takes it from
// the tray to her.
int VendorItemBlueHearts(const WString& resort, const Bought& bought) {
    WString item;
    {
        CardBoard probe(resort, bought, {});
        for (Station* station : probe.h.Board().mStations)
            if (auto* counter = dynamic_cast<VendorStation*>(station); counter && !counter->mPrepSpots.empty())
                item = counter->mPrepSpots.front()->mItem.mName;
    }
    const SpawnRecord* entry = item.empty() ? nullptr : GuestAskingFor(resort, item);
    if (!entry) return kFailed;
    CardBoard b(resort, bought, {*entry});
    VendorStation* counter = nullptr;
    for (Station* station : b.h.Board().mStations)
        if (auto* c = dynamic_cast<VendorStation*>(station); c && !c->mPrepSpots.empty()) counter = c;
    Customer* guest = b.h.WaitForGuestWanting(entry->mWants[1].mName, 400);
    if (!counter || !guest || !b.Carry(*guest) || !b.LoseAHeart(*guest) || !b.h.WaitForGuestWanting(item, 1000))
        return kFailed;
    b.Click(*counter->mPrepSpots.front());
    VendorItemSpot* tray = nullptr;
    b.h.TickUntil([&] {
        for (VendorItemSpot* spot : counter->mItemSpots)
            if (spot->IsItemAvailable()) tray = spot;
        return tray != nullptr;
    }, 1000);
    if (!tray) return kFailed;
    b.Click(*tray);
    if (!b.WorkOff()) return kFailed;
    const int before = CardBoard::BlueHearts(*guest);
    b.ClickGuest(*guest);
    if (!b.h.TickUntil([&] { return guest->GetStateId() == Q::kItem; }, 1000)) return kFailed;
    b.h.Tick(5);
    return CardBoard::BlueHearts(*guest) - before;
}

// The ticks the heroine takes from her start to the register's desk.
int WalkTicks(const WString& resort, const Bought& bought) {
    CardBoard b(resort, bought, {});
    auto* desk = dynamic_cast<Register*>(b.h.FindStation("register"));
    if (!desk || !desk->mRegisterSpot) return kFailed;
    b.Click(*desk->mRegisterSpot);
    const int start = b.h.mTick;
    if (!b.WorkOff()) return kFailed;
    return b.h.mTick - start;
}

// ---- The check -----------------------------------------------------------------------------------

// The first station of the resort that serves the guests who ask for it.
WString ServiceStation(const WString& resort) {
    for (const StationDescription& station : Demo(resort).mStations)
        if (GuestAskingFor(resort, station.mName, u"service")) return station.mName;
    return {};
}

class UpgradeCards : public ::testing::Test {
protected:
    void SetUp() override {
        // The descriptions and the texts; each board reads the resort again.
        if (gDemo.empty()) {
            std::string problem;
            ResortHarness h;
            ASSERT_TRUE(LoadDemoResort(h, u"island", problem)) << problem;
            gDemo.insert(gResortDescriptions.begin(), gResortDescriptions.end());
            gDemoOrder = gResortOrder;
        }
    }

    // What the card's upgrade gives, and what the level before it gave, measured once each.
    template <class Measure>
    std::pair<int, int> Played(const std::string& what, const Card& card, Bought before, Bought after,
                               const Measure& measure) {
        const std::string key = what + " " + card.name;
        auto it = mMeasured.find(key);
        if (it == mMeasured.end()) it = mMeasured.emplace(key, std::pair<int, int>{measure(before), measure(after)}).first;
        return it->second;
    }

    void Check(const Card& card, const WString& text, const Promise& promise) {
        const std::string said = card.name + " says \"" + Narrow(text) + "\"";
        Bought before, after;
        std::string what;
        std::function<int(const Bought&)> measure;
        if (!card.station.empty()) {
            before.stations[card.station] = card.level - 1;
            after.stations[card.station] = card.level;
            if (card.station == u"heartcloud") {
                before.heartClouds = card.level - 1;
                after.heartClouds = card.level;
            }
            const WString resort = card.resort, station = card.station;
            switch (promise.kind) {
            case Promise::kPays:
            case Promise::kPaysMore:
                what = "pay";
                measure = [=](const Bought& b) { return StationPay(resort, station, b); };
                break;
            case Promise::kAtOnce:
                what = "seated";
                measure = [=](const Bought& b) { return SeatedAtOnce(resort, station, b); };
                break;
            case Promise::kBlueHeart:
                what = "blue";
                if (station == u"heartcloud") measure = [=](const Bought& b) { return CloudBlueHearts(resort, b); };
                else measure = [=](const Bought& b) { return SeatedBlueHearts(resort, station, b); };
                break;
            default: break;
            }
        } else {
            const WString resort = card.resort;
            int Bought::*level = nullptr;
            if (!card.vendor && card.track == u"speed" && promise.kind == Promise::kFaster) {
                level = &Bought::merchantSpeed;
                what = "walk";
                measure = [=](const Bought& b) { return WalkTicks(resort, b); };
            } else if (!card.vendor && card.track == u"service" &&
                       (promise.kind == Promise::kPays || promise.kind == Promise::kPaysMore)) {
                level = &Bought::merchantService;
                what = "service pay";
                const WString station = ServiceStation(resort);
                if (!station.empty()) measure = [=](const Bought& b) { return ServicePay(resort, station, b); };
            } else if (card.vendor && card.track == u"blueheart" && promise.kind == Promise::kBlueHeart) {
                level = &Bought::vendorItem;
                what = "blue";
                measure = [=](const Bought& b) { return VendorItemBlueHearts(resort, b); };
            }
            if (level) {
                before.*level = card.level - 1;
                after.*level = card.level;
            }
        }
        if (!measure) {
            ADD_FAILURE() << said << ": nothing here plays that promise; add a player for it";
            return;
        }
        const auto [was, is] = Played(what, card, before, after, measure);
        ASSERT_NE(was, kFailed) << said << ": the level before could not be played";
        ASSERT_NE(is, kFailed) << said << ": the upgrade could not be played";
        switch (promise.kind) {
        case Promise::kPays: EXPECT_EQ(is, promise.amount) << said; break;
        case Promise::kPaysMore:
            if (promise.amount >= 0) EXPECT_EQ(is - was, promise.amount) << said << " (" << was << " before)";
            else EXPECT_GT(is, was) << said;
            break;
        case Promise::kFaster: EXPECT_LT(is, was) << said << " (ticks to walk to the desk)"; break;
        case Promise::kAtOnce:
            EXPECT_EQ(is, promise.amount) << said;
            EXPECT_LT(was, is) << said;
            break;
        case Promise::kBlueHeart:
            EXPECT_GE(is, 1) << said;
            EXPECT_EQ(was, 0) << said << " (before the upgrade)";
            break;
        }
    }

    std::map<std::string, std::pair<int, int>> mMeasured;
};

TEST_F(UpgradeCards, EveryCardOfTheDemoDoesWhatItSays) {
    // The cards keep their texts; the table of texts is left empty, as the other tests expect it.
    Localization texts;
    texts.LoadXML(kDemoProperties + "localization.xml");
    std::vector<std::string> problems;
    const std::vector<Card> cards = ReadCards(problems);
    gLocalizedTexts.Clear();
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
    ASSERT_FALSE(cards.empty());
    int promises = 0;
    for (const Card& card : cards)
        for (const WString& text : card.texts)
            for (const Promise& promise : ReadPromises(text)) {
                ++promises;
                Check(card, text, promise);
            }
    EXPECT_GE(promises, 8) << "the island's cards alone promise that many";
    // Every resort's shop sells something of its own, and says what.
    for (const WString& resort : gDemoOrder) {
        int own = 0;
        for (const Card& card : cards)
            if (card.resort == resort && !card.station.empty())
                for (const WString& text : card.texts) own += int(ReadPromises(text).size());
        EXPECT_GE(own, 2) << Narrow(resort) << ": its stations' cards promise nothing";
    }
}

}  // namespace upgrade_cards
