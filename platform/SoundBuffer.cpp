/*
 * Implements the per-buffer controls of the mixer. Each setter checks its range before taking the
 * mixer's lock, then stores the value under that lock, so the mixer never reads a half-changed
 * state. Volume and pan changes also recompute the two channel gains. The play position is counted
 * in frames as 32.32 fixed point. Destroying a buffer unregisters it from the mixer.
 */
#include "platform/SoundBuffer.h"

#include <algorithm>

#include "platform/AudioMixer.h"

namespace platform {

// The frame count is the byte size divided by the block size, so a trailing partial frame is never
// played. The frequency starts at the format's own rate.
SoundBuffer::SoundBuffer(AudioMixer& mixer, const PcmFormat& format, std::shared_ptr<const std::vector<uint8_t>> data)
    : mMixer(mixer),
      mFormat(format),
      mData(std::move(data)),
      mFrames(mData->size() / format.BlockAlign()),
      mFrequency(format.samplesPerSec) {}

SoundBuffer::~SoundBuffer() {
    std::lock_guard lock(mMixer.mLock);
    auto& list = mMixer.mBuffers;
    // Removes every entry for this buffer from the mixer's list, under the lock, so the mixer is
    // not walking the list while it shrinks.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void SoundBuffer::UpdateGains() {
    // Pan attenuates the far side only, in the same units as the volume.
    int32_t left = mVolume - std::max(mPan, 0);
    // Example: volume -1000 and pan 500 give left -1500 and right -1000. A negative pan lowers
    // only the right side in the same way.
    int32_t right = mVolume + std::min(mPan, 0);
    mGainLeft = AudioMixer::GainFromHundredthsDb(left);
    mGainRight = AudioMixer::GainFromHundredthsDb(right);
}

bool SoundBuffer::SetVolume(int32_t hundredthsDb) {
    // Refused before locking, so the stored value stays as it was.
    if (hundredthsDb > 0 || hundredthsDb < AudioMixer::kVolumeSilent) return false;
    std::lock_guard lock(mMixer.mLock);
    mVolume = hundredthsDb;
    UpdateGains();
    return true;
}

int32_t SoundBuffer::GetVolume() const {
    std::lock_guard lock(mMixer.mLock);
    return mVolume;
}

bool SoundBuffer::SetPan(int32_t pan) {
    if (pan < AudioMixer::kPanLeft || pan > AudioMixer::kPanRight) return false;
    std::lock_guard lock(mMixer.mLock);
    mPan = pan;
    UpdateGains();
    return true;
}

int32_t SoundBuffer::GetPan() const {
    std::lock_guard lock(mMixer.mLock);
    return mPan;
}

bool SoundBuffer::SetFrequency(uint32_t hz) {
    if (hz < AudioMixer::kMinFrequency || hz > AudioMixer::kMaxFrequency) return false;
    std::lock_guard lock(mMixer.mLock);
    mFrequency = hz;
    return true;
}

uint32_t SoundBuffer::GetFrequency() const {
    std::lock_guard lock(mMixer.mLock);
    return mFrequency;
}

bool SoundBuffer::Play(bool looping) {
    std::lock_guard lock(mMixer.mLock);
    // mFrames << 32 is the end of the data in 32.32 form. A position at or past it restarts at
    // frame 0; any other position is kept.
    if (mPosition >= mFrames << 32) mPosition = 0;  // a played-out buffer starts over
    mPlaying = true;
    mLooping = looping;
    return true;
}

void SoundBuffer::Stop() {
    std::lock_guard lock(mMixer.mLock);
    mPlaying = false;
}

bool SoundBuffer::SetCurrentPosition(uint32_t byteOffset) {
    std::lock_guard lock(mMixer.mLock);
    // A byte offset inside a frame rounds down to that frame's start. The fractional part of the
    // position is cleared.
    uint64_t frame = byteOffset / mFormat.BlockAlign();
    if (frame >= mFrames) return false;
    mPosition = frame << 32;
    return true;
}

uint32_t SoundBuffer::GetStatus() const {
    std::lock_guard lock(mMixer.mLock);
    // A stopped buffer reports 0 even if its looping flag is still set.
    if (!mPlaying) return 0;
    return kStatusPlaying | (mLooping ? kStatusLooping : 0);
}

}  // namespace platform
