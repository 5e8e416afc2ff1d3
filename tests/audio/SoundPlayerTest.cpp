/*
 * Tests SoundPlayer, which limits how often a sound id can replay, counts loop starts, queues
 * delayed and chained sounds, and keeps cached instances, all on top of a DSoundManager that has a
 * fixed number of channels. The fixture writes one short mono 16-bit wave file and loads it under
 * ids 7 and 8. It mixes through a null output, so tests can advance playback with Pull. Update is
 * the player's tick, and intervals, delays, gaps and fades all count in calls to it. Instance
 * counts come from the mixer's live buffers, so every count assumes the two loaded sounds are the
 * only other buffers.
 */
#include "audio/SoundPlayer.h"

#include <gtest/gtest.h>

#include "audio/DSoundManager.h"
#include "platform/NullAudioOutput.h"
#include "core/AppDataFolder.h"
#include "tests/audio/AudioTestUtil.h"
#include "tests/support/TempDir.h"

namespace {

// Members are built in declaration order and destroyed in reverse, so the player goes before the
// manager it uses, and the output and manager go before the mixer they point at.
struct Player : ::testing::Test {
    TempDir tmp;
    platform::AudioMixer mixer;
    platform::NullAudioOutput output{mixer};
    DSoundManager manager{&mixer};
    SoundPlayer player{manager};

    Player() {
        SetAppDataFolder(tmp / "data/");
        // The sound is only 100 samples long, which is why one Pull of 300 later in the tests is
        // enough for a non-looping instance to play out.
        tmp.Write("beep.wav", AsString(MakeWaveFile(Format(1, 22050, 16), Samples16(std::vector<int16_t>(100, 1000)))));
        // Both ids load the same file, given without its extension; the two loaded sounds are the
        // 2 buffers that Instances subtracts.
        EXPECT_TRUE(manager.LoadSound(7, tmp / "beep"));
        EXPECT_TRUE(manager.LoadSound(8, tmp / "beep"));
    }
    // Instances made so far (every instance holds one duplicate buffer).
    size_t Instances() const { return mixer.LiveBufferCount() - 2; }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) player.Update();
    }
    // Takes every channel with a looping sound of id 8.
    std::vector<SoundInstance*> FillChannels() {
        std::vector<SoundInstance*> all;
        // GetSoundInstance returns null once no channel is free, so the loop ends with every free
        // channel taken; each is started looping so it keeps playing however far the output is
        // pulled.
        while (SoundInstance* i = manager.GetSoundInstance(8)) {
            i->Play(true, false);
            all.push_back(i);
        }
        return all;
    }
};

}  // namespace

// Two plays in one tick make one instance, and a play after one tick makes a second. With interval
// 20, a play 20 ticks after the last start is refused and one 21 ticks after is accepted, so the
// interval must be exceeded, not merely reached.
TEST_F(Player, AnIdPlaysOncePerTickAndNotAgainWithinItsInterval) {
    player.PlaySound(7, 0);
    player.PlaySound(7, 0);
    EXPECT_EQ(Instances(), 1u);
    Ticks(1);
    player.PlaySound(7, 0);
    EXPECT_EQ(Instances(), 2u);

    Ticks(20);
    player.PlaySound(7, 20);  // 20 ticks after the last start
    EXPECT_EQ(Instances(), 2u);
    Ticks(1);
    player.PlaySound(7, 20);  // 21 ticks after it
    EXPECT_EQ(Instances(), 3u);
    EXPECT_NE(manager.FindPlayingInstance(7), nullptr);
}

// The first play finds no channel, yet its tick is still stored: after a channel is freed, a play
// 5 ticks later is refused and one 11 ticks later plays.
TEST_F(Player, ATickIsRecordedEvenWhenNoChannelIsFree) {
    auto busy = FillChannels();
    player.PlaySound(7, 10);
    busy[0]->Release();
    Ticks(5);
    player.PlaySound(7, 10);
    EXPECT_EQ(manager.FindPlayingInstance(7), nullptr);
    Ticks(6);
    player.PlaySound(7, 10);
    EXPECT_NE(manager.FindPlayingInstance(7), nullptr);
}

