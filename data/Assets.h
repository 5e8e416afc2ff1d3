#pragma once
// The asset catalogue: reads "assets.xml" into the process-wide tables of images, sounds,
// voices and music by name. The intro pass loads the intro and persistent groups and counts
// the game group; the loading pass loads the game group; entries under "dynamic" paths are only
// catalogued, and a level loader loads and releases them by name (LoadNames).
//
// Locks: one each for the image, sound and voice tables (always taken in that order when more
// than one is held), and one for the music table. The image lock is taken outside the device
// locks. The aliases are kept under the lock of their table.
#include <atomic>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "data/Parser.h"
#include "core/Text.h"

class AssetHost;
class Image;

// One catalogued image.
struct ImageEntry {
    std::string path;  // "path" + "/" + "name"
    WString name;
    int cols = 1;
    int rows = 1;
    uint32_t flags = 0;  // 1: "minsubdivide"; 9: "singleframe" (cel storage)
    bool premultiply = true;
    int offsetX = 0;
    int offsetY = 0;
    int celWidth = 0;
    int celHeight = 0;
};

// One catalogued sound or voice.
struct SoundEntry {
    std::string path;  // "path" + "/" + "name", no extension
    int id = 0;
};

// Names a level asks for, by table.
struct AssetNameSets {
    std::set<WString> images, sounds, voices;
};

class Assets : public Parser {
public:
    enum Group { kIntro = 0, kPersistent = 1, kGame = 2 };

    // Reads "assets.xml". The loading pass (introPass false) then resolves the aliases. Either
    // pass installs the catalogue as the data readers' AssetIdSource.
    explicit Assets(bool introPass);

    // The game-group entries the intro pass counted: the loading pass bumps the load counter as
    // many times.
    int GetCount() const { return mCount; }

    void HandleElement(const WString& name) override { Parse(name); }
    void Parse(const WString& name);

    // The application's services; null leaves images unloaded and every sound at -1.
    static void SetHost(AssetHost* host);
    static AssetHost* GetHost();

    // The loaded image of that name; when there is none, an entry with the path, the name and
    // all defaults is loaded and stored first (the font layers' images).
    static Image* GetImage(const std::string& path, const WString& name);

    // True when the name is catalogued but not loaded.
    static bool ImageNeedsLoading(const WString& name);
    static bool SoundNeedsLoading(const WString& name);
    static bool VoiceNeedsLoading(const WString& name);

    // Adds to the sets the name of every catalogued image, sound and voice whose path contains
    // the text.
    static void CollectNames(const std::string& text, AssetNameSets& out);
    // Appends every catalogued image, sound and voice name that contains the text (the level
    // loader's form).
    static void CollectNames(const WString& text, std::vector<WString>& out);

    // Loads the requested catalogue entries that are not loaded yet, keeps those the previous
    // call loaded and the request still names, and releases the rest of the previous call's.
    // A set cancel flag stops the loading; the releasing still runs.
    static void LoadNames(const AssetNameSets& names, const std::atomic<bool>* cancel);
    // The level loader's form: one list for all three tables; the group name is only a label.
    static void LoadNames(const WString& group, const std::vector<WString>& names, const std::atomic<bool>* cancel);

    // Drops the intro group's images and sounds (when the game board is created).
    static void UnloadTrackedAssets();
    // Releases everything loaded and empties every table (at exit).
    static void ReleaseAll();

    static Image* LoadImageEntry(const ImageEntry& entry);
    static int LoadSoundEntry(const SoundEntry& entry);
    static int LoadVoiceEntry(const SoundEntry& entry);

    // Lookups for the game, each under its table's lock. Images: null when not registered or
    // not loaded. Ids: -1 when not registered or when loading failed.
    static Image* GetImageId(const WString& name);
    static Image* LookupImageId(const WString& name) { return GetImageId(name); }
    static int GetSoundId(const WString& name);
    static int LookupSoundId(const WString& name) { return GetSoundId(name); }
    static int GetVoiceId(const WString& name);
    // The voice table (the third of the locked tables).
    static int GetAssetIdC(const WString& name) { return GetVoiceId(name); }
    static int GetMusicId(const WString& name);
    // The file path ("path" + "/" + "name") of an image entry, loaded or catalogued; empty
    // when there is none.
    static std::string GetImagePath(const WString& name);

private:
    bool IsDynamic(const WString& fullPath) const;
    ImageEntry ReadImageEntry(const WString& name, const std::string& path) const;
    void Handle(const WString& element, const WString& name, const std::string& path);

    int mCount = 0;
    bool mIntroPass;
    std::vector<WString> mDynamicPaths;
    int mGroup = kIntro;
};
