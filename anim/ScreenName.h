#pragma once
// How logs and the debug output name a screen: its class, with its script's name when it runs
// one ("MapMenu(map_menu)"); "(none)" for no screen.
#include <string>

class Widget;

std::string ScreenName(const Widget* screen);
