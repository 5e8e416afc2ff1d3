#pragma once
// One static effect buffer of the mixer: immutable sample data (shared with its duplicates)
// and its own volume, pan, frequency, position and play state.
// Volume is in hundredths of a decibel (0 full, -10000 silent), pan from -10000 (left only)
// to 10000 (right only), frequency 100..100000 Hz. Out-of-range values are refused and leave
// the old value, as the effect buffers the game was written for did.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/PcmFormat.h"

namespace platform {

class AudioMixer;

class SoundBuffer {
public:
    static constexpr uint32_t kStatusPlaying = 1;
    static constexpr uint32_t kStatusLooping = 4;

    ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    // The sample bytes; they never change once the buffer exists.
    const std::vector<uint8_t>& GetData() const { return *mData; }

    bool SetVolume(int32_t hundredthsDb);
    int32_t GetVolume() const;
    bool SetPan(int32_t pan);
    int32_t GetPan() const;
    bool SetFrequency(uint32_t hz);
    uint32_t GetFrequency() const;

    // Plays from the current position.
    bool Play(bool looping);
    // Stops where it is; the position stays.
    void Stop();
    bool SetCurrentPosition(uint32_t byteOffset);
    uint32_t GetStatus() const;

private:
    friend class AudioMixer;
    SoundBuffer(AudioMixer& mixer, const PcmFormat& format, std::shared_ptr<const std::vector<uint8_t>> data);
    void UpdateGains();  // under the mixer lock

    AudioMixer& mMixer;
    const PcmFormat mFormat;
    const std::shared_ptr<const std::vector<uint8_t>> mData;
    const uint64_t mFrames;

    // Guarded by the mixer lock.
    int32_t mVolume = 0;
    int32_t mPan = 0;
    uint32_t mFrequency;
    bool mPlaying = false;
    bool mLooping = false;
    uint64_t mPosition = 0;  // in frames, 32.32 fixed point
    int32_t mGainLeft = 65536;  // 16.16 fixed point
    int32_t mGainRight = 65536;
};

}  // namespace platform
