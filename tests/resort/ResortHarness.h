#pragma once
// A level board on a headless widget manager, stepped tick by tick with the fake clock and a
// fixed random seed. The resort ("island") is described in code, scripts are written as
// "animations.xml" and read into the script table (they run with the game's script commands),
// input is injected as mouse down, drag and up at board coordinates through the widget manager
// (so its hit tests run). The board builds the heroine (and the vendor) at level start; they walk
// the resort's walk grid, read from an archive the harness mounts. The trace records, tick by
// tick, what the board did: spawns, requests applied (state changes), customers leaving and the
// cash.
// Free of the test framework, so the benchmark uses it too.
#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "anim/AnimationStats.h"
#include "anim/Script.h"
#include "anim/ScriptCommand.h"
#include "anim/ScriptCommands.h"
#include "core/MersenneTwister.h"
#include "data/Constants.h"
#include "data/PakInterface.h"
#include "data/PakWriter.h"
#include "data/Parser.h"
#include "gamedata/DataLog.h"
#include "gamedata/PlayerProfile.h"
#include "gamedata/ProfileManager.h"
#include "gamedata/ResortDescription.h"
#include "gamedata/ResortState.h"
#include "platform/Clock.h"
#include "resort/heroine/Action.h"
#include "resort/guests/Customer.h"
#include "resort/heroine/ItemRecord.h"
#include "resort/board/LevelActor.h"
#include "resort/board/LevelHost.h"
#include "resort/heroine/Merchant.h"
#include "resort/board/PlayResort.h"
#include "resort/heroine/ServeCustomer.h"
#include "resort/board/ResortHost.h"
#include "resort/stations/Station.h"
#include "resort/stations/StationSpot.h"
#include "tests/support/TempDir.h"
#include "widgets/WidgetAppHost.h"
#include "widgets/WidgetManager.h"

namespace resort_test {

inline std::string Narrow(WStringView text) {
    std::string out;
    for (WChar c : text) out += c < 128 ? char(c) : '?';
    return out;
}

inline WString Wide(const std::string& text) { return WString(text.begin(), text.end()); }

// The widgets' application: deletes removed widgets after each tick, nothing else.
class HarnessAppHost : public WidgetAppHost {
public:
    HarnessAppHost() { SetWidgetAppHost(this); }
    ~HarnessAppHost() override {
        DeletePending();
        SetWidgetAppHost(nullptr);
    }
    void SafeDeleteWidget(Widget* widget) override { mPending.push_back(widget); }
    void DeletePending() {
        while (!mPending.empty()) {
            Widget* widget = mPending.front();
            mPending.erase(mPending.begin());
            delete widget;
        }
    }
    void SetCursor(int number) override { mCursor = number; }
    int GetCursor() const override { return mCursor; }
    void PlaySoundDefault(int) override {}
    int GetSoundId(const WString&) override { return -1; }
    int GetSuspendCount() const override { return 0; }
    int GetWidth() const override { return mWidth; }
    int GetHeight() const override { return mHeight; }
    Font* GetFont(const WString&) override { return nullptr; }
    Image* GetImage(const WString& name) override {
        auto it = mImages.find(name);
        return it == mImages.end() ? nullptr : it->second;
    }
    Font* CreateSystemFont(const WString&, int) override { return nullptr; }
    void CopyToClipboard(const std::string&) override {}
    std::string GetClipboardText() override { return {}; }

    std::vector<Widget*> mPending;
    std::map<WString, Image*> mImages;  // not owned
    int mWidth = 800, mHeight = 600;
    int mCursor = 0;
};

// The game application as the resort sees it: records sounds and cursors.
class RecordingResortHost : public ResortHost {
public:
    RecordingResortHost() { SetResortHost(this); }
    ~RecordingResortHost() override { SetResortHost(nullptr); }
    void PlaySoundByName(const WString& name) override { mSounds.push_back(Narrow(name)); }
    void SetCursor(int number) override { mCursor = number; }
    int GetCursor() const override { return mCursor; }
    void SetSoftwareCursor(Widget* widget) override { mSoftwareCursor = widget; }
    bool UsesCustomCursors() const override { return mCustomCursors; }

