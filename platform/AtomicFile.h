#pragma once
// Saved files are never left half written: the bytes go to "<path>.tmp", are flushed to the
// disk, and the temporary file is renamed over the path.
#include <string>
#include <string_view>

namespace platform {

// On failure the file at the path is untouched, the temporary file is removed, and error (when
// given) says why.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

}  // namespace platform
