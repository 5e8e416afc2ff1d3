#pragma once
// Reading and writing image files. Every reader opens its file through the pak layer (the
// archive first, then the disk) and returns null when the file is missing or cannot be decoded;
// a file that exists but is refused leaves one log line saying why.
#include "render/ImageData.h"

#include <cstdint>
#include <memory>
#include <string>

// Tries name + ".png", ".jpg", ".gif", ".tga", ".j2k", ".jp2" in that order (only the name's own
// extension when it has one). With lookForAlpha, a separate alpha image "_name" (else "name_")
// in the same folder supplies the alpha from its blue channel.
std::unique_ptr<ImageData> GetImage(const std::string& name, bool lookForAlpha);

std::unique_ptr<ImageData> LoadPNGImage(const std::string& path);
// The same; largestAllocation receives the largest block the PNG library asked for.
std::unique_ptr<ImageData> LoadPNGImage(const std::string& path, size_t* largestAllocation);
std::unique_ptr<ImageData> LoadJPEGImage(const std::string& path);
std::unique_ptr<ImageData> LoadGIFImage(const std::string& path);
std::unique_ptr<ImageData> LoadTGAImage(const std::string& path);
// No JPEG 2000 codec is ever loaded: always null.
std::unique_ptr<ImageData> LoadJ2KImage(const std::string& path);
void UnloadJ2KCodec();

// Plain files on disk (not the pak layer). False when the file cannot be written.
bool WritePNGImage(const std::string& path, int width, int height, const uint32_t* bits);
bool WritePNGImage(const std::string& path, const ImageData& image);
bool WriteJPEGImage(const std::string& path, int width, int height, const uint32_t* bits);
bool WriteJPEGImage(const std::string& path, const ImageData& image);