    int Count(const std::string& sound) const { return int(std::count(mSounds.begin(), mSounds.end(), sound)); }

    std::vector<std::string> mSounds;
    int mCursor = 0;
    Widget* mSoftwareCursor = nullptr;
    bool mCustomCursors = false;
};

// The game flow as the level sees it: records the music, the screens it asks for and the pause
// menu.
class RecordingLevelHost : public LevelHost {
public:
    RecordingLevelHost() { SetLevelHost(this); }
    ~RecordingLevelHost() override { SetLevelHost(nullptr); }
    void FadeToMusic(int musicId) override { mMusic.push_back(musicId); }
    void ShowLevelComplete(const LevelResults& results) override { mResults.push_back(results); }
    void ShowOutro() override { ++mOutros; }
    void ShowPauseMenu(int resortIndex) override { mPauses.push_back(resortIndex); }

    std::vector<int> mMusic;
    std::vector<LevelResults> mResults;
    int mOutros = 0;
    std::vector<int> mPauses;
};

// A person at the level's end: records the end it was told and says done when the test says so.
class FakeActor : public LevelActor {
public:
    void PlayLevelEnd(bool reached) override { mEnds.push_back(reached); }
    bool IsDone() const override { return mDone; }
    void SetRightClickDisabled(bool disabled) override { mRightClickDisabled = disabled; }

    std::vector<bool> mEnds;
    bool mDone = false;
    bool mRightClickDisabled = false;
};

// A level board that tells the harness which customers leave, and how; it takes its persons
// from the harness when a test gives stand-ins, else it builds the heroine and the vendor.
class TracedResort : public PlayResort {
public:
    void BuildPersons() override {
        if (mWithoutPersons) return;
        if (!mMerchantStandIn && !mVendorStandIn) return PlayResort::BuildPersons();
        mMerchant = mMerchantStandIn;
        mVendor = mVendorStandIn;
    }
    void RemoveChild(Widget* child) override {
        if (auto* customer = dynamic_cast<Customer*>(child); customer && mTrace)
            if (std::find(mCustomers.begin(), mCustomers.end(), customer) != mCustomers.end())
                mTrace->push_back("left " + Narrow(customer->GetName()) + "#" + std::to_string(customer->GetId()) +
                                  (customer->HasNoHearts() ? " lost" : " satisfied"));
        PlayResort::RemoveChild(child);
    }
    std::vector<std::string>* mTrace = nullptr;
    LevelActor* mMerchantStandIn = nullptr;
    LevelActor* mVendorStandIn = nullptr;
    bool mWithoutPersons = false;
};

class ResortHarness {
public:
    explicit ResortHarness(uint32_t seed = 1234) {
        platform::SetClock(&mClock);
        SeedRandom(seed);
        // Scripts run with the game's commands (the property, effect and building commands).
        RegisterScriptCommands();
        gScriptMap.Clear();
        ClearResortDescriptions();
        mManager = std::make_unique<WidgetManager>();
        mManager->SetCoordinateMapping(Rect{0, 0, 800, 600}, Rect{0, 0, 800, 600});
        // The harness's resorts have no walk grid file: nobody walks on them.
        SetDataProblemSink([this](const WString& text) {
            if (text.ends_with(u"cannot open the file; nobody walks")) return;
            mProblems.push_back(Narrow(text));
        });
        for (const auto& [name, value] : std::map<std::u16string, int>{
                 {u"heart-meter-warning", 60}, {u"drag-memory", 3}, {u"dangle-small", 4}, {u"dangle-big", 12},
                 {u"moving-z-order", 5000}, {u"heart-meter-depth", 900}, {u"heart-depth-offset", 2},
                 {u"dragging-heart-depth-offset", 3}, {u"service-effect-offset-depth", 800}, {u"tip_delay", 30}})
            gConstants.Set(name, value);
        gConstantReals.Set(u"dragging_collision_scaled", 1.0);
        mResort.mName = u"island";
        CustomerType guest;
        guest.mName = u"guest";
        guest.mGainRedHeartAnimation = u"red_heart_gain";
        guest.mGainBlueHeartAnimation = u"blue_heart_gain";
        guest.mLoseAllHeartsAnimation = u"lose-all-hearts-animation";
        guest.mPatienceStart = 3;
        guest.mPatienceMax = 5;
        guest.mPatienceTime = 100;
        guest.mTip = 2.5;
        mResort.mCustomerTypes[u"guest"] = guest;
        mResort.mMerchant.mName = u"mirel";
        mResort.mMerchant.mSpeed = 4.0f;
        mResort.mMerchant.mQueueLimit = 6;
        mResort.mMerchant.mX = 300;
        mResort.mMerchant.mY = 540;
    }