// Each StartSoundLoop adds one to the count, but only the first makes an instance. Each
// StopSoundLoop takes one away, and the instance is stopped and released only when the count
// reaches zero.
TEST_F(Player, LoopsCountTheirStarts) {
    player.StartSoundLoop(7);
    player.StartSoundLoop(7);
    EXPECT_EQ(player.GetLoopCount(7), 2);
    SoundInstance* loop = manager.FindPlayingInstance(7);
    ASSERT_NE(loop, nullptr);
    output.Pull(1000);  // far past the sound's length: it loops
    player.StopSoundLoop(7);
    EXPECT_TRUE(loop->IsPlaying());
    player.StopSoundLoop(7);
    EXPECT_FALSE(loop->IsPlaying());
    EXPECT_TRUE(loop->IsReleased());
    EXPECT_EQ(player.GetLoopCount(7), 0);
    player.StopSoundLoop(7);  // unknown: ignored
}

// A start that finds no channel leaves the count at 0, so the following stop does nothing, and the
// next start with a free channel counts 1 and plays.
TEST_F(Player, ALoopWithoutAnInstanceIsNotCounted) {
    auto busy = FillChannels();
    player.StartSoundLoop(7);
    EXPECT_EQ(player.GetLoopCount(7), 0);
    busy[0]->Release();
    player.StopSoundLoop(7);
    player.StartSoundLoop(7);
    EXPECT_EQ(player.GetLoopCount(7), 1);
    EXPECT_NE(manager.FindPlayingInstance(7), nullptr);
}

// StopAllLoops ends a loop whatever its count; the inner scope shows that the destructor of a
// second player sharing the manager does the same.
TEST_F(Player, StopAllLoopsAndTheDestructorEndEveryLoop) {
    player.StartSoundLoop(7);
    SoundInstance* a = manager.FindPlayingInstance(7);
    player.StopAllLoops();
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_EQ(player.GetLoopCount(7), 0);
    {
        SoundPlayer other(manager);
        other.StartSoundLoop(8);
    }
    EXPECT_EQ(manager.FindPlayingInstance(8), nullptr);
}

// Delays count down one per Update: id 8 with delay 1 plays on the first tick and id 7 with delay
// 3 on the third. Entries are dropped once played, so ten more ticks add nothing, and a delay of 0
// plays inside the call itself.
TEST_F(Player, DelayedSoundsPlayAfterTheirTicks) {
    player.PlaySoundDelayed(7, 3);
    player.PlaySoundDelayed(8, 1);
    Ticks(1);
    EXPECT_NE(manager.FindPlayingInstance(8), nullptr);
    EXPECT_EQ(manager.FindPlayingInstance(7), nullptr);
    Ticks(1);
    EXPECT_EQ(manager.FindPlayingInstance(7), nullptr);
    Ticks(1);
    EXPECT_NE(manager.FindPlayingInstance(7), nullptr);
    EXPECT_EQ(Instances(), 2u);
    Ticks(10);
    EXPECT_EQ(Instances(), 2u);  // each entry plays once

    player.PlaySoundDelayed(8, 0);  // no delay: at once
    EXPECT_EQ(Instances(), 3u);
}

// Two entries due on the same tick must both play, so removing a played entry while walking the
// queue must not skip the one after it.
TEST_F(Player, EntriesAfterAPlayedOneAreStillVisitedThatTick) {
    player.PlaySoundDelayed(7, 1);
    player.PlaySoundDelayed(8, 1);
    Ticks(1);
    EXPECT_EQ(Instances(), 2u);
}

// The 2-tick gap starts counting only once the first instance has stopped: five ticks while it
// plays start nothing.
TEST_F(Player, AChainedSoundPlaysItsGapAfterTheFirstHasStopped) {
    player.PlaySoundChained(7, 8, 2);
    SoundInstance* first = manager.FindPlayingInstance(7);
    ASSERT_NE(first, nullptr);
    Ticks(5);  // still playing: the gap has not begun
    EXPECT_EQ(manager.FindPlayingInstance(8), nullptr);

    output.Pull(300);  // the first has played out
    // Channel searches meanwhile must leave the waited-on instance alone.
    for (int i = 0; i < 3; ++i) manager.GetSoundInstance(8)->Release();
    // The first tick after the first sound stopped uses one of the two gap ticks; the second tick
    // starts id 8.
    Ticks(1);
    EXPECT_EQ(manager.FindPlayingInstance(8), nullptr);
    Ticks(1);
    EXPECT_NE(manager.FindPlayingInstance(8), nullptr);
    // The first sound's channel was given back: only the chained sound holds one.
    EXPECT_EQ(FillChannels().size(), size_t(DSoundManager::kMaxChannels - 1));
}

