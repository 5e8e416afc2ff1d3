/*
 * Shows screens through the widget manager and deletes any screen that fails to join it.
 */
#include "flow/OpenScreen.h"

#include "anim/Menu.h"
#include "anim/SwapScreens.h"

void OpenScreen(Menu* menu) {
    if (!menu->AddToWidgetManager()) delete menu;
}

void SwapToScreen(Menu* menu) {
    SwapScreens([menu] { OpenScreen(menu); });
}
