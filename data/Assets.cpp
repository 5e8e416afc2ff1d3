/*
 * Keeps the catalogue of images, sounds, voices and music that assets.xml names, loads them
 * through the installed AssetHost, and maps each name to a loaded Image or a numeric id. The
 * constructor runs in two passes: the intro pass loads the intro and persistent groups and only
 * counts game-group elements, while the main pass loads the game group and then points aliases at
 * their targets. Dynamic game assets are only catalogued, and LoadNames loads and releases them
 * per level.
 */
#include "data/Assets.h"

#include <deque>
#include <iterator>
#include <map>

#include "data/AssetHost.h"
#include "data/AssetIdSource.h"
#include "core/CritSect.h"
#include "core/StringUtil.h"

namespace {

// Each lock guards the tables listed under it below; code holding more than one takes them image,
// then sound, then voice, then music, as ReleaseAll and UnloadTrackedAssets do.
CritSect gImageLock;
CritSect gSoundLock;
CritSect gVoiceLock;
CritSect gMusicLock;

// Read at each call, so a host set by SetHost is used by the next load or release; with null,
// every load fails (null image, id -1) and releases skip the host.
std::atomic<AssetHost*> gHost{nullptr};

// Under gImageLock.
std::map<WString, ImageEntry> gImageCatalogue;
// An alias maps to the same pointer as its target, and a failed load is stored as null, so the
// name still counts as loaded.
std::map<WString, Image*> gLoadedImages;
std::map<WString, WString> gImageAliases;
// Intro-group image names in load order, for UnloadTrackedAssets to free.
std::deque<WString> gTrackedImages;
// Dynamic images loaded for the current level, which LoadNames keeps or releases.
std::set<WString> gLevelImages;
std::map<WString, std::string> gImagePaths;

// Under gSoundLock.
std::map<WString, SoundEntry> gSoundCatalogue;
// -1 marks a failed load; an alias holds its target's id.
std::map<WString, int> gSoundIds;
std::map<WString, WString> gSoundAliases;
std::deque<WString> gTrackedSounds;
std::set<WString> gLevelSounds;

// Under gVoiceLock.
std::map<WString, SoundEntry> gVoiceCatalogue;
std::map<WString, int> gVoiceIds;
std::set<WString> gLevelVoices;

// Under gMusicLock: the loading thread fills it while scripts on the main thread read it.
std::map<WString, int> gMusicIds;

// A null flag means the load cannot be cancelled.
bool Cancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(); }

// Deletes an image and forgets every name that holds it (an alias shares its target's image),
// so no name is left pointing at freed memory. Under gImageLock.
void DeleteLoadedImage(Image* image) {
    // Callers erase the name they looked up first; this loop then drops every alias still holding
    // the pointer before the host frees it.
    if (!image) return;
    for (auto it = gLoadedImages.begin(); it != gLoadedImages.end();)
        it = it->second == image ? gLoadedImages.erase(it) : std::next(it);
    if (AssetHost* host = gHost.load()) host->DeleteImage(image);
}

// Releases a sound and forgets every name that holds its id (an alias holds its target's id),
// so no name is left with a released id. Under gSoundLock.
void ReleaseLoadedSound(int id) {
    // Negative ids mark failed loads and have nothing to release.
    if (id < 0) return;
    for (auto it = gSoundIds.begin(); it != gSoundIds.end();)
        it = it->second == id ? gSoundIds.erase(it) : std::next(it);
    if (AssetHost* host = gHost.load()) host->ReleaseSound(id);
}

// Stores a newly loaded image under the name; an image it replaces is deleted unless another
// name still holds it. Under gImageLock.
void StoreImage(const WString& name, Image* image) {
    // Example: name "a" and alias "b" both hold X. Storing Y under "a" repoints "a" first, so the
    // scan finds X only under "b" and X is kept. A missing, null or identical entry falls through
    // to a plain store.
    auto it = gLoadedImages.find(name);
    if (it != gLoadedImages.end() && it->second && it->second != image) {
        Image* old = it->second;
        it->second = image;
        bool shared = false;
        for (const auto& [other, held] : gLoadedImages) shared = shared || held == old;
        if (!shared)
            if (AssetHost* host = gHost.load()) host->DeleteImage(old);
        return;
    }
    gLoadedImages[name] = image;
}

// The caller chooses the missing value: 0 for the data readers, -1 for Assets' own getters.
template <class Map>
int FindId(const Map& ids, const WString& name, int missing) {
    auto it = ids.find(name);
    return it == ids.end() ? missing : it->second;
}

