// The heart row's counting, as a table: a row is made, a few operations run, and the hearts
// (types, first heart first), the empty slots, the blue count, the full state and the timer
// are checked.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "resort/guests/HeartCount.h"

namespace {

// Records what the widgets would be told.
struct RecordingView : HeartCount::View {
    // Each callback appends a short token and a space to log, so a whole run of events can be
    // compared as one string: adding type 1 at index 0 writes "+0:1 ", losing index 0 writes
    // "lost0 ", and a slot put at the front writes "slot^" and its index.
    void OnHeartAdded(int index, int type) override { log << "+" << index << ":" << type << " "; }
    void OnHeartRemoved(int index, bool lost) override { log << (lost ? "lost" : "out") << index << " "; }
    void OnHeartConverted(int index, int type) override { log << "conv" << index << ":" << type << " "; }
    void OnSlotAdded(bool atFront, int index) override { log << (atFront ? "slot^" : "slot") << index << " "; }
    void OnFirstSlotRemoved() override { log << "-slot "; }
    // Only the number of old types is logged, not their values.
    void OnBecameFull(const std::vector<int>& oldTypes) override { log << "full" << oldTypes.size() << " "; }
    // Refreshes are not written to log; they are counted and the last warning flag is kept, so a
    // test can check refreshes apart from the order of the other events.
    void OnRefresh(bool warning) override {
        ++refreshes;
        lastWarning = warning;
    }
    std::ostringstream log;
    int refreshes = 0;
    bool lastWarning = false;
};

// One table case: the row is built with maximum places and initial hearts, the ops are run, and
// the remaining fields are the expected result.
struct CountRow {
    const char* name;
    int maximum;
    int initial;
    // a1/a2 add, f1/f2 fill, F fill to max, l lose, c2 first blue to normal, C1 last normal to
    // blue, r recompute the timer, t a tick (a run-out tick loses the heart), T a tick with the
    // "heart-timer" feature off.
    const char* ops;
    // One digit per heart type, first heart first, compared with the string that Types builds.
    const char* hearts;
    int slots;
    int blue;
    bool full;
    // The expected timer after the ops; the row that starts with no hearts expects -1.
    int timer;
};

// Makes gtest print only the row name when a row fails, instead of the raw bytes of the struct.
void PrintTo(const CountRow& row, std::ostream* os) { *os << row.name; }

// Heart time 3 ticks.
const CountRow kCountRows[] = {
    {"NoInitialHeartsOnlySlots", 5, 0, "t t t", "", 5, 0, false, -1},
    {"InitialHeartsThenSlots", 5, 3, "", "111", 2, 0, false, 3},
    {"BlueLastWeighsTwice", 5, 1, "a2 r", "12", 3, 1, false, 6},
    {"NormalBehindBlueTakesTheBluePlace", 5, 2, "a2 a1", "1112", 1, 1, false, 3},
    {"FillAddsOneAndRecomputes", 5, 2, "f1", "111", 2, 0, false, 3},
    {"FillNormalBehindBlueKeepsBlueLast", 5, 1, "a2 f1", "112", 2, 1, false, 6},
    {"FillBlue", 5, 2, "f2", "112", 2, 1, false, 6},
    {"FillAtMaximumMakesEveryHeartIndestructible", 3, 3, "f1", "333", 0, 0, true, 9},
    {"FullRowNeitherLosesNorGains", 3, 3, "f1 l l f2", "333", 0, 0, true, 9},
    {"FillToMax", 5, 1, "F", "11111", 0, 0, false, 3},
    {"LoseTakesTheLastAndLeavesASlot", 5, 3, "l", "11", 3, 0, false, 3},
    {"LosingTheLastBlueLowersTheBlueCount", 5, 2, "a2 l", "11", 3, 0, false, 3},
    {"LoseOnEmptyDoesNothing", 5, 1, "l l l", "", 5, 0, false, 3},
    {"ConvertAltThenConvertBack", 5, 3, "C1 c2", "111", 2, 0, false, 3},
    {"ConvertOfAMissingTypeDoesNothing", 5, 3, "c2", "111", 2, 0, false, 3},
    {"TimerRunsDownOneATick", 5, 2, "t t", "11", 3, 0, false, 1},
    {"RunOutLosesAHeartAndRestarts", 5, 2, "t t t", "1", 4, 0, false, 3},
    {"HeartTimerFeatureOffStopsTheTimer", 5, 2, "T T T T T", "11", 3, 0, false, 3},
    {"IndestructibleNeverTicks", 2, 2, "f1 t t t t t t t t t t", "33", 0, 0, true, 9},
};

class HeartCountTableTest : public ::testing::TestWithParam<CountRow> {};

// Turns each heart type into one digit, so {1, 1, 2} becomes "112"; this works only for types 0 to
// 9.
std::string Types(const HeartCount& count) {
    std::string out;
    for (int type : count.GetHearts()) out += char('0' + type);
    return out;
}

// Ops are read as words split on whitespace: the first letter picks the call and an optional digit
// is the type. A word without a digit passes type 0, which F, r, l, t and T never use. A letter
// outside the switch is skipped.
void RunOps(HeartCount& count, const std::string& ops) {
    std::istringstream in(ops);
    std::string op;
    while (in >> op) {
        const int type = op.size() > 1 ? op[1] - '0' : 0;
        switch (op[0]) {
        case 'a': count.AddHeart(type); break;
        case 'f': count.FillHearts(type); break;
        case 'F': count.FillToMax(); break;
        case 'c': count.ConvertHeart(type); break;
        case 'C': count.ConvertHeartAlt(type); break;
        case 'r': count.RecomputeTimer(); break;
        // A loss is always followed by RecomputeTimer here, so the expected timer reflects the
        // hearts that are left.
        case 'l':
            count.LoseHeart();
            count.RecomputeTimer();
            break;
        // A lowercase t passes true to Tick and an uppercase T passes false. When Tick returns
        // true, the same lose-then-recompute pair as l runs: in RunOutLosesAHeartAndRestarts,
        // three ticks of a 3-tick timer leave "1" and the timer back at 3.
        case 't':
        case 'T':
            if (count.Tick(op[0] == 't')) {
                count.LoseHeart();
                count.RecomputeTimer();
            }
            break;
        }
    }
}

TEST_P(HeartCountTableTest, Row) {
    const CountRow& row = GetParam();
    RecordingView view;
    // The second argument is the 3-tick heart time that every row's timer is measured against.
    HeartCount count(row.maximum, 3, 1);
    count.SetView(&view);
    count.Init(row.initial);
    RunOps(count, row.ops);
    // On a failure the view's event log is printed next to the mismatch.
    EXPECT_EQ(Types(count), row.hearts) << view.log.str();
    EXPECT_EQ(count.GetSlotCount(), row.slots) << view.log.str();
    EXPECT_EQ(count.GetBlueCount(), row.blue);
    EXPECT_EQ(count.IsFull(), row.full);
    // The expected timers follow the last heart. A normal last heart gives 3. A blue last heart
    // gives 6, as in BlueLastWeighsTwice, "12". Rows full of type-3 hearts read 9.
    EXPECT_EQ(count.GetTimer(), row.timer);
    // The hearts-plus-slots total is checked only on rows that are not full.
    if (!row.full) {
        EXPECT_EQ(count.GetHeartCount() + count.GetSlotCount(), row.maximum);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, HeartCountTableTest, ::testing::ValuesIn(kCountRows),
                         [](const ::testing::TestParamInfo<CountRow>& info) { return std::string(info.param.name); });

// Traced: Init(1) on 3 places logs the heart "+0:1" and two slots "slot1 slot2". LoseHeart logs
// "lost0" and a new front slot "slot^0". AddHeart(2) then logs "+0:2" and the first slot's removal
// "-slot".
TEST(HeartCount, TheViewFollowsTheRowInOrder) {
    RecordingView view;
    HeartCount count(3, 3, 1);
    count.SetView(&view);
    count.Init(1);
    count.LoseHeart();
    count.AddHeart(2);
    EXPECT_EQ(view.log.str(), "+0:1 slot1 slot2 lost0 slot^0 +0:2 -slot ");
}

// An idle Tick(false) refreshes nothing. Suppressing warnings refreshes once, with the warning
// flag true. Upset set and cleared leaves no extra refresh by the time of the last check.
// SetRefreshNeeded makes the next Tick(false) refresh while the timer stays at 10.
TEST(HeartCount, WarningsRefreshWhileTheTimerStands) {
    RecordingView view;
    HeartCount count(5, 10, 1);
    count.SetView(&view);
    count.Init(3);
    const int before = view.refreshes;
    EXPECT_FALSE(count.Tick(false));
    EXPECT_EQ(view.refreshes, before) << "nothing changed";
    count.SetWarningSuppressed(true);
    EXPECT_EQ(view.refreshes, before + 1);
    EXPECT_TRUE(view.lastWarning);
    count.SetUpset(true);
    count.SetUpset(false);
    count.SetRefreshNeeded();
    EXPECT_FALSE(count.Tick(false));
    EXPECT_EQ(view.refreshes, before + 2) << "a refresh asked for by the last heart happens with the timer off";
    EXPECT_EQ(count.GetTimer(), 10);
}

// Two hearts lost one by one report kLost and then kLostLast. A loss on an empty row reports
// kNone.
TEST(HeartCount, LosingReportsTheLastHeart) {
    HeartCount count(3, 3, 1);
    count.Init(2);
    EXPECT_EQ(count.LoseHeart(), HeartCount::Loss::kLost);
    EXPECT_EQ(count.LoseHeart(), HeartCount::Loss::kLostLast);
    EXPECT_TRUE(count.ShowsNoHearts());
    EXPECT_EQ(count.LoseHeart(), HeartCount::Loss::kNone);
}

}  // namespace
