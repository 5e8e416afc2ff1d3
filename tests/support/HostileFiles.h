#pragma once
// Files that are no regular files, made by the test in its own temporary folder (never a node
// of the system's /dev): a named pipe nobody writes, and a character device that never ends.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>

#include <string>

// A named pipe: an open for reading that blocks waits for a writer for ever.
inline bool MakePipe(const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; }

// A device node with the numbers of the zero device: a read never reaches an end, and a rename
// over it would replace the node. False when the test may not make one (not root): skip then.
inline bool MakeEndlessDevice(const std::string& path) {
    return mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 5)) == 0;
}

// A device node with the numbers of the null device: every read ends at once, as an empty
// file does.
inline bool MakeEmptyDevice(const std::string& path) {
    return mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
}
