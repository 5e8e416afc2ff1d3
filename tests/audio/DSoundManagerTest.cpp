/*
 * Tests the sound manager against a real mixer drained by a null output and a fake clock the test
 * moves by hand. Each test gets a fixture that installs the clock, points the app data folder at a
 * temporary directory and writes a short tone there; the destructor releases the manager's
 * channels, then removes the clock. The tests cover how sound ids are handed out and reused,
 * loading while other threads use the manager, the id range, the per-sound instance limit,
 * auto-release, pitch, volume and the timed sweep of released instances.
 */
#include "audio/DSoundManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <future>
#include <thread>

#include "platform/Clock.h"
#include "platform/NullAudioOutput.h"
#include "core/AppDataFolder.h"
#include "data/PakInterface.h"
#include "tests/audio/AudioTestUtil.h"
#include "tests/support/DiskFiles.h"
#include "tests/support/TempDir.h"

using platform::AudioMixer;

namespace {

// Members are built in declaration order, so the mixer exists before the output and the manager
// that are given it, and it outlives them both.
struct Manager : ::testing::Test {
    TempDir tmp;
    platform::FakeClock clock{5000};
    AudioMixer mixer;
    platform::NullAudioOutput output{mixer};
    DSoundManager manager{&mixer};

    // The clock and the data folder are process-wide settings, so each test sets them before it
    // starts; the destructor clears the clock again.
    Manager() {
        platform::SetClock(&clock);
        SetAppDataFolder(tmp / "data/");
        // 100 frames of a 22050 Hz tone: 200 output frames.
        tmp.Write("beep.wav", AsString(MakeWaveFile(Format(1, 22050, 16), Samples16(std::vector<int16_t>(100, 1000)))));
    }
    ~Manager() override {
        manager.ReleaseChannels();
        platform::SetClock(nullptr);
    }
    // The path is given without its extension; the tests expect LoadSoundFile to find beep.wav
    // from it.
    std::string Beep() const { return tmp / "beep"; }
};

}  // namespace

TEST_F(Manager, NewNamesTakeIdsFromTheTopAndKnownNamesKeepTheirs) {
    tmp.Write("other.wav", tmp.Read("beep.wav"));
    // New names take ids counting down from 1023, while GetFreeSoundId still reports 0, the lowest
    // id that is unused.
    EXPECT_EQ(manager.LoadSoundFile(Beep()), 1023);
    EXPECT_EQ(manager.LoadSoundFile(tmp / "other"), 1022);
    EXPECT_EQ(manager.LoadSoundFile(Beep()), 1023);
    EXPECT_EQ(manager.GetNumSounds(), 2);
    EXPECT_EQ(manager.GetFreeSoundId(), 0);
    EXPECT_EQ(manager.GetSampleSize(1023), 200u);
    // A missing file gives -1 and takes no id: the count stays at 2.
    EXPECT_EQ(manager.LoadSoundFile(tmp / "missing"), -1);
    manager.ReleaseSound(1023);
    EXPECT_EQ(manager.GetNumSounds(), 1);
}

TEST_F(Manager, ANameThatHoldsNoSoundIsLoadedAgain) {
    // A failed load is tried again once the file is there.
    EXPECT_EQ(manager.LoadSoundFile(tmp / "late"), -1);
    tmp.Write("late.wav", tmp.Read("beep.wav"));
    EXPECT_EQ(manager.LoadSoundFile(tmp / "late"), 1023);
    EXPECT_EQ(manager.GetNumSounds(), 1);
    // Released sounds keep their names, but their name no longer counts as loaded.
    manager.ReleaseSounds();
    // After ReleaseSounds the same name is given its old id, 1023, again.
    EXPECT_EQ(manager.LoadSoundFile(tmp / "late"), 1023);
    EXPECT_EQ(manager.GetNumSounds(), 1);
}

namespace {
// Disk files, except that the first read of the gated file waits until the test lets it go:
// a decode that takes as long as the test wants.
class GatedFiles : public DiskFiles {
public:
    explicit GatedFiles(std::string gated) : mGated(std::move(gated)) {}
    PakFile* FOpen(const std::string& path, const char* mode) override {
        PakFile* file = DiskFiles::FOpen(path, mode);
        // mPos set to 1 marks the freshly opened gated file; the first FRead resets it to 0, so
        // the real read still starts at the beginning.
        if (file && path == mGated) file->mPos = 1;
        return file;
    }
    size_t FRead(void* buffer, size_t elemSize, size_t count, PakFile* file) override {
        if (file->mPos == 1) {
            file->mPos = 0;
            // Tells the test the decode has started, then blocks until the test sets release.
            reached.set_value();
            release.get_future().wait();
        }
        return DiskFiles::FRead(buffer, elemSize, count, file);
    }

    // Each promise can be set only once, so only the first read of the gated file waits.
    std::promise<void> reached, release;

private:
    std::string mGated;
};
}  // namespace

