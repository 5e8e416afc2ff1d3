/*
 * Loads sound effects into per-id source buffers and hands out playing instances on a fixed set of
 * channels. A load reserves a free id under the lock, decodes outside it, and then stores the
 * buffer and its size under the lock again. An instance is made by duplicating the id's source
 * buffer into a free channel and copying the id's base pan and volume into it at that moment.
 * Channels are reclaimed once their instances report released, either in a periodic sweep or when
 * a channel search meets them.
 */
#include "audio/DSoundManager.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "audio/PakByteSource.h"
#include "audio/SoundFile.h"
#include "data/PakInterface.h"
#include "platform/Clock.h"
#include "core/AppDataFolder.h"
#include "core/GameLog.h"
#include "core/PathUtil.h"
#include "core/StrFormat.h"
#include "platform/AtomicFile.h"

namespace {

// The least time between two sweeps that free every released channel, in milliseconds of the
// platform clock.
constexpr uint32_t kReleaseSweepMs = 1000;
// A sound effect's file (WAV or AU, the cache's too): six minutes of 44.1 kHz stereo fit.
constexpr size_t kMaxSoundFileBytes = size_t(64) << 20;

void LogBadSound(const std::string& path, const std::string& why) {
    GameLog::WriteLine(StrFormat(u"Bad sound file %s: %s", path, why));
}

std::string ToDiskPath(std::string path) {
    for (auto& c : path)
        if (c == '\\') c = '/';
    return path;
}

// True only when some component between separators of either kind is exactly "..": "a/../b"
// climbs, while "a..b" and "..x" do not. The loop runs to i == size, so the component after the
// last separator is checked too.
bool ClimbsOut(const std::string& name) {
    size_t i = 0;
    while (i <= name.size()) {
        size_t j = name.find_first_of("\\/", i);
        if (j == std::string::npos) j = name.size();
        if (name.compare(i, j - i, "..") == 0 && j - i == 2) return true;
        i = j + 1;
    }
    return false;
}

}  // namespace

DSoundManager::DSoundManager(platform::AudioMixer* mixer) : mMixer(mixer) { mBaseVolumes.fill(1.0); }

DSoundManager::~DSoundManager() {
    ReleaseChannels();
    ReleaseSounds();
}

std::string DSoundManager::GetCachePath(const std::string& name) {
    // Example: "sounds/boom" under data folder D gives D/cached/sounds/boom.wav. A name[1] of ':'
    // is taken as a drive letter.
    if (name.size() < 3 || name[0] == '\\' || name[0] == '/' || name[1] == ':' || ClimbsOut(name)) return {};
    std::string folder = GetAppDataFolder();
    if (folder.empty()) return {};
    if (folder.back() != '/') folder += '/';
    return folder + "cached/" + ToDiskPath(name) + ".wav";
}

int DSoundManager::LoadSoundFile(const std::string& name) {
    int id = -1;
    {
        AutoCrit lock(mLock);
        // A name whose load failed, or whose sound was released, holds nothing: it is loaded
        // again rather than reported as loaded.
        for (int i = 0; i < kMaxSounds; ++i)
            if (mSourceBuffers[i] && mSourceFileNames[i] == name) return i;
        // A fresh id is taken from the top down, skipping ids another thread is filling;
        // GetFreeSoundId scans from the bottom.
        for (int i = kMaxSounds - 1; i >= 0 && id < 0; --i)
            if (!mSourceBuffers[i] && !mLoading[i]) id = i;
        if (id < 0) return -1;
        // Reserved, so that another thread's load picks another id meanwhile.
        mLoading[id] = true;
    }
    // Decoded outside the lock, so that a long decode on a loading thread never holds up the
    // sounds of the main thread.
    bool loaded = LoadSound(id, name);
    AutoCrit lock(mLock);
    // The reservation is cleared whether or not the load worked, so a failed id can be chosen
    // again.
    mLoading[id] = false;
    return loaded ? id : -1;
}

