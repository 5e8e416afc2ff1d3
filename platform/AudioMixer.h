#pragma once
// The software mixer behind every sound of the game: static effect buffers and decoded
// streams, mixed into 44.1 kHz 16-bit stereo. Sources are resampled with 32.32 fixed-point
// steps and linear interpolation, summed in 32-bit integers and clamped to 16 bits once.
// One lock guards everything; an output (SDL, or the null output of the tests) pulls Mix.
// The mixer must outlive every buffer and stream it made.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/AudioStream.h"
#include "platform/PcmFormat.h"
#include "platform/SoundBuffer.h"
#include "platform/StreamDecoder.h"

namespace platform {

class AudioMixer {
public:
    static constexpr uint32_t kOutputRate = 44100;
    static constexpr int32_t kVolumeSilent = -10000;
    static constexpr int32_t kPanLeft = -10000;
    static constexpr int32_t kPanRight = 10000;
    static constexpr uint32_t kMinFrequency = 100;
    static constexpr uint32_t kMaxFrequency = 100000;
    // The largest effect buffer, as effect buffers always had.
    static constexpr size_t kMaxBufferBytes = 0x0FFFFFFF;

    // maxBuffers bounds the live effect buffers (sources and duplicates together).
    explicit AudioMixer(size_t maxBuffers = 4096);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    static bool IsValidFormat(const PcmFormat& format);

    // None when the format is not 8/16-bit mono/stereo at 100..100000 Hz, the data holds
    // no whole frame or is larger than kMaxBufferBytes, or the buffer limit is reached.
    std::unique_ptr<SoundBuffer> CreateBuffer(const PcmFormat& format, std::vector<uint8_t> data);
    // A new buffer sharing the source's data, with the source's volume, pan and frequency,
    // stopped at position 0. None when the buffer limit is reached.
    std::unique_ptr<SoundBuffer> DuplicateBuffer(const SoundBuffer& source);
    std::unique_ptr<AudioStream> CreateStream(std::unique_ptr<StreamDecoder> decoder);

    // The mixer's own master volume, 0..1, applied to everything it outputs.
    void SetMasterVolume(double volume);
    double GetMasterVolume() const;
    // A volume for all streams together, 0..100 (music and voices sit below the effects).
    void SetStreamGroupVolume(int percent);
    // Music and voices fall silent for good, effects play on. Async-signal-safe: the crash
    // handler calls it when the thread that would turn the music down is the one that crashed.
    void SilenceStreams() noexcept { mStreamsSilenced.store(true); }
    bool StreamsSilenced() const { return mStreamsSilenced.load(); }

    // Renders frames of interleaved stereo into out.
    void Mix(int16_t* out, size_t frames);
    uint64_t FramesMixed() const;
    size_t LiveBufferCount() const;

    // 16.16 gain of a volume in hundredths of a decibel; 0 at -10000 and below.
    static int32_t GainFromHundredthsDb(int32_t hundredthsDb);

private:
    friend class SoundBuffer;
    friend class AudioStream;

    void MixBuffer(SoundBuffer& buffer, int32_t* acc, size_t frames);
    void MixStream(AudioStream& stream, int32_t* acc, size_t frames);

    mutable std::mutex mLock;
    const size_t mMaxBuffers;
    std::vector<SoundBuffer*> mBuffers;
    std::vector<AudioStream*> mStreams;
    int32_t mMasterGain = 65536;
    double mMasterVolume = 1.0;
    int mStreamGroupVolume = 100;
    std::atomic<bool> mStreamsSilenced{false};
    uint64_t mFramesMixed = 0;
};

}  // namespace platform
