#pragma once
// Files written in place, a piece at a time: the text log, the screen saver's error file and the
// crash text. Only a regular file (or a new one) is written: the file is opened without blocking
// (a named pipe nobody reads never holds the writer) and its type is checked on that descriptor,
// so a device, a pipe or a folder, named directly or at the end of links, is never written into.
// Async-signal-safe: the crash handler opens the crash text with it.

namespace platform {

// A descriptor for writing at the end of the file (blocking again, closed on exec), made with
// `mode` less the umask when missing; emptied first when `truncate`. -1 with errno set (EINVAL
// for a file that is no regular file).
int OpenLogFile(const char* path, bool truncate, unsigned mode = 0666);

}  // namespace platform