bool DSoundManager::LoadSound(int id, const std::string& name) {
    if (!IsValidId(id)) return false;
    // Whatever the id held is dropped first, so a failed load leaves it without a buffer.
    ReleaseSound(id);
    // Without a mixer the load reports success and holds nothing; instances of the id will be
    // silent.
    if (!mMixer) return true;
    {
        AutoCrit lock(mLock);
        mSourceFileNames[id] = name;
    }
    // Files are read and decoded outside the lock, so that loading threads do not hold up
    // the sounds of the main thread.
    DecodedSound sound;
    std::string cachePath = GetCachePath(name);
    if (!cachePath.empty()) {
        // The cache is read without logging, so a stale or damaged cache file falls through
        // silently to the source files. On a miss, the cache folder is made so that a later write
        // can succeed.
        if (ReadWaveFile(cachePath, sound, false)) return CreateSource(id, sound);
        MakeDirs(GetFileDir(cachePath));
    }
    if (ReadWaveFile(name + ".wav", sound, true)) return CreateSource(id, sound);
    if (DecodeOggFile(name + ".ogg", sound) || ReadAuFile(name + ".au", sound)) {
        std::vector<uint8_t> cacheFile;
        // The cache bytes are built before CreateSource, which moves sound.data into the mixer
        // buffer.
        if (!cachePath.empty()) cacheFile = MakeWaveFile(sound.format, sound.data);
        if (!CreateSource(id, sound)) return false;
        // The cache is written only once the source exists; an empty cache path skips the write.
        WriteCacheFile(cachePath, cacheFile);
        return true;
    }
    return false;
}

bool DSoundManager::CreateSource(int id, DecodedSound& sound) {
    // The size is taken before the samples are moved into the buffer.
    size_t size = sound.data.size();
    auto buffer = mMixer->CreateBuffer(sound.format, std::move(sound.data));
    if (!buffer) return false;
    AutoCrit lock(mLock);
    mSourceBuffers[id] = std::move(buffer);
    mSampleSizes[id] = uint32_t(size);
    return true;
}

bool DSoundManager::ReadWaveFile(const std::string& path, DecodedSound& sound, bool logBadFile) {
    std::vector<uint8_t> bytes;
    if (!PakReadAll(path, bytes, kMaxSoundFileBytes)) return false;
    std::string error;
    if (ReadWaveSound(bytes, sound, error)) return true;
    if (logBadFile) LogBadSound(path, error);
    return false;
}

bool DSoundManager::DecodeOggFile(const std::string& path, DecodedSound& sound) {
    auto source = PakByteSource::Open(path);
    if (!source) return false;
    std::string error;
    if (DecodeOggSound(std::move(source), sound, error)) return true;
    LogBadSound(path, error);
    return false;
}

bool DSoundManager::ReadAuFile(const std::string& path, DecodedSound& sound) {
    std::vector<uint8_t> bytes;
    if (!PakReadAll(path, bytes, kMaxSoundFileBytes)) return false;
    std::string error;
    if (ReadAuSound(bytes, sound, error)) return true;
    LogBadSound(path, error);
    return false;
}

