#pragma once
// Sets what flushes saved files to the disk (platform::SetSyncFunction) for the scope, and puts
// back what was set before. Every test program starts with no flush at all
// (tests/support/TestDefaults.cpp); nullptr is the system's own (fsync), as the game saves.
#include "platform/AtomicFile.h"

class ScopedFlush {
public:
    explicit ScopedFlush(platform::SyncFunction flush) : mBefore(platform::SetSyncFunction(flush)) {}
    ~ScopedFlush() { platform::SetSyncFunction(mBefore); }
    ScopedFlush(const ScopedFlush&) = delete;
    ScopedFlush& operator=(const ScopedFlush&) = delete;

private:
    platform::SyncFunction mBefore;
};
