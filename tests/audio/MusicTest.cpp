/*
 * Tests the music player on top of the mixer. Songs are files in a temporary folder, loaded under
 * an integer id, and the test measures loudness by pulling frames from the null output, so each
 * level is the sample value times song volume, interface volume and the 40% of the stream group.
 * Fades advance only on Update(), which makes update counts exact. A second fixture adds tracker
 * modules whose orders differ in loudness, so the peak level reveals the order playing. A few
 * plain tests cover the amplify-to-millibel mapping, the silent base interface and silencing of
 * streams.
 */
#include "audio/BassMusicInterface.h"

#include <gtest/gtest.h>

#include "core/GameLog.h"
#include "data/PakInterface.h"
#include "platform/NullAudioOutput.h"
#include "tests/audio/AudioTestUtil.h"
#include "tools/common/ModWriter.h"
#include "tests/support/TempDir.h"
#include "tools/common/BuildPaths.h"

namespace {

// Values returned by GetSongState; an id with no song gives -1.
constexpr int kStopped = 0, kPlaying = 1, kPaused = 3;

// A run of silent MPEG-1 Layer III frames (128 kbit/s, 44.1 kHz, stereo, 417 bytes each).
std::string SilentMp3(int frames) {
    // Only the four header bytes are set; the rest of each frame stays zero, which decodes to
    // silence.
    std::string frame(417, '\0');
    frame[0] = char(0xFF);
    frame[1] = char(0xFB);
    frame[2] = char(0x90);
    frame[3] = char(0x00);
    std::string out;
    for (int i = 0; i < frames; ++i) out += frame;
    return out;
}

// Member order matters: the mixer comes before both the output and the music interface that are
// built from it.
struct Music : ::testing::Test {
    TempDir tmp;
    platform::AudioMixer mixer;
    platform::NullAudioOutput output{mixer};
    BassMusicInterface music{mixer};

    Music() {
        // song.wav lasts 1000 frames at level 10000 and loud.wav 2000 frames at 20000, both mono
        // at 44100 Hz.
        WriteSong("song.wav", 1000, 10000);
        WriteSong("loud.wav", 2000, 20000);
    }
    void WriteSong(const std::string& name, int frames, int16_t level) {
        tmp.Write(name, AsString(MakeWaveFile(Format(1, 44100, 16), Samples16(std::vector<int16_t>(size_t(frames), level)))));
    }
    void Updates(int n) {
        for (int i = 0; i < n; ++i) music.Update();
    }
    // Pulls one frame and returns its left sample.
    int Level() { return output.Pull(1)[0]; }
};

}  // namespace

// A missing file and one that is not a stream both fail, and the failed ids then behave as unknown
// ones.
TEST_F(Music, LoadsStreamsAndRefusesTheRest) {
    EXPECT_TRUE(music.LoadMusic(1, tmp / "song.wav"));
    EXPECT_FALSE(music.LoadMusic(2, tmp / "missing.ogg"));
    tmp.Write("bad.ogg", "not ogg at all");
    EXPECT_FALSE(music.LoadMusic(4, tmp / "bad.ogg"));
    EXPECT_EQ(music.GetSongState(1), kStopped);
    EXPECT_EQ(music.GetSongState(2), -1);
    EXPECT_DOUBLE_EQ(music.GetSongVolume(1), 0.0);
    EXPECT_FALSE(music.PlayMusic(2));
    EXPECT_FALSE(music.FadeOut(2));
}

TEST_F(Music, PlaysAtTheSongAndInterfaceVolumesUnderTheStreamGroup) {
    ASSERT_TRUE(music.LoadMusic(1, tmp / "song.wav"));
    ASSERT_TRUE(music.PlayMusic(1, 0, false));
    EXPECT_TRUE(music.IsPlaying(1));
    EXPECT_EQ(Level(), 4000);  // 10000 at 100% under the streams' 40%
    music.SetVolume(0.5);
    EXPECT_EQ(Level(), 2000);
    music.SetSongVolume(1, 0.5);
    EXPECT_EQ(Level(), 1000);  // trunc(0.5 x 50) = 25%
}

