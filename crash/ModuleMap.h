#pragma once
// The process's memory map as /proc/self/maps gives it: which file each address range comes
// from and whether it is writable. Loading and every lookup are async-signal-safe (one static
// read buffer, no allocation), so the signal handler names modules and checks frame memory with
// it; the reporter uses it to find its own copies of the same modules.
#include <cstddef>
#include <cstdint>

class ModuleMap {
public:
    static constexpr size_t kTextCapacity = 512 * 1024;
    static constexpr int kMaxRegions = 8192;

    struct Region {
        uintptr_t start = 0, end = 0;
        bool readable = false, writable = false;
        const char* path = nullptr;  // into the text; empty for anonymous memory
        size_t pathLength = 0;
    };

    // Where an address lies: the module's file name and path, its base (the lowest address the
    // file is mapped at), the 1-based number of the mapping that holds the address among the
    // file's mappings, and the address's distance from the base.
    struct Location {
        const char* path = nullptr;
        size_t pathLength = 0;
        const char* name = nullptr;  // the part after the last '/'
        size_t nameLength = 0;
        uintptr_t base = 0;
        unsigned segment = 0;
        uintptr_t offset = 0;
    };

    // Reads /proc/self/maps; false when it cannot be read.
    bool Load();
    // Takes the map from text in the maps format (tests, and what Load read).
    void Parse(const char* text, size_t length);

    // False for an address in no file mapping (anonymous memory, or nothing).
    bool Locate(uintptr_t address, Location& out) const;
    // The base of the first module whose file name (the part after the last '/') is the given
    // one; 0 when none is mapped.
    uintptr_t FindBase(const char* name, size_t nameLength) const;
    // Every byte of [address, address + size) lies in writable memory.
    bool IsWritable(uintptr_t address, size_t size) const;

private:
    char mText[kTextCapacity];
    size_t mTextLength = 0;
    Region mRegions[kMaxRegions];
    int mCount = 0;
};
