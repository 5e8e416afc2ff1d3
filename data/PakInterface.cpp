/*
 * Serves reads of game data from mounted scrambled archives and falls back to disk files. MountPak
 * parses an archive's directory and records each entry in mEntries under its upper-cased name.
 * FOpen normalises a path and, for plain read modes, binds a PakFile to that record; otherwise the
 * PakFile wraps a stdio FILE. The stdio-like calls branch on mRecord: archive reads use the file's
 * window of descrambled bytes or go straight into the caller's buffer, and a short read is kept as
 * text. Searches list matching archive entries in key order, then disk results.
 */
#include "data/PakInterface.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "data/DiskFiles.h"
#include "data/PakDirectory.h"
#include "data/PakFormat.h"
#include "platform/DebugOutput.h"
#include "platform/WholeFile.h"

// Search state shared by FindFirstFile and FindNextFile: the archive phase resumes after mLastKey,
// and the disk phase walks a list that is fetched once.
struct PakFindData {
    std::string mPattern;      // normalised; empty when the pattern could not be normalised
    std::string mDiskPattern;  // what the disk phase searches for
    std::string mLastKey;      // key of the archive entry reported last
    bool mDiskPhase = false;
    std::vector<PakFindResult> mDiskResults;
    size_t mDiskNext = 0;
};

namespace {
// Only ASCII letters change, so the bytes of UTF-8 names pass through unchanged.
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }

std::string UpperKey(std::string_view name) {
    std::string key(name);
    for (char& c : key) c = UpperAscii(c);
    return key;
}

// The archive is looked at only for plain reading modes.
bool IsArchiveMode(const char* mode) {
    if (!mode) return false;
    std::string m = UpperKey(mode);
    // "rb" or "Rt" may read the archive, while "r+", "w" or "ab" go to disk.
    return m == "R" || m == "RB" || m == "RT";
}

// Drops the working folder from the front of an absolute path, compared without regard to
// case; the data names files by paths relative to it.
std::string_view DropWorkingFolder(std::string_view path) {
    // A path counts as absolute when it starts with a separator or with a drive such as "C:".
    const bool drive = path.size() >= 2 && path[1] == ':';
    if (path.empty() || (!IsPathSeparator(path[0]) && !drive)) return path;
    char buf[PATH_MAX];
    if (!getcwd(buf, sizeof buf)) return path;
    std::string cwd = buf;
    // The trailing separator keeps a working folder "/g" from matching "/game/x"; with "/home/g/",
    // the path "/home/G/data/a.png" becomes "data/a.png".
    if (cwd.empty() || !IsPathSeparator(cwd.back())) cwd += '/';
    if (path.size() < cwd.size()) return path;
    for (size_t i = 0; i < cwd.size(); ++i) {
        char a = path[i], b = cwd[i];
        if (IsPathSeparator(a) && IsPathSeparator(b)) continue;
        if (UpperAscii(a) != UpperAscii(b)) return path;
    }
    return path.substr(cwd.size());
}

void FillFromRecord(const PakRecord& rec, PakFindResult& out) {
    // Records keep backslash separators, so the name reported is the part after the last one.
    size_t slash = rec.mName.rfind('\\');
    out.mFileName = slash == std::string::npos ? rec.mName : rec.mName.substr(slash + 1);
    out.mSize = rec.mSize;
    out.mTime = rec.mTime;
    out.mIsFolder = false;
}

// Small reads go through a window of this many bytes; larger ones go straight to the caller.
constexpr size_t kPakWindowSize = 16 * 1024;

bool InWindow(const PakFile& file, size_t pos) {
    return pos >= file.mWindowStart && pos - file.mWindowStart < file.mWindow.size();
}
}  // namespace

// Builds the lookup key: each run of separators becomes one backslash, letters become upper case,
// and ".." removes the last component. For example, "data//img/../Sound/a.ogg" gives
// "DATA\SOUND\A.OGG". Returns false with an empty key when the result is longer than
// kPakMaxNameLength.
bool NormalizePakPath(std::string_view path, std::string& out) {
    out.clear();
    path = DropWorkingFolder(path);
    bool afterSeparator = false;   // the previous input character was a separator
    bool swallowSeparator = false; // separators right after ".." write nothing
    for (size_t i = 0; i < path.size(); ++i) {
        char c = path[i];
        if (c == 0) break;
        if (IsPathSeparator(c)) {
            if (!afterSeparator && !swallowSeparator) out += '\\';
            afterSeparator = true;
            continue;
        }
        if (c == '.' && afterSeparator && i + 1 < path.size() && path[i + 1] == '.') {
            // Remove the last component written; an empty output stays empty.
            if (!out.empty() && out.back() == '\\') out.pop_back();
            size_t prev = out.rfind('\\');
            out.resize(prev == std::string::npos ? 0 : prev + 1);
            // Skips the second dot; the separator after it is swallowed so the kept prefix's
            // trailing backslash is not doubled.
            ++i;
            afterSeparator = false;
            swallowSeparator = true;
            continue;
        }
        afterSeparator = false;
        swallowSeparator = false;
        out += UpperAscii(c);
        if (out.size() > kPakMaxNameLength) break;
    }
    if (out.size() > kPakMaxNameLength) {
        out.clear();
        return false;
    }
    return true;
}

