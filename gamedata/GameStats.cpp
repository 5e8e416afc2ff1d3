/*
 * Reads game.xml, and every file it includes, into the global resort tables, one element at a time
 * as the Parser base reports element starts and ends. Outside a metadata block, each element fills
 * a field of the current resort and moves index cursors (station, spot, level, upgrade track,
 * pop-list target, wanted steps) that later elements use to find their parent. The Current*
 * accessors turn a cursor into a pointer, or null when it does not resolve, so a misplaced element
 * is logged and skipped. Inside a metadata block, elements become nested script commands on the
 * mBlocks stack, which element ends pop. Cursors are reset only by a resort element, so a file
 * continues with the resort and cursors left by the file read before it.
 */
#include "gamedata/GameStats.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "data/Constants.h"
#include "data/XMLParser.h"
#include "gamedata/DataLog.h"
#include "core/StrFormat.h"
#include "core/StringUtil.h"

namespace {
// The elements this reader handles itself; anything else is a command inside a metadata
// block, or ignored outside one.
enum class Element {
    Other, Include, Resort, Music, Merchant, Vendor, HeartCloud, UpgradePerson, UpgradeDependency, Customer,
    Level, Expansion, ExpansionData, Disaster, Step, Station, Spot, ServiceEffectSpot, Upgrade, BuyPopInformation,
    Service, UpgradeSpot, Metadata,
};

// The lookup is exact and case-sensitive: "Resort" maps to Other and is ignored outside a block.
Element ElementOf(WStringView name) {
    // Built once, on the first call; its keys view string literals, which live for the whole
    // program.
    static const std::unordered_map<WStringView, Element> kElements = {
        {u"include", Element::Include}, {u"resort", Element::Resort}, {u"music", Element::Music},
        {u"merchant", Element::Merchant}, {u"vendor", Element::Vendor}, {u"heart-cloud", Element::HeartCloud},
        {u"upgrade-person", Element::UpgradePerson}, {u"upgrade-dependency", Element::UpgradeDependency},
        {u"customer", Element::Customer}, {u"level", Element::Level}, {u"expansion", Element::Expansion},
        {u"expansion-data", Element::ExpansionData}, {u"disaster", Element::Disaster}, {u"step", Element::Step},
        {u"station", Element::Station}, {u"spot", Element::Spot}, {u"service-effect-spot", Element::ServiceEffectSpot},
        {u"upgrade", Element::Upgrade}, {u"buy_pop_information", Element::BuyPopInformation},
        {u"service", Element::Service}, {u"upgrade-spot", Element::UpgradeSpot}, {u"metadata", Element::Metadata},
    };
    auto it = kElements.find(name);
    return it == kElements.end() ? Element::Other : it->second;
}

// Data paths compare without regard to case or to the kind of separator.
std::string PathKey(std::string_view path) {
    // For example "Data\\Shop.XML" becomes "data/shop.xml", so that both spellings give one key.
    std::string key = StringToLower(path);
    std::replace(key.begin(), key.end(), '\\', '/');
    return key;
}

// An include names a file below the data folder: no absolute path, no "..".
bool IsPlainDataPath(std::string_view path) {
    // A leading separator would make the path absolute.
    if (path.empty() || path[0] == '/' || path[0] == '\\') return false;
    size_t start = 0;
    // The test is `<=` so that the segment after the last separator is checked too: "a/.." gives
    // "a", then "..", and is rejected.
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        // At the last segment end equals the size, so start passes the size and the loop ends.
        start = end + 1;
    }
    return true;
}
}  // namespace

GameStats::GameStats(std::string folder) : mFolder(std::move(folder)) {
    // game.xml is the first entry; AddInclude appends after it, so the constructor's loop reaches
    // included files in the order they were named.
    mFiles.push_back("game.xml");
    // The list grows while it is read: included files follow the file that names them.
    for (size_t i = 0; i < mFiles.size(); ++i) LoadOne(mFiles[i]);
}

void GameStats::LoadOne(const std::string& name) {
    // Set before opening, so the "cannot open" report and every Problem during parsing name this
    // file.
    mFileName = name;
    mBlocks.clear();  // a block left open by a damaged file ends with it
    XMLParser parser;
    if (!parser.OpenFile(mFolder + name)) {
        LogDataProblem(StrFormat(u"%s: cannot open the file", name));
        return;
    }
    mReading = &parser;
    ParseElements(parser);
    mReading = nullptr;
    // Also runs after a normal parse, so an unclosed block cannot carry pointers into the next
    // file.
    mBlocks.clear();
}