// The data readers' view: a name the catalogue lacks reads as 0.
class CatalogueIdSource : public AssetIdSource {
public:
    // Each getter holds only its own table's lock, and only for one lookup.
    int GetSoundId(const WString& name) override {
        AutoCrit lock(gSoundLock);
        return FindId(gSoundIds, name, 0);
    }
    int GetVoiceId(const WString& name) override {
        AutoCrit lock(gVoiceLock);
        return FindId(gVoiceIds, name, 0);
    }
    int GetMusicId(const WString& name) override {
        AutoCrit lock(gMusicLock);
        return FindId(gMusicIds, name, 0);
    }
};

// A static instance, so the pointer handed to SetAssetIdSource stays valid for the program's life.
CatalogueIdSource gIdSource;

}  // namespace

// Installed first, so ids looked up while assets.xml is read already come from these tables.
Assets::Assets(bool introPass) : mIntroPass(introPass) {
    SetAssetIdSource(&gIdSource);
    LoadFile("assets.xml");
    // Only the main pass resolves aliases, after its images and sounds are loaded; an image alias
    // whose target is absent gets a null image.
    if (mIntroPass) return;
    {
        AutoCrit lock(gImageLock);
        for (const auto& [alias, target] : gImageAliases) {
            auto it = gLoadedImages.find(target);
            StoreImage(alias, it == gLoadedImages.end() ? nullptr : it->second);
        }
    }
    AutoCrit lock(gSoundLock);
    // A missing target is absent (-1): id 0 is another, real sound.
    for (const auto& [alias, target] : gSoundAliases) gSoundIds[alias] = FindId(gSoundIds, target, -1);
}

void Assets::SetHost(AssetHost* host) { gHost.store(host); }
AssetHost* Assets::GetHost() { return gHost.load(); }

// Only game-group files can be dynamic, and a match is any dynamic path appearing anywhere in the
// full path: "levels" matches "gfx/levels/tree".
bool Assets::IsDynamic(const WString& fullPath) const {
    if (mGroup != kGame) return false;
    for (const WString& dynamic : mDynamicPaths)
        if (fullPath.find(dynamic) != WString::npos) return true;
    return false;
}

// Group and dynamic elements change state only for the elements after them, so their order in
// assets.xml decides each asset's group and which dynamic paths it is checked against.
void Assets::Parse(const WString& element) {
    if (element == u"assets") return;
    if (element == u"intro" || element == u"persistent" || element == u"game") {
        mGroup = element == u"intro" ? kIntro : element == u"persistent" ? kPersistent : kGame;
        return;
    }
    if (element == u"dynamic") {
        mDynamicPaths.push_back(GetAttribute(u"path"));
        return;
    }

    const WString name = GetAttribute(u"name");
    // Path "gfx" with name "tree" gives "gfx/tree"; this is built for every asset element, aliases
    // and music included.
    const WString fullPath = GetAttribute(u"path") + u"/" + name;
    const std::string path = WStringToString(fullPath);

    if (element == u"image") {
        // Dynamic images are catalogued with their cel geometry but not loaded: the intro pass
        // skips them, and the main pass records them for LoadNames.
        if (IsDynamic(fullPath)) {
            if (!mIntroPass) {
                ImageEntry entry = ReadImageEntry(name, path);
                AutoCrit lock(gImageLock);
                gImageCatalogue[name] = entry;
                gImagePaths[name] = path;
            }
            return;
        }
    } else if (element == u"sound" || element == u"voice") {
        if (IsDynamic(fullPath)) {
            if (!mIntroPass) {
                const bool sound = element == u"sound";
                AutoCrit lock(sound ? gSoundLock : gVoiceLock);
                auto& catalogue = sound ? gSoundCatalogue : gVoiceCatalogue;
                // The new id continues past both tables: 3 catalogued and 2 loaded sounds give id
                // 5.
                const size_t loaded = sound ? gSoundIds.size() : gVoiceIds.size();
                catalogue[name] = SoundEntry{path, int(catalogue.size() + loaded)};
            }
            return;
        }
    }

    // The intro pass counts each non-dynamic game element instead of loading it, and the main pass
    // bumps the load counter once per such element, so mCount equals the main pass's progress
    // steps.
    const bool gameGroup = mGroup == kGame;
    if (mIntroPass && gameGroup) {
        ++mCount;
        return;
    }
    if (!mIntroPass && !gameGroup) return;  // the intro pass handled it
    Handle(element, name, path);
    if (!mIntroPass)
        if (AssetHost* host = gHost.load()) host->BumpLoadCounter();
}

