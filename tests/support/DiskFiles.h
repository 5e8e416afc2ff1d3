/*
 * Implements PakInterfaceBase directly over stdio. FOpen wraps the FILE* from OpenDiskFile in a
 * newly allocated PakFile. Each read, seek and test call forwards to the matching C function on
 * that FILE*. FClose closes the stream and deletes the wrapper, so each successful FOpen needs
 * exactly one FClose. Searching for files finds nothing.
 */
#pragma once
// A pak interface over plain disk files (no archive), for tests that change one of its reads.
#include <cstdio>
#include <string>

#include "data/PakInterface.h"

class DiskFiles : public PakInterfaceBase {
public:
    PakFile* FOpen(const std::string& path, const char* mode) override {
        FILE* f = OpenDiskFile(path, mode);
        // A failed open allocates no PakFile and returns nullptr.
        if (!f) return nullptr;
        auto* file = new PakFile;
        file->mFile = f;
        return file;
    }
    int FClose(PakFile* file) override {
        std::fclose(file->mFile);
        delete file;
        return 0;
    }
    int FSeek(PakFile* file, long offset, int origin) override { return std::fseek(file->mFile, offset, origin); }
    long FTell(PakFile* file) override { return std::ftell(file->mFile); }
    size_t FRead(void* buffer, size_t elemSize, size_t count, PakFile* file) override {
        return std::fread(buffer, elemSize, count, file->mFile);
    }
    int FGetC(PakFile* file) override { return std::fgetc(file->mFile); }
    int UnGetC(int c, PakFile* file) override { return std::ungetc(c, file->mFile); }
    char* FGetS(char* buffer, int count, PakFile* file) override { return std::fgets(buffer, count, file->mFile); }
    int FEof(PakFile* file) override { return std::feof(file->mFile); }
    // Searching is not supported: FindFirstFile returns no handle, FindNextFile reports no further
    // result, and closing always succeeds.
    PakFindData* FindFirstFile(const std::string&, PakFindResult&) override { return nullptr; }
    bool FindNextFile(PakFindData*, PakFindResult&) override { return false; }
    bool FindClose(PakFindData*) override { return true; }
};
