#pragma once
// Shows a screen; one that cannot be shown (no application) is deleted, not leaked.
class Menu;

void OpenScreen(Menu* menu);
// Every open screen closes and this one stays.
void SwapToScreen(Menu* menu);
