#pragma once
// Saved files are never left half written: the bytes go to a new file beside the path, under a
// name no file has yet ("<path>.<six random characters>.tmp"), are flushed to the disk, the
// temporary file is renamed over the path, and the folder is flushed too, so that a power cut
// cannot lose the new name. A path that is a symbolic link is written through: the file it
// leads to is replaced (the temporary file sits beside that one) and the link stays. Only a
// regular file (or no file) is ever replaced: when the path, or the end of its links, is a
// device, a pipe, a socket or a folder, the write fails ("not a regular file") and nothing is
// touched. A file replaced keeps its permissions. The temporary file is locked while it is written; after a
// save, temporary files of the same file that nobody holds (left by a save a kill cut short)
// are removed. Only names of exactly that pattern, beside the file, are ever touched.
#include <string>
#include <string_view>

namespace platform {

// On failure the file at the path is untouched, the temporary file is removed, and error (when
// given) says why. Once the rename is done the write has succeeded: a folder that cannot be
// flushed afterwards only makes the new name less durable (a debug line says so).
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// A write past the process's file-size limit would otherwise end the program in the middle of a
// save (SIGXFSZ); ignored, the write fails and the save reports it. Called once at start-up.
void IgnoreFileSizeLimitSignal();

// For tests: what flushes a file or folder to the disk (fsync by default; nullptr restores it).
// Returns the function set before.
using SyncFunction = int (*)(int fd);
SyncFunction SetSyncFunction(SyncFunction sync);

}  // namespace platform
