/*
 * Forwards board creation to the menu host, then removes itself from its parent.
 */
#include "anim/TitleScreen.h"

#include "anim/MenuAppHost.h"

TitleScreen::TitleScreen(Image* background) : Menu(background, false, false) {}

void TitleScreen::LoadingCompleted() { RequestRedraw(); }

void TitleScreen::FinishToBoard() {
    if (MenuAppHost* host = GetMenuAppHost()) host->CreateBoard();
    RemoveFromParent();
}
