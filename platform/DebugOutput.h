#pragma once
// Stand-in for the debugger output: text goes to standard error only when PALMORIA_DEBUG is set,
// since nobody watches a debugger channel on Linux.
#include <string_view>

namespace platform {
void DebugOutput(std::string_view text);
}