ImageEntry Assets::ReadImageEntry(const WString& name, const std::string& path) const {
    ImageEntry entry;
    entry.path = path;
    entry.name = name;
    // Cols and rows default to 1 and premultiply to true; offsets and cel sizes take whatever
    // GetAttributeInt gives for an absent attribute.
    entry.cols = GetAttributeIntOr(u"cols", 1);
    entry.rows = GetAttributeIntOr(u"rows", 1);
    entry.offsetX = GetAttributeInt(u"offset-x");
    entry.offsetY = GetAttributeInt(u"offset-y");
    entry.celWidth = GetAttributeInt(u"cel-width");
    entry.celHeight = GetAttributeInt(u"cel-height");
    entry.premultiply = GetAttributeBoolOr(u"premultiply", true);
    if (GetAttributeBool(u"minsubdivide")) entry.flags |= 1;
    if (GetAttributeBool(u"singleframe")) entry.flags |= 9;
    return entry;
}

void Assets::Handle(const WString& element, const WString& name, const std::string& path) {
    // Intro-group images and sounds are queued for UnloadTrackedAssets; persistent ones stay until
    // ReleaseAll.
    const bool intro = mGroup == kIntro;
    if (element == u"image") {
        const ImageEntry entry = ReadImageEntry(name, path);
        AutoCrit lock(gImageLock);
        StoreImage(name, LoadImageEntry(entry));
        gImagePaths[name] = path;
        if (intro) gTrackedImages.push_back(name);
    } else if (element == u"alias") {
        // Only the alias's target name is recorded here; the constructor's main pass resolves it.
        if (HasAttribute(u"image")) {
            AutoCrit lock(gImageLock);
            gImageAliases[name] = GetAttribute(u"image");
        } else if (HasAttribute(u"sound")) {
            AutoCrit lock(gSoundLock);
            gSoundAliases[name] = GetAttribute(u"sound");
        }
    } else if (element == u"sound") {
        AutoCrit lock(gSoundLock);
        // Ids continue past every catalogued and loaded sound: 4 catalogued and 6 loaded give 10.
        // A failed load stores -1 under the name.
        const int id = int(gSoundCatalogue.size() + gSoundIds.size());
        gSoundIds[name] = LoadSoundEntry(SoundEntry{path, id});
        if (intro) gTrackedSounds.push_back(name);
    } else if (element == u"voice") {
        AutoCrit lock(gVoiceLock);
        const int id = int(gVoiceCatalogue.size() + gVoiceIds.size());
        gVoiceIds[name] = LoadVoiceEntry(SoundEntry{path, id});
    } else if (element == u"music") {
        AutoCrit lock(gMusicLock);
        int id = int(gMusicIds.size());
        AssetHost* host = gHost.load();
        // Music ids are the table's size, and a failed load still takes a slot with -1, so the
        // next music gets a fresh id; .ogg is tried before .mp3.
        if (!host || (!host->LoadMusic(id, path + ".ogg") && !host->LoadMusic(id, path + ".mp3"))) id = -1;
        gMusicIds[name] = id;
    }
}

Image* Assets::LoadImageEntry(const ImageEntry& entry) {
    AssetHost* host = gHost.load();
    return host ? host->LoadImage(entry) : nullptr;
}

// The sound manager gets the path without an extension; success returns the requested id, and
// failure or no host gives -1.
int Assets::LoadSoundEntry(const SoundEntry& entry) {
    AssetHost* host = gHost.load();
    return host && host->LoadSound(entry.id, entry.path) ? entry.id : -1;
}

// .ogg is tried first, then .wav, both under the same id.
int Assets::LoadVoiceEntry(const SoundEntry& entry) {
    AssetHost* host = gHost.load();
    if (!host) return -1;
    if (host->LoadVoice(entry.id, entry.path + ".ogg") || host->LoadVoice(entry.id, entry.path + ".wav"))
        return entry.id;
    return -1;
}

// Loads on demand with only path and name set. A stored non-null image is reused, but a null one
// left by an earlier failure is tried again.
Image* Assets::GetImage(const std::string& path, const WString& name) {
    AutoCrit lock(gImageLock);
    auto it = gLoadedImages.find(name);
    if (it != gLoadedImages.end() && it->second) return it->second;
    ImageEntry entry;
    entry.path = path;
    entry.name = name;
    Image* image = LoadImageEntry(entry);
    StoreImage(name, image);
    gImagePaths[name] = path;
    return image;
}

