#pragma once
// Ogg Vorbis through the integer decoder library, reading through a ByteSource.
#include <memory>

#include "platform/ByteSource.h"
#include "platform/StreamDecoder.h"

namespace platform {

class OggDecoder final : public StreamDecoder {
public:
    // None when the source is no Ogg Vorbis stream.
    static std::unique_ptr<OggDecoder> Open(std::unique_ptr<ByteSource> source);
    ~OggDecoder() override;

    int Channels() const override { return mChannels; }
    int SampleRate() const override { return mRate; }
    int64_t TotalFrames() override;
    long Read(int16_t* out, size_t maxFrames) override;
    bool SeekFrame(int64_t frame) override;

private:
    struct File;
    OggDecoder() = default;

    std::unique_ptr<ByteSource> mSource;
    std::unique_ptr<File> mFile;
    int mChannels = 0;
    int mRate = 0;
};

}  // namespace platform
