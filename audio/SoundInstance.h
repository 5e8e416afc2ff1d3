#pragma once
// One playing copy of a loaded sound effect. Instances belong to the sound manager's
// channels; callers use them without owning them.
class SoundInstance {
public:
    virtual ~SoundInstance() = default;
    // Stops the sound and gives the instance back to the manager.
    virtual void Release() = 0;
    virtual void SetBaseVolume(double volume) = 0;
    virtual void SetBasePan(int pan) = 0;
    // Semitones up (positive) or down from the sound's own frequency.
    virtual void AdjustPitch(double steps) = 0;
    virtual void SetVolume(double volume) = 0;
    virtual void SetPan(int pan) = 0;
    virtual bool Play(bool looping, bool autoRelease) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() = 0;
    virtual bool IsReleased() = 0;
    virtual double GetVolume() = 0;
};
