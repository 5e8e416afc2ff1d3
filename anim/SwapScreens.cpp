/*
 * Runs openNext between the menu host's pending-list reset and its dialog close.
 */
#include "anim/SwapScreens.h"

#include "anim/MenuAppHost.h"

void SwapScreens(const std::function<void()>& openNext) {
    MenuAppHost* host = GetMenuAppHost();
    if (host) host->ClearPendingList();
    openNext();
    if (host) host->CloseAllDialogs();
}
