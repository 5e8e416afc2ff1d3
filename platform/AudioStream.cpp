/*
 * Decodes a stream into a growing buffer of interleaved 16-bit frames as the mixer plays it.
 * MixStream reads mBuf at mPosition and calls Refill when the next frame is missing; Refill drops
 * what was played and appends one Read of the decoder. The public calls take the mixer lock that
 * Mix also holds, so they never run during a mix. Seeks go to the decoder first and only on
 * success drop what was decoded, so playback resumes at the new place.
 */
#include "platform/AudioStream.h"

#include <algorithm>
#include <cstring>

#include "platform/AudioMixer.h"

namespace platform {

namespace {
// Each Refill asks the decoder for up to this many frames at once.
constexpr size_t kDecodeFrames = 4096;
}

AudioStream::AudioStream(AudioMixer& mixer, std::unique_ptr<StreamDecoder> decoder)
    : mMixer(mixer), mDecoder(std::move(decoder)), mChannels(mDecoder->Channels()), mRate(mDecoder->SampleRate()) {}

AudioStream::~AudioStream() {
    // Taking the lock means a Mix in progress finishes before the stream leaves the list it walks.
    std::lock_guard lock(mMixer.mLock);
    auto& list = mMixer.mStreams;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void AudioStream::Rewind(int64_t frame) {
    mDecoder->SeekFrame(frame);
    DropDecoded();
}

void AudioStream::DropDecoded() {
    mBufFrames = 0;
    mPosition = 0;
    // A seek can make more data available, so decoding resumes and the ended state no longer
    // forces a rewind on Play.
    mDecoderDone = false;
    mEnded = false;
}

void AudioStream::Refill(uint64_t idx) {
    // Keep the frames from idx on; they are still to be played or interpolated against.
    size_t keep = idx < mBufFrames ? mBufFrames - size_t(idx) : 0;
    if (keep && idx) std::memmove(mBuf.data(), mBuf.data() + idx * mChannels, keep * mChannels * sizeof(int16_t));
    mPosition -= std::min<uint64_t>(idx, mBufFrames) << 32;
    mBufFrames = keep;
    // The vector only grows, so steady play reuses the same memory.
    if (mBuf.size() < (keep + kDecodeFrames) * mChannels) mBuf.resize((keep + kDecodeFrames) * mChannels);
    bool rewound = false;
    while (!mDecoderDone) {
        long got = mDecoder->Read(mBuf.data() + mBufFrames * mChannels, kDecodeFrames);
        if (got > 0) {
            mBufFrames += size_t(got);
            // One successful read is enough; the next Refill comes when this data runs out.
            return;
        }
        // At the end (or a broken stream): a looping stream goes round once more, unless
        // it has just done so without getting a single frame.
        if (mLooping && !rewound && mDecoder->SeekFrame(0)) {
            rewound = true;
            continue;
        }
        mDecoderDone = true;
    }
}

bool AudioStream::Play(bool restart) {
    std::lock_guard lock(mMixer.mLock);
    if (restart || mEnded) Rewind(0);
    mState = State::Playing;
    return true;
}

void AudioStream::Stop() {
    std::lock_guard lock(mMixer.mLock);
    mState = State::Stopped;
}

void AudioStream::Pause() {
    std::lock_guard lock(mMixer.mLock);
    // Only a playing stream pauses; a stopped one stays stopped.
    if (mState == State::Playing) mState = State::Paused;
}

AudioStream::State AudioStream::GetState() const {
    std::lock_guard lock(mMixer.mLock);
    return mState;
}

void AudioStream::SetLooping(bool looping) {
    std::lock_guard lock(mMixer.mLock);
    mLooping = looping;
    mDecoder->SetLooping(looping);
    // A stream that had run out decodes again once looping is turned on.
    if (looping) mDecoderDone = false;
}

void AudioStream::SetVolume(int percent) {
    std::lock_guard lock(mMixer.mLock);
    mVolume = std::clamp(percent, 0, 100);
}

bool AudioStream::SetOrderPosition(int order) {
    std::lock_guard lock(mMixer.mLock);
    if (!mDecoder->SeekOrder(order)) return false;
    DropDecoded();
    return true;
}

bool AudioStream::SetGain(int32_t millibel) {
    std::lock_guard lock(mMixer.mLock);
    return mDecoder->SetGain(millibel);
}

int AudioStream::GetVolume() const {
    std::lock_guard lock(mMixer.mLock);
    return mVolume;
}

bool AudioStream::SetPosition(uint64_t byteOffset) {
    std::lock_guard lock(mMixer.mLock);
    // Two bytes per sample: 10000 bytes of stereo data is frame 2500.
    int64_t frame = int64_t(byteOffset / (uint64_t(mChannels) * 2));
    if (!mDecoder->SeekFrame(frame)) return false;
    // Dropped only after the seek succeeds, so a failed seek keeps what is buffered.
    DropDecoded();
    return true;
}

}  // namespace platform
