#pragma once
// The sound-effect manager over our software mixer: 1024 sound ids, each holding one static
// effect buffer, and 32 channels, each holding one playing instance. Without a mixer (sound
// off, or no audio device) it still works: loads succeed without loading and instances are
// silent, so callers need no special case.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/DSoundInstance.h"
#include "audio/SoundManager.h"
#include "platform/AudioMixer.h"
#include "core/CritSect.h"

struct DecodedSound;

class DSoundManager : public SoundManager {
public:
    static constexpr int kMaxChannels = 32;

    // mixer: where the sounds play; none for the silent manager. It must outlive the manager.
    explicit DSoundManager(platform::AudioMixer* mixer);
    ~DSoundManager() override;

    bool Initialized() override { return mMixer != nullptr; }
    int LoadSoundFile(const std::string& name) override;
    // Tries, in order: the wave cache, name + ".wav", name + ".ogg", name + ".au"; decoded Ogg
    // and AU sounds are written to the cache. A bad file is refused with a log line.
    bool LoadSound(int id, const std::string& name) override;
    void ReleaseSound(int id) override;
    void SetVolume(double volume) override;
    bool SetBaseVolume(int id, double volume) override;
    bool SetBasePan(int id, int pan) override;
    DSoundInstance* GetSoundInstance(int id) override;
    DSoundInstance* FindPlayingInstance(int id) override;
    void ReleaseSounds() override;
    void ReleaseChannels() override;
    double GetMasterVolume() override;
    void SetMasterVolume(double volume) override;
    void Flush() override {}
    void SetCooperativeWindow(void* /*window*/) override {}
    void StopAllSounds() override;
    void StopSound(int id) override;
    int GetFreeSoundId() override;
    int GetNumSounds() override;

    // The effects volume that every instance applies.
    double GetVolume() const { return mVolume; }
    // Bytes of sample data the id holds (0 when empty).
    uint32_t GetSampleSize(int id);
    // The cache file of a sound name: data folder + "cached/" + name + ".wav"; empty when the
    // name may not be cached (shorter than 3 characters, absolute, with a drive letter, or
    // climbing out with "..") or no data folder is set.
    static std::string GetCachePath(const std::string& name);

private:
    int FindChannel();  // under mLock
    bool CreateSource(int id, DecodedSound& sound);
    static bool ReadWaveFile(const std::string& path, DecodedSound& sound, bool logBadFile);
    static bool DecodeOggFile(const std::string& path, DecodedSound& sound);
    static bool ReadAuFile(const std::string& path, DecodedSound& sound);
    static void WriteCacheFile(const std::string& cachePath, const std::vector<uint8_t>& file);

    platform::AudioMixer* mMixer;
    // Sounds are loaded on the loading threads while the main thread plays them.
    CritSect mLock;
    std::array<std::unique_ptr<platform::SoundBuffer>, kMaxSounds> mSourceBuffers;
    std::array<uint32_t, kMaxSounds> mSampleSizes{};
    std::array<std::string, kMaxSounds> mSourceFileNames;
    std::array<double, kMaxSounds> mBaseVolumes;
    std::array<int, kMaxSounds> mBasePans{};
    std::array<bool, kMaxSounds> mLoading{};  // ids that LoadSoundFile is filling
    std::array<std::unique_ptr<DSoundInstance>, kMaxChannels> mChannels;
    double mVolume = 1.0;
    double mSilentMasterVolume = 1.0;  // the master volume kept while there is no mixer
    uint32_t mLastReleaseTick = 0;
};
