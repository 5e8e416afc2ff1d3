#pragma once
// The extras ("extras"): the wallpapers the player has unlocked, each saved to the desktop on
// request. Opening it clears the player's new-wallpaper hint. The script asks "unlocked"
// (attributes "index" and "name", the variable that becomes 1 or 0); "wallpaper" saves the
// named one and tells the player where it went; "back" returns to the main menu.
#include <string>

#include "anim/InterpreterMenu.h"

class ExtrasMenu : public InterpreterMenu {
public:
    ExtrasMenu();

    // A name the script may hand to SaveWallpaper: not empty, with no "/", no ".." and no NUL.
    static bool IsPlainFileName(const WString& name);
    // The catalogue's picture of that name, copied as "<name>.jpg" into the user's desktop
    // folder (made when missing), else into the pictures folder. True when the file was written
    // whole, with the folder it went to in savedIn and, in desktopRefused, whether a desktop
    // folder was there but the file could not be written into it; otherwise no file of that
    // name is made or changed.
    static bool SaveWallpaper(const WString& name, std::string* savedIn = nullptr, bool* desktopRefused = nullptr);
    // The notice's text for a wallpaper saved into that folder: which folder (desktop or
    // pictures), why not the desktop, and where it is, the home folder written as "~".
    static WString SavedText(const WString& name, const std::string& folder, bool desktopRefused = false);
    // The same into the folder given (ending in "/"); an empty or missing folder fails.
    static bool SaveWallpaperTo(const WString& name, const std::string& folder);

    int HandleScriptCommand(const ScriptCommand& command) override;
    void OnScriptEvent(const WString& action, const WString& parameter, int object) override;
};
