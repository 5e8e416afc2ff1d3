#pragma once
// A screen built by an animation script alone, headless: the demo content read from a pak (the
// catalogue, fonts, texts and scripts), a software device of the game's size, a widget manager
// and the scripted widget that plays the script. The player is "Sam", and the script's variable
// "coins" is the live value of the player's coins (Coins()). The text box pieces "textbox_lt",
// "textbox_ct", ... are cut from the catalogue's nine-cel "textbox_nine".
//
// One at a time: it installs the process-wide hosts and tables and empties them when it goes.
#include <memory>
#include <string>

#include "core/Text.h"

class AnimationWidget;
class WidgetManager;

class ScriptScreen {
public:
    static constexpr int kWidth = 1024, kHeight = 768;

    ScriptScreen(const std::string& pak, const WString& script);
    ~ScriptScreen();
    ScriptScreen(const ScriptScreen&) = delete;
    ScriptScreen& operator=(const ScriptScreen&) = delete;

    // Empty when the screen is up; otherwise why it is not.
    const std::string& GetError() const;
    AnimationWidget* GetScreen() const;
    WidgetManager& GetManager() const;
    int& Coins();

    // Ticks of game time: the update and sub-frame passes, then the removed widgets deleted.
    void Tick(int count);
    // A press and release at the middle of the screen's button of that name (where it is on
    // screen); false when the script has no such button.
    bool ClickButton(const WString& name);
    // Draws the frame and writes it as a PNG; false when it cannot.
    bool WritePng(const std::string& path);

private:
    struct Parts;
    std::unique_ptr<Parts> mParts;
};
