/*
 * Keeps the installed host in one atomic pointer; nullptr means none.
 */
#include "gamedata/ProfileHost.h"

#include <atomic>

namespace {
std::atomic<ProfileHost*> gHost{nullptr};
}

ProfileHost* GetProfileHost() { return gHost.load(); }
void SetProfileHost(ProfileHost* host) { gHost.store(host); }
