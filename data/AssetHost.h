#pragma once
// What the asset catalogue needs of the application: the image loader (on the device), the
// sound manager, the music and voice players, and the loading progress. The application
// implements it; tests use a small fake. Every call may come from the loading thread or the
// level loader's thread.
#include <string>

#include "core/Text.h"

class Image;
struct ImageEntry;

class AssetHost {
public:
    virtual ~AssetHost() = default;

    // The application's LoadImage (path, premultiply, cols, rows, flags) with the entry's name
    // and cel geometry applied (render/AssetImage.h does this on a device); null when the file
    // cannot be read.
    virtual Image* LoadImage(const ImageEntry& entry) = 0;
    // Deletes an image this host made.
    virtual void DeleteImage(Image* image) = 0;
    // The sound manager's LoadSound (id, path without extension) and ReleaseSound.
    virtual bool LoadSound(int id, const std::string& path) = 0;
    virtual void ReleaseSound(int id) = 0;
    // The voice player's LoadMusic and UnloadMusic.
    virtual bool LoadVoice(int id, const std::string& file) = 0;
    virtual void UnloadVoice(int id) = 0;
    // The music interface's LoadMusic and UnloadMusic.
    virtual bool LoadMusic(int id, const std::string& file) = 0;
    virtual void UnloadMusic(int id) = 0;
    // One step of the loading progress.
    virtual void BumpLoadCounter() {}
};