void DSoundManager::WriteCacheFile(const std::string& cachePath, const std::vector<uint8_t>& file) {
    if (cachePath.empty()) return;
    // Written aside and renamed, so that a broken write never leaves a short cache file.
    platform::WriteFileAtomically(cachePath, std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
}

void DSoundManager::ReleaseSound(int id) {
    if (!IsValidId(id)) return;
    AutoCrit lock(mLock);
    mSourceBuffers[id].reset();
    mSampleSizes[id] = 0;
    mSourceFileNames[id].clear();
}

void DSoundManager::SetVolume(double volume) {
    AutoCrit lock(mLock);
    mVolume = volume;
    for (auto& channel : mChannels)
        if (channel) channel->SetVolume(channel->GetVolume());
}

bool DSoundManager::SetBaseVolume(int id, double volume) {
    if (!IsValidId(id)) return false;
    AutoCrit lock(mLock);
    mBaseVolumes[id] = volume;
    return true;
}

bool DSoundManager::SetBasePan(int id, int pan) {
    if (!IsValidId(id)) return false;
    AutoCrit lock(mLock);
    mBasePans[id] = pan;
    return true;
}

int DSoundManager::FindChannel() {
    uint32_t now = platform::TimeGetTime();
    // Unsigned subtraction keeps the interval right when the millisecond clock wraps round.
    if (now - mLastReleaseTick > kReleaseSweepMs) {
        for (auto& channel : mChannels)
            if (channel && channel->IsReleased()) channel.reset();
        mLastReleaseTick = now;
    }
    // The first empty slot wins, or else the first released one, which is reset on the spot; -1
    // when all 32 channels hold live instances.
    for (int i = 0; i < kMaxChannels; ++i) {
        if (!mChannels[i]) return i;
        if (mChannels[i]->IsReleased()) {
            mChannels[i].reset();
            return i;
        }
    }
    return -1;
}

DSoundInstance* DSoundManager::GetSoundInstance(int id) {
    if (!IsValidId(id)) return nullptr;
    AutoCrit lock(mLock);
    int channel = FindChannel();
    if (channel < 0) return nullptr;
    std::unique_ptr<platform::SoundBuffer> duplicate;
    // Without a mixer no duplicate is made and the instance is silent, which callers need not tell
    // apart.
    if (mMixer) {
        if (!mSourceBuffers[id]) return nullptr;
        // A duplicate the mixer cannot make means no instance; the game goes on.
        duplicate = mMixer->DuplicateBuffer(*mSourceBuffers[id]);
        if (!duplicate) return nullptr;
    }
    mChannels[channel] = std::make_unique<DSoundInstance>(this, id, std::move(duplicate));
    DSoundInstance* instance = mChannels[channel].get();
    // Base pan and volume are copied now, so a later SetBasePan or SetBaseVolume on the manager
    // reaches only instances made after it.
    instance->SetBasePan(mBasePans[id]);
    instance->SetBaseVolume(mBaseVolumes[id]);
    return instance;
}

DSoundInstance* DSoundManager::FindPlayingInstance(int id) {
    AutoCrit lock(mLock);
    for (auto& channel : mChannels)
        if (channel && channel->GetSoundId() == id && channel->IsPlaying()) return channel.get();
    return nullptr;
}

void DSoundManager::ReleaseSounds() {
    AutoCrit lock(mLock);
    for (int id = 0; id < kMaxSounds; ++id) {
        mSourceBuffers[id].reset();
        mSampleSizes[id] = 0;
    }
}

void DSoundManager::ReleaseChannels() {
    AutoCrit lock(mLock);
    for (auto& channel : mChannels) channel.reset();
}

// Without a mixer the master volume is only remembered, so a get returns what the last set stored.
double DSoundManager::GetMasterVolume() { return mMixer ? mMixer->GetMasterVolume() : mSilentMasterVolume; }

void DSoundManager::SetMasterVolume(double volume) {
    if (mMixer) mMixer->SetMasterVolume(volume);
    else mSilentMasterVolume = volume;
}

void DSoundManager::StopAllSounds() {
    AutoCrit lock(mLock);
    for (auto& channel : mChannels)
        if (channel) channel->StopKeepingAutoRelease();
}

void DSoundManager::StopSound(int id) {
    AutoCrit lock(mLock);
    for (auto& channel : mChannels)
        if (channel && channel->GetSoundId() == id) channel->StopKeepingAutoRelease();
}

int DSoundManager::GetFreeSoundId() {
    AutoCrit lock(mLock);
    for (int id = 0; id < kMaxSounds; ++id)
        if (!mSourceBuffers[id] && !mLoading[id]) return id;
    return -1;
}

int DSoundManager::GetNumSounds() {
    AutoCrit lock(mLock);
    int n = 0;
    for (auto& buffer : mSourceBuffers) n += buffer ? 1 : 0;
    return n;
}

uint32_t DSoundManager::GetSampleSize(int id) {
    if (!IsValidId(id)) return 0;
    AutoCrit lock(mLock);
    return mSampleSizes[id];
}
