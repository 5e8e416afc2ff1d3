#pragma once
// Opens a link or file in the desktop's default program: "xdg-open" started with the link as
// its one argument, never through a shell, so nothing in the link is interpreted.
#include <string>

namespace platform {

// False when the link is refused (empty, or starting with '-', which xdg-open would read as
// an option) or the program could not be started. The child is reaped in the background.
bool OpenInShell(const std::string& link);

}  // namespace platform
