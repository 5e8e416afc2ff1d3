// GetImage: the one entry point for reading image files.
#include "render/ImageFiles.h"

namespace {

struct Candidate {
    const char* extension;
    std::unique_ptr<ImageData> (*load)(const std::string&);
};

// Candidates are tried in this order. A name with no extension takes the first loader that returns
// an image, so "pic" tries pic.png, then pic.jpg, pic.gif, pic.tga, pic.j2k and pic.jp2.
constexpr Candidate kCandidates[] = {
    {".png", LoadPNGImage}, {".jpg", LoadJPEGImage}, {".gif", LoadGIFImage},
    {".tga", LoadTGAImage}, {".j2k", LoadJ2KImage},  {".jp2", LoadJ2KImage},
};

std::unique_ptr<ImageData> LoadColorImage(const std::string& name) {
    size_t dot = name.rfind('.');
    size_t slash = name.find_last_of("\\/");
    // A dot counts only if it falls after the last path separator, so "dir.v2/pic" has no
    // extension and is tried with every candidate.
    bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    std::string base = hasExtension ? name.substr(0, dot) : name;
    std::string extension = hasExtension ? name.substr(dot) : std::string();
    for (const Candidate& c : kCandidates) {
        // With an extension, only the candidate whose extension matches exactly is tried. An
        // extension missing from the table loads nothing.
        if (hasExtension && extension != c.extension) continue;
        if (auto image = c.load(base + c.extension)) return image;
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<ImageData> GetImage(const std::string& name, bool lookForAlpha) {
    std::unique_ptr<ImageData> image = LoadColorImage(name);
    if (!lookForAlpha) return image;

    size_t slash = name.find_last_of("\\/");
    std::string dir = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    // The alpha image is looked up first with "_" before the file part, then with "_" appended:
    // "a/b" tries "a/_b", then "a/b_".
    std::unique_ptr<ImageData> alpha = GetImage(dir + "_" + file, false);
    if (!alpha) alpha = GetImage(name + "_", false);
    if (!alpha) return image;

    if (image) {
        // An alpha image of another size is ignored.
        if (alpha->mWidth == image->mWidth && alpha->mHeight == image->mHeight)
            for (size_t i = 0; i < image->mBits.size(); ++i)
                image->mBits[i] = (image->mBits[i] & 0x00FFFFFFu) | (alpha->mBits[i] << 24);
        return image;
    }
    // With no colour image, the alpha image alone becomes white, with its lowest byte as the
    // alpha.
    for (uint32_t& p : alpha->mBits) p = (p << 24) | 0x00FFFFFFu;
    return alpha;
}