// With a step of 0.002 per update the volume climbs from 0 to 1.0 in exactly 500 updates, then
// stays there; a step of 0.004 takes it back to 0 in 250, and the stop flag ends the song on
// reaching 0.
TEST_F(Music, FadeInTakes500UpdatesAndFadeOut250) {
    ASSERT_TRUE(music.LoadMusic(1, tmp / "song.wav"));
    ASSERT_TRUE(music.FadeIn(1, -1, 0.002, false));
    EXPECT_TRUE(music.IsPlaying(1));
    Updates(499);
    EXPECT_LT(music.GetSongVolume(1), 1.0);
    Updates(1);
    EXPECT_DOUBLE_EQ(music.GetSongVolume(1), 1.0);
    Updates(10);
    EXPECT_DOUBLE_EQ(music.GetSongVolume(1), 1.0);

    ASSERT_TRUE(music.FadeOut(1, true, 0.004));
    Updates(249);
    EXPECT_GT(music.GetSongVolume(1), 0.0);
    EXPECT_TRUE(music.IsPlaying(1));
    Updates(1);
    EXPECT_DOUBLE_EQ(music.GetSongVolume(1), 0.0);
    EXPECT_FALSE(music.IsPlaying(1));
}

// The volume is already 0 before the fade starts, and after several updates the song is still
// playing.
TEST_F(Music, FadeOutAtVolumeZeroOnlySetsTheStopFlag) {
    ASSERT_TRUE(music.LoadMusic(1, tmp / "song.wav"));
    music.PlayMusic(1, 0, false);
    music.SetSongVolume(1, 0.0);
    music.FadeOut(1, true, 0.004);
    Updates(5);
    EXPECT_TRUE(music.IsPlaying(1));
    EXPECT_DOUBLE_EQ(music.GetSongVolume(1), 0.0);
}

// A step of 0.5 reaches 0 within two updates; without the stop flag the song plays on silently.
TEST_F(Music, FadeOutAllWithoutStopKeepsSongsPlaying) {
    ASSERT_TRUE(music.LoadMusic(1, tmp / "song.wav"));
    music.PlayMusic(1, 0, false);
    music.FadeOutAll(false, 0.5);
    Updates(3);
    EXPECT_DOUBLE_EQ(music.GetSongVolume(1), 0.0);
    EXPECT_TRUE(music.IsPlaying(1));
}

// The cap lowers the current 0.8 at once, and a later fade-in and a fresh PlayMusic stay at 0.5.
TEST_F(Music, MaxVolumeLowersAtOnceAndCapsLaterFades) {
    ASSERT_TRUE(music.LoadMusic(1, tmp / "song.wav"));
    music.PlayMusic(1, 0, false);
    music.SetSongVolume(1, 0.8);
    music.SetSongMaxVolume(1, 0.5);
    EXPECT_DOUBLE_EQ(music.GetSongVolume(1), 0.5);
    music.StopMusic(1);
    music.FadeIn(1, -1, 0.1, false);
    Updates(20);
    EXPECT_DOUBLE_EQ(music.GetSongVolume(1), 0.5);
    music.PlayMusic(1, 0, false);
    EXPECT_DOUBLE_EQ(music.GetSongVolume(1), 0.5);
}

// Song 2 was never started, so neither call changes it, while the already paused song 3 resumes
// with the others.
TEST_F(Music, PauseAndResumeAllTouchOnlyPlayingAndPausedSongs) {
    for (int id : {1, 2, 3}) ASSERT_TRUE(music.LoadMusic(id, tmp / "song.wav"));
    music.PlayMusic(1, 0, false);
    music.PlayMusic(3, 0, false);
    music.PauseMusic(3);
    music.PauseAllMusic();
    EXPECT_EQ(music.GetSongState(1), kPaused);
    EXPECT_EQ(music.GetSongState(2), kStopped);
    EXPECT_EQ(music.GetSongState(3), kPaused);
    music.ResumeAllMusic();
    EXPECT_EQ(music.GetSongState(1), kPlaying);
    EXPECT_EQ(music.GetSongState(2), kStopped);
    EXPECT_EQ(music.GetSongState(3), kPlaying);
}

