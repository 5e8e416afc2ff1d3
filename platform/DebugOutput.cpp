#include "platform/DebugOutput.h"

#include <cstdio>
#include <cstdlib>

namespace platform {
void DebugOutput(std::string_view text) {
    // Read once on the first call; setting the variable later has no effect.
    static const bool enabled = std::getenv("PALMORIA_DEBUG") != nullptr;
    if (!enabled) return;
    std::fwrite(text.data(), 1, text.size(), stderr);
    // Each message ends in a line break; an empty text prints an empty line.
    if (text.empty() || text.back() != '\n') std::fputc('\n', stderr);
}
}  // namespace platform
