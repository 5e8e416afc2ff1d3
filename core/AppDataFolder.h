#pragma once
// The application's data folder (profiles, sound cache), set once during start-up.
#include <string>

std::string GetAppDataFolder();
// The folder inside it that screenshots go to; a new data version keeps it.
inline constexpr const char* kScreenshotFolderName = "_screenshots";

// Stores the path and creates the folder. Its access rights are left as the user's own:
// nothing is made world-writable.
void SetAppDataFolder(const std::string& path);
