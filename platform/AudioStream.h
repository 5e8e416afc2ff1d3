#pragma once
// A music or voice stream of the mixer: decoded while it plays, with its own volume (0..100),
// loop flag, pause and position. States follow the audio library the game was written for:
// 0 stopped, 1 playing, 3 paused.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/StreamDecoder.h"

namespace platform {

class AudioMixer;

class AudioStream {
public:
    enum class State { Stopped = 0, Playing = 1, Paused = 3 };

    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    // Plays from the current position, or from the start when restart is set or the stream
    // had played to its end.
    bool Play(bool restart);
    // Stops where it is; a later Play without restart goes on from there.
    void Stop();
    void Pause();
    State GetState() const;
    // A looping tracker module follows its own loop; other streams start again at the end.
    void SetLooping(bool looping);
    // 0..100; values outside are clamped.
    void SetVolume(int percent);
    int GetVolume() const;
    // Byte offset in the decoded 16-bit data at the stream's own rate.
    bool SetPosition(uint64_t byteOffset);
    // Tracker modules: goes on from the start of an order (pattern list entry); false, with
    // the position kept, when the stream has no such order.
    bool SetOrderPosition(int order);
    // Tracker modules: a gain in millibels on what the module renders; false for others.
    bool SetGain(int32_t millibel);
    int Channels() const { return mChannels; }
    int SampleRate() const { return mRate; }

private:
    friend class AudioMixer;
    AudioStream(AudioMixer& mixer, std::unique_ptr<StreamDecoder> decoder);
    void Rewind(int64_t frame);  // under the mixer lock
    // Forgets what was decoded before a seek; under the mixer lock.
    void DropDecoded();
    // Makes frame idx and the one after it available when the data allows; under the lock.
    void Refill(uint64_t idx);

    AudioMixer& mMixer;
    const std::unique_ptr<StreamDecoder> mDecoder;
    const int mChannels;
    const int mRate;

    // Guarded by the mixer lock.
    State mState = State::Stopped;
    bool mLooping = false;
    bool mEnded = false;
    bool mDecoderDone = false;
    int mVolume = 100;
    std::vector<int16_t> mBuf;  // decoded frames, interleaved
    size_t mBufFrames = 0;
    uint64_t mPosition = 0;  // frames into mBuf, 32.32 fixed point
};

}  // namespace platform
