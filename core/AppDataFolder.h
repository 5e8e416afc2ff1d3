#pragma once
// The application's data folder (profiles, sound cache), set once during start-up.
#include <string>

std::string GetAppDataFolder();
// Stores the path and creates the folder. Its access rights are left as the user's own:
// nothing is made world-writable.
void SetAppDataFolder(const std::string& path);
