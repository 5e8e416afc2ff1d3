#include "render/Screenshot.h"

#include "render/D3DInterface.h"
#include "render/Image.h"
#include "render/ImageFiles.h"
#include "core/StrFormat.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

int NextScreenshotNumber(const std::string& folder) {
    int highest = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0) continue;
        int n = 0;
        if (std::sscanf(name.c_str(), "image%d.png", &n) == 1 && n > highest) highest = n;
    }
    return highest + 1;
}

std::string TakeScreenshot(D3DInterface* d3d, const std::string& folder) {
    if (!d3d) return {};
    std::error_code ec;
    std::filesystem::create_directory(folder, ec);
    std::string path = folder + "/" + StrFormat("image%d.png", NextScreenshotNumber(folder));
    std::unique_ptr<Image> capture(d3d->CaptureScreenImage());
    if (!capture) return {};
    const uint32_t* bits = capture->GetBits();
    if (!bits || !WritePNGImage(path, capture->mWidth, capture->mHeight, bits)) return {};
    return path;
}
