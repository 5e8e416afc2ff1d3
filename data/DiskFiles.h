#pragma once
// Loose files on disk under the names the game's data uses: "\" separators and any case.
#include <string>
#include <vector>

#include "data/PakInterface.h"

// The path with "/" separators and each component matched, without regard to case, against
// what the folder holds. When the last component is missing it is kept as given if
// `allowMissingLast` (a file about to be created); otherwise the result is empty.
std::string ResolveDiskPath(const std::string& path, bool allowMissingLast);

// The disk's matches of a search pattern ("dir\*.xml"; "*" and "?" wildcards, "*.*" matches
// every name), sorted by name; "." and ".." are not reported.
std::vector<PakFindResult> FindDiskFiles(const std::string& pattern);

// Seconds and nanoseconds since 1970 as a Windows FILETIME (100 ns units since 1601).
uint64_t UnixTimeToFileTime(int64_t seconds, int64_t nanoseconds);
