#include "shell/AppSettings.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "data/PakInterface.h"
#include "platform/SettingsStore.h"
#include "platform/AtomicFile.h"
#include "core/PathUtil.h"

namespace {

// A decimal number, perhaps with blanks and a line end around it.
constexpr size_t kMaxVersionFileBytes = 4096;

// Through the pak-aware calls, as the data's files; refused like them (a missing, unreadable
// or oversized file, or no regular file), the "DataVersion" setting stands in.
bool ReadVersionFile(const std::string& path, int& version) {
    std::vector<uint8_t> bytes;
    if (!PakReadAll(path, bytes, kMaxVersionFileBytes)) return false;
    const std::string text(bytes.begin(), bytes.end());
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(begin, &end, 10);
    if (end == begin || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return false;
    version = int(value);
    return true;
}

void ReadBool(const platform::SettingsStore& store, const std::string& name, bool& field) {
    int value;
    if (store.ReadInteger(name, value)) field = value != 0;
}

}  // namespace

std::string DataVersionFilePath(const std::string& dataFolder) {
    if (dataFolder.empty() || dataFolder.back() == '/') return dataFolder + "version.txt";
    return dataFolder + "/version.txt";
}

bool ReadVolumeSetting(const platform::SettingsStore& store, const std::string& name, double& volume) {
    int percent;
    if (!store.ReadInteger(name, percent)) return false;
    volume = std::clamp(percent / 100.0, 0.0, 1.0);
    return true;
}

void WriteVolumeSetting(platform::SettingsStore& store, const std::string& name, double volume) {
    // The percent is truncated, but a volume read back from a percent (0.29 is 28.999...% in
    // binary) keeps its percent instead of losing one on every save.
    store.WriteInteger(name, int(volume * 100.0 + 1e-9));
}

void LoadSettings(const platform::SettingsStore& store, const std::string& dataFolder, AppSettings& settings) {
    if (store.GetFilePath().empty()) return;
    settings.dataVersionStored = ReadVersionFile(DataVersionFilePath(dataFolder), settings.dataVersion) ||
                                 store.ReadInteger("DataVersion", settings.dataVersion);

    ReadVolumeSetting(store, "MusicVolume", settings.musicVolume);
    ReadVolumeSetting(store, "SfxVolume", settings.sfxVolume);
    int value;
    // The mutes the player chose: the game is muted or not.
    if (store.ReadInteger("Muted", value)) settings.muted = std::clamp(value, 0, 1);
    if (store.ReadInteger("MouseSpeed", value)) settings.mouseSpeed = value == 0 ? 0 : std::clamp(value, 1, 20);
    if (store.ReadInteger("ScreenMode", value)) settings.windowed = value == 0;
    if (store.ReadInteger("StretchFullscreen", value)) settings.stretchFullscreen = value == 1;
    store.ReadInteger("PreferredX", settings.preferredX);
    store.ReadInteger("PreferredY", settings.preferredY);
    ReadBool(store, "CustomCursors", settings.customCursors);
    ReadBool(store, "WaitForVSync", settings.waitForVSync);
    if (store.ReadInteger("InProgress", value)) settings.cleanExitLastTime = value == 0;
}

bool MarkRunInProgress(platform::SettingsStore& store, bool screenSaver) {
    if (screenSaver || store.GetFilePath().empty()) return true;
    return store.WriteInteger("InProgress", 1);
}

void StoreSettings(platform::SettingsStore& store, const AppSettings& settings) {
    WriteVolumeSetting(store, "MusicVolume", settings.musicVolume);
    WriteVolumeSetting(store, "SfxVolume", settings.sfxVolume);
    store.WriteInteger("Muted", settings.muted);
    store.WriteInteger("MouseSpeed", settings.mouseSpeed);
    store.WriteInteger("ScreenMode", settings.windowed ? 0 : 1);
    store.WriteInteger("StretchFullscreen", settings.stretchFullscreen ? 1 : 0);
    store.WriteInteger("PreferredX", settings.preferredX);
    store.WriteInteger("PreferredY", settings.preferredY);
    store.WriteInteger("CustomCursors", settings.customCursors ? 1 : 0);
    store.WriteInteger("InProgress", 0);
    store.WriteInteger("WaitForVSync", settings.waitForVSync ? 1 : 0);
    // Beside "version.txt": the version stays known when the folder lost that file.
    store.WriteInteger("DataVersion", settings.dataVersion);
}

bool WriteDataVersionFile(const std::string& dataFolder, int version, std::string* error) {
    // A folder that could not be made says why, not merely that the file's folder is missing.
    if (!MakeDirs(dataFolder, error)) return false;
    return platform::WriteFileAtomically(DataVersionFilePath(dataFolder), std::to_string(version), error);
}
