/*
 * Holds the installed host in a file-local pointer, and sounds are skipped while none is
 * installed.
 */
#include "resort/board/ResortHost.h"

namespace {
ResortHost* gResortHost = nullptr;
}

ResortHost* GetResortHost() { return gResortHost; }

void SetResortHost(ResortHost* host) { gResortHost = host; }

void PlayResortSound(const WString& name) {
    if (gResortHost) gResortHost->PlaySoundByName(name);
}
