#pragma once
// The one way a file of the player's that cannot be read is kept: renamed beside itself to the
// first free name of "<path>.bad", "<path>.bad2", ... "<path>.bad99". A rename copies nothing,
// however large the file, and moves whatever is there (a named pipe, a device, a socket, a
// folder) as it is; a link is moved as a link, so what it leads to stays untouched. A name
// taken by anything, an earlier file kept aside included, is never replaced.
#include <string>

namespace platform {

// True when the file was moved (keptAs is its new name) or was already gone (keptAs empty);
// false, nothing moved, with error saying why.
bool KeepFileAside(const std::string& path, std::string& keptAs, std::string& error);

}  // namespace platform
