// The script sound, voice and music commands: what each asks of the application and its
// players, the defaults of "play-music" and "stop-music", the script's own count of the loops it
// started, and that a name the catalogue lacks makes no audio call at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/ScriptCommands.h"
#include "audio/DSoundManager.h"
#include "audio/MusicInterface.h"
#include "data/AssetHost.h"
#include "data/AssetIdSource.h"
#include "data/Assets.h"
#include "tests/anim/AnimatorTestUtil.h"
#include "tests/data/DataTestUtil.h"

namespace {

// The catalogue's sounds, voices and music load without files.
class SoundCatalogueHost : public AssetHost {
public:
    // Every load reports success without touching files, so catalogue ids exist for the names in
    // the test catalogue.
    Image* LoadImage(const ImageEntry&) override { return nullptr; }
    void DeleteImage(Image*) override {}
    bool LoadSound(int, const std::string&) override { return true; }
    void ReleaseSound(int) override {}
    bool LoadVoice(int, const std::string&) override { return true; }
    void UnloadVoice(int) override {}
    bool LoadMusic(int, const std::string&) override { return true; }
    void UnloadMusic(int) override {}
};

// Every call a command makes, as one line each.
using Calls = std::vector<std::string>;

// Records each call prefixed with mWho. The music and voice players can then share one call list
// and still be told apart.
class RecordingMusic : public MusicInterface {
public:
    RecordingMusic(Calls& calls, std::string who) : mCalls(calls), mWho(std::move(who)) {}
    // Each recorded call reports success to the command.
    bool StopMusic(int id) override { return Note("StopMusic " + std::to_string(id)); }
    void StopAllMusic() override { Note("StopAllMusic"); }
    bool FadeIn(int id, int offset, double speed, bool noLoop) override {
        return Note("FadeIn " + std::to_string(id) + " " + std::to_string(offset) + " " + Num(speed) + " " +
                    (noLoop ? "once" : "loop"));
    }
    bool FadeOut(int id, bool stop, double speed) override {
        return Note("FadeOut " + std::to_string(id) + " " + (stop ? "stop " : "keep ") + Num(speed));
    }
    void FadeOutAll(bool stop, double speed) override { Note(std::string("FadeOutAll ") + (stop ? "stop " : "keep ") + Num(speed)); }

private:
    // "%g" prints 0.004 as "0.004" and 1.0 as "1", which the expected strings rely on.
    static std::string Num(double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        return text;
    }
    bool Note(const std::string& call) {
        mCalls.push_back(mWho + " " + call);
        return true;
    }
    // Refers to the host's list, which must outlive this recorder.
    Calls& mCalls;
    std::string mWho;
};

// Records only the two stop calls the commands make of the sound manager. The base is given no
// device.
class RecordingSounds : public DSoundManager {
public:
    explicit RecordingSounds(Calls& calls) : DSoundManager(nullptr), mCalls(calls) {}
    void StopSound(int id) override { mCalls.push_back("sounds StopSound " + std::to_string(id)); }
    void StopAllSounds() override { mCalls.push_back("sounds StopAllSounds"); }

private:
    Calls& mCalls;
};

class RecordingHost : public FakeScriptHost {
public:
    void PlayScriptSound(int id, int delay) override {
        calls.push_back("PlaySound " + std::to_string(id) + " after " + std::to_string(delay));
    }
    void StartSoundLoop(int id) override { calls.push_back("StartSoundLoop " + std::to_string(id)); }
    void StopSoundLoop(int id) override { calls.push_back("StopSoundLoop " + std::to_string(id)); }
    void PlayVoice(int id) override { calls.push_back("PlayVoice " + std::to_string(id)); }
    void PauseAllMusic() override { calls.push_back("PauseAllMusic"); }
    void ResumeAllMusic() override { calls.push_back("ResumeAllMusic"); }
    SoundManager* GetSoundManager() override { return &sounds; }
    MusicInterface* GetMusic() override { return &music; }
    MusicInterface* GetVoiceMusic() override { return &voices; }

    // Declared before the three recorders, so it is constructed before they take references to it.
    Calls calls;
    RecordingSounds sounds{calls};
    RecordingMusic music{calls, "music"};
    RecordingMusic voices{calls, "voices"};
};

class SoundCommandsTest : public AnimatorTest {
protected:
    // Routes script audio calls to the recorder and registers the commands. It then writes a
    // catalogue of two sounds, one voice and two music entries into the data folder. The asset
    // host is set before the Assets object is made.
    SoundCommandsTest() {
        SetScriptAppHost(&audio);
        RegisterScriptCommands();
        data.Write("properties/assets.xml", R"(<assets><persistent>
            <sound name="splash" path="sounds"/><sound name="coin" path="sounds"/>
            <voice name="hello" path="voices"/><music name="theme" path="music"/><music name="calm" path="music"/>
            </persistent></assets>)");
        Assets::SetHost(&catalogueHost);
        Assets intro(true);
    }
    // Undoes the constructor's global settings in reverse: the manager and pending widgets go
    // first, then the assets and their host. The script app host is last, put back to the shared
    // fake so later tests are not left pointing at this fixture's recorder.
    ~SoundCommandsTest() override {
        manager.reset();
        host.DeletePending();
        Assets::ReleaseAll();
        Assets::SetHost(nullptr);
        SetAssetIdSource(nullptr);
        SetScriptAppHost(&scriptHost);
    }

