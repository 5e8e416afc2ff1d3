#pragma once
// The demo screen shown until the game's own screens exist: the demo pak's background, a title,
// a line of text and two push buttons with their sounds. "Play a sound" plays the click again
// and counts the presses; "Quit" ends the program.
#include <string>

#include "widgets/Board.h"
#include "widgets/ButtonListener.h"

class ButtonWidget;
class NuvraAppBase;
struct DemoContent;

class DemoBoard : public Board, public ButtonListener {
public:
    DemoBoard(NuvraAppBase& app, const DemoContent& content);

    void ShowMainMenu() override;
    void ShowMap() override {}
    PlayTime* GetCurrentProfile() override { return nullptr; }
    void OnButtonClicked(int id) override;

    ButtonWidget* mPlayButton = nullptr;
    ButtonWidget* mQuitButton = nullptr;
    int mPlays = 0;

private:
    ButtonWidget* AddButton(const WString& label, int y);

    NuvraAppBase& mApp;
    const DemoContent& mContent;
};
