/*
 * Checks what the GameStats reader makes of game.xml: each record's values, the defaults of absent
 * attributes, the order rules that decide where an element belongs, includes, metadata command
 * blocks, and damaged or misplaced input. The fixture's LoadGame writes the file into a temporary
 * folder and constructs GameStats on it, which fills the global resort tables read through
 * FindResortDescription and gResortOrder. Problems the reader reports reach mProblems through the
 * fixture's sink, and parser errors reach ParseErrors. HasProblem matches part of a message, so
 * each check names only the telling words.
 */
#include <gtest/gtest.h>

#include <functional>

#include "data/Constants.h"
#include "tests/gamedata/GameDataTestUtil.h"

namespace {
using gamedata_test::GameDataTest;

// Throws instead of returning null, so a missing resort ends the test as a failure rather than a
// null dereference in the checks.
const ResortDescription& Resort(WStringView name) {
    const ResortDescription* resort = FindResortDescription(name);
    if (!resort) throw std::runtime_error("resort missing");
    return *resort;
}

class GameStatsTest : public GameDataTest {};

TEST_F(GameStatsTest, ReadsEveryRecordWithItsValues) {
    // These are set before loading: spot s2, which has no money-x, money-y, tip-x or tip-y, takes
    // 11 to 14 from them.
    gConstants.Set(u"cash_x_offset", 11);
    gConstants.Set(u"cash_y_offset", 12);
    gConstants.Set(u"tip_x_offset", 13);
    gConstants.Set(u"tip_y_offset", 14);
    LoadGame(R"(<game><resort name="beach">
  <music name="song"/>
  <customer name="kid" gain-red-heart-animation="r" gain-blue-heart-animation="b" lose-all-hearts-animation="l"
            patience-start="3" patience-max="5" patience-time="700" tip="2.75"/>
  <merchant name="mira" store-animation="mira_store" speed="3.5" queue-limit="9" x="10" y="20" store-x="30"
            store-y="40" money-x="-5" money-y="-6"/>
  <upgrade-person type="speed" money="299.9" description="d" icon="i" icon-conformation="ic" speed-increase="0.5"
                  value-increase="1.5" heart-increase="2.9" blue-heart-increase="-1.9">
    <buy_pop_information image="pi" description="pd" frame="3"/>
  </upgrade-person>
  <upgrade-dependency type="service" person="merchant" level="2"/>
  <vendor name="pip" x="1" y="2"/>
  <heart-cloud number-of-hearts="3" gives-blue-hearts="true" icon="hc"/>
  <station name="spa" type="queue" obscures="rocks" start-with="false" disaster-proof="1">
    <spot name="s1" type="bed" queue-animation="qa" x="1" y="2" c-x="3" c-y="4" c-width="5" c-height="6"
          walk-to-x="7" walk-to-y="8" bubble-x="9" bubble-y="10" heart-x="11" heart-y="12" money-x="13"
          money-y="14" tip-x="15" tip-y="16" click-order-x="17" click-order-y="18" paralyze-x="19"
          paralyze-y="20" click-order-depth="21" depth="22" flip="true" attach="at" detach="de"
          customer-position="p0" customer-position1="p1" customer-position2="p2" customer-position4="p4">
      <service-effect-spot x="5" y="6" name="fx"/>
    </spot>
    <spot name="s2"/>
    <upgrade animation="spa0" customer-time="300" money="100" value="40" money-resident="7" money-trash="3"
             image="img" x="50" y="60">
      <service is_station_service="true" animation-time="90" particle-time="80" money="25" bubble="bb"
               station-animation="sa" play-on-station-animation="ps" spot-animation="spa" activity="act"
               merchant-animation="ma"/>
      <upgrade-spot name="s1"/>
      <upgrade-spot name="s2"/>
      <buy_pop_information image="x" description="y" frame="1"/>
    </upgrade>
  </station>
  <level max-guests="4" goal="100" expert="150" length="3000">
    <customer time="10" name="kid"><step name="spa"/><step name="register" type="place"/></customer>
    <disaster time="20" name="blackout" duration="50" power="3"/>
    <expansion minigame="catch1" image="ei" type="station" name="spa"/>
    <expansion-data image="e2" type="speed" name="mira"/>
  </level>
</resort></game>)");
    // One resort, first in the load order.
    ASSERT_EQ(gResortOrder, std::vector<WString>{u"beach"});
    const ResortDescription& resort = Resort(u"beach");
    EXPECT_EQ(resort.mIndex, 0);
    EXPECT_EQ(resort.mMusic, std::vector<int32_t>{0});  // no asset catalogue: id 0

    const CustomerType& kid = resort.mCustomerTypes.at(u"kid");
    EXPECT_EQ(kid.mGainRedHeartAnimation, u"r");
    EXPECT_EQ(kid.mGainBlueHeartAnimation, u"b");
    EXPECT_EQ(kid.mLoseAllHeartsAnimation, u"l");
    EXPECT_EQ(kid.mPatienceStart, 3);
    EXPECT_EQ(kid.mPatienceMax, 5);
    EXPECT_EQ(kid.mPatienceTime, 700);
    // The tip is read as a real, 2.75.
    EXPECT_DOUBLE_EQ(kid.mTip, 2.75);

    const PersonDescription& mira = resort.mMerchant;
    EXPECT_EQ(mira.mName, u"mira");
    EXPECT_EQ(mira.mStoreAnimation, u"mira_store");
    EXPECT_FLOAT_EQ(mira.mSpeed, 3.5f);
    EXPECT_EQ(mira.mQueueLimit, 9);
    EXPECT_EQ(mira.mX, 10);
    EXPECT_EQ(mira.mStoreX, 30);
    EXPECT_EQ(mira.mStoreY, 40);
    EXPECT_EQ(mira.mMoneyX, -5);
    EXPECT_EQ(mira.mMoneyY, -6);
    // The upgrade-person of type speed starts the merchant's speed track, and its first level is
    // at index 0.
    const UpgradeLevel& speed = mira.mUpgrades.at(u"speed").at(0);
    EXPECT_EQ(speed.mMoney, 299);  // a real, truncated
    EXPECT_EQ(speed.mIconConformation, u"ic");
    EXPECT_FLOAT_EQ(speed.mSpeedIncrease, 0.5f);
    EXPECT_FLOAT_EQ(speed.mValueIncrease, 1.5f);
    // 2.9 truncates to 2.
    EXPECT_EQ(speed.mHeartIncrease, 2);
    EXPECT_EQ(speed.mBlueHeartIncrease, -1);  // toward zero
    ASSERT_EQ(speed.mPopInfo.size(), 1u);
    EXPECT_EQ(speed.mPopInfo[0].mFrame, 3);
    // The upgrade-dependency that follows joins this level, and person="merchant" sets
    // mIsMerchant.
    ASSERT_EQ(speed.mDependencies.size(), 1u);
    EXPECT_TRUE(speed.mDependencies[0].mIsMerchant);
    EXPECT_EQ(speed.mDependencies[0].mLevel, 2);

    // The vendor gives only a name and a position, so queue-limit falls back to 4 and the store
    // animation to the name plus _move_idle.
    EXPECT_EQ(resort.mVendor.mQueueLimit, 4);
    EXPECT_EQ(resort.mVendor.mStoreAnimation, u"pip_move_idle");
    ASSERT_EQ(resort.mHeartCloudLevels.size(), 1u);
    EXPECT_EQ(resort.mHeartCloudLevels[0].mNumberOfHearts, 3);
    EXPECT_TRUE(resort.mHeartCloudLevels[0].mGivesBlueHearts);

    ASSERT_EQ(resort.mStations.size(), 1u);
    const StationDescription& spa = resort.mStations[0];
    EXPECT_EQ(spa.mType, u"queue");
    EXPECT_EQ(spa.mObscures, u"rocks");
    // start-with="false" and disaster-proof="1" are both read as booleans.
    EXPECT_FALSE(spa.mStartWith);
    EXPECT_TRUE(spa.mDisasterProof);
    const SpotDescription& s1 = spa.mSpots.at(u"s1");
    // The spot's numeric attributes hold 1 to 22 in this order, so each field must read its own
    // attribute; a swapped pair fails at its index.
    const std::vector<int32_t> ints = {s1.mX, s1.mY, s1.mClickX, s1.mClickY, s1.mClickWidth, s1.mClickHeight,
                                       s1.mWalkToX, s1.mWalkToY, s1.mBubbleX, s1.mBubbleY, s1.mHeartX, s1.mHeartY,
                                       s1.mMoneyX, s1.mMoneyY, s1.mTipX, s1.mTipY, s1.mClickOrderX,
                                       s1.mClickOrderY, s1.mParalyzeX, s1.mParalyzeY, s1.mClickOrderDepth, s1.mDepth};
    for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(ints[i], int32_t(i + 1)) << "field " << i;
    EXPECT_EQ(s1.mType, u"bed");
    EXPECT_EQ(s1.mQueueAnimation, u"qa");
    EXPECT_TRUE(s1.mFlip);
    EXPECT_EQ(s1.mAttach, u"at");
    EXPECT_EQ(s1.mDetach, u"de");
    // The numbered positions stop at the first gap.
    EXPECT_EQ(s1.mCustomerPositions, (std::vector<WString>{u"p0", u"p1", u"p2"}));
    ASSERT_EQ(s1.mServiceEffectSpots.size(), 1u);
    EXPECT_EQ(s1.mServiceEffectSpots[0].mName, u"fx");

    const SpotDescription& s2 = spa.mSpots.at(u"s2");
    // s2 gives only a name, so these are defaults, with the money and tip offsets taken from the
    // constants set above.
    EXPECT_EQ(s2.mType, u"queue");
    EXPECT_EQ(s2.mQueueAnimation, u"queue_number");
    // One million is the default click-order depth.
    EXPECT_EQ(s2.mClickOrderDepth, 1000000);
    EXPECT_EQ(s2.mMoneyX, 11);
    EXPECT_EQ(s2.mMoneyY, 12);
    EXPECT_EQ(s2.mTipX, 13);
    EXPECT_EQ(s2.mTipY, 14);
    // With no customer-position attribute there is still one empty entry.
    EXPECT_EQ(s2.mCustomerPositions, std::vector<WString>{u""});

    ASSERT_EQ(spa.mLevels.size(), 1u);
    const StationLevelDescription& level0 = spa.mLevels[0];
    EXPECT_EQ(level0.mAnimation, u"spa0");
    EXPECT_EQ(level0.mCustomerTime, 300);
    EXPECT_EQ(level0.mMoney, 100);
    EXPECT_EQ(level0.mValue, 40);
    EXPECT_EQ(level0.mMoneyResident, 7);
    EXPECT_EQ(level0.mMoneyTrash, 3);
    EXPECT_EQ(level0.mImage, u"img");
    EXPECT_EQ(level0.mY, 60);
    // The service element's attributes land on the same level as the upgrade's own.
    EXPECT_TRUE(level0.mIsStationService);
    EXPECT_EQ(level0.mAnimationTime, 90);
    EXPECT_EQ(level0.mParticleTime, 80);
    EXPECT_EQ(level0.mServiceMoney, 25);
    EXPECT_EQ(level0.mBubble, u"bb");
    EXPECT_EQ(level0.mStationAnimation, u"sa");
    EXPECT_EQ(level0.mPlayOnStationAnimation, u"ps");
    EXPECT_EQ(level0.mSpotAnimation, u"spa");
    EXPECT_EQ(level0.mActivity, u"act");
    EXPECT_EQ(level0.mMerchantAnimation, u"ma");
    // Upgrade-spot names are kept in order.
    EXPECT_EQ(level0.mUpgradeSpots, (std::vector<WString>{u"s1", u"s2"}));
    ASSERT_EQ(level0.mPopInfo.size(), 1u);
    EXPECT_EQ(level0.mPopInfo[0].mImage, u"x");

    ASSERT_EQ(resort.mLevels.size(), 1u);
    const LevelDescription& level = resort.mLevels[0];
    EXPECT_EQ(level.mMaxGuests, 4);
    EXPECT_EQ(level.mGoal, 100);
    EXPECT_EQ(level.mExpertGoal, 150);
    EXPECT_EQ(level.mLength, 3000);
    // The customer and the disaster are both spawns, kept in the order they appear.
    ASSERT_EQ(level.mSpawns.size(), 2u);
    const SpawnRecord& customer = level.mSpawns[0];
    EXPECT_TRUE(customer.mIsCustomer);
    EXPECT_EQ(customer.mTime, 10);
    EXPECT_EQ(customer.mCustomerType, u"kid");
    ASSERT_EQ(customer.mWants.size(), 2u);
    // A step without a type is a station step.
    EXPECT_EQ(customer.mWants[0].mType, u"station");
    EXPECT_EQ(customer.mWants[1].mName, u"register");
    EXPECT_EQ(customer.mWants[1].mType, u"place");
    // A customer's time and name are not kept as parameters.
    EXPECT_TRUE(customer.mParameters.empty());
    const SpawnRecord& disaster = level.mSpawns[1];
    EXPECT_FALSE(disaster.mIsCustomer);
    EXPECT_EQ(disaster.mDisasterName, u"blackout");
    // A disaster keeps each attribute beyond time and name as a text parameter: duration and
    // power.
    EXPECT_EQ(disaster.mParameters.size(), 2u);
    EXPECT_EQ(disaster.mParameters.at(u"duration"), u"50");
    ASSERT_EQ(level.mExpansions.size(), 1u);
    EXPECT_EQ(level.mExpansions[0].mMinigame, u"catch1");
    // The expansion's own image, type and name become its first data entry, and expansion-data
    // adds the next.
    EXPECT_EQ(level.mExpansions[0].mData,
              (std::vector<ExpansionData>{{u"ei", u"station", u"spa"}, {u"e2", u"speed", u"mira"}}));
    // A complete, well-placed file logs no problem.
    EXPECT_TRUE(mProblems.empty()) << Problems();
}

TEST_F(GameStatsTest, DefaultsOfAbsentAttributes) {
    LoadGame(R"(<game><resort name="r">
  <customer name="c"/>
  <merchant name="m" x="5" y="6"/>
  <upgrade-person type="speed" icon="ico"/>
  <heart-cloud/>
  <station name="bar"><upgrade money="70"/><service/></station>
  <level/>
</resort></game>)");
    const ResortDescription& resort = Resort(u"r");
    const CustomerType& c = resort.mCustomerTypes.at(u"c");
    // The heart animations default to fixed names.
    EXPECT_EQ(c.mGainRedHeartAnimation, u"red_heart_gain");
    EXPECT_EQ(c.mGainBlueHeartAnimation, u"blue_heart_gain");
    EXPECT_EQ(c.mLoseAllHeartsAnimation, u"lose-all-hearts-animation");
    // The store animation defaults to the merchant's name plus _move_idle, queue-limit to 6 (the
    // vendor's default is 4), and the store position to x and y.
    EXPECT_EQ(resort.mMerchant.mStoreAnimation, u"m_move_idle");
    EXPECT_EQ(resort.mMerchant.mQueueLimit, 6);
    EXPECT_EQ(resort.mMerchant.mStoreX, 5);
    EXPECT_EQ(resort.mMerchant.mStoreY, 6);
    // icon-conformation falls back to icon.
    EXPECT_EQ(resort.mMerchant.mUpgrades.at(u"speed")[0].mIconConformation, u"ico");
    EXPECT_EQ(resort.mHeartCloudLevels[0].mNumberOfHearts, 1);
    EXPECT_FALSE(resort.mHeartCloudLevels[0].mGivesBlueHearts);
    const StationDescription& bar = resort.mStations[0];
    // A station without a type attribute takes its name as its type.
    EXPECT_EQ(bar.mType, u"bar");
    EXPECT_TRUE(bar.mStartWith);
    EXPECT_FALSE(bar.mDisasterProof);
    // money-trash defaults to the upgrade's money, 70.
    EXPECT_EQ(bar.mLevels[0].mMoneyTrash, 70);
    EXPECT_FALSE(bar.mLevels[0].mIsStationService);
    // An absent animation-time gives -1 and an absent particle-time gives 200.
    EXPECT_EQ(bar.mLevels[0].mAnimationTime, -1);
    EXPECT_EQ(bar.mLevels[0].mParticleTime, 200);
    // max-guests defaults to 3.
    EXPECT_EQ(resort.mLevels[0].mMaxGuests, 3);
}

TEST_F(GameStatsTest, CustomerTypesPrecedeLevelsAndEachResortStartsAfresh) {
    LoadGame(R"(<game>
<resort name="a"><customer name="early"/><level/><customer name="late" time="5"/></resort>
<resort name="b"><customer name="other"/></resort>
</game>)");
    const ResortDescription& a = Resort(u"a");
    // A customer before any level defines a type; the one after the level, with a time, becomes a
    // spawn of that level instead.
    EXPECT_EQ(a.mCustomerTypes.size(), 1u);
    EXPECT_TRUE(a.mCustomerTypes.count(u"early"));
    ASSERT_EQ(a.mLevels[0].mSpawns.size(), 1u);
    EXPECT_EQ(a.mLevels[0].mSpawns[0].mCustomerType, u"late");
    // Resort b has its own types and index 1.
    EXPECT_TRUE(Resort(u"b").mCustomerTypes.count(u"other"));
    EXPECT_EQ(Resort(u"b").mIndex, 1);
}

TEST_F(GameStatsTest, UpgradeTracksFollowTheirType) {
    LoadGame(R"(<game><resort name="r">
  <merchant name="m"/>
  <upgrade-person money="1"/>
  <upgrade-person type="speed" money="2"/>
  <upgrade-person money="3"/>
  <upgrade-person type="service" money="4"/>
  <upgrade-person type="speed" money="5"/>
</resort></game>)");
    const auto& upgrades = Resort(u"r").mMerchant.mUpgrades;
    // Untyped entries join the track of the last typed one: money 3 follows speed, while money 1
    // has no track before it.
    ASSERT_EQ(upgrades.at(u"speed").size(), 3u);
    EXPECT_EQ(upgrades.at(u"speed")[1].mMoney, 3);
    EXPECT_EQ(upgrades.at(u"speed")[2].mMoney, 5);
    EXPECT_EQ(upgrades.at(u"service").size(), 1u);
    // The reported line is the one holding the untyped first entry.
    EXPECT_TRUE(HasProblem("line 3: 'upgrade-person' without a type and without an earlier track is skipped"))
        << Problems();
}

TEST_F(GameStatsTest, SpotsExpansionsAndRepeatedResorts) {
    LoadGame(R"(<game>
<resort name="a">
  <station name="s"><spot name="x" x="1"/><spot name="x" x="2"/><spot name="y" customer-position2="q"/></station>
  <level><expansion minigame="m" image="i" type="station"/></level>
</resort>
<resort name="b"/>
<resort name="a"/>
</game>)");
    const ResortDescription& a = Resort(u"a");
    // Two spots named x make a single entry, and the later one, with x 2, wins.
    EXPECT_EQ(a.mStations[0].mSpots.size(), 2u);
    EXPECT_EQ(a.mStations[0].mSpots.at(u"x").mX, 2);
    // customer-position2 without positions 0 and 1 is cut off at the gap, leaving one empty entry.
    EXPECT_EQ(a.mStations[0].mSpots.at(u"y").mCustomerPositions, std::vector<WString>{u""});
    // An expansion without a name adds no data entry.
    EXPECT_TRUE(a.mLevels[0].mExpansions[0].mData.empty());
    // A repeated resort name shows up twice in the order; the description takes the later index,
    // 2, while keeping the station read the first time.
    EXPECT_EQ(gResortOrder, (std::vector<WString>{u"a", u"b", u"a"}));
    EXPECT_EQ(a.mIndex, 2);
}

TEST_F(GameStatsTest, MetadataBlocksBecomeCommands) {
    LoadGame(R"(<game><resort name="r"><station name="reg"><upgrade/>
  <metadata checkout="co">
    <hit-spot name="h" if="ready" unless="busy"/>
    <animations a="1"><inner b="2"/></animations>
  </metadata>
  <upgrade-spot name="after"/>
</station></resort></game>)");
    const StationLevelDescription& level = Resort(u"r").mStations[0].mLevels[0];
    // The metadata element itself is the first command, with its attributes but no children; its
    // child elements follow as separate commands.
    ASSERT_EQ(level.mMetadata.size(), 3u);
    EXPECT_EQ(level.mMetadata[0].mName, u"metadata");
    EXPECT_EQ(level.mMetadata[0].GetAttribute(u"checkout"), u"co");
    EXPECT_TRUE(level.mMetadata[0].mChildren.empty());
    const ScriptCommand& hit = level.mMetadata[1];
    EXPECT_EQ(hit.mName, u"hit-spot");
    // if and unless are taken out of the attributes into conditions, leaving only name.
    EXPECT_EQ(hit.mIfCondition, u"ready");
    EXPECT_EQ(hit.mUnlessCondition, u"busy");
    EXPECT_EQ(hit.mAttributes.size(), 1u);
    ASSERT_EQ(level.mMetadata[2].mChildren.size(), 1u);
    // Deeper elements stay nested under their parent command.
    EXPECT_EQ(level.mMetadata[2].mChildren[0].mName, u"inner");
    // The block closed with its end tag: the next element is read as game data again.
    EXPECT_EQ(level.mUpgradeSpots, std::vector<WString>{u"after"});
}

// Far deeper than any stack could take when the tree is torn down level by level.
TEST_F(GameStatsTest, CommandsNestedTooDeeplyInABlockAreSkippedWithALogLine) {
    // 200000 nested a elements sit inside one metadata block.
    LoadGame("<game><resort name=\"r\"><station name=\"s\"><upgrade/><metadata>" +
             gamedata_test::NestedElements(200000) + "<after/></metadata><upgrade-spot name=\"next\"/></station></resort></game>");
    const StationLevelDescription& level = Resort(u"r").mStations[0].mLevels[0];
    // The tree that is kept is cut at the maximum depth.
    EXPECT_EQ(gamedata_test::CommandDepth(level.mMetadata), kMaxScriptCommandDepth);
    // The three commands are metadata, the outermost a, and after; the levels below the cut are
    // dropped, not flattened.
    ASSERT_EQ(level.mMetadata.size(), 3u);
    EXPECT_EQ(level.mMetadata[2].mName, u"after");  // the skipped levels close in order
    EXPECT_EQ(level.mUpgradeSpots, std::vector<WString>{u"next"});
    // One log line covers the whole skipped tower, not one per level.
    EXPECT_EQ(mProblems.size(), 1u) << Problems();
    EXPECT_TRUE(HasProblem("nest at most 256 deep")) << Problems();
}

TEST_F(GameStatsTest, IncludedFilesFollowInOrderAndCyclesEnd) {
    // one.xml includes three.xml and game.xml in capitals; two.xml includes one.xml again.
    mData.Write("one.xml", R"(<x><resort name="one"/><include file="three.xml"/><include file="GAME.XML"/></x>)");
    mData.Write("two.xml", R"(<x><resort name="two"/><include file="one.xml"/></x>)");
    mData.Write("three.xml", R"(<x><resort name="three"/></x>)");
    LoadGame(R"(<game><include file="one.xml"/><resort name="main"/><include file="two.xml"/></game>)");
    // Includes are queued and read after the whole including file, in the order met: game.xml
    // gives main and queues one and two, one queues three, and then two and three follow.
    EXPECT_EQ(gResortOrder, (std::vector<WString>{u"main", u"one", u"two", u"three"}));
    // A name that differs only in case from a file already read counts as that file.
    EXPECT_TRUE(HasProblem("include of 'GAME.XML' is skipped: the file is already read")) << Problems();
    // one.xml, already read, is not read again from two.xml, so the cycle ends.
    EXPECT_TRUE(HasProblem("include of 'one.xml' is skipped")) << Problems();
}

TEST_F(GameStatsTest, IncludesStayInsideTheDataFolder) {
    TempDir outside;
    outside.Write("secret.xml", R"(<x><resort name="secret"/></x>)");
    // A relative path that climbs from the data folder into the sibling temporary folder.
    const std::string up = "../" + outside.path().substr(outside.path().rfind('/') + 1) + "/secret.xml";
    LoadGame(R"(<game><include file=")" + up + R"("/><include file="/etc/passwd"/></game>)");
    // Neither the climb out nor the absolute path loads anything.
    EXPECT_TRUE(gResortOrder.empty());
    EXPECT_TRUE(HasProblem("not a file name below the data folder")) << Problems();
}

TEST_F(GameStatsTest, MissingGameFileIsReported) {
    // No game.xml is written before GameStats is constructed.
    GameStats stats(mData.path() + "/");
    EXPECT_TRUE(gResortOrder.empty());
    EXPECT_TRUE(HasProblem("game.xml: cannot open the file")) << Problems();
}

// Game data out of place: each case must not crash, must say what was skipped and must keep
// the rest.
struct MalformedCase {
    const char* name;
    const char* xml;
    const char* problem;  // empty: no problem is logged
    // Extra checks run on the resort that was read.
    std::function<void(const ResortDescription&)> check;
};

void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

class GameStatsMalformedTest : public GameStatsTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(GameStatsMalformedTest, SkipsWhatIsOutOfPlace) {
    const MalformedCase& c = GetParam();
    LoadGame(std::string("<game><resort name=\"r\">\n") + c.xml + "\n</resort></game>");
    // An empty problem string means the case must log nothing.
    if (*c.problem) {
        EXPECT_TRUE(HasProblem(c.problem)) << Problems();
    } else {
        EXPECT_TRUE(mProblems.empty()) << Problems();
    }
    const ResortDescription* resort = FindResortDescription(u"r");
    ASSERT_NE(resort, nullptr);
    c.check(*resort);
}

const MalformedCase kMalformedCases[] = {
    {"SpotBeforeStation", R"(<spot name="s"/><station name="a"/>)", "line 2: 'spot' outside a station is skipped",
     [](const ResortDescription& r) { EXPECT_TRUE(r.mStations[0].mSpots.empty()); }},
    {"UpgradeBeforeStation", R"(<upgrade money="5"/><station name="a"><upgrade money="6"/></station>)",
     "'upgrade' outside a station is skipped",
     [](const ResortDescription& r) {
         // The stray upgrade is dropped, and the station's own upgrade is its only level.
         ASSERT_EQ(r.mStations[0].mLevels.size(), 1u);
         EXPECT_EQ(r.mStations[0].mLevels[0].mMoney, 6);
     }},
    {"ServiceBeforeUpgrade", R"(<station name="a"/><service money="3"/><upgrade-spot name="x"/>)",
     "'service' without a station upgrade is skipped",
     [](const ResortDescription& r) { EXPECT_TRUE(r.mStations[0].mLevels.empty()); }},
    {"UpgradeSpotBeforeUpgrade", R"(<station name="a"/><upgrade-spot name="x"/>)",
     "'upgrade-spot' without a station upgrade is skipped",
     [](const ResortDescription& r) { EXPECT_TRUE(r.mStations[0].mLevels.empty()); }},
    {"PopInfoBeforeAnyUpgrade", R"(<buy_pop_information image="i"/><station name="a"/>)",
     "'buy_pop_information' without an upgrade is skipped",
     [](const ResortDescription& r) { EXPECT_EQ(r.mStations.size(), 1u); }},
    {"ServiceEffectSpotBeforeSpot", R"(<station name="a"/><service-effect-spot name="fx"/>)",
     "'service-effect-spot' outside a spot is skipped",
     [](const ResortDescription& r) { EXPECT_TRUE(r.mStations[0].mSpots.empty()); }},
    {"ExpansionOutsideLevel", R"(<expansion minigame="m" image="i" type="t" name="n"/><level/>)",
     "'expansion' outside a level is skipped",
     [](const ResortDescription& r) { EXPECT_TRUE(r.mLevels[0].mExpansions.empty()); }},
    {"ExpansionDataWithoutExpansion", R"(<level><expansion-data image="i" type="t" name="n"/></level>)",
     "'expansion-data' without an expansion is skipped",
     [](const ResortDescription& r) { EXPECT_TRUE(r.mLevels[0].mExpansions.empty()); }},
    {"DisasterOutsideLevel", R"(<disaster name="d"/><level/>)", "'disaster' outside a level is skipped",
     [](const ResortDescription& r) { EXPECT_TRUE(r.mLevels[0].mSpawns.empty()); }},
    {"StepWithoutCustomer", R"(<level><disaster name="d"/><step name="x"/></level>)",
     "'step' without a customer entry is skipped",
     [](const ResortDescription& r) { EXPECT_EQ(r.mLevels[0].mSpawns.size(), 1u); }},
    {"DependencyWithoutTrack", R"(<merchant name="m"/><upgrade-dependency type="t"/>)",
     "'upgrade-dependency' without an upgrade track is skipped",
     [](const ResortDescription& r) { EXPECT_TRUE(r.mMerchant.mUpgrades.empty()); }},
    {"UpgradePersonWithoutPerson", R"(<upgrade-person type="speed"/>)",
     "'upgrade-person' outside a merchant or vendor is skipped",
     [](const ResortDescription& r) { EXPECT_TRUE(r.mMerchant.mUpgrades.empty()); }},
    {"MetadataWithoutUpgrade", R"(<station name="a"/><metadata><room name="x"/></metadata><upgrade/>)",
     "'metadata' without a station upgrade is skipped",
     [](const ResortDescription& r) { EXPECT_TRUE(r.mStations[0].mLevels[0].mMetadata.empty()); }},
    {"ReaderElementInsideMetadata",
     R"(<station name="a"><upgrade/><metadata><station name="b"><spot name="s"/></station><room name="x"/></metadata></station>)",
     "'station' inside a metadata block is skipped",
     [](const ResortDescription& r) {
         // The nested station and its spot are skipped together, while room after them is still a
         // command.
         ASSERT_EQ(r.mStations.size(), 1u);
         EXPECT_TRUE(r.mStations[0].mSpots.empty());
         const auto& metadata = r.mStations[0].mLevels[0].mMetadata;
         // metadata, then room.
         ASSERT_EQ(metadata.size(), 2u);
         EXPECT_EQ(metadata[1].mName, u"room");
     }},
    {"StepAfterManySpawnsGoesToTheLastCustomer",
     R"(<level><customer name="c"/><disaster name="d"/><disaster name="d"/><disaster name="d"/><disaster name="d"/><disaster name="d"/><step name="late"/></level>)",
     "",
     [](const ResortDescription& r) {
         // The step passes over the five disasters and joins the last customer entry, with type
         // station by default.
         EXPECT_EQ(r.mLevels[0].mSpawns[0].mWants, (std::vector<WantStep>{{u"late", u"station"}}));
     }},
    {"PopInfoAfterLaterStationsGoesToTheLastUpgrade",
     R"(<station name="a"><upgrade/></station><station name="b"/><station name="c"/><station name="d"/><station name="e"/><buy_pop_information image="late"/>)",
     "",
     [](const ResortDescription& r) {
         // The pop info goes to the last upgrade read, even with upgrade-less stations in between.
         ASSERT_EQ(r.mStations[0].mLevels[0].mPopInfo.size(), 1u);
         EXPECT_EQ(r.mStations[0].mLevels[0].mPopInfo[0].mImage, u"late");
     }},
    {"HugeRealsSaturate", R"(<merchant name="m"/><upgrade-person type="t" money="99999999999999" heart-increase="-99999999999"/>)",
     "",
     [](const ResortDescription& r) {
         // Values beyond int32 saturate at its limits instead of wrapping.
         EXPECT_EQ(r.mMerchant.mUpgrades.at(u"t")[0].mMoney, 2147483647);
         EXPECT_EQ(r.mMerchant.mUpgrades.at(u"t")[0].mHeartIncrease, -2147483647 - 1);
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, GameStatsMalformedTest, ::testing::ValuesIn(kMalformedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameStatsTest, ElementsOutsideAResortAreSkipped) {
    // Each element is reported, and nothing from them reaches the resort that follows.
    LoadGame(R"(<game><station name="s"/><level/><customer name="c"/><resort name="r"/></game>)");
    EXPECT_TRUE(HasProblem("'station' outside a resort is skipped")) << Problems();
    EXPECT_TRUE(HasProblem("'level' outside a resort is skipped")) << Problems();
    EXPECT_TRUE(Resort(u"r").mStations.empty());
}

TEST_F(GameStatsTest, DamagedFileKeepsWhatWasReadAndABlockLeftOpenEndsWithIt) {
    mData.Write("more.xml", R"(<x><resort name="more"><station name="m"/></resort></x>)");
    LoadGame(R"(<game><include file="more.xml"/><resort name="r"><station name="s"><upgrade/>
<metadata><room name="a"></station><station name="lost"/>)");
    // The mismatched end tag is the only parse error reported.
    ASSERT_EQ(gamedata_test::ParseErrors().size(), 1u);
    EXPECT_NE(gamedata_test::Narrow(gamedata_test::ParseErrors()[0]).find("End 'station' Doesn't Match Start 'room'"),
              std::string::npos);
    // The station after the break is not read.
    ASSERT_EQ(Resort(u"r").mStations.size(), 1u);
    // The open block kept metadata and room, and ended with the file.
    EXPECT_EQ(Resort(u"r").mStations[0].mLevels[0].mMetadata.size(), 2u);
    // The included file is read as game data, not as commands of the open block.
    EXPECT_EQ(Resort(u"more").mStations.size(), 1u);
}

TEST_F(GameStatsTest, AFileEndingInsideABlockLeavesNothingOpen) {
    mData.Write("more.xml", R"(<x><resort name="more"/></x>)");
    LoadGame(R"(<game><include file="more.xml"/><resort name="r"><station name="s"><upgrade/><metadata><room>)");
    // metadata and room are kept, although the block never closed.
    EXPECT_EQ(Resort(u"r").mStations[0].mLevels[0].mMetadata.size(), 2u);
    // The included file is read after r and adds its resort as game data.
    EXPECT_EQ(gResortOrder, (std::vector<WString>{u"r", u"more"}));
}

}  // namespace