PakInterface::PakInterface() { PublishPakInterface(this); }

PakInterface::~PakInterface() {
    // The object is withdrawn before its tables are cleared.
    WithdrawPakInterface(this);
    mEntries.clear();
    mCollections.clear();
}

// On any refusal the reason goes to mMountError and the debug output, and nothing is added to the
// tables.
bool PakInterface::MountPak(const std::string& path) {
    mMountError.clear();
    auto refuse = [&](const std::string& why) {
        mMountError = path + ": " + why;
        platform::DebugOutput("Pak not mounted: " + mMountError + "\n");
        return false;
    };
    auto collection = std::make_unique<PakCollection>();
    collection->mPath = path;
    // Only a regular file, opened without blocking: a named pipe never waits for a writer.
    if (!collection->mFile.Open(path)) return refuse(platform::DescribeReadFailure(errno, 0));
    const uint64_t size = collection->mFile.Size();
    if (size == 0) return refuse("empty file");

    std::vector<PakDirEntry> dir;
    std::string error;
    const platform::ReadOnlyFile& file = collection->mFile;
    const auto read = [&file](uint64_t offset, uint8_t* out, size_t n) {
        const ssize_t got = file.ReadAt(offset, out, n);
        // A failed read counts as zero bytes, which the directory reader takes as the image ending
        // early.
        return got > 0 ? size_t(got) : 0;
    };
    if (!ParsePakDirectory(read, size, dir, error)) return refuse(error);

    // Records point at the collection; holding it by unique_ptr keeps that address fixed as
    // mCollections grows.
    PakCollection* mounted = mCollections.emplace_back(std::move(collection)).get();
    // The archive itself is an entry too, so its raw bytes can be read descrambled.
    PakRecord& self = mEntries[UpperKey(path)];
    self = PakRecord{mounted, path, 0, 0, uint32_t(size)};
    for (PakDirEntry& e : dir) {
        // operator[] overwrites an earlier record of the same name, so the latest mount wins,
        // while open files keep pointing at the same record object.
        PakRecord& rec = mEntries[UpperKey(e.mName)];
        rec = PakRecord{mounted, std::move(e.mName), e.mTime, e.mOffset, e.mSize};
    }
    return true;
}

size_t PakInterface::ReadEntry(const PakRecord& record, size_t pos, uint8_t* out, size_t n) {
    const ssize_t got = record.mCollection->mFile.ReadAt(uint64_t(record.mOffset) + pos, out, n);
    const size_t read = got > 0 ? size_t(got) : 0;
    PakDescramble(out, out, read);
    if (read < n) NoteReadFailure(record, pos, n, read, got < 0 ? errno : 0);
    return read;
}

bool PakInterface::FillWindow(PakFile& file, size_t pos) {
    const size_t size = file.mRecord->mSize;
    // The window holds up to kPakWindowSize bytes, clamped at the entry's end. For a 20000-byte
    // entry at pos 16384 it holds 3616 bytes. At or past the end it is empty and the call returns
    // false.
    file.mWindow.resize(pos < size ? std::min(kPakWindowSize, size - pos) : 0);
    file.mWindowStart = uint32_t(pos);
    file.mWindow.resize(ReadEntry(*file.mRecord, pos, file.mWindow.data(), file.mWindow.size()));
    return !file.mWindow.empty();
}

void PakInterface::NoteReadFailure(const PakRecord& record, size_t pos, size_t wanted, size_t got, int cause) {
    // Once the flag is set, later short reads return here without being described.
    if (mReadFailed.exchange(true)) return;
    const PakCollection& archive = *record.mCollection;
    std::string why;
    uint64_t now = 0;
    // The cause is taken from the read's errno, then from a changed archive size, then from the
    // errno of the failed size query.
    if (cause != 0) why = std::strerror(cause);
    else if (archive.mFile.CurrentSize(now))
        why = "the file now holds " + std::to_string(now) + " bytes, not the " + std::to_string(archive.mFile.Size()) +
              " it held";
    else why = std::strerror(errno);
    const std::string text = "The game's data file \"" + archive.mPath + "\" changed while the game was running: \"" +
                             record.mName + "\" can no longer be read (" + why + ").";
    platform::DebugOutput(text + " Bytes " + std::to_string(pos + got) + " to " + std::to_string(pos + wanted) +
                          " of the entry were missing.\n");
    // The lock guards only the text; the flag is atomic, so TakeReadFailure can skip the lock when
    // nothing failed.
    std::lock_guard lock(mReadFailureLock);
    mReadFailure = text;
}

