#pragma once
// The deferred window-message records: the window procedure queues them and the main loop
// hands out one per step, oldest first. A timer record right after another is merged into it,
// nothing is queued behind a close, and one system-colour or display change stands for all.
#include <cstddef>
#include <deque>

#include "platform/MessageRecord.h"

class MessageQueue {
public:
    // False when the rules drop the record.
    bool Push(const platform::MessageRecord& record);
    // False when the queue is empty.
    bool Pop(platform::MessageRecord& record);
    bool Empty() const { return mRecords.empty(); }
    size_t Size() const { return mRecords.size(); }
    void Clear() { mRecords.clear(); }

private:
    std::deque<platform::MessageRecord> mRecords;
};
