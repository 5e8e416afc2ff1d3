/*
 * Keeps loaded music as Song records in a map keyed by id, each with a mixer stream, a volume, a
 * cap, a per-update step and a stop-on-fade flag. LoadMusic reads a whole file from the pak, picks
 * a decoder by extension and hands it to the mixer. The play, fade, stop and volume calls only
 * change a song's fields and stream, all under mLock. Update, called repeatedly, moves each fading
 * song's volume by its step and clamps at the cap or at zero. The stream's volume is the song
 * volume times the master volume, truncated.
 */
#include "audio/BassMusicInterface.h"

#include <cmath>
#include <vector>

#include "audio/WaveStreamDecoder.h"
#include "data/PakInterface.h"
#include "platform/ByteSource.h"
#include "platform/ModuleDecoder.h"
#include "platform/Mp3Decoder.h"
#include "platform/OggDecoder.h"
#include "core/GameLog.h"
#include "core/StrFormat.h"
#include "core/StringUtil.h"

namespace {
// A piece of music is read whole: twenty-five minutes of 44.1 kHz stereo WAV fit.
constexpr size_t kMaxMusicFileBytes = size_t(256) << 20;
}  // namespace

BassMusicInterface::BassMusicInterface(platform::AudioMixer& mixer) : mMixer(mixer) {
    mMixer.SetStreamGroupVolume(mGlobalVolume);
}

BassMusicInterface::~BassMusicInterface() { UnloadAllMusic(); }

// Every caller shown holds mLock while it uses the result.
BassMusicInterface::Song* BassMusicInterface::Find(int id) {
    auto it = mSongs.find(id);
    return it == mSongs.end() ? nullptr : &it->second;
}

void BassMusicInterface::ApplyVolume(Song& song) {
    // Example: song volume 0.5 and master volume 80 give 40.
    song.mStream->SetVolume(int(std::trunc(song.mVolume * mMasterVolume)));
}

bool BassMusicInterface::LoadMusic(int id, const std::string& file) {
    size_t dot = file.rfind('.');
    // The extension is lowercased, so "Theme.OGG" counts as ogg. A name with no dot, or any other
    // extension, is opened as a module.
    std::string ext = dot == std::string::npos ? std::string() : StringToLower(file.substr(dot + 1));
    bool stream = ext == "wav" || ext == "ogg" || ext == "mp3";
    std::vector<uint8_t> bytes;
    // A missing or oversized file returns false without a log line.
    if (!PakReadAll(file, bytes, kMaxMusicFileBytes)) return false;
    std::unique_ptr<platform::StreamDecoder> decoder;
    std::string error;
    if (!stream) {
        decoder = platform::ModuleDecoder::Open(bytes, error);
    } else if (ext == "wav") {
        decoder = WaveStreamDecoder::Open(bytes, error);
    } else {
        // The ogg and mp3 decoders take the bytes over through a memory source.
        auto source = std::make_unique<platform::MemoryByteSource>(std::move(bytes));
        if (ext == "ogg") decoder = platform::OggDecoder::Open(std::move(source));
        else decoder = platform::Mp3Decoder::Open(std::move(source));
        // These decoders report no reason, so one is supplied for the log.
        if (!decoder) error = "cannot be decoded";
    }
    // A stream is made only when a decoder exists; either failure is logged with its reason.
    std::unique_ptr<platform::AudioStream> handle = decoder ? mMixer.CreateStream(std::move(decoder)) : nullptr;
    if (!handle) {
        if (error.empty()) error = "unsupported format";
        GameLog::WriteLine(StrFormat(u"Bad music file %s: %s", file, error));
        return false;
    }
    // An id already present keeps its song; the new one is dropped.
    AutoCrit lock(mLock);
    // Only the insertion runs under the lock; reading and decoding above run without it.
    auto [it, inserted] = mSongs.try_emplace(id);
    if (inserted) {
        it->second.mStream = std::move(handle);
        it->second.mModule = !stream;
    }
    return true;
}