    ~ResortHarness() {
        mManager.reset();
        if (mPak) WithdrawPakInterface(mPak.get());
        mApp.DeletePending();
        ClearProfiles();
        ClearResortDescriptions();
        gScriptMap.Clear();
        gConstants.Clear();
        gConstantReals.Clear();
        SetDataProblemSink(nullptr);
        platform::SetClock(nullptr);
    }

    // ---- The resort --------------------------------------------------------------------------
    // A spot at (x, y) with a click rectangle of w x h centred above it, a pose, a depth.
    static SpotDescription Spot(const std::string& name, const std::string& type, int x, int y,
                                const std::string& pose = "stand", int depth = 10, int w = 40, int h = 60) {
        SpotDescription spot;
        spot.mName = Wide(name);
        spot.mType = Wide(type);
        spot.mX = x;
        spot.mY = y;
        spot.mClickX = -w / 2;
        spot.mClickY = -h;
        spot.mClickWidth = w;
        spot.mClickHeight = h;
        spot.mWalkToX = x;
        spot.mWalkToY = y + 40;
        spot.mCustomerPositions = {Wide(pose)};
        spot.mDepth = depth;
        spot.mQueueAnimation = u"queue_number";
        return spot;
    }
    // A station with one level whose spots are all the given ones, in order.
    StationDescription& AddStation(const std::string& name, const std::string& type,
                                   const std::vector<SpotDescription>& spots) {
        StationDescription station;
        station.mName = Wide(name);
        station.mType = Wide(type);
        StationLevelDescription level;
        for (const SpotDescription& spot : spots) {
            station.mSpots[spot.mName] = spot;
            level.mUpgradeSpots.push_back(spot.mName);
        }
        station.mLevels.push_back(level);
        mResort.mStations.push_back(station);
        return mResort.mStations.back();
    }
    // A definition command of a station script, as game.xml's metadata block gives it.
    static ScriptCommand Command(const std::string& name, const std::map<std::string, std::string>& attributes) {
        ScriptCommand::AttributeMap map;
        for (const auto& [key, value] : attributes) map[Wide(key)] = Wide(value);
        return ScriptCommand(Wide(name), map);
    }
    // A room station: its rooms come from its script's "room" commands (type "hut"); the room
    // animation is "<name>_room".
    StationDescription& AddRooms(const std::string& name, const std::vector<SpotDescription>& rooms) {
        StationDescription& station = AddStation(name, "room", rooms);
        StationLevelDescription& level = station.mLevels[0];
        level.mUpgradeSpots.clear();
        level.mMetadata = {Command("metadata", {{"room-animation", name + "_room"}})};
        for (const SpotDescription& room : rooms) level.mMetadata.push_back(Command("room", {{"name", Narrow(room.mName)}, {"type", "hut"}}));
        return station;
    }
    // The island: a spawn line of three, a massage table (a service of 40, finished when its
    // effect ends, then 20 ticks of celebrating), a register (money 25) whose line of two waits
    // right of its desk; one level of max-guests 3.
    void BuildIsland() {
        AddStation("spawn", "spawn", {Spot("spawn1", "spawn", 100, 500), Spot("spawn2", "spawn", 150, 500),
                                      Spot("spawn3", "spawn", 200, 500)});
        StationDescription& massage = AddStation("massage", "massage", {Spot("massage1", "massage", 300, 300, "sit", 20, 60, 80)});
        StationLevelDescription& level = massage.mLevels[0];
        level.mActivity = u"rub";
        level.mServiceMoney = 40;
        level.mAnimationTime = -1;
        level.mParticleTime = 20;
        level.mCustomerTime = 3;
        level.mBubble = u"massage_bubble";
        SpotDescription hit = Spot("hit", "register", 685, 300, "", 30, 150, 80);
        hit.mCustomerPositions.clear();
        hit.mWalkToX = hit.mWalkToY = 0;
        SpotDescription desk = Spot("desk", "register", 600, 300, "", 30);
        desk.mCustomerPositions.clear();
        StationDescription& checkout = AddStation(
            "register", "register",
            {hit, desk, Spot("pay0", "register", 660, 300, "stand", 30), Spot("pay1", "register", 710, 300, "stand", 31)});
        checkout.mLevels[0].mUpgradeSpots.clear();
        checkout.mLevels[0].mMoney = 25;
        checkout.mLevels[0].mMetadata = {Command("metadata", {{"checkout", "register_checkout"}}),
                                         Command("hit-spot", {{"name", "hit"}}),
                                         Command("register-spot", {{"name", "desk"}}),
                                         Command("customer-spot", {{"name", "pay0"}}),
                                         Command("customer-spot", {{"name", "pay1"}})};
        // The walk: a front row through the line's walk points and up to the massage table's and
        // the register's.
        mGrid = "+\t100\t540\n+\t150\t540\n+\t200\t540\n+\t300\t540\n+\t600\t540\n"
                "+\t300\t340\n+\t600\t340\n+\t660\t340\n+\t710\t340\n";
        LevelDescription island;
        island.mMaxGuests = 3;
        island.mGoal = 100;
        island.mExpertGoal = 200;
        island.mLength = 3000;
        mResort.mLevels.push_back(island);
    }
    // A customer entry of the first level: wants as "place/target" (target "station" when left out).
    void AddCustomer(int time, const std::string& type, const std::vector<std::string>& wants, int level = 0) {
        SpawnRecord entry;
        entry.mTime = time;
        entry.mIsCustomer = true;
        entry.mCustomerType = Wide(type);
        for (const std::string& want : wants) {
            const size_t slash = want.find('/');
            WantStep step;
            step.mName = Wide(want.substr(0, slash));
            step.mType = slash == std::string::npos ? u"station" : Wide(want.substr(slash + 1));
            entry.mWants.push_back(step);
        }
        mResort.mLevels.at(level).mSpawns.push_back(entry);
    }

