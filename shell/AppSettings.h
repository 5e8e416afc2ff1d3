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
    int muted = 0;                   // "Muted": mutes the player chose, not automatic ones (0..1)
    int mouseSpeed = 0;              // "MouseSpeed": 1..20; 0 = not chosen yet
    bool windowed = true;            // "ScreenMode": 0 windowed, anything else full screen
    bool stretchFullscreen = false;  // "StretchFullscreen": only 1 is on
    int preferredX = -1;             // "PreferredX", "PreferredY": window position; x -1 centres
    int preferredY = -1;
    bool customCursors = false;      // "CustomCursors"
    bool waitForVSync = false;       // "WaitForVSync"
    bool cleanExitLastTime = true;   // "InProgress" was 0 or absent
    int dataVersion = 0;             // "version.txt", else "DataVersion"
    bool dataVersionStored = false;  // one of the two held a version
};

// Reads every value the store holds into the settings (a missing value keeps the field),
// volumes and "Muted" clamped to 0..1 and a chosen mouse speed to 1..20. A store without a key reads
// nothing, not even "version.txt". dataFolder: the application's data folder.
void LoadSettings(const platform::SettingsStore& store, const std::string& dataFolder, AppSettings& settings);
// Outside screen-saver mode writes "InProgress" 1, so that a run that never saves is seen as
// unclean by the next start. Called once start-up can no longer be refused.
bool MarkRunInProgress(platform::SettingsStore& store, bool screenSaver);
// Puts every value into the store, with "InProgress" 0 and the data version as "DataVersion".
// The caller brackets it in one batch of the store, with whatever else it saves.
void StoreSettings(platform::SettingsStore& store, const AppSettings& settings);
// "version.txt" in the data folder, replaced whole. False with error set when it failed.
bool WriteDataVersionFile(const std::string& dataFolder, int version, std::string* error = nullptr);
std::string DataVersionFilePath(const std::string& dataFolder);

// A volume kept as integer percent: read as value / 100 clamped to 0..1 (false when absent),
// written as the whole percent.
bool ReadVolumeSetting(const platform::SettingsStore& store, const std::string& name, double& volume);
void WriteVolumeSetting(platform::SettingsStore& store, const std::string& name, double volume);