std::string PakInterface::TakeReadFailure() {
    if (!mReadFailed.load()) return {};
    std::lock_guard lock(mReadFailureLock);
    std::string text;
    // Swapping hands the text out once; a later call gets an empty string while the flag stays
    // set.
    text.swap(mReadFailure);
    return text;
}

// The caller owns the returned PakFile and releases it with FClose. A missing entry, a path that
// cannot be normalised or a writing mode falls through to disk, and null means neither source
// opened.
PakFile* PakInterface::FOpen(const std::string& path, const char* mode) {
    if (IsArchiveMode(mode)) {
        std::string key;
        if (NormalizePakPath(path, key)) {
            auto it = mEntries.find(key);
            if (it != mEntries.end()) {
                PakFile* file = new PakFile;
                file->mRecord = &it->second;
                return file;
            }
        }
    }
    FILE* f = OpenDiskFile(path, mode);
    if (!f) return nullptr;
    PakFile* file = new PakFile;
    file->mFile = f;
    return file;
}

int PakInterface::FClose(PakFile* file) {
    if (!file) return -1;
    if (!file->mRecord && file->mFile) std::fclose(file->mFile);
    delete file;
    return 0;
}

int PakInterface::FSeek(PakFile* file, long offset, int origin) {
    if (!file) return -1;
    if (!file->mRecord) return std::fseek(file->mFile, offset, origin);
    const int64_t size = file->mRecord->mSize;
    // Any offset beyond the entry clamps the same way; bounding it first keeps the sums exact.
    const int64_t off = std::clamp<int64_t>(offset, -(int64_t(1) << 40), int64_t(1) << 40);
    int64_t pos = file->mPos;
    switch (origin) {
        case SEEK_SET: pos = off; break;
        case SEEK_CUR: pos += off; break;
        case SEEK_END: pos = size + off; break;
        default: break;
    }
    file->mPos = int32_t(std::clamp<int64_t>(pos, 0, size));
    return 0;
}

long PakInterface::FTell(PakFile* file) {
    if (!file) return -1;
    if (!file->mRecord) return std::ftell(file->mFile);
    return file->mPos;
}

size_t PakInterface::FRead(void* buffer, size_t elemSize, size_t count, PakFile* file) {
    if (!file) return 0;
    if (!file->mRecord) return std::fread(buffer, elemSize, count, file->mFile);
    if (elemSize == 0 || count == 0) return 0;
    // A later mount may have replaced the record under an open file: never count past its end.
    const size_t size = file->mRecord->mSize, pos = size_t(std::max(file->mPos, 0));
    const size_t remaining = size > pos ? size - pos : 0;
    // The byte count saturates instead of wrapping; the remaining size caps it anyway.
    const size_t wanted = count > SIZE_MAX / elemSize ? SIZE_MAX : elemSize * count;
    const size_t n = std::min(wanted, remaining);
    uint8_t* out = static_cast<uint8_t*>(buffer);
    size_t done = 0;
    while (done < n) {
        const size_t at = pos + done, left = n - done;
        if (!InWindow(*file, at)) {
            // On a miss with at least a window's worth left, the bytes are read straight into the
            // caller's buffer in one call, which ends the loop even if that call falls short.
            if (left >= kPakWindowSize) {
                done += ReadEntry(*file->mRecord, at, out + done, left);
                break;
            }
            // A failed refill stops the loop with the bytes copied so far.
            if (!FillWindow(*file, at)) break;
        }
        const size_t from = at - file->mWindowStart;
        const size_t take = std::min(left, file->mWindow.size() - from);
        std::memcpy(out + done, file->mWindow.data() + from, take);
        done += take;
    }
    file->mPos = int32_t(pos + done);
    // Only whole elements are counted: 10 bytes with elemSize 4 return 2, though mPos has moved by
    // 10.
    return done / elemSize;
}

// Carriage returns are skipped, so the bytes a, CR, LF, b read as a, LF, b; EOF comes at the end
// or when a refill fails.
int PakInterface::FGetC(PakFile* file) {
    if (!file) return EOF;
    if (!file->mRecord) return std::fgetc(file->mFile);
    const int32_t size = int32_t(file->mRecord->mSize);
    while (file->mPos < size) {
        const size_t at = size_t(file->mPos);
        if (!InWindow(*file, at) && !FillWindow(*file, at)) return EOF;
        ++file->mPos;
        const uint8_t b = file->mWindow[at - file->mWindowStart];
        if (b != '\r') return b;
    }
    return EOF;
}