    // "animations.xml" made of these scripts, read into the script table.
    void LoadScripts(const std::string& scripts) {
        mScripts.Write("animations.xml", "<animations>" + scripts + "</animations>");
        AnimationStats(false, {}, mScripts.path() + "/");
    }

    // Publishes the resort, makes a profile standing in it and puts the board on the manager
    // (the level starts).
    void Start(int level = 0) {
        Publish(level);
        NewBoard();
    }
    // The resort published and the profile standing in it at the level, without a board.
    void Publish(int level = 0) {
        MountGrid();
        gResortDescriptions[mResort.mName] = mResort;
        gResortOrder = {mResort.mName};
        if (mSavedProfile) {
            // The player of the first slot of "profiles.xml", selected.
            gProfiles.assign(kProfileSlots, PlayerProfile{});
            gProfiles[0].mName = u"Mirel";
            gSelectedProfile = 0;
            mProgress = &gProfiles[0].mProgress;
        } else {
            mOwnedProgress = std::make_unique<ProfileProgress>();
            mProgress = mOwnedProgress.get();
        }
        PlayerProfile::MakeCurrent(mProgress);
        ResortState& state = PlayerProfile::SetCurrentResort(*mProgress, mResort.mName);
        mProgress->mCurrentLevel = level;
        for (const auto& [name, stationLevel] : mStationLevels) state.SetStationLevel(Wide(name), stationLevel);
    }
    // A new board for the profile as it stands (the level played again); the old one goes.
    void NewBoard() {
        if (mBoard) {
            mBoard->RemoveFromParent();
            mApp.DeletePending();
        }
        mBoard = new TracedResort();
        if (mTraceOn) mBoard->mTrace = &mTrace;
        mBoard->mMerchantStandIn = mMerchant;
        mBoard->mVendorStandIn = mVendor;
        mBoard->mWithoutPersons = mWithoutPersons;
        mManager->AddChild(mBoard);
        Snapshot();
    }

