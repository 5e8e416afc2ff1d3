#pragma once
// The player's settings kept in the settings store (the registry's stand-in) under the
// application's key, and the data version kept beside the data folder in "version.txt". The
// application owns an AppSettings, sets its own defaults, loads it at start-up and saves it at
// the end; "InProgress" tells the next start whether this run ended cleanly.
#include <string>

namespace platform {
class SettingsStore;
}

struct AppSettings {
    double musicVolume = 0.85;       // "MusicVolume", integer percent in the store
    double sfxVolume = 0.85;         // "SfxVolume"
    int muted = 0;                   // "Muted": mutes the player chose, not automatic ones
    int mouseSpeed = 0;              // "MouseSpeed": 1..20; 0 = not chosen yet
    bool windowed = true;            // "ScreenMode": 0 windowed, anything else full screen
    bool stretchFullscreen = false;  // "StretchFullscreen": only 1 is on
    int preferredX = -1;             // "PreferredX", "PreferredY": window position; x -1 centres
    int preferredY = -1;
    bool customCursors = false;      // "CustomCursors"
    bool waitForVSync = false;       // "WaitForVSync"
    bool cleanExitLastTime = true;   // "InProgress" was 0 or absent
    int dataVersion = 0;             // "version.txt", else "DataVersion"
};

// Reads every value the store holds into the settings (a missing value keeps the field),
// volumes clamped to 0..1 and a chosen mouse speed to 1..20; then, outside screen-saver mode,
// writes "InProgress" 1. A store without a key reads and writes nothing, not even
// "version.txt". dataFolder: the application's data folder.
void LoadSettings(platform::SettingsStore& store, const std::string& dataFolder, bool screenSaver,
                  AppSettings& settings);
// Writes "version.txt" (replaced whole) and every value, with "InProgress" 0. Nothing in
// screen-saver mode.
void SaveSettings(platform::SettingsStore& store, const std::string& dataFolder, bool screenSaver,
                  const AppSettings& settings);

// A volume kept as integer percent: read as value / 100 clamped to 0..1 (false when absent),
// written as the whole percent.
bool ReadVolumeSetting(const platform::SettingsStore& store, const std::string& name, double& volume);
void WriteVolumeSetting(platform::SettingsStore& store, const std::string& name, double volume);