    // The calls one script's commands make (the widget stays, so its loops stay).
    Calls Run(const std::string& body) {
        // Clearing first means the result holds only this script's calls, not the catalogue setup
        // or earlier cases.
        audio.calls.clear();
        Load("<animation name=\"s\">" + body + "</animation>");
        widget = Start(u"s");
        return audio.calls;
    }

    // Makes the relative path "properties/assets.xml" resolve inside the test's data folder.
    ScopedCwd cwd{data.path()};
    SoundCatalogueHost catalogueHost;
    RecordingHost audio;
    TestAnimation* widget = nullptr;
};

int Id(const char16_t* sound) { return Assets::GetSoundId(sound); }

// "play-music" by default fades out all music, then fades the track in from offset -1 at 0.004 on
// loop. With sole="false" the fade-out-all is dropped. A fade of 0, and a "stop-music" fade of -1,
// both become speed 1, though the fade-out-all keeps 0.004.
TEST_F(SoundCommandsTest, EachCommandReachesItsPlayer) {
    const std::string splash = std::to_string(Id(u"splash"));
    const std::string hello = std::to_string(Assets::GetVoiceId(u"hello"));
    const std::string theme = std::to_string(Assets::GetMusicId(u"theme"));
    const struct {
        const char* script;
        Calls calls;
    } cases[] = {
        {R"(<sound name="splash"/>)", {"PlaySound " + splash + " after 0"}},
        {R"(<sound name="splash" delay="25"/>)", {"PlaySound " + splash + " after 25"}},
        {R"(<stop-sound name="splash"/>)", {"sounds StopSound " + splash}},
        {R"(<stop-sounds/>)", {"sounds StopAllSounds"}},
        {R"(<voice name="hello"/>)", {"PlayVoice " + hello}},
        {R"(<stop-voice name="hello"/>)", {"voices StopMusic " + hello}},
        {R"(<stop-voices/>)", {"voices StopAllMusic"}},
        {R"(<play-music name="theme"/>)", {"music FadeOutAll stop 0.004", "music FadeIn " + theme + " -1 0.004 loop"}},
        {R"(<play-music name="theme" sole="false" loop="false" fade="0.01"/>)", {"music FadeIn " + theme + " -1 0.01 once"}},
        {R"(<play-music name="theme" fade="0"/>)", {"music FadeOutAll stop 0.004", "music FadeIn " + theme + " -1 1 loop"}},
        {R"(<stop-music name="theme"/>)", {"music FadeOut " + theme + " stop 0.004"}},
        {R"(<stop-music fade="-1"/>)", {"music FadeOutAll stop 1"}},
        {R"(<pause-music/><resume-music/>)", {"PauseAllMusic", "ResumeAllMusic"}},
    };
    // Each case runs its own script through Run, so its calls are compared alone.
    for (const auto& c : cases) EXPECT_EQ(Run(c.script), c.calls) << c.script;
}

TEST_F(SoundCommandsTest, NamesTheCatalogueLacksMakeNoAudioCall) {
    // The sound-loop pair is checked too: a stop for a name never found sends nothing either.
    for (const char* script : {R"(<sound name="nothing" delay="5"/>)", R"(<stop-sound name="nothing"/>)",
                               R"(<voice name="nothing"/>)", R"(<stop-voice name="nothing"/>)",
                               R"(<play-music name="nothing"/>)", R"(<stop-music name="nothing"/>)",
                               R"(<start-soundloop name="nothing"/><stop-soundloop name="nothing"/>)"})
        EXPECT_EQ(Run(script), Calls{}) << script;
}

TEST_F(SoundCommandsTest, ACommandWithAWidgetIdIsTheWidgetsNotASound) {
    Load(R"(<animation name="s"><add-rect id="box" width="4" height="4"/><sound id="box" name="splash"/></animation>)");
    // Cleared after loading and before starting, so only the start's calls are checked.
    audio.calls.clear();
    Start(u"s");
    EXPECT_EQ(audio.calls, Calls{});
}

// "splash" is started twice and stopped once, so its count is 1. "coin" is started once and
// stopped twice, leaving no entry in the map.
TEST_F(SoundCommandsTest, TheScriptCountsItsLoopsAndStopsWhatIsLeftWhenItGoes) {
    const int splash = Id(u"splash");
    Run(R"(<start-soundloop name="splash"/><start-soundloop name="splash"/><stop-soundloop name="splash"/>
           <start-soundloop name="coin"/><stop-soundloop name="coin"/><stop-soundloop name="coin"/>)");
    // Two starts and one stop leave the loop on; a stop of a loop never started is still sent.
    EXPECT_EQ(widget->GetSoundLoops(), (std::map<int, int>{{splash, 1}}));
    audio.calls.clear();
    widget->RemoveFromParent();
    // Removing the widget sends one stop for "splash" even though its count is 1, and nothing for
    // "coin", which no longer has an entry.
    EXPECT_EQ(audio.calls, Calls{"StopSoundLoop " + std::to_string(splash)});
}

}  // namespace
