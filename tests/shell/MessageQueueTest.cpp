/*
 * Tests the merge and drop rules of MessageQueue through a table in which each case pushes a list
 * of kinds and drains the queue with Pop. A Timer merges only into a Timer at the newest end. Once
 * a Close is queued nothing more queues until that Close is popped. SysColorChange and
 * DisplayChange together count as one display notice anywhere in the queue. Input records never
 * merge. Push returns false for a record it does not queue.
 */
#include "shell/MessageQueue.h"

#include <gtest/gtest.h>

#include <vector>

using platform::MessageKind;
using platform::MessageRecord;

namespace {

// Only kind and key are set; every other field keeps MessageRecord's default.
MessageRecord Make(MessageKind kind, int key = 0) {
    MessageRecord r;
    r.kind = kind;
    r.key = key;
    return r;
}

// Pops until Pop reports false and keeps only the kinds, oldest first.
std::vector<MessageKind> Drain(MessageQueue& queue) {
    std::vector<MessageKind> kinds;
    MessageRecord r;
    while (queue.Pop(r)) kinds.push_back(r.kind);
    return kinds;
}

struct QueueCase {
    const char* name;
    std::vector<MessageKind> pushed;
    std::vector<MessageKind> queued;
};

using K = MessageKind;

void PrintTo(const QueueCase& c, std::ostream* os) { *os << c.name; }

// In "TimerMergesOnlyWithTheNewest", Timer, KeyDown, Timer, Timer gives Timer, KeyDown, Timer. The
// last Timer merges with the one before it, while the first stays because a KeyDown lies between
// them.
const QueueCase kCases[] = {
    {"TenTimersQueueAsOne", std::vector<K>(10, K::Timer), {K::Timer}},
    {"TimerMergesOnlyWithTheNewest", {K::Timer, K::KeyDown, K::Timer, K::Timer}, {K::Timer, K::KeyDown, K::Timer}},
    {"NothingAfterAClose", {K::KeyDown, K::Close, K::MouseMove, K::Timer, K::Close, K::SysColorChange},
     {K::KeyDown, K::Close}},
    {"CloseOnAnEmptyQueue", {K::Close, K::KeyDown}, {K::Close}},
    {"OneDisplayNoticeAnywhereInTheQueue",
     {K::SysColorChange, K::KeyDown, K::DisplayChange, K::SysColorChange, K::KeyUp},
     {K::SysColorChange, K::KeyDown, K::KeyUp}},
    {"DisplayChangeTwice", {K::DisplayChange, K::DisplayChange}, {K::DisplayChange}},
    {"InputIsNeverMerged", {K::MouseMove, K::MouseMove, K::Char, K::Char, K::LButtonDown},
     {K::MouseMove, K::MouseMove, K::Char, K::Char, K::LButtonDown}},
};

class QueueRules : public testing::TestWithParam<QueueCase> {};

TEST_P(QueueRules, KeepsWhatTheRulesAllow) {
    MessageQueue queue;
    for (K kind : GetParam().pushed) queue.Push(Make(kind));
    EXPECT_EQ(Drain(queue), GetParam().queued);
}

INSTANTIATE_TEST_SUITE_P(MessageQueue, QueueRules, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The SysColorChange is refused because a DisplayChange is already queued, so three records
// remain.
TEST(MessageQueue, HandsOutOldestFirstWithTheirFields) {
    MessageQueue queue;
    EXPECT_TRUE(queue.Push(Make(K::KeyDown, 65)));
    EXPECT_TRUE(queue.Push(Make(K::KeyDown, 66)));
    EXPECT_TRUE(queue.Push(Make(K::DisplayChange)));
    EXPECT_FALSE(queue.Push(Make(K::SysColorChange)));
    EXPECT_EQ(queue.Size(), 3u);
    MessageRecord r;
    ASSERT_TRUE(queue.Pop(r));
    EXPECT_EQ(r.key, 65);
    ASSERT_TRUE(queue.Pop(r));
    EXPECT_EQ(r.key, 66);
    ASSERT_TRUE(queue.Pop(r));
    EXPECT_EQ(r.kind, K::DisplayChange);
    EXPECT_FALSE(queue.Pop(r));
    EXPECT_TRUE(queue.Empty());
}

// Popping the Close lets pushes succeed again. After both later records are popped no Timer is
// left to merge with, so the new Timer queues.
TEST(MessageQueue, RecordsQueueAgainOnceTheCloseIsHandled) {
    MessageQueue queue;
    queue.Push(Make(K::Close));
    EXPECT_FALSE(queue.Push(Make(K::KeyDown)));
    MessageRecord r;
    ASSERT_TRUE(queue.Pop(r));
    EXPECT_TRUE(queue.Push(Make(K::KeyDown)));
    EXPECT_TRUE(queue.Push(Make(K::Timer)));
    queue.Pop(r);
    queue.Pop(r);
    EXPECT_TRUE(queue.Push(Make(K::Timer)));  // the earlier timer is gone: this one queues
}
