#pragma once
// The one way from every open screen to a new one: the registered menus go onto the
// application's pending-close list, openNext opens what comes next, then everything on the list
// closes. Only what openNext opened stays. Without an application openNext still runs.
#include <functional>

void SwapScreens(const std::function<void()>& openNext);
