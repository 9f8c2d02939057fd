#include <gtest/gtest.h>

#include <cstdlib>

#include "backend/sdl/sdl_audio.h"
#include "engine/diagnostics.h"
#include "sdl_test_support.h"

namespace bh::test {
namespace {

// The sounds share one clip and differ by name, so isPlaying and stop can tell them apart by the
// name alone.
SoundInfo sound(const std::string& name, bool music = false) {
    return SoundInfo{name, fixture("tone.wav"), 0.25, music};
}

// Plays into SDL's dummy device: real mixing, no speakers.
class AudioTest : public ::testing::Test {
protected:
    // The device is opened here and not in a member initialiser, because GTEST_SKIP has to run
    // inside SetUp to skip the test body.
    void SetUp() override {
        audio = std::make_unique<SdlAudio>();
        if (!audio->hasDevice()) GTEST_SKIP() << "SDL's dummy audio device is not available";
    }
    // Declared before audio, so it is destroyed after it: the variable stays set for the device's
    // whole life.
    ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    std::unique_ptr<SdlAudio> audio;
};

TEST_F(AudioTest, HigherPriorityTakesTheLastChannel) {
    audio->setChannelCount(1);
    ASSERT_GE(audio->play(sound("S_Low"), 1, true), 0);
    EXPECT_TRUE(audio->isPlaying("S_Low"));

    EXPECT_GE(audio->play(sound("S_High"), 5, true), 0);
    EXPECT_TRUE(audio->isPlaying("S_High"));
    EXPECT_FALSE(audio->isPlaying("S_Low"));

    EXPECT_EQ(audio->play(sound("S_Same"), 5, true), -1) << "an equal priority does not take it";
    EXPECT_EQ(audio->play(sound("S_Lower"), 3, true), -1);
    EXPECT_TRUE(audio->isPlaying("S_High"));
    EXPECT_FALSE(audio->isPlaying("S_Lower"));
}

TEST_F(AudioTest, FreeChannelsNeedNoPriority) {
    audio->setChannelCount(2);
    EXPECT_GE(audio->play(sound("S_A"), 5, true), 0);
    // Priority 0 is below the 5 already playing, yet it gets in because the second channel is
    // free.
    EXPECT_GE(audio->play(sound("S_B"), 0, true), 0);
    EXPECT_TRUE(audio->isPlaying("S_A"));
    EXPECT_TRUE(audio->isPlaying("S_B"));
}

// The music changes at once; a sound playing keeps its loudness and the next
// one starts at the new.
TEST_F(AudioTest, LoudnessReachesTheMixer) {
    const int playing = audio->play(sound("S_A"), 1, true);
    ASSERT_GE(playing, 0);
    ASSERT_GE(audio->play(sound("BG_Tune", true), 1, true), 0);
    audio->setVolumes(0.5, 0.25);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_Volume(playing, -1), MIX_MAX_VOLUME);
    const int next = audio->play(sound("S_B"), 1, true);
    ASSERT_GE(next, 0);
    EXPECT_EQ(Mix_Volume(next, -1), MIX_MAX_VOLUME / 4);
    audio->setVolumes(2, -1);  // out of range: as loud as recorded, silent
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_Volume(audio->play(sound("S_C"), 1, true), -1), 0);
    audio->setVolumes(1, 1);
}

TEST_F(AudioTest, StopByNameAndStopAll) {
    audio->play(sound("S_A"), 1, true);
    // The same name now holds two channels, and stop must end both.
    audio->play(sound("S_A"), 1, true);
    audio->play(sound("S_B"), 1, true);
    audio->stop("S_A");
    EXPECT_FALSE(audio->isPlaying("S_A")) << "every channel of that name";
    EXPECT_TRUE(audio->isPlaying("S_B"));
    audio->stopAll();
    EXPECT_FALSE(audio->isPlaying("S_B"));
}

TEST_F(AudioTest, PausedSoundsStillCountAsPlaying) {
    audio->play(sound("S_A"), 1, true);
    audio->pauseAll();
    EXPECT_TRUE(audio->isPlaying("S_A"));
    audio->resumeAll();
    EXPECT_TRUE(audio->isPlaying("S_A"));
}

TEST_F(AudioTest, MusicPlaysByNameUntilStopped) {
    EXPECT_EQ(audio->play(sound("BGM_Test", true), 0, true), SdlAudio::kMusicHandle);
    EXPECT_TRUE(audio->isPlaying("BGM_Test"));
    EXPECT_FALSE(audio->isPlaying("BGM_Other"));
    audio->stop("BGM_Test");
    EXPECT_FALSE(audio->isPlaying("BGM_Test"));
}

TEST_F(AudioTest, MissingSoundFileIsNotPlayedAndSaidOnce) {
    const SoundInfo gone{"S_Vanished", "/nonexistent/sound.wav", 1, false};
    DiagCapture capture;
    EXPECT_EQ(audio->play(gone, 1, false), -1);
    EXPECT_EQ(audio->play(gone, 1, false), -1);
    const std::string log = capture.log();
    const size_t first = log.find("S_Vanished");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("S_Vanished", first + 1), std::string::npos) << log;
    EXPECT_FALSE(audio->isPlaying("S_Vanished"));
}

// Does without the fixture, whose SetUp would skip the test when there is no device.
TEST(NoAudioDeviceTest, EverythingIsSilentAfterOneDiagnostic) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    DiagCapture capture;
    SdlAudio audio;
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_EQ(audio.play(sound("S_A"), 1, true), -1);
    EXPECT_EQ(audio.play(sound("BGM_A", true), 1, true), -1);
    audio.stop("S_A");
    audio.pauseAll();
    audio.resumeAll();
    audio.stopAll();
    audio.setChannelCount(1);
    EXPECT_FALSE(audio.isPlaying("S_A"));
    const std::string log = capture.log();
    // Counts lines over the whole run, so neither the failed plays nor the other calls may add a
    // message to the first.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

}  // namespace
}  // namespace bh::test