    // ---- Running -----------------------------------------------------------------------------
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            mClock.Advance(10);
            ++mTick;
            mManager->UpdateFrame();
            mManager->SubFrameUpdate(1.0f);
            if (mTraceOn && mBoard) Observe();
            mApp.DeletePending();
        }
    }
    // Ticks until the condition holds (at most limit ticks); true when it did.
    template <class Condition>
    bool TickUntil(Condition condition, int limit = 5000) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            Tick();
        }
        return condition();
    }

    void Press(int x, int y) { mManager->MouseDown(x, y, 1); }
    void DragTo(int x, int y) { mManager->MouseDrag(x, y); }
    void Release(int x, int y) { mManager->MouseUp(x, y, 1); }
    // Presses on the customer where it sits (`above` pixels over its spot), drags it to (x, y)
    // and lets go there in the tick of that move, as a hand's last move and release often come;
    // the drop has taken effect when it returns (a state a tick: attached, then seated).
    void Carry(Customer& customer, int x, int y, int above = 10) {
        StationSpot* from = customer.GetSpot();
        if (!from) return;
        Press(int(from->GetBoardX()), int(from->GetBoardY()) - above);
        Tick();
        DragTo(x, y);
        Release(x, y);
        Tick(2);
    }
    // Ticks until a guest stands idle on her spot with her wish shown, asking for the place;
    // null when none did within the limit.
    Customer* WaitForGuestWanting(const WString& place, int limit) {
        Customer* found = nullptr;
        TickUntil([&] {
            for (Customer* guest : Board().GetCustomers())
                if (!found && guest->GetStateId() == CustomerRequestQueue::kIdle && guest->GetVisual().mBubble &&
                    guest->GetSpot() && guest->GetWantPlace() == place)
                    found = guest;
            return found != nullptr;
        }, limit);
        return found;
    }
    // An item by value: its name, what it earns and what throwing it away costs.
    static ItemRecord Item(const char16_t* name, int money, int trashMoney, bool vendorItem = false) {
        ItemRecord item;
        item.mName = name;
        item.mMoney = money;
        item.mTrashMoney = trashMoney;
        item.mVendorItem = vendorItem;
        return item;
    }

    PlayResort& Board() { return *mBoard; }
    // The heroine the board built.
    Merchant& Heroine() { return *gMerchant; }
    // Her serve action at the spot, without a walk, run at once as her update would: the
    // station starts its service.
    Action* Serve(StationSpot& spot) {
        auto* action = new ServeCustomer(gMerchant, &spot, -1, -1);
        gMerchant->QueueAction(action, false);
        gMerchant->UpdateF(0.0f);
        return gMerchant->GetActionCount() ? gMerchant->GetFrontAction() : nullptr;
    }
    // Her upgrades: blue hearts for her services and items, a service bonus (her outfit is then
    // "silver").
    void GiveHeroineUpgrades(bool blueHearts, float bonus) {
        PersonDescription& merchant = gResortDescriptions[mResort.mName].mMerchant;
        if (blueHearts) {
            UpgradeLevel level;
            level.mBlueHeartIncrease = 1;
            merchant.mUpgrades[u"blueheart"] = {level};
            mProgress->mMerchantItemLevel = 1;
        }
        if (bonus != 0.0f) {
            UpgradeLevel level;
            level.mValueIncrease = bonus;
            merchant.mUpgrades[u"service"] = {level};
            mProgress->mMerchantServiceLevel = 1;
        }
    }
    Customer* CustomerAt(size_t index) {
        return index < mBoard->GetCustomers().size() ? mBoard->GetCustomers()[index] : nullptr;
    }
    Station* FindStation(const std::string& name) { return mBoard->FindStation(Wide(name)); }
    StationSpot* SpotNamed(const std::string& station, const std::string& spot) {
        Station* s = FindStation(station);
        if (!s) return nullptr;
        std::vector<StationSpot*> spots = s->GetSpotsNamed(Wide(spot));
        return spots.empty() ? nullptr : spots.front();
    }
    // The trace lines containing the text.
    int CountTrace(const std::string& text) const {
        return int(std::count_if(mTrace.begin(), mTrace.end(),
                                 [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }

    platform::FakeClock mClock;
    HarnessAppHost mApp;
    RecordingResortHost mHost;
    RecordingLevelHost mLevelHost;
    // Persons the board takes at its start instead of building the heroine and the vendor
    // (none unless a test sets them).
    LevelActor* mMerchant = nullptr;
    LevelActor* mVendor = nullptr;
    bool mWithoutPersons = false;  // a board with neither
    TempDir mScripts;
    std::unique_ptr<WidgetManager> mManager;
    ResortDescription mResort;
    ProfileProgress* mProgress = nullptr;
    std::unique_ptr<ProfileProgress> mOwnedProgress;
    // The player stands in the first profile slot, so the level's end saves it.
    bool mSavedProfile = false;
    TracedResort* mBoard = nullptr;
    std::map<std::string, int> mStationLevels;  // applied to the resort state at Start
    std::string mGrid;  // "properties/<resort>.txt" of the mounted archive
    std::vector<std::string> mProblems;
    std::vector<std::string> mTrace;
    bool mTraceOn = true;
    int mTick = 0;

private:
    // An archive holding the walk grid, published as the game's.
    void MountGrid() {
        PakWriter writer;
        std::string error;
        writer.AddFile("properties/" + Narrow(mResort.mName) + ".txt", std::vector<uint8_t>(mGrid.begin(), mGrid.end()),
                       0, error);
        writer.Write(mScripts / "main.pak", error);
        mPak = std::make_unique<PakInterface>();
        mPak->MountPak(mScripts / "main.pak");
        PublishPakInterface(mPak.get());
    }

    std::unique_ptr<PakInterface> mPak;
    struct Seen {
        uint32_t state;
        std::string name;
    };
    // What the board looked like at the end of the last tick.
    void Snapshot() {
        mSeen.clear();
        for (Customer* customer : mBoard->GetCustomers())
            mSeen[customer->GetId()] = Seen{customer->GetStateId(), Narrow(customer->GetName())};
        mCash = mBoard->mCash;
        mTips = mBoard->mTips;
    }
    void Observe() {
        const std::string at = "tick " + std::to_string(mTick) + ": ";
        // Lines the board added during the tick (customers leaving) get the tick in front.
        for (size_t i = mTraceMark; i < mTrace.size(); ++i) mTrace[i] = at + mTrace[i];
        for (Customer* customer : mBoard->GetCustomers()) {
            const std::string who = Narrow(customer->GetName()) + "#" + std::to_string(customer->GetId());
            auto it = mSeen.find(customer->GetId());
            if (it == mSeen.end()) mTrace.push_back(at + "spawned " + who);
            const uint32_t before = it == mSeen.end() ? uint32_t(-1) : it->second.state;
            if (customer->GetStateId() != before)
                mTrace.push_back(at + who + " state " + std::to_string(int(customer->GetStateId())));
        }
        if (mBoard->mCash != mCash) mTrace.push_back(at + "cash " + std::to_string(mBoard->mCash));
        if (mBoard->mTips != mTips) mTrace.push_back(at + "tips " + std::to_string(mBoard->mTips));
        Snapshot();
        mTraceMark = mTrace.size();
    }

    std::map<int, Seen> mSeen;
    int mCash = 0, mTips = 0;
    size_t mTraceMark = 0;
};

}  // namespace resort_test