void BassMusicInterface::StartModule(Song& song, int order, bool noLoop) {
    // An order the module lacks (or -1) leaves the position where it is.
    if (order >= 0) song.mStream->SetOrderPosition(order);
    song.mStream->SetLooping(!noLoop);
    song.mStream->Play(false);
}

void BassMusicInterface::Start(Song& song, int offset, bool noLoop) {
    if (song.mModule) {
        StartModule(song, offset, noLoop);
        return;
    }
    song.mStream->SetLooping(!noLoop);
    song.mStream->Play(offset != -1);
    // Offset 0 and -1 leave the position to Play; only a positive offset is set.
    if (offset > 0) song.mStream->SetPosition(uint64_t(offset));
}

bool BassMusicInterface::PlayMusic(int id, int offset, bool noLoop) {
    AutoCrit lock(mLock);
    Song* song = Find(id);
    if (!song) return false;
    // Plays at once at the cap with no fade; noLoop also makes a later fade-out stop the stream.
    song->mVolume = song->mVolumeCap;
    song->mStopOnFade = noLoop;
    song->mVolumeAdd = 0;
    ApplyVolume(*song);
    // The stream is stopped before it starts again, so a playing song restarts.
    song->mStream->Stop();
    Start(*song, offset, noLoop);
    return true;
}

bool BassMusicInterface::FadeIn(int id, int offset, double speed, bool noLoop) {
    AutoCrit lock(mLock);
    Song* song = Find(id);
    if (!song) return false;
    // The volume is not reset, so the fade starts from the song's current level: from 0 with speed
    // 0.004 and cap 1, it reaches the cap after about 250 updates.
    song->mVolumeAdd = speed;
    song->mStopOnFade = noLoop;
    song->mStream->Stop();
    ApplyVolume(*song);
    if (song->mModule && offset == -1) {
        // A module faded in without an order starts from its beginning.
        song->mStream->SetLooping(!noLoop);
        song->mStream->Play(true);
    } else {
        Start(*song, offset, noLoop);
    }
    return true;
}

bool BassMusicInterface::FadeOut(int id, bool stopWhenFaded, double speed) {
    AutoCrit lock(mLock);
    Song* song = Find(id);
    if (!song) return false;
    // A song already at volume 0 gets no step, though its stop flag still changes.
    if (song->mVolume != 0) song->mVolumeAdd = -speed;
    song->mStopOnFade = stopWhenFaded;
    return true;
}

void BassMusicInterface::FadeOutAll(bool stopWhenFaded, double speed) {
    AutoCrit lock(mLock);
    for (auto& [id, song] : mSongs) {
        // Unlike FadeOut, a silent song also gets the step here; on the next Update its volume
        // drops below 0, is held at 0, and the song stops if stopWhenFaded.
        song.mVolumeAdd = -speed;
        song.mStopOnFade = stopWhenFaded;
    }
}

bool BassMusicInterface::StopMusic(int id) {
    AutoCrit lock(mLock);
    Song* song = Find(id);
    if (!song) return false;
    // The volume goes to 0 as well, so a later start is silent until a fade or volume call raises
    // it.
    song->mVolume = 0;
    song->mStream->Stop();
    return true;
}

void BassMusicInterface::StopAllMusic() {
    AutoCrit lock(mLock);
    for (auto& [id, song] : mSongs) {
        song.mVolume = 0;
        song.mStream->Stop();
    }
}

bool BassMusicInterface::PauseMusic(int id) {
    AutoCrit lock(mLock);
    Song* song = Find(id);
    if (!song) return false;
    song->mStream->Pause();
    return true;
}

bool BassMusicInterface::ResumeMusic(int id) {
    AutoCrit lock(mLock);
    Song* song = Find(id);
    if (!song) return false;
    song->mStream->Play(false);
    return true;
}

void BassMusicInterface::PauseAllMusic() {
    AutoCrit lock(mLock);
    for (auto& [id, song] : mSongs)
        if (song.mStream->GetState() == platform::AudioStream::State::Playing) song.mStream->Pause();
}

void BassMusicInterface::ResumeAllMusic() {
    AutoCrit lock(mLock);
    for (auto& [id, song] : mSongs)
        if (song.mStream->GetState() == platform::AudioStream::State::Paused) song.mStream->Play(false);
}

