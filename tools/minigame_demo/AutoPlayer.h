#pragma once
// Plays a demo minigame by injected mouse input, to win or to lose: it reads the widget tree to
// decide where to click (which items the goals want, which cards pair up, when a reel shows the
// wanted item above the pay line) and clicks there through the headless window, so the clicks
// take the whole road: window messages, the widget manager and its hit tests.
#include <set>
#include <string>

class HeadlessGame;
class MinigameDemoApp;
class Minigame;
class Widget;

class AutoPlayer {
public:
    AutoPlayer(HeadlessGame& game, MinigameDemoApp& app, bool win);

    // Plays tick by tick until the minigame has ended and its end screen has been clicked
    // through, or maxTicks have run. With a picture path, the end screen is written there
    // once it has come in. False when the run ended early or the picture could not be written.
    bool Run(int maxTicks, const std::string& picture);

private:
    void Play(Minigame& minigame);
    void PlayCatch(Minigame& minigame);
    void PlayMatch(Minigame& minigame);
    void PlaySlots(Minigame& minigame);
    // Clicks the end screen's button or the screen; false when there is nothing to click yet.
    bool ClickEndScreen();
    void ClickAt(int x, int y);
    void ClickOn(const Widget& widget);

    HeadlessGame& mGame;
    MinigameDemoApp& mApp;
    bool mWin;
    int mTick = 0;
    int mWait = 0;       // ticks before the next move
    std::set<int> mClicked;
};
