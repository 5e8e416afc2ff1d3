#pragma once
// A playing copy of a loaded sound: its own duplicate of the sound's effect buffer (sharing
// the samples) with volume, pan, pitch and play state. Without a buffer it is silent: it
// accepts every call and never plays.
#include <cstdint>
#include <memory>

#include "audio/SoundInstance.h"
#include "platform/SoundBuffer.h"

class DSoundManager;

class DSoundInstance : public SoundInstance {
public:
    // buffer: the duplicate this instance plays, or none for a silent instance.
    DSoundInstance(DSoundManager* manager, int soundId, std::unique_ptr<platform::SoundBuffer> buffer);
    ~DSoundInstance() override;

    void Release() override;
    void SetBaseVolume(double volume) override;
    void SetBasePan(int pan) override;
    void AdjustPitch(double steps) override;
    void SetVolume(double volume) override;
    void SetPan(int pan) override;
    bool Play(bool looping, bool autoRelease) override;
    void Stop() override;
    bool IsPlaying() override;
    bool IsReleased() override;
    double GetVolume() override { return mVolume; }

    // Stop that leaves the auto-release flag as it was, so that a sound stopped by the
    // manager still goes back to the channels.
    void StopKeepingAutoRelease();
    int GetSoundId() const { return mSoundId; }
    // The buffer's frequency in Hz (0 for a silent instance).
    uint32_t GetFrequency() const;

    // A volume 0..1 in hundredths of a decibel for the effect buffer: 0 for 1.0, and silence
    // (-10000) for everything below about 0.0431.
    static int32_t VolumeToDecibels(double volume);

private:
    void ApplyVolume();
    void ApplyPan();

    DSoundManager* mManager;
    std::unique_ptr<platform::SoundBuffer> mBuffer;
    bool mAutoRelease = false;
    bool mHasPlayed = false;
    bool mReleased = false;
    int mSoundId;
    int mBasePan = 0;
    double mBaseVolume = 1.0;
    int mPan = 0;
    double mVolume = 1.0;
    uint32_t mBaseFrequency = 44100;
};