// Here the third argument true makes a song end rather than loop: 5000 pulled frames outrun the
// 1000 of song.wav.
TEST_F(Music, NoLoopEndsAndLoopGoesOn) {
    ASSERT_TRUE(music.LoadMusic(1, tmp / "song.wav"));
    ASSERT_TRUE(music.LoadMusic(2, tmp / "loud.wav"));
    music.PlayMusic(1, 0, true);
    music.PlayMusic(2, 0, false);
    output.Pull(5000);
    EXPECT_FALSE(music.IsPlaying(1));
    EXPECT_TRUE(music.IsPlaying(2));
    // loud.wav alone: 20000 at 40% gives 8000.
    EXPECT_EQ(Level(), 8000);  // only the looping one is left
    // A finished song plays again from its start.
    music.PlayMusic(1, -1, true);
    EXPECT_TRUE(music.IsPlaying(1));
    // Both songs together: (10000 + 20000) x 40% = 12000.
    EXPECT_EQ(Level(), 12000);
}

TEST_F(Music, PositionIsInBytes) {
    // A ramp: frame i holds i, so the level tells the position.
    std::vector<int16_t> ramp;
    for (int i = 0; i < 1000; ++i) ramp.push_back(int16_t(i * 10));
    tmp.Write("ramp.wav", AsString(MakeWaveFile(Format(1, 44100, 16), Samples16(ramp))));
    ASSERT_TRUE(music.LoadMusic(1, tmp / "ramp.wav"));
    music.PlayMusic(1, 400, false);  // byte 400 = frame 200
    // Frame 200 of the ramp holds 2000, which the stream group brings down to 40%.
    EXPECT_EQ(Level(), 2000 * 4 / 10);
}

// Loading an id that already holds a song still returns true, but the first file stays: the level
// is 4000 from song.wav, not 8000 from loud.wav.
TEST_F(Music, ASecondLoadKeepsTheFirstSongAndUnloadFreesIt) {
    ASSERT_TRUE(music.LoadMusic(1, tmp / "song.wav"));
    EXPECT_TRUE(music.LoadMusic(1, tmp / "loud.wav"));
    music.PlayMusic(1, 0, false);
    EXPECT_EQ(Level(), 4000);
    EXPECT_TRUE(music.UnloadMusic(1));
    EXPECT_EQ(music.GetSongState(1), -1);
    // Unloading also stops the song, so nothing is mixed any more.
    EXPECT_EQ(Level(), 0);
    EXPECT_FALSE(music.UnloadMusic(1));
    ASSERT_TRUE(music.LoadMusic(1, tmp / "loud.wav"));
    music.PlayMusic(1, 0, false);
    EXPECT_EQ(Level(), 8000);
    music.UnloadAllMusic();
    EXPECT_EQ(music.GetSongState(1), -1);
}

TEST_F(Music, PlaysOggAndMp3Streams) {
    std::vector<uint8_t> ogg;
    ASSERT_TRUE(PakReadAll(kOggStereo, ogg, size_t(64) << 20));
    tmp.Write("tone.ogg", AsString(ogg));
    tmp.Write("quiet.mp3", SilentMp3(20));
    ASSERT_TRUE(music.LoadMusic(1, tmp / "tone.ogg"));
    ASSERT_TRUE(music.LoadMusic(2, tmp / "quiet.mp3"));

    music.PlayMusic(1, 0, true);
    // The stereo fixture lasts 20000 frames, so 4000 plus 20000 pulled frames run past its end.
    auto out = output.Pull(4000);
    int peak = 0;
    for (int16_t s : out) peak = std::max(peak, std::abs(int(s)));
    EXPECT_GT(peak, 4000);  // half scale under the streams' 40%
    output.Pull(20000);
    EXPECT_FALSE(music.IsPlaying(1));

    music.PlayMusic(2, 0, true);
    EXPECT_TRUE(music.IsPlaying(2));
    out = output.Pull(1000);
    for (int16_t s : out) EXPECT_EQ(s, 0);
    // 20 frames of 1152 samples each, plus the 1000 already pulled, run past the end of the MP3.
    output.Pull(20 * 1152);
    EXPECT_FALSE(music.IsPlaying(2));
}

