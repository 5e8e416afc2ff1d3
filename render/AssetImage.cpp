/*
 * Turns an image file into a device Image: the asset layer reads the pixels, the image takes them,
 * uploads its textures and drops its pixel copy. LoadAssetImage adds a catalogue entry's name and
 * cel geometry, and the device asset host deletes what it made.
 */
#include "render/AssetImage.h"

#include <algorithm>

#include "data/Assets.h"
#include "render/Image.h"
#include "render/ImageFiles.h"

Image* LoadImage(D3DInterface* d3d, const std::string& path, bool premultiply, int cols, int rows, uint32_t flags) {
    std::unique_ptr<ImageData> data = GetImage(path, true);
    // A file that cannot be read, or one read without pixels, gives no image.
    if (!data || !data->GetBits()) return nullptr;
    auto* image = new Image(d3d, false);
    image->mFilePath = path;
    // The grid divides the image: a column or row count from the data never reaches 0 or
    // exceeds the pixels it splits.
    image->mNumCols = std::clamp(cols, 1, std::max(data->mWidth, 1));
    image->mNumRows = std::clamp(rows, 1, std::max(data->mHeight, 1));
    image->mFlags = flags;
    image->SetBits(data->mWidth, data->mHeight, premultiply, std::move(data->mBits));
    image->CheckTextures();
    // The pixels are purged only after CheckTextures has had them to build the textures.
    image->PurgeBits();
    return image;
}

Image* LoadAssetImage(D3DInterface* d3d, const ImageEntry& entry) {
    Image* image = LoadImage(d3d, entry.path, entry.premultiply, entry.cols, entry.rows, entry.flags);
    if (!image) return nullptr;
    image->mName = entry.name;
    if (entry.offsetX || entry.offsetY || entry.celWidth || entry.celHeight)
        image->SetDrawOffset(float(entry.offsetX), float(entry.offsetY), entry.celWidth, entry.celHeight);
    return image;
}

void DeviceImageAssetHost::DeleteImage(Image* image) { delete image; }
