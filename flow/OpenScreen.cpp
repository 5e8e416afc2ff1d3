#include "flow/OpenScreen.h"

#include "anim/Menu.h"

void OpenScreen(Menu* menu) {
    if (!menu->AddToWidgetManager()) delete menu;
}