// True only for a catalogued, dynamic name not yet in the loaded table; a failed load leaves a
// null or -1 entry, so the checks stay false until the name is released.
bool Assets::ImageNeedsLoading(const WString& name) {
    AutoCrit lock(gImageLock);
    return gImageCatalogue.count(name) && !gLoadedImages.count(name);
}

bool Assets::SoundNeedsLoading(const WString& name) {
    AutoCrit lock(gSoundLock);
    return gSoundCatalogue.count(name) && !gSoundIds.count(name);
}

bool Assets::VoiceNeedsLoading(const WString& name) {
    AutoCrit lock(gVoiceLock);
    return gVoiceCatalogue.count(name) && !gVoiceIds.count(name);
}

// Matches the text against catalogued file paths and adds the names to the three sets, locking
// each table in turn, never two together.
void Assets::CollectNames(const std::string& text, AssetNameSets& out) {
    {
        AutoCrit lock(gImageLock);
        for (const auto& [name, entry] : gImageCatalogue)
            if (entry.path.find(text) != std::string::npos) out.images.insert(name);
    }
    {
        AutoCrit lock(gSoundLock);
        for (const auto& [name, entry] : gSoundCatalogue)
            if (entry.path.find(text) != std::string::npos) out.sounds.insert(name);
    }
    AutoCrit lock(gVoiceLock);
    for (const auto& [name, entry] : gVoiceCatalogue)
        if (entry.path.find(text) != std::string::npos) out.voices.insert(name);
}

// Matches against names rather than paths and appends to one list, so a name catalogued in two
// tables is appended twice.
void Assets::CollectNames(const WString& text, std::vector<WString>& out) {
    {
        AutoCrit lock(gImageLock);
        for (const auto& [name, entry] : gImageCatalogue)
            if (name.find(text) != WString::npos) out.push_back(name);
    }
    {
        AutoCrit lock(gSoundLock);
        for (const auto& [name, entry] : gSoundCatalogue)
            if (name.find(text) != WString::npos) out.push_back(name);
    }
    AutoCrit lock(gVoiceLock);
    for (const auto& [name, entry] : gVoiceCatalogue)
        if (name.find(text) != WString::npos) out.push_back(name);
}

namespace {

// One table's step of LoadNames: keep what is still wanted, load what is new, release the rest.
template <class Names, class Load, class Release>
void LoadLevelTable(const Names& requested, std::set<WString>& levelSet, const std::atomic<bool>* cancel,
                    Load&& loadIfNeeded, Release&& release) {
    // Starts as a copy of the level set. Each requested name found in it is kept, and whatever
    // remains after the loop was not requested and is released. A name loadIfNeeded refuses (not
    // catalogued, or already loaded) is not added, so it is never released here.
    std::set<WString> toRelease = levelSet;
    for (const WString& name : requested) {
        if (Cancelled(cancel)) break;
        if (toRelease.erase(name)) continue;
        if (loadIfNeeded(name)) levelSet.insert(name);
    }
    for (const WString& name : toRelease) {
        release(name);
        levelSet.erase(name);
    }
}

template <class Names>
void LoadNamesFrom(const Names& images, const Names& sounds, const Names& voices, const std::atomic<bool>* cancel) {
    // Read once and captured by the sound and voice release lambdas.
    AssetHost* host = gHost.load();
    {
        AutoCrit lock(gImageLock);
        LoadLevelTable(
            images, gLevelImages, cancel,
            [](const WString& name) {
                if (!Assets::ImageNeedsLoading(name)) return false;
                StoreImage(name, Assets::LoadImageEntry(gImageCatalogue[name]));
                return true;
            },
            [](const WString& name) {
                auto it = gLoadedImages.find(name);
                if (it == gLoadedImages.end()) return;
                Image* image = it->second;
                gLoadedImages.erase(it);
                DeleteLoadedImage(image);
            });
    }
    {
        AutoCrit lock(gSoundLock);
        LoadLevelTable(
            sounds, gLevelSounds, cancel,
            [](const WString& name) {
                if (!Assets::SoundNeedsLoading(name)) return false;
                gSoundIds[name] = Assets::LoadSoundEntry(gSoundCatalogue[name]);
                return true;
            },
            [host](const WString& name) {
                auto it = gSoundIds.find(name);
                if (it == gSoundIds.end()) return;
                // Failed loads hold -1 and are only forgotten, not released.
                if (it->second >= 0 && host) host->ReleaseSound(it->second);
                gSoundIds.erase(it);
            });
    }
    AutoCrit lock(gVoiceLock);
    LoadLevelTable(
        voices, gLevelVoices, cancel,
        [](const WString& name) {
            if (!Assets::VoiceNeedsLoading(name)) return false;
            gVoiceIds[name] = Assets::LoadVoiceEntry(gVoiceCatalogue[name]);
            return true;
        },
        [host](const WString& name) {
            auto it = gVoiceIds.find(name);
            if (it == gVoiceIds.end()) return;
            if (it->second >= 0 && host) host->UnloadVoice(it->second);
            gVoiceIds.erase(it);
        });
}

}  // namespace