// With no free channel the first sound never starts, but the 3-tick gap still runs from the call:
// nothing at tick 2, and the chained sound plays at tick 3.
TEST_F(Player, AChainWithoutAFirstInstanceStillPlaysAfterItsGap) {
    auto busy = FillChannels();
    player.PlaySoundChained(7, 7, 3);
    busy[0]->Release();
    Ticks(2);
    EXPECT_EQ(manager.FindPlayingInstance(7), nullptr);
    Ticks(1);
    EXPECT_NE(manager.FindPlayingInstance(7), nullptr);
}

// CacheSound makes and keeps an instance at once. It is not released after it plays out, it keeps
// its channel, so FillChannels gets one fewer, and later plays reuse it instead of looking for a
// channel.
TEST_F(Player, ACachedSoundReplaysItsOwnInstanceAndKeepsItsChannel) {
    ASSERT_TRUE(player.CacheSound(7));
    EXPECT_EQ(Instances(), 1u);
    player.PlaySound(7, 0);
    SoundInstance* cached = manager.FindPlayingInstance(7);
    ASSERT_NE(cached, nullptr);
    output.Pull(300);
    EXPECT_FALSE(cached->IsReleased());
    // Every other channel taken: the cached sound still plays, on the same instance.
    auto busy = FillChannels();
    EXPECT_EQ(busy.size(), size_t(DSoundManager::kMaxChannels - 1));
    // A tick is needed first, because a second play of id 7 within the same tick would be refused.
    Ticks(1);
    player.PlaySound(7, 0);
    EXPECT_EQ(manager.FindPlayingInstance(7), cached);
    for (SoundInstance* b : busy) b->Release();

    {
        SoundPlayer other(manager);
        ASSERT_TRUE(other.CacheSound(8));
        // Caching an id that is already cached still returns true, and the destructor releases the
        // kept instance.
        EXPECT_TRUE(other.CacheSound(8));  // already kept
    }
    // The destructor gave the instance back.
    EXPECT_EQ(FillChannels().size(), size_t(DSoundManager::kMaxChannels - 1));
}

// A fade lowers the volume by its step on each tick and ends the loop at zero, whatever its count.
// Id 8 at 0.5 reaches 0 on tick 2. Id 7 at 0.25 goes to 0.75, then 0.5, and ends on tick 4 despite
// a count of 2.
TEST_F(Player, AFadingLoopEndsWhenSilentWhateverItsCount) {
    player.StartSoundLoop(7);
    player.StartSoundLoop(7);
    player.StartSoundLoop(8);
    SoundInstance* seven = manager.FindPlayingInstance(7);
    SoundInstance* eight = manager.FindPlayingInstance(8);
    player.FadeOutSoundLoop(7, 0.25f);
    player.FadeOutSoundLoop(8, 0.5f);
    player.FadeOutSoundLoop(9, 0.5f);  // not looping: ignored
    Ticks(1);
    EXPECT_DOUBLE_EQ(seven->GetVolume(), 0.75);
    EXPECT_DOUBLE_EQ(eight->GetVolume(), 0.5);
    Ticks(1);  // 8 reaches 0: it ends
    EXPECT_DOUBLE_EQ(seven->GetVolume(), 0.5);
    EXPECT_EQ(player.GetLoopCount(8), 0);
    EXPECT_TRUE(eight->IsReleased());
    Ticks(2);
    EXPECT_EQ(player.GetLoopCount(7), 0);
    EXPECT_TRUE(seven->IsReleased());
}

TEST_F(Player, IdsOutsideTheTableAreIgnored) {
    // All three ids fall outside the id table, so each call does nothing and no instance appears
    // even after ticks; 1024 being refused means valid ids stop below it.
    for (int id : {-1, 1024, 5000}) {
        player.PlaySound(id, 0);
        player.PlaySoundChained(id, 7, 1);
        player.PlaySoundChained(7, id, 1);
        EXPECT_FALSE(player.CacheSound(id));
        player.PlaySoundDelayed(id, 2);
        player.StartSoundLoop(id);
        player.StopSoundLoop(id);
        EXPECT_EQ(player.GetLoopCount(id), 0);
    }
    Ticks(3);
    EXPECT_EQ(Instances(), 0u);
}
