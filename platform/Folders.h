#pragma once
// Where the game keeps its files, following the XDG base-directory rules.
#include <string>

namespace platform {
std::string GetHomeFolder();
// $XDG_DATA_HOME (default ~/.local/share) + "/<company>/<product>/"; the game's shared data.
std::string GetAppDataFolder(const std::string& company, const std::string& product);
// $XDG_CONFIG_HOME (default ~/.config); the settings store lives below it.
std::string GetConfigFolder();
// The XDG desktop folder (user-dirs.dirs), else ~/Desktop.
std::string GetDesktopFolder();
}  // namespace platform