namespace {

// Tracker modules: the song of ModWriter::OrderTune, whose order p sounds at volume 16 x p
// for 240 ms (10584 frames).
struct Modules : Music {
    // 240 ms at 44100 Hz is 0.24 x 44100 = 10584 frames per order.
    static constexpr size_t kOrderFrames = 10584;
    // Pointing the desktop folder into the temporary folder lets Log() read the game log that
    // GameLog::Open writes there.
    ScopedEnv desktop{"XDG_DESKTOP_DIR", tmp / "desktop"};

    Modules() {
        std::filesystem::create_directories(tmp / "desktop");
        GameLog::Open(true, "Palmoria");
        tmp.Write("tune.mod", ModWriter::OrderTune());
    }
    ~Modules() override { GameLog::Disable(); }
    // The log file is read as UTF-16 and turned into ASCII for plain substring checks.
    std::string Log() const { return AsciiOfUtf16(tmp.Read("desktop/Palmoria.log")); }
    // The loudest sample of the next frames.
    int Peak(size_t frames) {
        int peak = 0;
        for (int16_t s : output.Pull(frames)) peak = std::max(peak, std::abs(int(s)));
        return peak;
    }
};

}  // namespace

TEST_F(Modules, PlayFromAnOrder) {
    ASSERT_TRUE(music.LoadMusic(1, tmp / "tune.mod"));
    EXPECT_EQ(music.GetSongState(1), kStopped);
    ASSERT_TRUE(music.PlayMusic(1, 0, true));
    EXPECT_TRUE(music.IsPlaying(1));
    // Margins of 200 to 400 frames keep each measurement clear of the borders between orders.
    EXPECT_EQ(Peak(kOrderFrames - 200), 0);  // order 0 is silent
    output.Pull(400);
    int order1 = Peak(kOrderFrames - 400);
    EXPECT_GT(order1, 500);

    ASSERT_TRUE(music.PlayMusic(1, 3, true));
    int order3 = Peak(kOrderFrames - 200);
    // Order 3 plays at volume 48 against 16 for order 1, so its peak is about three times as high.
    EXPECT_NEAR(order3, 3 * order1, order1 / 4);

    // -1 goes on where the song is; an order the song lacks keeps the position too.
    music.PlayMusic(1, 1, true);
    output.Pull(1000);
    music.PlayMusic(1, -1, true);
    EXPECT_NEAR(Peak(1000), order1, order1 / 8);
    music.PlayMusic(1, 9, true);
    EXPECT_NEAR(Peak(1000), order1, order1 / 8);
}

// Order 3 is the last one here: one order's length plus a margin runs past the end when looping is
// off.
TEST_F(Modules, ASongWithoutLoopEndsAndALoopingOneGoesRound) {
    ASSERT_TRUE(music.LoadMusic(1, tmp / "tune.mod"));
    music.PlayMusic(1, 3, true);
    output.Pull(kOrderFrames + 2000);
    EXPECT_FALSE(music.IsPlaying(1));
    EXPECT_EQ(Peak(100), 0);

    // An ended song plays again from the order asked for.
    music.PlayMusic(1, 2, true);
    EXPECT_GT(Peak(1000), 500);

    music.PlayMusic(1, 3, false);
    // With looping on, the song wraps from order 3 into order 0, then goes on into order 1.
    output.Pull(kOrderFrames + 2000);  // on into order 0 again
    EXPECT_TRUE(music.IsPlaying(1));
    output.Pull(kOrderFrames);
    EXPECT_GT(Peak(1000), 500);  // order 1
}

