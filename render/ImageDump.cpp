/*
 * Writes an HTML page listing every tracked device image by estimated memory, with PNG copies and
 * JPEG thumbnails of their pixels. DumpImageList deletes and recreates the dump folder. Under the
 * device's image-set lock it sizes each image with MemoryOf and sorts them largest first. It then
 * writes one table row per image together with that image's files, so row n links img n and thumb
 * n.
 */
#include "render/ImageDump.h"

#include "platform/Clock.h"
#include "render/D3DInterface.h"
#include "render/Image.h"
#include "render/ImageFiles.h"
#include "core/PathUtil.h"
#include "core/StrFormat.h"
#include "core/StringUtil.h"

#include <algorithm>
#include <climits>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// MakeFolder sleeps 100 ms after each failed try, so a folder that never appears costs about two
// seconds.
constexpr int kFolderTries = 20;  // 100 ms apart
constexpr int kThumbSize = 64;

struct DumpEntry {
    Image* image;
    int64_t bytes;
};

// An estimate: 4 bytes per pixel for in-memory bits, 2 or 4 per pixel for a surface depending on
// its format, plus the texture grid's own count. For example, a 100 x 50 image with bits and an
// A4R4G4B4 surface counts 20,000 + 10,000 = 30,000.
int64_t MemoryOf(const Image& image) {
    int64_t pixels = int64_t(image.mWidth) * image.mHeight;
    int64_t bytes = image.HasBits() ? pixels * 4 : 0;
    if (image.mSurface) bytes += pixels * (image.mSurface->Format() == platform::DeviceFormat::A4R4G4B4 ? 2 : 4);
    if (image.mTextureData) bytes += image.mTextureData->mTextureBytes;
    return bytes;
}

// Clamped to INT_MAX because the formatter takes an int.
std::string Thousands(int64_t n) {
    return WStringToString(FormatThousands(int(std::min<int64_t>(n, INT_MAX))));
}

const char* FormatName(platform::DeviceFormat f) {
    return f == platform::DeviceFormat::A4R4G4B4 ? "A4R4G4B4" : "A8R8G8B8";
}

// Nearest-neighbour sampling: output (x, y) reads source column x * width / 64 and row y * height
// / 64, so images smaller than 64 repeat pixels. Both sides must be positive.
std::vector<uint32_t> Thumbnail(const uint32_t* bits, int width, int height) {
    std::vector<uint32_t> out(size_t(kThumbSize) * kThumbSize);
    for (int y = 0; y < kThumbSize; ++y)
        for (int x = 0; x < kThumbSize; ++x)
            out[size_t(y) * kThumbSize + x] = bits[size_t(y * height / kThumbSize) * width + x * width / kThumbSize];
    return out;
}

bool MakeFolder(const std::string& path) {
    for (int attempt = 0; attempt < kFolderTries; ++attempt) {
        std::error_code ec;
        std::filesystem::create_directories(path, ec);
        if (std::filesystem::is_directory(path, ec)) return true;
        platform::SleepMs(100);
    }
    return false;
}

}  // namespace

bool DumpImageList(D3DInterface& d3d, const std::string& dataFolder) {
    std::string folder = RemoveTrailingSlash(dataFolder) + "/_dump";
    DeleteTree(folder);
    if (!MakeFolder(folder)) return false;

    AutoCrit lock(d3d.mImageSetLock);
    std::vector<DumpEntry> entries;
    int64_t total = 0;
    for (Image* image : d3d.mTrackedImages) {
        entries.push_back(DumpEntry{image, MemoryOf(*image)});
        total += entries.back().bytes;
    }
    // stable_sort keeps images of equal size in tracking order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const DumpEntry& a, const DumpEntry& b) { return a.bytes > b.bytes; });

    std::time_t now = std::time(nullptr);
    std::string page = "<HTML><BODY BGCOLOR=EEEEFF><CENTER><FONT SIZE=+2><B>" + std::string(std::ctime(&now)) +
                       "</B></FONT><BR>";
    page += "Total Image Allocation: " + Thousands(total) + " bytes<BR>";
    page += "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=4>";
    int index = 0;
    for (const DumpEntry& e : entries) {
        Image& image = *e.image;
        std::string kinds;
        if (image.HasBits()) kinds += "mBits<BR>";
        if (image.mSurface) kinds += "DDSurface<BR>";
        if (image.mTextureData) kinds += StrFormat("Texture<BR>%s<BR>", FormatName(image.mTextureData->mFormat));
        page += StrFormat("<TR><TD><A HREF=img%04d.png><IMG SRC=thumb%04d.jpg WIDTH=%d HEIGHT=%d></A></TD>", index,
                          index, kThumbSize, kThumbSize);
        page += StrFormat("<TD>%d x %d<BR>%s bytes</TD><TD>%s</TD></TR>\n", image.mWidth, image.mHeight,
                          Thousands(e.bytes), kinds);
        // GetBits may read pixels back from a surface or textures, or give null; in that case only
        // the table row is written for this index.
        if (const uint32_t* bits = image.mWidth > 0 && image.mHeight > 0 ? image.GetBits() : nullptr) {
            WritePNGImage(folder + "/" + StrFormat("img%04d.png", index), image.mWidth, image.mHeight, bits);
            std::vector<uint32_t> thumb = Thumbnail(bits, image.mWidth, image.mHeight);
            WriteJPEGImage(folder + "/" + StrFormat("thumb%04d.jpg", index), kThumbSize, kThumbSize, thumb.data());
        }
        ++index;
    }
    page += "<TR><TD>Totals</TD><TD>" + Thousands(total) + " bytes</TD></TR>";
    page += "</TABLE></CENTER></BODY></HTML>";
    std::ofstream out(folder + "/imagelist.html", std::ios::binary);
    out << page;
    // False if the page file could not be opened or written.
    return bool(out);
}
