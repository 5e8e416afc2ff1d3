/*
 * Routes every data-file call through the published PakInterfaceBase when there is one, and
 * otherwise serves it from a plain disk FILE wrapped in a PakFile. The slot is an atomic pointer
 * set by compare-exchange, so the first instance published stays until that same instance is
 * withdrawn. Disk opens turn backslashes into slashes, open read-only modes through
 * platform::OpenRegularFile, refuse folders, and retry through a case-insensitive lookup when the
 * exact path is missing. PakReadAll opens, measures, rewinds and reads through these shims with a
 * bounded read, keeping the read's errno across the close.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "data/DiskFiles.h"
#include "data/PakInterface.h"
#include "platform/WholeFile.h"

namespace {
std::atomic<PakInterfaceBase*> gPakSlot{nullptr};
}  // namespace

PakInterfaceBase* GetPakInterface() { return gPakSlot.load(); }

void PublishPakInterface(PakInterfaceBase* pak) {
    // The store happens only while the slot is still null: publishing A and then B leaves A in the
    // slot.
    PakInterfaceBase* expected = nullptr;
    gPakSlot.compare_exchange_strong(expected, pak);
}

void WithdrawPakInterface(PakInterfaceBase* pak) {
    // Clears only when the slot holds pak, so withdrawing an instance that never won the slot
    // leaves the published one in place.
    PakInterfaceBase* expected = pak;
    gPakSlot.compare_exchange_strong(expected, nullptr);
}

namespace {
// "r" and "rb" are read-only; "r+", "w" and a null mode are not.
bool IsReadOnlyMode(const char* mode) { return mode && mode[0] == 'r' && !std::strchr(mode, '+'); }

// Data is read only from regular files, opened without blocking (platform/WholeFile.h).
FILE* OpenForReading(const std::string& path) {
    const int fd = platform::OpenRegularFile(path);
    // OpenDiskFile reads errno after a null return to decide whether to retry with another
    // spelling of the path.
    if (fd < 0) return nullptr;
    FILE* f = fdopen(fd, "r");
    // No FILE owns the descriptor when fdopen fails, so it is closed here.
    if (!f) close(fd);
    return f;
}

// Other modes: a folder is no file either.
FILE* OpenFile(const std::string& path, const char* mode) {
    if (IsReadOnlyMode(mode)) return OpenForReading(path);
    FILE* f = std::fopen(path.c_str(), mode);
    if (!f) return nullptr;
    struct stat st;
    // fstat of the opened stream tests what was actually opened; EISDIR replaces the success so a
    // folder fails like a missing file.
    if (fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fclose(f);
        errno = EISDIR;
        return nullptr;
    }
    return f;
}
}  // namespace

FILE* OpenDiskFile(const std::string& path, const char* mode) {
    std::string p = path;
    for (auto& c : p)
        if (c == '\\') c = '/';
    if (FILE* f = OpenFile(p, mode)) return f;
    // Only a missing file (ENOENT) or a non-folder component (ENOTDIR) leads to the
    // case-insensitive lookup; any other error, such as EACCES or EISDIR, is returned at once.
    if (errno != ENOENT && errno != ENOTDIR) return nullptr;
    // Windows data names files in any case: look in each folder for the name.
    const bool creating = mode && (std::strchr(mode, 'w') || std::strchr(mode, 'a'));
    std::string resolved = ResolveDiskPath(p, creating);
    // An empty result, or the same path, would only repeat the open that just failed.
    if (resolved.empty() || resolved == p) return nullptr;
    return OpenFile(resolved, mode);
}

PakFile* PakFileOpen(const std::string& path, const char* mode) {
    // Each shim looks up the slot anew on every call.
    if (PakInterfaceBase* pak = GetPakInterface()) return pak->FOpen(path, mode);
    FILE* f = OpenDiskFile(path, mode);
    if (!f) return nullptr;
    // The fallback handle carries only mFile; mRecord stays null.
    PakFile* file = new PakFile;
    file->mFile = f;
    return file;
}

int PakFileClose(PakFile* file) {
    // Null handles give the stdio failure values: -1 here and in seek and tell, 0 for a read, EOF
    // for a character, null for a line and 1 for end of file.
    if (!file) return -1;
    if (PakInterfaceBase* pak = GetPakInterface()) return pak->FClose(file);
    int r = std::fclose(file->mFile);
    delete file;
    return r;
}

int PakFileSeek(PakFile* file, long offset, int origin) {
    if (!file) return -1;
    if (PakInterfaceBase* pak = GetPakInterface()) return pak->FSeek(file, offset, origin);
    return std::fseek(file->mFile, offset, origin);
}

long PakFileTell(PakFile* file) {
    if (!file) return -1;
    if (PakInterfaceBase* pak = GetPakInterface()) return pak->FTell(file);
    return std::ftell(file->mFile);
}

size_t PakFileRead(void* buffer, size_t elemSize, size_t count, PakFile* file) {
    if (!file) return 0;
    if (PakInterfaceBase* pak = GetPakInterface()) return pak->FRead(buffer, elemSize, count, file);
    return std::fread(buffer, elemSize, count, file->mFile);
}

int PakFileGetC(PakFile* file) {
    if (!file) return EOF;
    if (PakInterfaceBase* pak = GetPakInterface()) return pak->FGetC(file);
    return std::fgetc(file->mFile);
}

int PakFileUnGetC(int c, PakFile* file) {
    if (!file) return EOF;
    if (PakInterfaceBase* pak = GetPakInterface()) return pak->UnGetC(c, file);
    return std::ungetc(c, file->mFile);
}

char* PakFileGetS(char* buffer, int count, PakFile* file) {
    if (!file) return nullptr;
    if (PakInterfaceBase* pak = GetPakInterface()) return pak->FGetS(buffer, count, file);
    return std::fgets(buffer, count, file->mFile);
}

int PakFileEof(PakFile* file) {
    if (!file) return 1;
    if (PakInterfaceBase* pak = GetPakInterface()) return pak->FEof(file);
    return std::feof(file->mFile);
}

bool PakReadAll(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes) {
    out.clear();
    PakFile* file = PakFileOpen(path, "rb");
    if (!file) return false;
    // The length the file reports only sizes the first read: a file that reports more than it
    // holds (or changes meanwhile) never sizes the buffer.
    PakFileSeek(file, 0, SEEK_END);
    // A failed tell gives -1, which is passed below as a size hint of 0.
    const long reported = PakFileTell(file);
    PakFileSeek(file, 0, SEEK_SET);
    // A short read at end of file is a normal end and returns the count; a short read anywhere
    // else returns -1 with errno EIO.
    const auto read = [file](void* buffer, size_t size) -> ssize_t {
        const size_t got = PakFileRead(buffer, 1, size, file);
        if (got < size && !PakFileEof(file)) {
            errno = EIO;
            return -1;
        }
        return ssize_t(got);
    };
    const bool ok = platform::ReadBounded(read, reported > 0 ? size_t(reported) : 0, maxBytes, out);
    // Closing may change errno; it is saved and restored so the caller sees the read's cause, for
    // example EFBIG.
    const int cause = errno;
    PakFileClose(file);
    errno = cause;
    return ok;
}
