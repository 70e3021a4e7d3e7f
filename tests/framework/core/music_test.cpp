/*
 * Drives a music component against simulated audio and checks when playback starts, how a fade
 * lowers the volume frame by frame, and what can interrupt it. The fixture ties one looping
 * source, its clip and the settings together; the tests then change the volume setting, play, stop
 * and step the world. The fade checks rest on counted frames of 1/60 s, so one frame more or less
 * shifts the expected numbers.
 */
#include "framework/core/music.h"

#include <gtest/gtest.h>

#include "engine/media_assets.h"
#include "framework/core/configurator.h"
#include "framework/core/settings.h"
#include "tests/support/test_world.h"

namespace {

class MusicTest : public ::testing::Test {
protected:
    MusicTest() {
        auto* configurator = Engine::GameObject::Create("Configurator")->AddComponent<Vorn::Configurator>();
        configurator->Settings = &settings;
        Vorn::Configurator::Instance = configurator;
        auto* object = Engine::GameObject::Create("Music");
        source = object->AddComponent<Engine::AudioSource>();
        source->clip = &clip;
        source->loop = true;
        music = object->AddComponent<Vorn::Music>();
        music->_source = source;
        // Past the first frame, whose duration is 0.
        world.Step(2);
    }
    // The instance pointer is static while the configurator belongs to this fixture's world, so it
    // is cleared before the world goes away.
    ~MusicTest() override { Vorn::Configurator::Instance = nullptr; }

    Testing::TestWorld world;  // 60 frames a second
    Vorn::Settings settings;
    Engine::AudioClip clip;
    Engine::AudioSource* source = nullptr;
    Vorn::Music* music = nullptr;
};

TEST_F(MusicTest, StartsAtTheMusicVolumeAndLoopsAsAuthored) {
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    settings.MusicVolume = 0.8f;
    music->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 0.8f);
    EXPECT_TRUE(world.audio().voiceState(source->voice()).loop);
}

TEST_F(MusicTest, DoesNotStartAtVolumeZeroAndStartsOnceRaised) {
    settings.MusicVolume = 0;
    music->Play();
    EXPECT_FALSE(source->isPlaying());
    settings.MusicVolume = 0.3f;
    music->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 0.3f);
}

TEST_F(MusicTest, StopWithoutAPositiveFadeStopsAtOnce) {
    for (float fade : {0.0f, -1.0f}) {
        SCOPED_TRACE(fade);
        music->Play();
        music->Stop(fade);
        EXPECT_FALSE(source->isPlaying());
        EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    }
}

TEST_F(MusicTest, FadesLinearlyOverOneSecondOfRealTimeWhileGameTimeIsPaused) {
    settings.MusicVolume = 0.8f;
    music->Play();
    world.world().SetTimeScale(0);
    music->Stop(1);
    // The first step runs at once and takes this frame's real duration.
    EXPECT_NEAR(source->volume(), 0.8f * (1 - 1.0f / 60), 1e-4);
    // One step ran inside Stop, so 29 more make 30 of 60 and leave half of 0.8. Another 30 reach
    // zero, and the source stops one frame later.
    world.Step(29);
    EXPECT_NEAR(source->volume(), 0.4f, 1e-4);
    int frames = 0;
    while (source->volume() > 0 && frames < 100) world.Step(), ++frames;
    EXPECT_EQ(frames, 30);
    EXPECT_TRUE(source->isPlaying());
    world.Step();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->volume(), 0.0f);
}

TEST_F(MusicTest, PlayDuringAFadeDoesNothingAndStopAgainRestartsFromTheCurrentVolume) {
    music->Play();
    music->Stop(1);
    world.Step(29);
    float halfway = source->volume();
    music->Play();
    EXPECT_EQ(source->volume(), halfway);
    music->Stop(2);
    // Stop(2) also takes its first step at once: 1 + 59 = 60 of 120 steps, half of the volume it
    // began with. Then 60 frames reach zero and one stops the source, so 62 leaves one to spare.
    world.Step(59);
    EXPECT_NEAR(source->volume(), halfway / 2, 1e-3);
    world.Step(62);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(MusicTest, SetVolumeDuringAFadeIsOverwrittenByItsNextStep) {
    music->Play();
    music->Stop(1);
    music->SetVolume(1);
    world.Step();
    // The fade computes from the volume it started at, 0.5, so the 1 set above is lost: two steps
    // give 0.5 * 58/60, about 0.483.
    EXPECT_LT(source->volume(), 0.5f);
}

TEST_F(MusicTest, StopWhenNothingPlaysChangesNothing) {
    music->Play();
    music->Stop(0.1f);
    world.Step(10);
    ASSERT_FALSE(source->isPlaying());
    world.audio().calls.clear();
    music->Stop(1);
    world.Step(5);
    EXPECT_TRUE(world.audio().calls.empty());
    EXPECT_EQ(source->volume(), 0.0f);
}

}  // namespace
