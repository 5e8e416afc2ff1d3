/*
 * Controls one playing copy of a sound through its duplicate buffer. The volume heard is the
 * instance volume times the per-sound base volume times the manager's effects volume, converted to
 * hundredths of a decibel. The pan is the instance pan plus the base pan. Every setter stores its
 * value and applies it at once; with no buffer the values are kept and nothing plays.
 */
#include "audio/DSoundInstance.h"

#include <cmath>

#include "audio/DSoundManager.h"
#include "platform/AudioMixer.h"

DSoundInstance::DSoundInstance(DSoundManager* manager, int soundId, std::unique_ptr<platform::SoundBuffer> buffer)
    : mManager(manager), mBuffer(std::move(buffer)), mSoundId(soundId) {
    if (mBuffer) {
        // Pitch steps are measured from the buffer's frequency at creation, not from the last
        // adjusted frequency.
        mBaseFrequency = mBuffer->GetFrequency();
        ApplyVolume();
    }
}

DSoundInstance::~DSoundInstance() = default;

int32_t DSoundInstance::VolumeToDecibels(double volume) {
    if (!(volume > 0)) volume = 0;  // also keeps a NaN or negative value away from the logarithm
    // Worked: 1.0 gives log10(10)-1 = 0; 0.5 gives (log10(5.5)-1)*2333 = -605.7, cut to -605; 0
    // gives -2333, which the next line turns into silence.
    double r = (std::log10(volume * 9 + 1) - 1) * 2333;
    int32_t db = int32_t(std::trunc(r));
    return db < -2000 ? platform::AudioMixer::kVolumeSilent : db;
}

void DSoundInstance::ApplyVolume() {
    if (mBuffer) mBuffer->SetVolume(VolumeToDecibels(mVolume * mBaseVolume * mManager->GetVolume()));
}

void DSoundInstance::ApplyPan() {
    if (mBuffer) mBuffer->SetPan(mPan + mBasePan);
}

void DSoundInstance::Release() {
    Stop();
    mReleased = true;
}

void DSoundInstance::SetBaseVolume(double volume) {
    mBaseVolume = volume;
    ApplyVolume();
}

void DSoundInstance::SetVolume(double volume) {
    mVolume = volume;
    ApplyVolume();
}

void DSoundInstance::SetBasePan(int pan) {
    mBasePan = pan;
    ApplyPan();
}

void DSoundInstance::SetPan(int pan) {
    mPan = pan;
    ApplyPan();
}

void DSoundInstance::AdjustPitch(double steps) {
    // Each step scales by one equal-tempered semitone, so 12 steps double 22050 Hz to 44100 Hz;
    // the negated test below also clamps NaN to the minimum.
    double hz = mBaseFrequency * std::pow(1.0594630943592953, steps);
    if (!(hz >= platform::AudioMixer::kMinFrequency)) hz = platform::AudioMixer::kMinFrequency;
    if (hz > platform::AudioMixer::kMaxFrequency) hz = platform::AudioMixer::kMaxFrequency;
    if (mBuffer) mBuffer->SetFrequency(uint32_t(std::lround(hz)));
}

bool DSoundInstance::Play(bool looping, bool autoRelease) {
    // Stopping first rewinds the buffer, so each Play starts from the beginning.
    Stop();
    mHasPlayed = true;
    mAutoRelease = autoRelease;
    return mBuffer && mBuffer->Play(looping);
}

void DSoundInstance::Stop() {
    if (mBuffer) {
        mBuffer->Stop();
        mBuffer->SetCurrentPosition(0);
    }
    mAutoRelease = false;
}

void DSoundInstance::StopKeepingAutoRelease() {
    bool autoRelease = mAutoRelease;
    Stop();
    mAutoRelease = autoRelease;
}

bool DSoundInstance::IsPlaying() {
    return mHasPlayed && mBuffer && (mBuffer->GetStatus() & platform::SoundBuffer::kStatusPlaying);
}

bool DSoundInstance::IsReleased() {
    // An auto-release instance that has finished is released lazily, when the manager next asks.
    if (!mReleased && mAutoRelease && mHasPlayed && !IsPlaying()) Release();
    return mReleased;
}

uint32_t DSoundInstance::GetFrequency() const { return mBuffer ? mBuffer->GetFrequency() : 0; }