TEST_F(Modules, FadesVolumesAndAmplifyScaleTheModule) {
    ASSERT_TRUE(music.LoadMusic(1, tmp / "tune.mod"));
    music.PlayMusic(1, 2, false);
    int full = Peak(2000);
    ASSERT_GT(full, 1000);

    music.SetSongVolume(1, 0.5);
    // Song volume 0.5 halves the module's peak, within 10%.
    EXPECT_NEAR(Peak(2000), full / 2, full / 20);

    music.SetSongVolume(1, 1.0);
    music.SetMusicAmplify(1, 0.25);  // half the amplitude, after what was already rendered
    // The module is started again so the new amplify is heard on fresh output rather than on
    // frames rendered before.
    music.PlayMusic(1, 2, false);
    EXPECT_NEAR(Peak(2000), full / 2, full / 20);
    music.SetMusicAmplify(1, 0);
    music.PlayMusic(1, 2, false);
    EXPECT_EQ(Peak(2000), 0);
    music.SetMusicAmplify(1, 0.5);

    // Fade-in from the start of the song (order 0 is silent, so start it at order 2).
    music.StopMusic(1);
    // The fade starts from 0 at order 2; two steps of 0.25 bring it to 0.5, which with amplify 0.5
    // gives half the full peak.
    ASSERT_TRUE(music.FadeIn(1, 2, 0.25, false));
    EXPECT_DOUBLE_EQ(music.GetSongVolume(1), 0.0);
    music.Update();
    music.Update();
    EXPECT_NEAR(Peak(2000), full / 2, full / 20);
    // From 0.5, two steps of 0.5 reach 0, and the stop flag then ends the song.
    music.FadeOut(1, true, 0.5);
    music.Update();
    music.Update();
    EXPECT_FALSE(music.IsPlaying(1));
}

TEST_F(Modules, DamagedModulesFailWithALogLine) {
    std::string tune = ModWriter::OrderTune();
    // The first 600 bytes of a valid module are not enough to load it.
    tmp.Write("short.mod", tune.substr(0, 600));
    tmp.Write("junk.xm", "M.K. not a module at all");
    EXPECT_FALSE(music.LoadMusic(1, tmp / "short.mod"));
    EXPECT_FALSE(music.LoadMusic(2, tmp / "junk.xm"));
    EXPECT_EQ(music.GetSongState(1), -1);
    // A failed load leaves no song under the id, so setting its amplify fails too.
    EXPECT_FALSE(music.SetMusicAmplify(1, 0.5));
    std::string log = Log();
    EXPECT_NE(log.find("Bad music file " + tmp / "short.mod"), std::string::npos) << log;
    EXPECT_NE(log.find("Bad music file " + tmp / "junk.xm"), std::string::npos) << log;
}

TEST(ModuleGain, AmplifyLevelsAreMillibels) {
    struct Case {
        int amplify;
        int32_t millibel;
    };
    // 50 is unity gain; each doubling or halving is 602 millibels; 0 or less is -10000, and values
    // above 100 stay at 602, as 500 shows.
    for (Case c : {Case{50, 0}, Case{100, 602}, Case{25, -602}, Case{0, -10000}, Case{-5, -10000}, Case{500, 602}})
        EXPECT_EQ(BassMusicInterface::AmplifyToMillibel(c.amplify), c.millibel) << c.amplify;
}

// The base interface refuses every load and play, and its other calls do nothing and do not fail.
TEST(SilentMusic, DoesNothingAndSaysSo) {
    MusicInterface silent;
    EXPECT_FALSE(silent.LoadMusic(1, "x.ogg"));
    EXPECT_FALSE(silent.PlayMusic(1));
    EXPECT_FALSE(silent.IsPlaying(1));
    silent.Update();
    silent.FadeOutAll();
}

// What the crash handler does to the music: streams fall silent at once, effects play on.
TEST_F(Music, SilencedStreamsFallQuietWhileEffectsPlayOn) {
    ASSERT_TRUE(music.LoadMusic(1, tmp / "song.wav"));
    ASSERT_TRUE(music.PlayMusic(1, 0, false));
    auto effect = mixer.CreateBuffer(Format(1, 44100, 16), Samples16(std::vector<int16_t>(1000, 500)));
    ASSERT_TRUE(effect);
    effect->Play(false);
    // The stream at 40% gives 4000, and the effect adds its own 500 unscaled.
    EXPECT_EQ(Level(), 4500);
    mixer.SilenceStreams();
    EXPECT_EQ(Level(), 500);
    EXPECT_TRUE(music.IsPlaying(1));
}
