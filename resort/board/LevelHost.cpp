/*
 * Holds the single level host pointer, which is nullptr while detached.
 */
#include "resort/board/LevelHost.h"

namespace {
LevelHost* gLevelHost = nullptr;
}

LevelHost* GetLevelHost() { return gLevelHost; }

void SetLevelHost(LevelHost* host) { gLevelHost = host; }