void Assets::LoadNames(const AssetNameSets& names, const std::atomic<bool>* cancel) {
    LoadNamesFrom(names.images, names.sounds, names.voices, cancel);
}

// The single list goes to all three tables; each loads only names its own catalogue holds, since
// the needs-loading checks look there.
void Assets::LoadNames(const WString&, const std::vector<WString>& names, const std::atomic<bool>* cancel) {
    LoadNamesFrom(names, names, names, cancel);
}

void Assets::UnloadTrackedAssets() {
    AutoCrit imageLock(gImageLock);
    // Each intro image is freed along with any alias pointing at it.
    while (!gTrackedImages.empty()) {
        WString name = std::move(gTrackedImages.front());
        gTrackedImages.pop_front();
        auto it = gLoadedImages.find(name);
        if (it == gLoadedImages.end()) continue;
        Image* image = it->second;
        gLoadedImages.erase(it);
        DeleteLoadedImage(image);
    }
    AutoCrit soundLock(gSoundLock);
    while (!gTrackedSounds.empty()) {
        WString name = std::move(gTrackedSounds.front());
        gTrackedSounds.pop_front();
        // Names already released elsewhere are skipped; ReleaseLoadedSound also drops every alias
        // holding the id.
        auto it = gSoundIds.find(name);
        if (it == gSoundIds.end()) continue;
        const int id = it->second;
        gSoundIds.erase(it);
        ReleaseLoadedSound(id);
    }
}

// Frees every loaded asset and empties every table, catalogue and tracking list; with no host the
// tables are still cleared but nothing is freed.
void Assets::ReleaseAll() {
    AutoCrit imageLock(gImageLock);
    AutoCrit soundLock(gSoundLock);
    AutoCrit voiceLock(gVoiceLock);
    AssetHost* host = gHost.load();
    // An alias holds its target's image: each image is deleted once.
    std::set<Image*> images;
    for (const auto& [name, image] : gLoadedImages)
        if (image) images.insert(image);
    if (host)
        for (Image* image : images) host->DeleteImage(image);
    gLoadedImages.clear();
    gImageAliases.clear();
    gImageCatalogue.clear();
    gTrackedImages.clear();
    gLevelImages.clear();
    gImagePaths.clear();

    // Aliases share ids, so the ids go through a set and each is released once.
    std::set<int> sounds;
    for (const auto& [name, id] : gSoundIds)
        if (id >= 0) sounds.insert(id);
    if (host)
        for (int id : sounds) host->ReleaseSound(id);
    gSoundIds.clear();
    gSoundAliases.clear();
    gSoundCatalogue.clear();
    gTrackedSounds.clear();
    gLevelSounds.clear();

    // Voice and music ids are unloaded as found, skipping failed loads (-1).
    for (const auto& [name, id] : gVoiceIds)
        if (id >= 0 && host) host->UnloadVoice(id);
    gVoiceIds.clear();
    gVoiceCatalogue.clear();
    gLevelVoices.clear();

    AutoCrit musicLock(gMusicLock);
    for (const auto& [name, id] : gMusicIds)
        if (id >= 0 && host) host->UnloadMusic(id);
    gMusicIds.clear();
}

// An alias whose target was absent gives null here, like an unknown name.
Image* Assets::GetImageId(const WString& name) {
    AutoCrit lock(gImageLock);
    auto it = gLoadedImages.find(name);
    return it == gLoadedImages.end() ? nullptr : it->second;
}

int Assets::GetSoundId(const WString& name) {
    AutoCrit lock(gSoundLock);
    return FindId(gSoundIds, name, -1);
}

int Assets::GetVoiceId(const WString& name) {
    AutoCrit lock(gVoiceLock);
    return FindId(gVoiceIds, name, -1);
}

int Assets::GetMusicId(const WString& name) {
    AutoCrit lock(gMusicLock);
    return FindId(gMusicIds, name, -1);
}

// Empty for a name never catalogued or loaded, and for every name after ReleaseAll.
std::string Assets::GetImagePath(const WString& name) {
    AutoCrit lock(gImageLock);
    auto it = gImagePaths.find(name);
    return it == gImagePaths.end() ? std::string() : it->second;
}
