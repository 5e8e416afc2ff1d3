/*
 * Holds the single host pointer that SetMinigameHost replaces and GetMinigameHost returns.
 */
#include "flow/minigames/MinigameHost.h"

namespace {
MinigameHost* gMinigameHost = nullptr;
}

MinigameHost* GetMinigameHost() { return gMinigameHost; }
void SetMinigameHost(MinigameHost* host) { gMinigameHost = host; }
