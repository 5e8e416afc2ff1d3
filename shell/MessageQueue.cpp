/*
 * Keeps the deferred records in a deque. Push checks the drop rules against what is already queued
 * and then appends at the back. Pop removes from the front, so records leave in the order they
 * came.
 */
#include "shell/MessageQueue.h"

#include <algorithm>

using platform::MessageKind;
using platform::MessageRecord;

namespace {
bool IsDisplayNotice(MessageKind kind) {
    return kind == MessageKind::SysColorChange || kind == MessageKind::DisplayChange;
}
}  // namespace

bool MessageQueue::Push(const MessageRecord& record) {
    if (!mRecords.empty()) {
        MessageKind newest = mRecords.back().kind;
        if (newest == MessageKind::Close) return false;
        // Only the newest record is compared, so a timer queued behind any other kind is kept and
        // only back-to-back timers merge.
        if (record.kind == MessageKind::Timer && newest == MessageKind::Timer) return false;
        // Unlike timers, a display notice is dropped if any notice is anywhere in the queue, and
        // either kind stands for the other.
        if (IsDisplayNotice(record.kind) &&
            std::any_of(mRecords.begin(), mRecords.end(), [](const MessageRecord& r) { return IsDisplayNotice(r.kind); }))
            return false;
    }
    mRecords.push_back(record);
    return true;
}

bool MessageQueue::Pop(MessageRecord& record) {
    if (mRecords.empty()) return false;
    record = mRecords.front();
    mRecords.pop_front();
    return true;
}
