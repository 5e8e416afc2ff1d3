// JPEG 2000 needs a codec library that this program never loads, so the ".j2k" and ".jp2"
// candidates always fail and GetImage moves on.
#include "render/ImageFiles.h"

std::unique_ptr<ImageData> LoadJ2KImage(const std::string&) { return nullptr; }

void UnloadJ2KCodec() {}
