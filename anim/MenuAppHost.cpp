/*
 * Holds the single process-wide menu host pointer, which stays null until the application installs
 * itself.
 */
#include "anim/MenuAppHost.h"

namespace {
MenuAppHost* gMenuAppHost = nullptr;
}

MenuAppHost* GetMenuAppHost() { return gMenuAppHost; }
void SetMenuAppHost(MenuAppHost* host) { gMenuAppHost = host; }
