#pragma once
// Renders the catalogue: files into an output folder, or every output tiled on one contact
// sheet with its name (sounds as their waveform) to look the set over.
#include <string>

#include "tools/demoart/Catalog.h"

namespace demoart {

class Builder {
public:
    explicit Builder(const Catalog& catalog) : mCatalog(catalog) {}

    // Writes every output whose path starts with filter (all when empty) under root; false
    // with error set when a file cannot be made or written. Writing everything also removes
    // files left in the builder's folders (images/, sounds/, music/) by outputs that no longer
    // exist, so the packed tree holds exactly what the manifest lists.
    bool WriteAll(const std::string& root, const std::string& filter, std::string& error) const;
    // One PNG with every matching output in cells of cellWidth pixels, labelled.
    bool ContactSheet(const std::string& file, const std::string& filter, int cellWidth, std::string& error) const;

    // The finished pixels of an image output (0xAARRGGBB, straight alpha).
    static std::vector<uint32_t> Render(const Output& output);
    static Canvas Draw(const Output& output);

private:
    const Catalog& mCatalog;
};

}  // namespace demoart
