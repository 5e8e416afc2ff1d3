#pragma once
// Files that are no regular files, made by the test in its own temporary folder (never a node
// of the system's /dev): a named pipe nobody writes, a socket, and a character device that
// never ends.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

#include <string>

// A named pipe: an open for reading that blocks waits for a writer for ever.
inline bool MakePipe(const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; }

// A Unix-domain socket bound to the path (and closed again: the node stays). No file opens it.
inline bool MakeSocket(const std::string& path) {
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path) return false;
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    const bool made = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return made;
}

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
