#pragma once
// Music and voice clips as streams of our mixer: "wav", "ogg" and "mp3" files and tracker
// modules (any other extension), kept under integer ids, each with its own volume, fade and
// volume cap. The application makes one for music and one for voices; both share the mixer.
#include <map>
#include <memory>
#include <string>

#include "audio/MusicInterface.h"
#include "platform/AudioMixer.h"
#include "platform/AudioStream.h"
#include "core/CritSect.h"

class BassMusicInterface : public MusicInterface {
public:
    // The mixer must outlive the interface.
    explicit BassMusicInterface(platform::AudioMixer& mixer);
    ~BassMusicInterface() override;

    // Reads the whole file through the pak layer. An id already present keeps its song.
    bool LoadMusic(int id, const std::string& file) override;
    // offset: a stream's byte offset, or the order a module starts at; -1 goes on from where
    // the song stopped.
    bool PlayMusic(int id, int offset = 0, bool noLoop = false) override;
    bool StopMusic(int id) override;
    bool PauseMusic(int id) override;
    bool ResumeMusic(int id) override;
    void StopAllMusic() override;
    bool UnloadMusic(int id) override;
    void UnloadAllMusic() override;
    void PauseAllMusic() override;
    void ResumeAllMusic() override;
    bool FadeIn(int id, int offset = -1, double speed = 0.002, bool noLoop = false) override;
    bool FadeOut(int id, bool stopWhenFaded = true, double speed = 0.004) override;
    void FadeOutAll(bool stopWhenFaded = true, double speed = 0.004) override;
    bool SetSongVolume(int id, double volume) override;
    bool SetSongMaxVolume(int id, double cap) override;
    bool IsPlaying(int id) override;
    void SetVolume(double volume) override;
    // A module's amplification 0..1 (x 100 is the amplify level 0..100; 0.5 plays it as
    // written, each doubling adds 6 dB). Streams have none.
    bool SetMusicAmplify(int id, double value) override;
    void Update() override;

    // The song's own volume 0..1 (before the interface's volume); -1 for an unknown id.
    double GetSongVolume(int id) const;
    // 0 stopped, 1 playing, 3 paused; -1 for an unknown id.
    int GetSongState(int id) const;

    // The module gain in millibels of an amplify level 0..100 (50: 0 mB; 0: silent).
    static int32_t AmplifyToMillibel(int amplify);

private:
    struct Song {
        std::unique_ptr<platform::AudioStream> mStream;
        bool mModule = false;
        double mVolume = 0;
        double mVolumeAdd = 0;
        double mVolumeCap = 1.0;
        bool mStopOnFade = false;
    };
    Song* Find(int id);
    void ApplyVolume(Song& song);
    void Start(Song& song, int offset, bool noLoop);
    void StartModule(Song& song, int order, bool noLoop);

    platform::AudioMixer& mMixer;
    // Songs and voices are loaded on the loading threads while the main thread plays them.
    mutable CritSect mLock;
    std::map<int, Song> mSongs;
    int mMasterVolume = 100;  // percent
    int mGlobalVolume = 40;   // percent, for all streams
};
