#include <atomic>
#include <cerrno>
#include <cstring>

#include "data/DiskFiles.h"
#include "data/PakInterface.h"

namespace {
std::atomic<PakInterfaceBase*> gPakSlot{nullptr};
}  // namespace

PakInterfaceBase* GetPakInterface() { return gPakSlot.load(); }

void PublishPakInterface(PakInterfaceBase* pak) {
    PakInterfaceBase* expected = nullptr;
    gPakSlot.compare_exchange_strong(expected, pak);
}

void WithdrawPakInterface(PakInterfaceBase* pak) {
    PakInterfaceBase* expected = pak;
    gPakSlot.compare_exchange_strong(expected, nullptr);
}

FILE* OpenDiskFile(const std::string& path, const char* mode) {
    std::string p = path;
    for (auto& c : p)
        if (c == '\\') c = '/';
    if (FILE* f = std::fopen(p.c_str(), mode)) return f;
    if (errno != ENOENT && errno != ENOTDIR) return nullptr;
    // Windows data names files in any case: look in each folder for the name.
    const bool creating = mode && (std::strchr(mode, 'w') || std::strchr(mode, 'a'));
    std::string resolved = ResolveDiskPath(p, creating);
    if (resolved.empty() || resolved == p) return nullptr;
    return std::fopen(resolved.c_str(), mode);
}

PakFile* PakFileOpen(const std::string& path, const char* mode) {
    if (PakInterfaceBase* pak = GetPakInterface()) return pak->FOpen(path, mode);
    FILE* f = OpenDiskFile(path, mode);
    if (!f) return nullptr;
    PakFile* file = new PakFile;
    file->mFile = f;
    return file;
}

int PakFileClose(PakFile* file) {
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

bool PakReadAll(const std::string& path, std::vector<uint8_t>& out) {
    out.clear();
    PakFile* file = PakFileOpen(path, "rb");
    if (!file) return false;
    PakFileSeek(file, 0, SEEK_END);
    long size = PakFileTell(file);
    PakFileSeek(file, 0, SEEK_SET);
    bool ok = size >= 0;
    if (ok && size > 0) {
        out.resize(size_t(size));
        ok = PakFileRead(out.data(), 1, out.size(), file) == out.size();
        if (!ok) out.clear();
    }
    PakFileClose(file);
    return ok;
}