bool BassMusicInterface::UnloadMusic(int id) {
    AutoCrit lock(mLock);
    if (!StopMusic(id)) return false;
    mSongs.erase(id);  // frees the stream and the file it was read from
    return true;
}

void BassMusicInterface::UnloadAllMusic() {
    AutoCrit lock(mLock);
    StopAllMusic();
    mSongs.clear();
}

bool BassMusicInterface::SetSongVolume(int id, double volume) {
    AutoCrit lock(mLock);
    Song* song = Find(id);
    if (!song) return false;
    // The volume is set as given, even above the cap; Update holds it to the cap only while a fade
    // is moving it.
    song->mVolume = volume;
    ApplyVolume(*song);
    return true;
}

bool BassMusicInterface::SetSongMaxVolume(int id, double cap) {
    AutoCrit lock(mLock);
    Song* song = Find(id);
    if (!song) return false;
    song->mVolumeCap = cap;
    // Lowering the cap also lowers a louder song to it.
    if (song->mVolume > cap) song->mVolume = cap;
    ApplyVolume(*song);
    return true;
}

bool BassMusicInterface::IsPlaying(int id) {
    AutoCrit lock(mLock);
    Song* song = Find(id);
    return song && song->mStream->GetState() == platform::AudioStream::State::Playing;
}

void BassMusicInterface::SetVolume(double volume) {
    AutoCrit lock(mLock);
    // Stored as a whole percentage: 0.756 gives 75.
    mMasterVolume = int(std::trunc(volume * 100));
    for (auto& [id, song] : mSongs) ApplyVolume(song);
}

int32_t BassMusicInterface::AmplifyToMillibel(int amplify) {
    constexpr int32_t kSilent = -10000;  // -100 dB: below the last bit of 16-bit output
    if (amplify <= 0) return kSilent;
    if (amplify > 100) amplify = 100;
    // Example: 50 gives 0 millibels, 100 gives 602, 25 gives -602, and 1 gives -3398.
    return int32_t(std::lround(2000 * std::log10(amplify / 50.0)));
}

bool BassMusicInterface::SetMusicAmplify(int id, double value) {
    AutoCrit lock(mLock);
    Song* song = Find(id);
    if (!song) return false;
    if (song->mModule) {
        // Example: 0.5 gives 50 and so no gain change. Songs that are not modules ignore the value
        // but still return true.
        double amplify = std::trunc(value * 100);
        if (!(amplify >= 0)) amplify = 0;  // also a NaN
        if (amplify > 100) amplify = 100;
        song->mStream->SetGain(AmplifyToMillibel(int(amplify)));
    }
    return true;
}

void BassMusicInterface::Update() {
    AutoCrit lock(mLock);
    for (auto& [id, song] : mSongs) {
        // Songs with no fade in progress keep their volume.
        if (song.mVolumeAdd == 0) continue;
        song.mVolume += song.mVolumeAdd;
        if (song.mVolume > song.mVolumeCap) {
            song.mVolume = song.mVolumeCap;
            // An overshoot is held at the cap and the fade ends.
            song.mVolumeAdd = 0;  // the fade-in is complete
        } else if (song.mVolume < 0) {
            song.mVolume = 0;
            song.mVolumeAdd = 0;
            // Only a fade-out reaching zero can stop the stream; a song finishing its fade-in
            // plays on.
            if (song.mStopOnFade) song.mStream->Stop();
        }
        ApplyVolume(song);
    }
}

double BassMusicInterface::GetSongVolume(int id) const {
    AutoCrit lock(mLock);
    auto it = mSongs.find(id);
    // -1 means no song with that id is loaded.
    return it == mSongs.end() ? -1 : it->second.mVolume;
}

int BassMusicInterface::GetSongState(int id) const {
    AutoCrit lock(mLock);
    auto it = mSongs.find(id);
    // The stream state as an int, or -1 for an unknown id.
    return it == mSongs.end() ? -1 : int(it->second.mStream->GetState());
}