TEST_F(Manager, LoadSoundFileDecodesOutsideTheLock) {
    // The sound's file is read slowly: the load waits inside the decode until the test lets it
    // go. Meanwhile the manager must go on serving this thread.
    ASSERT_TRUE(manager.LoadSound(0, Beep()));
    tmp.Write("slow.ogg", "not an ogg stream");
    GatedFiles files(tmp / "slow.ogg");
    // The test needs no other pak interface published; it withdraws its own at the end.
    ASSERT_EQ(GetPakInterface(), nullptr);
    PublishPakInterface(&files);
    // The load runs on its own thread and stays blocked inside the decode until release is set.
    auto load = std::async(std::launch::async, [&] { return manager.LoadSoundFile(tmp / "slow"); });
    // Bounded only so that a fault fails the test instead of hanging it.
    const bool decoding = files.reached.get_future().wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    EXPECT_TRUE(decoding) << "the decode never read its file";
    // The queries run on yet another thread, so a manager that stays locked during the decode
    // shows up as a timeout and not as a hung test.
    auto served = std::async(std::launch::async, [&] {
        DSoundInstance* instance = manager.GetSoundInstance(0);
        return instance && manager.GetNumSounds() == 1 && manager.GetFreeSoundId() == 1;
    });
    const bool done = served.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    EXPECT_TRUE(done) << "the manager was locked during the decode";
    // Release comes before any get, so the blocked load can finish even when the queries timed
    // out.
    files.release.set_value();
    if (done) {
        EXPECT_TRUE(served.get());
    }
    // The text is no Ogg stream, so the load fails and leaves only the sound in id 0.
    EXPECT_EQ(load.get(), -1);
    WithdrawPakInterface(&files);
    EXPECT_EQ(manager.GetNumSounds(), 1);
}

TEST_F(Manager, IdsOutsideTheTableAreRefusedEverywhere) {
    // -1 and 1024 lie just outside the ids 0 to 1023 that the other tests use.
    for (int id : {-1, 1024}) {
        EXPECT_FALSE(manager.LoadSound(id, Beep())) << id;
        EXPECT_FALSE(manager.SetBaseVolume(id, 0.5)) << id;
        EXPECT_FALSE(manager.SetBasePan(id, 100)) << id;
        EXPECT_EQ(manager.GetSoundInstance(id), nullptr) << id;
        EXPECT_EQ(manager.GetSampleSize(id), 0u) << id;
        // These return nothing; the test only needs them to return.
        manager.ReleaseSound(id);
        manager.StopSound(id);
    }
    EXPECT_TRUE(manager.SetBaseVolume(1023, 0.5));
}

TEST_F(Manager, The33rdInstanceIsRefusedUntilOneIsReleased) {
    ASSERT_TRUE(manager.LoadSound(3, Beep()));
    std::vector<DSoundInstance*> playing;
    // Thirty-two auto-releasing instances reach the limit, so the next request is refused.
    for (int i = 0; i < 32; ++i) {
        DSoundInstance* instance = manager.GetSoundInstance(3);
        ASSERT_NE(instance, nullptr) << i;
        EXPECT_TRUE(instance->Play(false, true));
        playing.push_back(instance);
    }
    EXPECT_EQ(manager.GetSoundInstance(3), nullptr);
    // Once the sounds have played out, the channel search reclaims them at once.
    output.Pull(200);
    EXPECT_FALSE(playing[0]->IsPlaying());
    EXPECT_NE(manager.GetSoundInstance(3), nullptr);
}

TEST_F(Manager, AFailedDuplicateGivesNoInstance) {
    // With a mixer built with 1, the test expects even the first instance of a loaded sound to be
    // refused.
    AudioMixer small(1);
    DSoundManager limited(&small);
    ASSERT_TRUE(limited.LoadSound(0, Beep()));
    EXPECT_EQ(limited.GetSoundInstance(0), nullptr);
    EXPECT_EQ(limited.GetSoundInstance(1), nullptr);  // nothing loaded there
}

TEST_F(Manager, StoppedAutoReleaseInstancesStayUntilReleased) {
    ASSERT_TRUE(manager.LoadSound(0, Beep()));
    DSoundInstance* instance = manager.GetSoundInstance(0);
    instance->Play(false, true);
    // Stopping does not count as releasing, even with auto-release set.
    instance->Stop();
    EXPECT_FALSE(instance->IsReleased());
    instance->Release();
    EXPECT_TRUE(instance->IsReleased());

    // StopAllSounds keeps the auto-release flag: the stopped instance goes back.
    DSoundInstance* other = manager.GetSoundInstance(0);
    other->Play(false, true);
    manager.StopAllSounds();
    EXPECT_FALSE(other->IsPlaying());
    EXPECT_TRUE(other->IsReleased());
}

TEST_F(Manager, LoopingAutoReleaseInstancesNeverReleaseThemselves) {
    ASSERT_TRUE(manager.LoadSound(0, Beep()));
    DSoundInstance* instance = manager.GetSoundInstance(0);
    instance->Play(true, true);
    // Far longer than one pass of the tone and past a one-second sweep; a looping instance still
    // plays and is not released.
    output.Pull(1000);
    clock.Advance(2000);
    EXPECT_TRUE(instance->IsPlaying());
    EXPECT_FALSE(instance->IsReleased());
    EXPECT_EQ(manager.FindPlayingInstance(0), instance);
    manager.StopSound(0);
    EXPECT_EQ(manager.FindPlayingInstance(0), nullptr);
}

