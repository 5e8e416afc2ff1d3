/*
 * Finds the next free "imageN.png" number in a folder, captures the screen through the D3D
 * interface, and writes it as a PNG. It returns the path, or an empty string on any failure.
 */
#include "render/Screenshot.h"

#include "render/D3DInterface.h"
#include "render/Image.h"
#include "render/ImageFiles.h"
#include "core/StrFormat.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <set>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {
// N of a name that reads as "image%d.png", when N is an int at all.
bool ReadScreenshotNumber(const std::string& name, int& n) {
    // strtoll accepts a sign and ignores what follows the digits. So "image-3.png" reads -3,
    // "image7b.png" reads 7, and "image.png" is rejected.
    if (name.compare(0, 5, "image") != 0) return false;
    const char* digits = name.c_str() + 5;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(digits, &end, 10);
    if (end == digits || errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
    n = int(value);
    return true;
}
}  // namespace

int NextScreenshotNumber(const std::string& folder) {
    int highest = 0;
    std::set<int> taken;
    std::error_code ec;
    // A missing or unreadable folder ends the scan at once, giving 1.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0) continue;
        int n = 0;
        if (!ReadScreenshotNumber(name, n)) continue;
        taken.insert(n);
        highest = std::max(highest, n);
    }
    // For example, image3.png and image9.png give 10.
    if (highest < INT_MAX) return highest + 1;
    // Nothing is past the largest number: the lowest one not in use, so no file is written over.
    int n = 1;
    while (taken.count(n)) ++n;
    return n;
}

std::string TakeScreenshot(D3DInterface* d3d, const std::string& folder) {
    if (!d3d) return {};
    std::error_code ec;
    // A failed create is ignored here; the PNG write then fails and the empty path is returned.
    std::filesystem::create_directory(folder, ec);
    std::string path = folder + "/" + StrFormat("image%d.png", NextScreenshotNumber(folder));
    std::unique_ptr<Image> capture(d3d->CaptureScreenImage());
    if (!capture) return {};
    const uint32_t* bits = capture->GetBits();
    if (!bits || !WritePNGImage(path, capture->mWidth, capture->mHeight, bits)) return {};
    return path;
}
