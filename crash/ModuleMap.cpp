/*
 * Reads the process's memory map from /proc/self/maps into mText and splits it into at most
 * kMaxRegions regions. Each region holds its address range, its read and write bits and the path
 * of the file it maps. Region paths point into mText, so they stay valid only until the next Load
 * or Parse. Locate and FindBase group the regions of one file by comparing paths, taking a
 * module's lowest start address as its base. IsWritable checks a range against the write bits.
 * Reading and parsing use only open, read and close, and allocate no memory.
 */
#include "crash/ModuleMap.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Reads hex digits up to the first non-digit, leaving p after them. It fails on overflow or when
// no digit was read.
bool ReadHex(const char*& p, const char* end, uintptr_t& out) {
    uintptr_t value = 0;
    const char* first = p;
    while (p < end) {
        const char c = *p;
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else break;
        // A value above max >> 4 would lose its top digit when shifted one more place.
        if (value > (~uintptr_t(0) >> 4)) return false;
        value = value * 16 + uintptr_t(digit);
        ++p;
    }
    out = value;
    return p > first;
}

void SkipBlanks(const char*& p, const char* end) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
}

void SkipField(const char*& p, const char* end) {
    while (p < end && *p != ' ' && *p != '\t' && *p != '\n') ++p;
}

bool SameText(const char* a, size_t aLength, const char* b, size_t bLength) {
    if (aLength != bLength) return false;
    for (size_t i = 0; i < aLength; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// The name is the part after the last '/': "/lib/a.so" gives "a.so", and a path without '/' is its
// own name.
void FileName(const char* path, size_t length, const char*& name, size_t& nameLength) {
    size_t start = length;
    while (start > 0 && path[start - 1] != '/') --start;
    name = path + start;
    nameLength = length - start;
}

}  // namespace

// The counts are reset first, so a failed open leaves an empty map. Returns true only if at least
// one region parsed.
bool ModuleMap::Load() {
    mTextLength = 0;
    mCount = 0;
    int fd;
    do fd = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    size_t length = 0;
    // Reads until end of file or a full buffer, because the kernel may hand the file over in
    // several short reads.
    while (length < kTextCapacity) {
        const ssize_t got = read(fd, mText + length, kTextCapacity - length);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        length += size_t(got);
    }
    close(fd);
    Parse(mText, length);
    return mCount > 0;
}

void ModuleMap::Parse(const char* text, size_t length) {
    // Text from elsewhere is copied into mText so region paths always point into the map's own
    // storage; text longer than the buffer is cut.
    if (text != mText) {
        if (length > kTextCapacity) length = kTextCapacity;
        for (size_t i = 0; i < length; ++i) mText[i] = text[i];
    }
    mTextLength = length;
    mCount = 0;
    const char* p = mText;
    const char* end = mText + length;
    while (p < end && mCount < kMaxRegions) {
        const char* lineEnd = p;
        while (lineEnd < end && *lineEnd != '\n') ++lineEnd;
        // A line cut off by the end of the read buffer is not trusted.
        if (lineEnd == end && length == kTextCapacity) break;
        Region region;
        const char* q = p;
        // A line must start with "start-end" in hex, with end above start. A line that does not is
        // skipped and not counted.
        bool ok = ReadHex(q, lineEnd, region.start) && q < lineEnd && *q == '-';
        if (ok) {
            ++q;
            ok = ReadHex(q, lineEnd, region.end) && region.end > region.start;
        }
        if (ok) {
            SkipBlanks(q, lineEnd);
            // The first permission letter is 'r' when readable and the second is 'w' when
            // writable, as in "rw-p".
            region.readable = q < lineEnd && *q == 'r';
            region.writable = q + 1 < lineEnd && q[1] == 'w';
            SkipField(q, lineEnd);  // permissions
            SkipBlanks(q, lineEnd);
            SkipField(q, lineEnd);  // offset
            SkipBlanks(q, lineEnd);
            SkipField(q, lineEnd);  // device
            SkipBlanks(q, lineEnd);
            SkipField(q, lineEnd);  // inode
            SkipBlanks(q, lineEnd);
            // The path runs to the end of the line, and is empty for a mapping without one.
            region.path = q;
            region.pathLength = size_t(lineEnd - q);
            // Only files name modules; "[stack]", "[heap]" and the like are anonymous.
            if (region.pathLength && *q != '/') region.pathLength = 0;
            mRegions[mCount++] = region;
        }
        // A last line without a newline ends the loop.
        p = lineEnd < end ? lineEnd + 1 : end;
    }
}

// Takes the first region that contains the address, which must map a file. The base is the lowest
// start among all regions of the same path, and segment counts those starting at or before the
// hit. Example: a file mapped at 0x1000, 0x3000 and 0x5000, with the address 0x3010, gives base
// 0x1000, segment 2 and offset 0x2010.
bool ModuleMap::Locate(uintptr_t address, Location& out) const {
    int found = -1;
    for (int i = 0; i < mCount; ++i)
        if (address >= mRegions[i].start && address < mRegions[i].end) {
            found = i;
            break;
        }
    if (found < 0 || mRegions[found].pathLength == 0) return false;
    const Region& hit = mRegions[found];
    Location location;
    location.path = hit.path;
    location.pathLength = hit.pathLength;
    FileName(hit.path, hit.pathLength, location.name, location.nameLength);
    location.base = hit.start;
    unsigned segment = 0;
    for (int i = 0; i < mCount; ++i) {
        const Region& r = mRegions[i];
        if (!SameText(r.path, r.pathLength, hit.path, hit.pathLength)) continue;
        if (r.start < location.base) location.base = r.start;
        if (r.start <= hit.start) ++segment;
    }
    location.segment = segment;
    location.offset = address - location.base;
    out = location;
    return true;
}

// The first region whose file name matches fixes the full path. Later regions count only if their
// path is the same, so a file of the same name in another directory is ignored. Returns 0 when no
// file matches.
uintptr_t ModuleMap::FindBase(const char* name, size_t nameLength) const {
    const char* path = nullptr;
    size_t pathLength = 0;
    uintptr_t base = 0;
    for (int i = 0; i < mCount; ++i) {
        const Region& r = mRegions[i];
        if (!r.pathLength) continue;
        if (!path) {
            const char* fileName;
            size_t fileNameLength;
            FileName(r.path, r.pathLength, fileName, fileNameLength);
            if (!SameText(fileName, fileNameLength, name, nameLength)) continue;
            path = r.path;
            pathLength = r.pathLength;
            base = r.start;
        } else if (SameText(r.path, r.pathLength, path, pathLength) && r.start < base) {
            base = r.start;
        }
    }
    return base;
}

bool ModuleMap::IsWritable(uintptr_t address, size_t size) const {
    // An empty range is writable; a range that wraps past the top of the address space is not.
    if (size == 0) return true;
    if (address + size < address) return false;
    uintptr_t at = address;
    const uintptr_t end = address + size;
    // Regions come in address order; adjacent ones may cover the range together.
    for (int i = 0; i < mCount && at < end; ++i) {
        const Region& r = mRegions[i];
        // A region that contains the current position moves it to the region's end. A gap before
        // the range ends leaves the position short, so the result is false.
        if (at >= r.start && at < r.end) {
            if (!r.writable) return false;
            at = r.end;
        }
    }
    return at >= end;
}
