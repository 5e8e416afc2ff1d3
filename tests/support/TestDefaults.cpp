// What every test program sets before its first test. Saves are not flushed to the disk: a test
// reads what it saved from the same running system, and on a machine whose disk is busy every
// fsync can wait for seconds, hundreds of times per program. The tests of the atomic write
// (tests/platform/AtomicFileTest.cpp) flush with the system's fsync, as the game does.
#include "platform/AtomicFile.h"

namespace {

int NoFlush(int) { return 0; }

[[maybe_unused]] const bool kSet = [] {
    platform::SetSyncFunction(&NoFlush);
    return true;
}();

}  // namespace