int PakInterface::UnGetC(int c, PakFile* file) {
    if (!file) return EOF;
    if (!file->mRecord) return std::ungetc(c, file->mFile);
    // The byte is not stored: the next read yields the entry's own byte again.
    if (file->mPos > 0) --file->mPos;
    return c;
}

// Copies at most count-1 bytes, stopping after a line feed and dropping carriage returns. It
// returns null only when the end came before any byte was stored, so count 1 gives an empty
// string.
char* PakInterface::FGetS(char* buffer, int count, PakFile* file) {
    if (!file || !buffer || count <= 0) return nullptr;
    if (!file->mRecord) return std::fgets(buffer, count, file->mFile);
    const int32_t size = int32_t(file->mRecord->mSize);
    int stored = 0;
    bool hitEnd = false;
    while (stored < count - 1) {
        const size_t at = size_t(file->mPos);
        if (file->mPos >= size || (!InWindow(*file, at) && !FillWindow(*file, at))) {
            hitEnd = true;
            break;
        }
        ++file->mPos;
        const char c = char(file->mWindow[at - file->mWindowStart]);
        if (c == '\r') continue;
        buffer[stored++] = c;
        if (c == '\n') break;
    }
    buffer[stored] = 0;
    return stored == 0 && hitEnd ? nullptr : buffer;
}

int PakInterface::FEof(PakFile* file) {
    if (!file) return 1;
    if (!file->mRecord) return std::feof(file->mFile);
    // Unlike stdio, this is set as soon as the position reaches the size, without a read past the
    // end.
    return file->mPos >= int32_t(file->mRecord->mSize) ? 1 : 0;
}

bool PakInterface::ArchiveStep(PakFindData* find, PakFindResult& out) {
    const std::string& pattern = find->mPattern;
    // Only the first '*' splits the pattern: "DATA\*.PNG" gives the prefix "DATA\" and the suffix
    // ".PNG". Because only the prefix is checked, it also matches "DATA\SUB\X.PNG".
    const size_t star = pattern.find('*');
    if (star == std::string::npos) return false;  // only wildcard searches look in the archive
    const std::string_view prefix = std::string_view(pattern).substr(0, star);
    const std::string_view suffix = std::string_view(pattern).substr(star + 1);

    auto it = mEntries.end();
    if (find->mLastKey.empty()) {
        it = mEntries.lower_bound(std::string(prefix));  // keys before the prefix cannot match
    } else {
        it = mEntries.find(find->mLastKey);
        if (it == mEntries.end()) return false;
        ++it;
    }
    for (; it != mEntries.end(); ++it) {
        const std::string& key = it->first;
        if (!key.starts_with(prefix)) {
            if (key > prefix) break;  // past every key with this prefix
            continue;
        }
        // A suffix of ".*" matches every key with the prefix.
        if (suffix.empty() || suffix == ".*" || key.ends_with(suffix)) {
            FillFromRecord(it->second, out);
            find->mLastKey = key;
            return true;
        }
    }
    return false;
}

namespace {
bool NextDiskResult(PakFindData* find, PakFindResult& out) {
    // The disk search runs once, on the first call of the disk phase; its results are then handed
    // out one per call.
    if (!find->mDiskPhase) {
        find->mDiskPhase = true;
        find->mDiskResults = FindDiskFiles(find->mDiskPattern);
        find->mDiskNext = 0;
    }
    if (find->mDiskNext >= find->mDiskResults.size()) return false;
    out = find->mDiskResults[find->mDiskNext++];
    return true;
}
}  // namespace

PakFindData* PakInterface::FindFirstFile(const std::string& pattern, PakFindResult& out) {
    auto* find = new PakFindData;
    // A pattern too long for an archive name can only match on disk.
    find->mDiskPattern = NormalizePakPath(pattern, find->mPattern) ? find->mPattern : pattern;
    // A handle comes back only with a first result; otherwise it is freed and null is returned.
    if ((!find->mPattern.empty() && ArchiveStep(find, out)) || NextDiskResult(find, out)) return find;
    delete find;
    return nullptr;
}

bool PakInterface::FindNextFile(PakFindData* find, PakFindResult& out) {
    if (!find) return false;
    // Once the disk phase has begun, the archive is not consulted again.
    if (!find->mDiskPhase && !find->mPattern.empty() && ArchiveStep(find, out)) return true;
    return NextDiskResult(find, out);
}

bool PakInterface::FindClose(PakFindData* find) {
    delete find;
    return true;
}
