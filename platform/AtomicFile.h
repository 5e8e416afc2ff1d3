#pragma once
// Saved files are never left half written: the bytes go to a new file beside the path, under a
// name no file has yet ("<path>.<six random characters>.tmp"), are flushed to the disk, the
// temporary file is renamed over the path, and the folder is flushed too, so that a power cut
// cannot lose the new name.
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
using SyncFunction = int (*)(int fd);
void SetSyncFunction(SyncFunction sync);

}  // namespace platform
