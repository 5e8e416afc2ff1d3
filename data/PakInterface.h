#pragma once
// The file layer every data read goes through: entries of the scrambled "main.pak" archive
// first, then loose files on disk under the same path.
//
// The archive is read with positioned reads, not mapped: a file shortened or changed in place
// under the running game makes a read come back short (an error the reader reports as for a
// damaged file, and one the archive keeps for the application to tell the player), never a
// fault. A file replaced under its name goes on being read as it was mounted.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ReadOnlyFile.h"

// One mounted archive: the open file.
struct PakCollection {
    platform::ReadOnlyFile mFile;
    std::string mPath;  // as mounted
};

struct PakRecord {
    PakCollection* mCollection = nullptr;
    std::string mName;  // as stored: its case kept, backslash separators
    uint64_t mTime = 0;  // Windows FILETIME
    uint32_t mOffset = 0;
    uint32_t mSize = 0;
};

struct PakFile {
    PakRecord* mRecord = nullptr;  // set for an archive entry
    int32_t mPos = 0;              // archive entries only
    FILE* mFile = nullptr;         // disk files only
    // Descrambled bytes of the entry from mWindowStart on: small reads (a byte, a line, a chunk
    // header) are served from here rather than each from the file.
    std::vector<uint8_t> mWindow;
    uint32_t mWindowStart = 0;
};

// What a search reports of one file.
struct PakFindResult {
    std::string mFileName;  // the bare name, without folders
    uint32_t mSize = 0;
    uint64_t mTime = 0;
    bool mIsFolder = false;
};

struct PakFindData;

class PakInterfaceBase {
public:
    virtual ~PakInterfaceBase() = default;
    virtual PakFile* FOpen(const std::string& path, const char* mode) = 0;
    virtual int FClose(PakFile* file) = 0;
    virtual int FSeek(PakFile* file, long offset, int origin) = 0;
    virtual long FTell(PakFile* file) = 0;
    virtual size_t FRead(void* buffer, size_t elemSize, size_t count, PakFile* file) = 0;
    virtual int FGetC(PakFile* file) = 0;
    virtual int UnGetC(int c, PakFile* file) = 0;
    virtual char* FGetS(char* buffer, int count, PakFile* file) = 0;
    virtual int FEof(PakFile* file) = 0;
    // Null when nothing matches.
    virtual PakFindData* FindFirstFile(const std::string& pattern, PakFindResult& out) = 0;
    virtual bool FindNextFile(PakFindData* handle, PakFindResult& out) = 0;
    virtual bool FindClose(PakFindData* handle) = 0;
};

// The process-wide instance is the first one constructed (see GetPakInterface). The table is
// filled by MountPak before other threads start and only read afterwards.
class PakInterface : public PakInterfaceBase {
public:
    PakInterface();
    ~PakInterface() override;
    PakInterface(const PakInterface&) = delete;
    PakInterface& operator=(const PakInterface&) = delete;

    // Opens the archive and adds its entries; a later pak's entry replaces one of the same key.
    // A damaged archive adds nothing and returns false; GetMountError tells why.
    bool MountPak(const std::string& path);
    const std::string& GetMountError() const { return mMountError; }
    // The first read of an entry that the archive no longer held (the file was shortened or
    // could not be read since it was mounted), as a sentence for the player; given once, empty
    // otherwise. Any thread may read; this may be asked from any thread too.
    std::string TakeReadFailure();

    PakFile* FOpen(const std::string& path, const char* mode) override;
    int FClose(PakFile* file) override;
    int FSeek(PakFile* file, long offset, int origin) override;
    long FTell(PakFile* file) override;
    size_t FRead(void* buffer, size_t elemSize, size_t count, PakFile* file) override;
    int FGetC(PakFile* file) override;
    int UnGetC(int c, PakFile* file) override;
    char* FGetS(char* buffer, int count, PakFile* file) override;
    int FEof(PakFile* file) override;
    PakFindData* FindFirstFile(const std::string& pattern, PakFindResult& out) override;
    bool FindNextFile(PakFindData* handle, PakFindResult& out) override;
    bool FindClose(PakFindData* handle) override;

    const std::map<std::string, PakRecord>& GetEntries() const { return mEntries; }

private:
    bool ArchiveStep(PakFindData* find, PakFindResult& out);
    // Up to n descrambled bytes of the entry from pos: fewer when the archive no longer holds
    // them (the failure is noted).
    size_t ReadEntry(const PakRecord& record, size_t pos, uint8_t* out, size_t n);
    // Makes the window hold the entry's bytes from pos; false when none could be read there.
    bool FillWindow(PakFile& file, size_t pos);
    void NoteReadFailure(const PakRecord& record, size_t pos, size_t wanted, size_t got, int cause);

    std::vector<std::unique_ptr<PakCollection>> mCollections;
    std::map<std::string, PakRecord> mEntries;  // key: the stored name upper-cased
    std::string mMountError;
    std::atomic<bool> mReadFailed{false};
    std::mutex mReadFailureLock;
    std::string mReadFailure;  // under the lock; emptied when taken
};

// The archive key of a path: separators become one backslash, ".." removes the component
// before it (never more than was written), letters are upper-cased, and a leading working
// folder is dropped. False when the result is longer than an archive name can be.
bool NormalizePakPath(std::string_view path, std::string& out);

// The shims every reader uses. Without an instance they fall back to plain disk files.
PakInterfaceBase* GetPakInterface();
// The first instance published becomes the process-wide one; withdrawing clears the slot
// only when it holds that instance.
void PublishPakInterface(PakInterfaceBase* pak);
void WithdrawPakInterface(PakInterfaceBase* pak);
// Opens a loose file on disk: "\" becomes "/", and names are matched without regard to case.
// A folder is no file: it fails to open (EISDIR) as a missing file does. For reading, only a
// regular file opens (platform::OpenRegularFile: a named pipe never hangs the caller).
FILE* OpenDiskFile(const std::string& path, const char* mode);
PakFile* PakFileOpen(const std::string& path, const char* mode);
int PakFileClose(PakFile* file);
int PakFileSeek(PakFile* file, long offset, int origin);
long PakFileTell(PakFile* file);
size_t PakFileRead(void* buffer, size_t elemSize, size_t count, PakFile* file);
int PakFileGetC(PakFile* file);
int PakFileUnGetC(int c, PakFile* file);
char* PakFileGetS(char* buffer, int count, PakFile* file);
int PakFileEof(PakFile* file);

// Reads a whole file through the shims, with the bounded read of platform/WholeFile.h: false
// (errno says why, EFBIG for the bound) when it is found nowhere, is no regular file, a read
// fails or it holds more than maxBytes (each kind of file has its own bound). The buffer holds
// the bytes read, whatever length the file reports.
bool PakReadAll(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes);