// Clearing after the move leaves a defined empty map, so any getter called later for the same
// element sees no attributes; callers therefore take the attributes last.
XMLElement::AttributeMap GameStats::TakeAttributes() {
    // The element record is refilled before the next handler runs; its attribute order
    // points into the map and is not read again.
    XMLElement::AttributeMap attributes = std::move(mElement.mAttributes);
    mElement.mAttributes.clear();
    mElement.mAttributeOrder.clear();
    return attributes;
}

// A present but empty attribute yields the empty text, not the fallback.
WString GameStats::GetAttributeOr(WStringView name, WStringView fallback) const {
    return HasAttribute(name) ? GetAttribute(name) : WString(fallback);
}

// Starts at 0.0 so that a value is defined whatever StringToDouble leaves in it.
double GameStats::GetAttributeDouble(WStringView name) const {
    double value = 0.0;
    StringToDouble(GetAttribute(name), value);
    return value;
}

// Examples: "12.9" gives 12, "-3.7" gives -3, "1e12" gives 2147483647, and NaN gives 0.
int32_t GameStats::GetAttributeTruncated(WStringView name) const {
    const double value = std::trunc(GetAttributeDouble(name));
    if (std::isnan(value)) return 0;
    // The clamps come before the cast because converting an out-of-range double to int32_t is
    // undefined; infinity takes these branches too.
    if (value >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (value <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}

void GameStats::Problem(WStringView text) const {
    const int line = mReading ? mReading->GetCurrentLineNum() : 0;
    LogDataProblem(StrFormat(u"%s line %d: %s", mFileName, line, text));
}

// Skipped(u"spot", u"outside a station") logs "'spot' outside a station is skipped" after the file
// and line.
void GameStats::Skipped(const WString& element, WStringView place) const {
    Problem(StrFormat(u"'%s' %s is skipped", element, place));
}

// Called when a resort opens, so elements of the new resort cannot attach to stations, levels,
// tracks or spawns of the previous one; mResort itself is set by the caller.
void GameStats::ResetCursors() {
    mStation = -1;
    mSpotStation = -1;
    mSpotName.clear();
    mStationLevel = {};
    mLevel = -1;
    mWantLevel = mWantSpawn = -1;
    mPerson = Person::None;
    mTrack = {};
    mPopTarget = PopTarget::None;
    mPopStationLevel = {};
    mPopTrack = {};
    mPopTrackLevel = -1;
}

StationDescription* GameStats::CurrentStation() {
    // Null with no resort, before the resort's first station, or when the index is out of range.
    if (!mResort || mStation < 0 || size_t(mStation) >= mResort->mStations.size()) return nullptr;
    return &mResort->mStations[mStation];
}

namespace {
// Shared by the upgrade cursor and the pop-list cursor, which can name different levels.
StationLevelDescription* ResolveStationLevel(ResortDescription* resort, int station, int level) {
    if (!resort || station < 0 || size_t(station) >= resort->mStations.size()) return nullptr;
    auto& levels = resort->mStations[station].mLevels;
    if (level < 0 || size_t(level) >= levels.size()) return nullptr;
    return &levels[level];
}
}  // namespace

StationLevelDescription* GameStats::CurrentStationLevel() {
    return ResolveStationLevel(mResort, mStationLevel.station, mStationLevel.level);
}

// Uses mSpotStation, the station that held the spot when it was read, so a later station element
// does not redirect service-effect spots.
SpotDescription* GameStats::CurrentSpot() {
    if (!mResort || mSpotStation < 0 || size_t(mSpotStation) >= mResort->mStations.size()) return nullptr;
    auto& spots = mResort->mStations[mSpotStation].mSpots;
    // By name: a later spot with the same name has replaced the earlier one, and this finds the
    // newer.
    auto it = spots.find(mSpotName);
    return it == spots.end() ? nullptr : &it->second;
}

// Null until the resort's first level element; the customer case in HandleElement depends on this.
LevelDescription* GameStats::CurrentLevel() {
    if (!mResort || mLevel < 0 || size_t(mLevel) >= mResort->mLevels.size()) return nullptr;
    return &mResort->mLevels[mLevel];
}

// Person::None, or no resort, gives null.
PersonDescription* GameStats::GetPerson(Person person) {
    if (!mResort) return nullptr;
    switch (person) {
        case Person::Merchant: return &mResort->mMerchant;
        case Person::Vendor: return &mResort->mVendor;
        case Person::None: break;
    }
    return nullptr;
}

// The track is found through the cursor's own person, which can differ from mPerson.
std::vector<UpgradeLevel>* GameStats::CurrentTrack() {
    PersonDescription* person = GetPerson(mTrack.person);
    if (!person) return nullptr;
    auto it = person->mUpgrades.find(mTrack.type);
    return it == person->mUpgrades.end() ? nullptr : &it->second;
}

// Follows whichever upgrade was read last: ReadStationUpgrade sets the station-level target and
// ReadUpgradePerson the person-level one.
std::vector<BuyPopInfo>* GameStats::CurrentPopList() {
    if (mPopTarget == PopTarget::StationLevel) {
        StationLevelDescription* level = ResolveStationLevel(mResort, mPopStationLevel.station, mPopStationLevel.level);
        return level ? &level->mPopInfo : nullptr;
    }
    if (mPopTarget == PopTarget::PersonLevel) {
        PersonDescription* person = GetPerson(mPopTrack.person);
        if (!person) return nullptr;
        auto it = person->mUpgrades.find(mPopTrack.type);
        if (it == person->mUpgrades.end() || mPopTrackLevel < 0 || size_t(mPopTrackLevel) >= it->second.size())
            return nullptr;
        return &it->second[mPopTrackLevel].mPopInfo;
    }
    return nullptr;
}

// Only a customer spawn sets these indices, so a step after a disaster still lands on the last
// customer.
std::vector<WantStep>* GameStats::CurrentWants() {
    if (!mResort || mWantLevel < 0 || size_t(mWantLevel) >= mResort->mLevels.size()) return nullptr;
    auto& spawns = mResort->mLevels[mWantLevel].mSpawns;
    if (mWantSpawn < 0 || size_t(mWantSpawn) >= spawns.size()) return nullptr;
    return &spawns[mWantSpawn].mWants;
}

void GameStats::AddInclude() {
    const WString wide = GetAttribute(u"file");
    const std::string file = WStringToString(wide);
    // Rejects, for example, "../save.xml" and "/tmp/x.xml" before anything is queued.
    if (file.empty() || !IsPlainDataPath(file)) {
        Problem(StrFormat(u"include of '%s' is skipped: not a file name below the data folder", wide));
        return;
    }
    // Compared against every listed file, game.xml and files already read included, so
    // "Data\\A.xml" after "data/a.xml" is refused and an include cycle ends.
    const std::string key = PathKey(file);
    for (const std::string& listed : mFiles) {
        if (PathKey(listed) == key) {
            Problem(StrFormat(u"include of '%s' is skipped: the file is already read", wide));
            return;
        }
    }
    mFiles.push_back(file);
}

void GameStats::ReadPerson(PersonDescription& person, int defaultQueueLimit) {
    person.mName = GetAttribute(u"name");
    // The default is built from the name read just above, e.g. "bob" gives "bob_move_idle".
    person.mStoreAnimation = GetAttributeOr(u"store-animation", StrFormat(u"%s_move_idle", person.mName));
    person.mSpeed = GetAttributeFloat(u"speed");
    person.mQueueLimit = GetAttributeIntOr(u"queue-limit", defaultQueueLimit);
    person.mX = GetAttributeInt(u"x");
    person.mY = GetAttributeInt(u"y");
    // The store position defaults to the x and y read on the lines above, so these reads must stay
    // after them.
    person.mStoreX = GetAttributeIntOr(u"store-x", person.mX);
    person.mStoreY = GetAttributeIntOr(u"store-y", person.mY);
    person.mMoneyX = GetAttributeInt(u"money-x");
    person.mMoneyY = GetAttributeInt(u"money-y");
}

void GameStats::ReadUpgradePerson(const WString& element) {
    PersonDescription* person = GetPerson(mPerson);
    // mPerson is set by the last merchant or vendor element.
    if (!person) return Skipped(element, u"outside a merchant or vendor");
    UpgradeLevel level;
    level.mMoney = GetAttributeTruncated(u"money");
    level.mDescription = GetAttribute(u"description");
    level.mIcon = GetAttribute(u"icon");
    level.mIconConformation = GetAttribute(u"icon-conformation");
    // A missing or empty icon-conformation falls back to the icon.
    if (level.mIconConformation.empty()) level.mIconConformation = level.mIcon;
    level.mSpeedIncrease = GetAttributeFloat(u"speed-increase");
    level.mValueIncrease = GetAttributeFloat(u"value-increase");
    level.mHeartIncrease = GetAttributeTruncated(u"heart-increase");
    level.mBlueHeartIncrease = GetAttributeTruncated(u"blue-heart-increase");
    // A "type" starts or resumes a track; without one, the level joins the track of the last typed
    // upgrade-person, which may belong to the other person.
    if (HasAttribute(u"type")) {
        mTrack = {mPerson, GetAttribute(u"type")};
        // operator[] adds an empty track for a new type; a repeated type keeps appending to the
        // existing one.
        person->mUpgrades[mTrack.type];  // found or added
    }
    std::vector<UpgradeLevel>* track = CurrentTrack();
    if (!track) return Skipped(element, u"without a type and without an earlier track");
    track->push_back(std::move(level));
    // Makes buy_pop_information elements that follow attach to the level just appended, at index
    // size - 1.
    mPopTarget = PopTarget::PersonLevel;
    mPopTrack = mTrack;
    mPopTrackLevel = int(track->size()) - 1;
}

// mResort is non-null here because HandleElement checks it first; a repeated name reuses the entry
// and overwrites its fields.
void GameStats::ReadCustomerType() {
    const WString name = GetAttribute(u"name");
    CustomerType& type = mResort->mCustomerTypes[name];
    type.mName = name;
    type.mGainRedHeartAnimation = GetAttributeOr(u"gain-red-heart-animation", u"red_heart_gain");
    type.mGainBlueHeartAnimation = GetAttributeOr(u"gain-blue-heart-animation", u"blue_heart_gain");
    type.mLoseAllHeartsAnimation = GetAttributeOr(u"lose-all-hearts-animation", u"lose-all-hearts-animation");
    type.mPatienceStart = GetAttributeInt(u"patience-start");
    type.mPatienceMax = GetAttributeInt(u"patience-max");
    type.mPatienceTime = GetAttributeInt(u"patience-time");
    type.mTip = GetAttributeDouble(u"tip");
}

void GameStats::ReadSpawn(bool isCustomer) {
    // Dereferenced unchecked: both callers have checked CurrentLevel first.
    LevelDescription& level = *CurrentLevel();
    SpawnRecord spawn;
    spawn.mTime = GetAttributeInt(u"time");
    spawn.mIsCustomer = isCustomer;
    if (isCustomer) {
        spawn.mCustomerType = GetAttribute(u"name");
    } else {
        spawn.mDisasterName = GetAttribute(u"name");
        // A disaster keeps its other attributes: name="storm" time="50" strength="3" gives the
        // parameters {strength: "3"}.
        for (const auto& [key, value] : mElement.mAttributes)
            if (key != u"name" && key != u"time") spawn.mParameters.emplace(key, value);
    }
    level.mSpawns.push_back(std::move(spawn));
    // Only a customer moves the want cursor, so step elements attach to the latest customer spawn.
    if (isCustomer) {
        mWantLevel = mLevel;
        mWantSpawn = int(level.mSpawns.size()) - 1;
    }
}

void GameStats::ReadSpot() {
    // Dereferenced unchecked: the spot case checks CurrentStation first.
    StationDescription& station = *CurrentStation();
    SpotDescription spot;
    spot.mName = GetAttribute(u"name");
    // Defaults to the station's type, which itself defaults to the station's name.
    spot.mType = GetAttributeOr(u"type", station.mType);
    spot.mQueueAnimation = GetAttributeOr(u"queue-animation", u"queue_number");
    spot.mX = GetAttributeInt(u"x");
    spot.mY = GetAttributeInt(u"y");
    spot.mClickX = GetAttributeInt(u"c-x");
    spot.mClickY = GetAttributeInt(u"c-y");
    spot.mClickWidth = GetAttributeInt(u"c-width");
    spot.mClickHeight = GetAttributeInt(u"c-height");
    spot.mWalkToX = GetAttributeInt(u"walk-to-x");
    spot.mWalkToY = GetAttributeInt(u"walk-to-y");
    spot.mBubbleX = GetAttributeInt(u"bubble-x");
    spot.mBubbleY = GetAttributeInt(u"bubble-y");
    spot.mHeartX = GetAttributeInt(u"heart-x");
    spot.mHeartY = GetAttributeInt(u"heart-y");
    // These four offsets use the named constants only when the attribute is absent.
    spot.mMoneyX = HasAttribute(u"money-x") ? GetAttributeInt(u"money-x") : gConstants.Get(u"cash_x_offset");
    spot.mMoneyY = HasAttribute(u"money-y") ? GetAttributeInt(u"money-y") : gConstants.Get(u"cash_y_offset");
    spot.mTipX = HasAttribute(u"tip-x") ? GetAttributeInt(u"tip-x") : gConstants.Get(u"tip_x_offset");
    spot.mTipY = HasAttribute(u"tip-y") ? GetAttributeInt(u"tip-y") : gConstants.Get(u"tip_y_offset");
    spot.mClickOrderX = GetAttributeInt(u"click-order-x");
    spot.mClickOrderY = GetAttributeInt(u"click-order-y");
    spot.mParalyzeX = GetAttributeInt(u"paralyze-x");
    spot.mParalyzeY = GetAttributeInt(u"paralyze-y");
    spot.mClickOrderDepth = GetAttributeIntOr(u"click-order-depth", 1000000);
    // The first position is always added, whether or not the attribute exists.
    spot.mCustomerPositions.push_back(GetAttribute(u"customer-position"));
    // Numbered positions are read from 1 upward and stop at the first gap: with 1, 2 and 4
    // present, 4 is not read, and without 1 none is read.
    if (HasAttribute(u"customer-position1")) {
        spot.mCustomerPositions.push_back(GetAttribute(u"customer-position1"));
        for (int i = 2;; ++i) {
            const WString key = u"customer-position" + StringToWString(std::to_string(i));
            if (!HasAttribute(key)) break;
            spot.mCustomerPositions.push_back(GetAttribute(key));
        }
    }
    spot.mDepth = GetAttributeInt(u"depth");
    spot.mFlip = GetAttributeBool(u"flip");
    spot.mAttach = GetAttribute(u"attach");
    spot.mDetach = GetAttribute(u"detach");
    // A repeated spot name replaces the earlier spot of that station.
    station.mSpots.insert_or_assign(spot.mName, std::move(spot));
    mSpotStation = mStation;
    // Read again because spot was moved from above.
    mSpotName = GetAttribute(u"name");
}

void GameStats::ReadStationUpgrade() {
    // Dereferenced unchecked: the upgrade case checks CurrentStation first.
    StationDescription& station = *CurrentStation();
    StationLevelDescription level;
    level.mAnimation = GetAttribute(u"animation");
    level.mCustomerTime = GetAttributeInt(u"customer-time");
    level.mMoney = GetAttributeInt(u"money");
    level.mValue = GetAttributeInt(u"value");
    level.mMoneyResident = GetAttributeInt(u"money-resident");
    // Defaults to the money read above, so it must stay after that line.
    level.mMoneyTrash = GetAttributeIntOr(u"money-trash", level.mMoney);
    level.mImage = GetAttribute(u"image");
    level.mWishBubble = GetAttribute(u"wish-bubble");
    level.mX = GetAttributeInt(u"x");
    level.mY = GetAttributeInt(u"y");
    station.mLevels.push_back(std::move(level));
    // The level cursor is an index pair, so later pushes to mLevels cannot leave it pointing at
    // moved data; metadata, service and upgrade-spot use it.
    mStationLevel = {mStation, int(station.mLevels.size()) - 1};
    mPopTarget = PopTarget::StationLevel;
    mPopStationLevel = mStationLevel;
}

// Writes into an existing station level; a second service element overwrites the first one's
// fields.
void GameStats::ReadService(StationLevelDescription& level) {
    level.mIsStationService = GetAttributeBoolOr(u"is_station_service", false);
    level.mAnimationTime = GetAttributeIntOr(u"animation-time", -1);
    level.mParticleTime = GetAttributeIntOr(u"particle-time", 200);
    level.mServiceMoney = GetAttributeInt(u"money");
    level.mBubble = GetAttribute(u"bubble");
    level.mStationAnimation = GetAttribute(u"station-animation");
    level.mPlayOnStationAnimation = GetAttribute(u"play-on-station-animation");
    level.mSpotAnimation = GetAttribute(u"spot-animation");
    level.mActivity = GetAttribute(u"activity");
    level.mMerchantAnimation = GetAttribute(u"merchant-animation");
}

void GameStats::HandleElement(const WString& name) {
    const Element element = ElementOf(name);
    // A non-empty stack means the reader is inside a metadata block, or inside an element skipped
    // there.
    if (!mBlocks.empty()) {
        // Inside a metadata block every element is a command. An element this reader handles
        // itself has no place there: it is skipped with everything inside it.
        if (mBlocks.back() && element != Element::Other) Skipped(name, u"inside a metadata block");
        // A null entry still gets pushed so that the matching element end has something to pop.
        if (!mBlocks.back() || element != Element::Other) {
            mBlocks.push_back(nullptr);
            return;
        }
        // The block's open lists are its levels: a command would land one level below them.
        if (mBlocks.size() > size_t(kMaxScriptCommandDepth)) {
            Problem(StrFormat(u"'%s' is skipped with everything inside it: commands nest at most %d deep", name,
                              kMaxScriptCommandDepth));
            mBlocks.push_back(nullptr);
            return;
        }
        std::vector<ScriptCommand>& list = *mBlocks.back();
        list.emplace_back(name, TakeAttributes());
        // The pointer stays valid: the next sibling is appended only after this entry is popped,
        // so growing the list never moves live children.
        mBlocks.push_back(&list.back().mChildren);
        return;
    }

    switch (element) {
        // Outside a block an unknown name, such as the root element, is dropped without a report.
        case Element::Other: return;  // not ours; game.xml carries no other data
        case Element::Include: return AddInclude();
        case Element::Resort: {
            const WString resortName = GetAttribute(u"name");
            // A repeated resort name reuses its entry but appends the name to gResortOrder again
            // and takes the new index.
            ResortDescription& resort = gResortDescriptions[resortName];
            resort.mName = resortName;
            resort.mIndex = int32_t(gResortOrder.size());
            gResortOrder.push_back(resortName);
            mResort = &resort;
            ResetCursors();
            return;
        }
        case Element::Metadata: {
            StationLevelDescription* level = CurrentStationLevel();
            if (!level) {
                Skipped(name, u"without a station upgrade");
                mBlocks.push_back(nullptr);
                return;
            }
            // The metadata element becomes the first command, and the block's elements follow it
            // in the same list as siblings, not as its children.
            level->mMetadata.emplace_back(name, TakeAttributes());
            mBlocks.push_back(&level->mMetadata);
            return;
        }
        default: break;
    }

    // Everything below needs a resort, so elements before the first one are reported and skipped.
    if (!mResort) return Skipped(name, u"outside a resort");

    switch (element) {
        case Element::Music: mResort->mMusic.push_back(GetAttributeMusicId(u"name")); break;
        case Element::Merchant:
            // Default queue limits: 6 for the merchant, 4 for the vendor.
            ReadPerson(mResort->mMerchant, 6);
            mPerson = Person::Merchant;
            break;
        case Element::Vendor:
            ReadPerson(mResort->mVendor, 4);
            mPerson = Person::Vendor;
            break;
        case Element::HeartCloud: {
            HeartCloudLevel cloud;
            cloud.mNumberOfHearts = GetAttributeIntOr(u"number-of-hearts", 1);
            cloud.mGivesBlueHearts = GetAttributeBoolOr(u"gives-blue-hearts", false);
            cloud.mIcon = GetAttribute(u"icon");
            mResort->mHeartCloudLevels.push_back(std::move(cloud));
            break;
        }
        case Element::UpgradePerson: ReadUpgradePerson(name); break;
        case Element::UpgradeDependency: {
            std::vector<UpgradeLevel>* track = CurrentTrack();
            // A dependency attaches to the last level of the current track.
            if (!track || track->empty()) return Skipped(name, u"without an upgrade track");
            UpgradeDependency dependency;
            dependency.mType = GetAttribute(u"type");
            // Any other value makes it the vendor's.
            dependency.mIsMerchant = GetAttribute(u"person") == u"merchant";
            dependency.mLevel = GetAttributeInt(u"level");
            track->back().mDependencies.push_back(std::move(dependency));
            break;
        }
        case Element::Level: {
            LevelDescription level;
            level.mMaxGuests = GetAttributeIntOr(u"max-guests", 3);
            level.mGoal = GetAttributeInt(u"goal");
            level.mExpertGoal = GetAttributeInt(u"expert");
            level.mLength = GetAttributeInt(u"length");
            mResort->mLevels.push_back(std::move(level));
            // Later expansion, customer and disaster elements attach to this level.
            mLevel = int(mResort->mLevels.size()) - 1;
            break;
        }
        case Element::Expansion: {
            LevelDescription* level = CurrentLevel();
            if (!level) return Skipped(name, u"outside a level");
            ExpansionDescription expansion;
            expansion.mMinigame = GetAttribute(u"minigame");
            // The first item is added only when all three attributes are present; otherwise the
            // expansion starts with no items.
            if (HasAttribute(u"image") && HasAttribute(u"type") && HasAttribute(u"name"))
                expansion.mData.push_back({GetAttribute(u"image"), GetAttribute(u"type"), GetAttribute(u"name")});
            level->mExpansions.push_back(std::move(expansion));
            break;
        }
        case Element::ExpansionData: {
            LevelDescription* level = CurrentLevel();
            // An expansion-data element extends the latest expansion of the current level.
            if (!level || level->mExpansions.empty()) return Skipped(name, u"without an expansion");
            level->mExpansions.back().mData.push_back(
                {GetAttribute(u"image"), GetAttribute(u"type"), GetAttribute(u"name")});
            break;
        }
        case Element::Customer:
            // Before the resort's first level a customer is a customer type, after it a spawn.
            if (!CurrentLevel()) {
                ReadCustomerType();
                break;
            }
            ReadSpawn(true);
            break;
        case Element::Disaster:
            if (!CurrentLevel()) return Skipped(name, u"outside a level");
            ReadSpawn(false);
            break;
        case Element::Step: {
            std::vector<WantStep>* wants = CurrentWants();
            if (!wants) return Skipped(name, u"without a customer entry");
            // Type defaults to "station".
            wants->push_back({GetAttribute(u"name"), GetAttributeOr(u"type", u"station")});
            break;
        }
        case Element::Station: {
            StationDescription station;
            station.mName = GetAttribute(u"name");
            // Type defaults to the station's name.
            station.mType = GetAttributeOr(u"type", station.mName);
            station.mObscures = GetAttribute(u"obscures");
            station.mStartWith = GetAttributeBoolOr(u"start-with", true);
            station.mDisasterProof = GetAttributeBoolOr(u"disaster-proof", false);
            mResort->mStations.push_back(std::move(station));
            // The spot and upgrade elements that follow attach to this station.
            mStation = int(mResort->mStations.size()) - 1;
            break;
        }
        case Element::Spot:
            if (!CurrentStation()) return Skipped(name, u"outside a station");
            ReadSpot();
            break;
        case Element::ServiceEffectSpot: {
            SpotDescription* spot = CurrentSpot();
            if (!spot) return Skipped(name, u"outside a spot");
            // Attaches to the spot named by the spot cursor.
            spot->mServiceEffectSpots.push_back({GetAttributeInt(u"x"), GetAttributeInt(u"y"), GetAttribute(u"name")});
            break;
        }
        case Element::Upgrade:
            if (!CurrentStation()) return Skipped(name, u"outside a station");
            ReadStationUpgrade();
            break;
        case Element::BuyPopInformation: {
            // Null when no upgrade has been read in this resort, or the target it names no longer
            // resolves.
            std::vector<BuyPopInfo>* list = CurrentPopList();
            if (!list) return Skipped(name, u"without an upgrade");
            list->push_back({GetAttribute(u"image"), GetAttribute(u"description"), GetAttributeInt(u"frame")});
            break;
        }
        case Element::Service: {
            StationLevelDescription* level = CurrentStationLevel();
            if (!level) return Skipped(name, u"without a station upgrade");
            ReadService(*level);
            break;
        }
        case Element::UpgradeSpot: {
            StationLevelDescription* level = CurrentStationLevel();
            if (!level) return Skipped(name, u"without a station upgrade");
            // Names are appended in document order.
            level->mUpgradeSpots.push_back(GetAttribute(u"name"));
            break;
        }
        default: break;
    }
}

// Pops once for each element that pushed inside a block, metadata included; elements outside a
// block pushed nothing, and with an empty stack nothing is popped.
void GameStats::HandleElementEnd(const WString& name) {
    (void)name;
    if (!mBlocks.empty()) mBlocks.pop_back();
}
