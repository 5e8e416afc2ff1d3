#pragma once
// MPEG audio (MP3) through libmpg123, reading through a ByteSource.
#include <memory>

#include "platform/ByteSource.h"
#include "platform/StreamDecoder.h"

struct mpg123_handle_struct;

namespace platform {

class Mp3Decoder final : public StreamDecoder {
public:
    // None when the source holds no MPEG audio stream.
    static std::unique_ptr<Mp3Decoder> Open(std::unique_ptr<ByteSource> source);
    ~Mp3Decoder() override;

    int Channels() const override { return mChannels; }
    int SampleRate() const override { return mRate; }
    int64_t TotalFrames() override;
    long Read(int16_t* out, size_t maxFrames) override;
    bool SeekFrame(int64_t frame) override;

private:
    Mp3Decoder() = default;

    std::unique_ptr<ByteSource> mSource;
    ::mpg123_handle_struct* mHandle = nullptr;
    int mChannels = 0;
    int mRate = 0;
};

}  // namespace platform
