#pragma once
// A RIFF WAVE file held in memory, read as a stream of 16-bit samples (music and voices).
#include <memory>
#include <string>

#include "audio/SoundFile.h"
#include "platform/StreamDecoder.h"

class WaveStreamDecoder final : public platform::StreamDecoder {
public:
    // None when the bytes are no playable RIFF WAVE file; error then says why.
    static std::unique_ptr<WaveStreamDecoder> Open(std::span<const uint8_t> file, std::string& error);

    int Channels() const override { return mSound.format.channels; }
    int SampleRate() const override { return int(mSound.format.samplesPerSec); }
    int64_t TotalFrames() override { return int64_t(mFrames); }
    long Read(int16_t* out, size_t maxFrames) override;
    bool SeekFrame(int64_t frame) override;

private:
    WaveStreamDecoder() = default;
    DecodedSound mSound;
    size_t mFrames = 0;
    size_t mPos = 0;
};
