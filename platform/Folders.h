#pragma once
// Where the game keeps its files, following the XDG base-directory rules, and the user's own
// folders as the desktop names them (user-dirs.dirs).
#include <string>
#include <string_view>
#include <vector>

namespace platform {
std::string GetHomeFolder();
// $XDG_DATA_HOME (default ~/.local/share) + "/<company>/<product>/"; the game's shared data.
std::string GetAppDataFolder(const std::string& company, const std::string& product);
// $XDG_CONFIG_HOME (default ~/.config); the settings store lives below it.
std::string GetConfigFolder();

// The folder that the text of a user-dirs.dirs file gives for key (e.g. "XDG_DESKTOP_DIR"),
// ending in "/"; empty when no line gives a usable one. The file is shell syntax, but no shell
// reads it here: a value is an absolute path or one that starts with "$HOME" (expanded to home),
// in double quotes or bare, with backslash escapes; a line with any other "$", a backquote or a
// relative path is passed over. The last usable line wins.
std::string ParseUserDirs(std::string_view text, std::string_view key, const std::string& home);
// A user folder: the environment's absolute value of key, else user-dirs.dirs under the config
// folder, else ~/<fallback>; ending in "/" (empty without a home folder).
std::string GetUserFolder(const std::string& key, const std::string& fallback);
// The XDG desktop folder, else ~/Desktop.
std::string GetDesktopFolder();
// The XDG pictures folder, else ~/Pictures.
std::string GetPicturesFolder();
// Where a picture for the user goes, in order of choice: the desktop folder, then the pictures
// folder (when it is another one).
std::vector<std::string> GetPictureFolders();
// Makes the folder and those above it when missing; true when it is a folder afterwards.
bool MakeUserFolder(const std::string& path);
}  // namespace platform