TEST_F(Manager, PitchStepsAreSemitones) {
    ASSERT_TRUE(manager.LoadSound(0, Beep()));
    DSoundInstance* instance = manager.GetSoundInstance(0);
    struct Case {
        double steps;
        uint32_t hz;
    } cases[] = {{12, 44100}, {-12, 11025}, {0, 22050}, {1, 23361}, {-100, 100}, {100, 100000}};
    for (const auto& c : cases) {
        instance->AdjustPitch(c.steps);
        EXPECT_EQ(instance->GetFrequency(), c.hz) << c.steps;
    }
    // An octave up, the 100 frames play in 100 output frames; an octave down in 400.
    instance->AdjustPitch(12);
    instance->Play(false, false);
    // Pulling 99 frames and then 2 brackets the end of the sound at exactly 100 frames.
    output.Pull(99);
    EXPECT_TRUE(instance->IsPlaying());
    output.Pull(2);
    EXPECT_FALSE(instance->IsPlaying());
    instance->AdjustPitch(-12);
    instance->Play(false, false);
    output.Pull(399);
    EXPECT_TRUE(instance->IsPlaying());
    output.Pull(2);
    EXPECT_FALSE(instance->IsPlaying());
}

TEST_F(Manager, VolumesBecomeHundredthsOfADecibel) {
    struct Case {
        double volume;
        int32_t db;
    } cases[] = {{1.0, 0}, {0.5, -605}, {0.1, -1682}, {0.05, -1956}, {0.04, -10000}, {0.0, -10000}, {-1.0, -10000}};
    // The table pins the exact values; 0.04, 0 and any negative volume all give the floor, -10000.
    for (const auto& c : cases) EXPECT_EQ(DSoundInstance::VolumeToDecibels(c.volume), c.db) << c.volume;
}

TEST_F(Manager, InstanceVolumeCombinesItsOwnTheSoundsAndTheManagers) {
    ASSERT_TRUE(manager.LoadSound(0, Beep()));
    ASSERT_TRUE(manager.SetBaseVolume(0, 0.5));
    DSoundInstance* instance = manager.GetSoundInstance(0);
    instance->Play(false, false);
    // 1000 at 0.5 -> -605 hundredths of a decibel -> 1000 x 10^(-0.3025)
    EXPECT_NEAR(output.Pull(1)[0], 1000 * std::pow(10.0, -605 / 2000.0), 1.0);
    // The manager's volume of 0 silences the very next frame of an instance that is still playing.
    manager.SetVolume(0.0);
    EXPECT_EQ(output.Pull(1)[0], 0);
}

TEST_F(Manager, WithoutAMixerEverythingIsSilentButWorks) {
    DSoundManager silent(nullptr);
    EXPECT_FALSE(silent.Initialized());
    // Without a mixer, loading even a file that does not exist reports success and yields an
    // instance that never plays and counts as released.
    EXPECT_TRUE(silent.LoadSound(5, tmp / "nothing"));
    SoundInstance* instance = silent.GetSoundInstance(5);
    ASSERT_NE(instance, nullptr);
    EXPECT_FALSE(instance->Play(false, true));
    EXPECT_FALSE(instance->IsPlaying());
    EXPECT_TRUE(instance->IsReleased());
    silent.SetMasterVolume(0.3);
    // Without a mixer the manager keeps the master volume itself.
    EXPECT_DOUBLE_EQ(silent.GetMasterVolume(), 0.3);
}

TEST_F(Manager, MasterVolumeIsTheMixers) {
    manager.SetMasterVolume(0.25);
    EXPECT_DOUBLE_EQ(mixer.GetMasterVolume(), 0.25);
    EXPECT_DOUBLE_EQ(manager.GetMasterVolume(), 0.25);
}

TEST_F(Manager, ReleasedInstancesAreSweptOncePerSecond) {
    ASSERT_TRUE(manager.LoadSound(0, Beep()));
    // Round 0 runs within the same second; round 1 first moves the clock 1001 ms on.
    for (int round = 0; round < 2; ++round) {
        DSoundInstance* a = manager.GetSoundInstance(0);
        DSoundInstance* b = manager.GetSoundInstance(0);
        DSoundInstance* c = manager.GetSoundInstance(0);
        ASSERT_TRUE(a && b && c);
        a->Release();
        c->Release();
        if (round == 1) clock.Advance(1001);
        manager.GetSoundInstance(0);
        // Within the second only the first channel found is reclaimed; after it, the sweep
        // clears every released instance.
        EXPECT_EQ(mixer.LiveBufferCount(), round == 0 ? 4u : 3u) << round;
        // Freeing every channel lets both rounds start from the same count.
        manager.ReleaseChannels();
    }
}
