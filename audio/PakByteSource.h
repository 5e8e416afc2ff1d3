#pragma once
// A ByteSource over a file of the pak layer (archive entry or disk file); closes it at the end.
#include <memory>
#include <string>

#include "data/PakInterface.h"
#include "platform/ByteSource.h"

class PakByteSource final : public platform::ByteSource {
public:
    // None when the file is found nowhere.
    static std::unique_ptr<PakByteSource> Open(const std::string& path);
    ~PakByteSource() override;
    size_t Read(void* buffer, size_t bytes) override;
    int Seek(int64_t offset, int origin) override;
    int64_t Tell() override;

private:
    explicit PakByteSource(PakFile* file) : mFile(file) {}
    PakFile* mFile;
};
