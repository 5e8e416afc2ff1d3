#pragma once
// The product version, compiled in ("v1.2" style) where Windows read it from the executable's
// version resource.
#include <string>

namespace platform {

std::string GetProductVersion();

}  // namespace platform
