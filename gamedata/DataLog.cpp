/*
 * Sends each data problem to the game log and then to the sink if one is set, with a mutex
 * guarding the sink.
 */
#include "gamedata/DataLog.h"

#include <mutex>

#include "core/GameLog.h"

namespace {
std::mutex gSinkLock;
DataProblemSink gSink;
}  // namespace

void LogDataProblem(WStringView text) {
    GameLog::WriteLine(text);
    std::lock_guard lock(gSinkLock);
    if (gSink) gSink(WString(text));
}

void SetDataProblemSink(DataProblemSink sink) {
    std::lock_guard lock(gSinkLock);
    gSink = std::move(sink);
}
