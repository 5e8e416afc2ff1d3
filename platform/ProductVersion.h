#pragma once
// The product version ("v1.2" style): the project's version in CMakeLists.txt, compiled in, where
// Windows read it from the executable's version resource. The one source of the version.
#include <string>

namespace platform {

std::string GetProductVersion();

}  // namespace platform
