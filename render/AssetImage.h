#pragma once
// Image loading for the asset catalogue, on a device: what the application's AssetHost does
// with an ImageEntry.
#include <cstdint>
#include <string>

#include "data/AssetHost.h"

class D3DInterface;
class Image;
struct ImageEntry;

// The application's LoadImage: the file (with an alpha companion when there is one) as a new
// image with its cel grid and flags, its textures made and its pixels purged; null when the
// file cannot be read. Columns and rows are kept between 1 and the image's size.
Image* LoadImage(D3DInterface* d3d, const std::string& path, bool premultiply, int cols, int rows, uint32_t flags);

// LoadImage with the entry's settings, then its name and, when any is set, its cel geometry.
Image* LoadAssetImage(D3DInterface* d3d, const ImageEntry& entry);

// An asset host with the catalogue's images on a device and no sounds, voices or music: for
// tools and tests that show fonts and pictures.
class DeviceImageAssetHost : public AssetHost {
public:
    explicit DeviceImageAssetHost(D3DInterface* d3d) : mD3D(d3d) {}
    Image* LoadImage(const ImageEntry& entry) override { return LoadAssetImage(mD3D, entry); }
    void DeleteImage(Image* image) override;
    bool LoadSound(int, const std::string&) override { return false; }
    void ReleaseSound(int) override {}
    bool LoadVoice(int, const std::string&) override { return false; }
    void UnloadVoice(int) override {}
    bool LoadMusic(int, const std::string&) override { return false; }
    void UnloadMusic(int) override {}

protected:
    D3DInterface* mD3D;
};
