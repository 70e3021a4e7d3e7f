/*
 * Checks how settings are changed, stored and pushed to the audio and the display. An Apply call
 * takes a new value, saves the whole set as one JSON text under a single key if the value really
 * changed, and passes it to the platform. Load goes the other way: it reads that text and applies
 * the values again without saving. The tests watch three places: the recorded Apply calls, the
 * stored text, and the state or call list of the simulated devices.
 */
#include "framework/core/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/configurator.h"
#include "platform/prefs.h"
#include "platform/sim/sim_display.h"
#include "tests/support/test_world.h"

namespace {

using Engine::ShadowQuality;
using Vorn::Settings;

// Writes down every Apply… that reaches it, so tests see the order and that the most derived one runs.
class RecordingSettings : public Settings {
public:
    std::vector<std::string> calls;

    // Each override notes its name before it calls the base, so when a base method calls another
    // Apply method the outer one comes first in the list. The qualified call skips virtual
    // dispatch; without it the override would call itself forever.
    void ApplyMasterVolume(float v) override { Note("MasterVolume"), Settings::ApplyMasterVolume(v); }
    void ApplyMusicVolume(float v) override { Note("MusicVolume"), Settings::ApplyMusicVolume(v); }
    void ApplySoundVolume(float v) override { Note("SoundVolume"), Settings::ApplySoundVolume(v); }
    void ApplyAnalyticsCollection(bool v) override { Note("AnalyticsCollection"), Settings::ApplyAnalyticsCollection(v); }
    void ApplyRefreshRate(int v) override { Note("RefreshRate"), Settings::ApplyRefreshRate(v); }
    void ApplyFullScreen(bool v) override { Note("FullScreen"), Settings::ApplyFullScreen(v); }
    void ApplyDebug(bool v) override { Note("Debug"), Settings::ApplyDebug(v); }
    // The two overloads get different labels because the bool one forwards to the int one, and the
    // tests check that both ran.
    void ApplyShadows(int v) override { Note("Shadows(int)"), Settings::ApplyShadows(v); }
    void ApplyShadows(bool v) override { Note("Shadows(bool)"), Settings::ApplyShadows(v); }
    void ApplyAntiAliasing(int v) override { Note("AntiAliasing"), Settings::ApplyAntiAliasing(v); }
    void ApplyRenderScale(float v) override { Note("RenderScale(float)"), Settings::ApplyRenderScale(v); }
    void ApplyRenderScale(int i) override { Note("RenderScale(int)"), Settings::ApplyRenderScale(i); }
    void ApplyMonitorSync(bool v) override { Note("MonitorSync"), Settings::ApplyMonitorSync(v); }
    void ApplyDisplay(int v) override { Note("Display"), Settings::ApplyDisplay(v); }

private:
    void Note(const char* name) { calls.emplace_back(name); }
};

// Gives each test a fresh world with its own prefs and simulated display, so nothing stored by one
// test is seen by the next. The static configurator instance is the exception and is cleared in
// the destructor, before the world that owns it goes.
class SettingsTest : public ::testing::Test {
protected:
    Engine::Prefs& prefs() { return world.world().prefs(); }
    Engine::SimDisplay& display() { return static_cast<Engine::SimDisplay&>(world.world().display()); }
    // The fallback text can't be mistaken for stored JSON, so a missing key shows up plainly in a
    // failed comparison.
    std::string stored() { return prefs().GetString("settings", "<none>"); }
    // A configurator with the given pipeline as the instance, for the operations that read it.
    void UsePipeline(Vorn::RenderPipeline pipeline) {
        auto* c = Engine::GameObject::Create("Configurator")->AddComponent<Vorn::Configurator>();
        c->RenderPipeline = pipeline;
        Vorn::Configurator::Instance = c;
    }
    ~SettingsTest() override { Vorn::Configurator::Instance = nullptr; }

    Testing::TestWorld world;
    RecordingSettings settings;
};

// Compared character by character, so the order of the members, the absence of spaces and the form
// 1.0 are all part of the stored format. Adding or moving a persisted field means changing this
// text.
const char* const kDefaultForm =
    R"({"MasterVolume":0.5,"MusicVolume":0.5,"SoundVolume":0.5,"Display":0,"RefreshRate":2,"RenderScale":1.0,)"
    R"("Shadows":600,"AntiAliasing":4,"MonitorSync":false,"AnalyticsCollection":true,"FullScreen":true,"Debug":false})";

TEST_F(SettingsTest, StartsWithTheDefaultsAndTheirTablePositions) {
    Settings s;
    EXPECT_EQ(s.MasterVolume, 0.5f);
    EXPECT_EQ(s.MusicVolume, 0.5f);
    EXPECT_EQ(s.SoundVolume, 0.5f);
    EXPECT_EQ(s.Display, 0);
    EXPECT_EQ(s.RefreshRate, 2);
    EXPECT_EQ(s.RenderScale, 1.0f);
    EXPECT_EQ(s.Shadows, 600);
    EXPECT_EQ(s.AntiAliasing, 4);
    EXPECT_FALSE(s.MonitorSync);
    EXPECT_TRUE(s.AnalyticsCollection);
    EXPECT_TRUE(s.FullScreen);
    EXPECT_FALSE(s.Debug);
    // Positions count from 0 in each setting's table of choices: scale 1.0 is at 2, shadow value
    // 600 at 1 and anti-aliasing 4 at 2.
    EXPECT_EQ(s.RenderScaleIndex(), 2);
    EXPECT_EQ(s.ShadowsIndex(), 1);
    EXPECT_EQ(s.AntiAliasingIndex(), 2);
}

TEST_F(SettingsTest, SavesTheTwelvePersistedFieldsInDeclarationOrder) {
    settings.Save();
    EXPECT_EQ(stored(), kDefaultForm);
    settings.ApplyMusicVolume(0.25f);
    settings.ApplyDebug(true);
    // No Save call is needed here; the two Apply calls wrote the changes themselves.
    EXPECT_EQ(stored(), std::string(R"({"MasterVolume":0.5,"MusicVolume":0.25,"SoundVolume":0.5,"Display":0,"RefreshRate":2,)")
                            + R"("RenderScale":1.0,"Shadows":600,"AntiAliasing":4,"MonitorSync":false,"AnalyticsCollection":true,)"
                            + R"("FullScreen":true,"Debug":true})");
}

TEST_F(SettingsTest, AFloatWithinAMillionthCountsAsUnchanged) {
    struct Case {
        float stored;
        float applied;
        bool saved;
    };
    // The tolerance grows with the values: at 1000 a difference of about 0.0001 is below a
    // millionth of 1000, while at 0.5 a step of 0.001 is far above it. Next to zero a tiny fixed
    // limit takes over, somewhere between 1e-44 and 1e-40.
    const Case cases[] = {{0.5f, 0.5000001f, false}, {0.5f, 0.5f, false}, {0.5f, 0.501f, true},
                          {0.0f, 1e-44f, false}, {0.0f, 1e-40f, true}, {1000.0f, 1000.0001f, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " <- " + std::to_string(c.applied));
        prefs().DeleteAll();
        // Set directly, because applying it could save and spoil the HasKey check below.
        settings.SoundVolume = c.stored;
        settings.ApplySoundVolume(c.applied);
        EXPECT_EQ(prefs().HasKey("settings"), c.saved);
        // An unchanged value is not taken over either: the field keeps the old number, not the
        // nearly equal new one.
        EXPECT_EQ(settings.SoundVolume, c.saved ? c.applied : c.stored);
    }
}

TEST_F(SettingsTest, ApplyingTheStoredValueSavesNothingButStillReachesThePlatform) {
    // A count that no mode sets, so the 1 read below proves that the display was written although
    // nothing was saved.
    display().SetVSyncCount(7);
    settings.ApplyRefreshRate(2);
    EXPECT_FALSE(prefs().HasKey("settings"));
    EXPECT_EQ(display().vSyncCount(), 1);
    settings.ApplyRefreshRate(0);
    EXPECT_TRUE(prefs().HasKey("settings"));
    EXPECT_EQ(settings.RefreshRate, 0);
}

TEST_F(SettingsTest, RefreshRateModesSetSyncAndTargetFromTheDisplaysRate) {
    struct Case {
        Engine::RefreshRate rate;
        int mode;
        int vSync;
        int target;
    };
    // Mode 0 turns sync off and targets a quarter of the rate, 120 / 4 = 30. Modes 1 and 2 wait
    // for two refreshes or one, with the target at -1. A rate of 60000/1001 is about 59.94, whose
    // quarter 14.98 is cut to 14. A zero numerator or denominator gives no usable rate, so 60 is
    // assumed and the target is 15.
    const Case cases[] = {{{120, 1}, 0, 0, 30}, {{120, 1}, 1, 2, -1}, {{120, 1}, 2, 1, -1},
                          {{60000, 1001}, 0, 0, 14}, {{0, 1}, 0, 0, 15}, {{30, 0}, 0, 0, 15}};
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate.numerator) + "/" + std::to_string(c.rate.denominator) + " mode " + std::to_string(c.mode));
        display().SetRefreshRate(c.rate);
        settings.ApplyRefreshRate(c.mode);
        EXPECT_EQ(display().vSyncCount(), c.vSync);
        EXPECT_EQ(display().targetFrameRate(), c.target);
    }
}

TEST_F(SettingsTest, RefreshRateLimitsAreQuarterHalfAndWholeRate) {
    using Limits = std::array<int, 3>;
    display().SetRefreshRate({60, 1});
    EXPECT_EQ(settings.RefreshRateLimit(), (Limits{15, 30, 60}));
    display().SetRefreshRate({60000, 1001});
    // Cut, not rounded: 14.98, 29.97 and 59.94 become 14, 29 and 59.
    EXPECT_EQ(settings.RefreshRateLimit(), (Limits{14, 29, 59}));
    display().SetRefreshRate({0, 1});
    EXPECT_EQ(settings.RefreshRateLimit(), (Limits{15, 30, 60}));
}

TEST_F(SettingsTest, AnUnknownRefreshRateModeIsStoredAndAppliesNothing) {
    settings.ApplyRefreshRate(5);
    EXPECT_EQ(settings.RefreshRate, 5);
    EXPECT_TRUE(display().calls.empty());
}

TEST_F(SettingsTest, MasterVolumeZeroPausesTheListenerAndAnyOtherUnpausesIt) {
    settings.ApplyMasterVolume(0);
    EXPECT_TRUE(world.audio().listenerPaused());
    EXPECT_EQ(world.audio().listenerVolume(), 0.0f);
    settings.ApplyMasterVolume(0.3f);
    EXPECT_FALSE(world.audio().listenerPaused());
    EXPECT_EQ(world.audio().listenerVolume(), 0.3f);
}

TEST_F(SettingsTest, FullScreenUsesTheChosenDisplaysNativeSizeAndWindowedHalvesTheScreen) {
    display().SetDisplays({{1920, 1080}, {2560, 1440}});
    settings.ApplyDisplay(1);
    settings.ApplyFullScreen(true);
    settings.ApplyFullScreen(false);
    // Written to the field directly to get an index with no display behind it. Full screen then
    // falls back to the first display's size and logs the problem.
    settings.Display = 4;
    settings.ApplyFullScreen(true);
    // The windowed size is half of 2560x1440 in each direction. ApplyDisplay adds no entry of its
    // own.
    EXPECT_EQ(display().calls, (std::vector<std::string>{"resolution 2560x1440 full", "resolution 1280x720 window",
                                                         "resolution 1920x1080 full"}));
    EXPECT_FALSE(world.log().Matching("display 4 is not connected").empty());
}

TEST_F(SettingsTest, ShadowsToggleBetweenTheTableValuesAndAnyNonZeroEnablesThem) {
    settings.ApplyShadows(false);
    EXPECT_EQ(settings.Shadows, 0);
    EXPECT_EQ(display().shadows(), ShadowQuality::Disable);
    settings.ApplyShadows(true);
    EXPECT_EQ(settings.Shadows, 600);
    // 300 is not in the table, so its index is -1, yet it is stored and turns shadows on like any
    // other non-zero value.
    settings.ApplyShadows(300);
    EXPECT_EQ(settings.ShadowsIndex(), -1);
    EXPECT_EQ(display().shadows(), ShadowQuality::All);
    EXPECT_EQ(settings.calls, (std::vector<std::string>{"Shadows(bool)", "Shadows(int)", "Shadows(bool)", "Shadows(int)", "Shadows(int)"}));
}

TEST_F(SettingsTest, TheUniversalPipelineRecordsShadowsAndAntiAliasingWithoutApplyingThem) {
    UsePipeline(Vorn::RenderPipeline::Universal);
    settings.ApplyShadows(0);
    settings.ApplyAntiAliasing(8);
    EXPECT_EQ(settings.Shadows, 0);
    EXPECT_EQ(settings.AntiAliasingIndex(), 3);
    EXPECT_NE(stored().find(R"("Shadows":0,"AntiAliasing":8)"), std::string::npos);
    // The values were saved above, but with this pipeline neither call may reach the display.
    EXPECT_TRUE(display().calls.empty());

    // Replaces the instance, so the same kind of call now goes through. The list was still empty,
    // which leaves exactly one entry.
    UsePipeline(Vorn::RenderPipeline::Buildin);
    settings.ApplyAntiAliasing(2);
    EXPECT_EQ(display().calls, (std::vector<std::string>{"msaa 2"}));
}

TEST_F(SettingsTest, RenderScaleByIndexTakesTheTableValue) {
    // The integer literal selects the overload that takes a table position; 4.0f would be taken as
    // the scale itself.
    settings.ApplyRenderScale(4);
    EXPECT_EQ(settings.RenderScale, 2.0f);
    EXPECT_EQ(settings.RenderScaleIndex(), 4);
}

TEST_F(SettingsTest, LoadWithNothingStoredChangesNothing) {
    EXPECT_FALSE(settings.Load());
    EXPECT_TRUE(settings.calls.empty());
    EXPECT_EQ(settings.MusicVolume, 0.5f);
    EXPECT_FALSE(prefs().HasKey("settings"));
}

TEST_F(SettingsTest, LoadTakesThePresentMembersAndReappliesInOrderWithoutSaving) {
    // Holds only some of the members plus one that settings don't have. The absent ones keep their
    // current values, as SoundVolume does, and the unknown one is ignored.
    const std::string text = R"({"MasterVolume":0,"MusicVolume":0.25,"RefreshRate":0,"Shadows":0,"Unknown":3})";
    prefs().SetString("settings", text);
    ASSERT_TRUE(settings.Load());

    EXPECT_EQ(settings.MusicVolume, 0.25f);
    EXPECT_EQ(settings.SoundVolume, 0.5f);
    // Applying follows its own order, not that of the stored text, and covers the absent members
    // too. AnalyticsCollection is not applied on load.
    EXPECT_EQ(settings.calls, (std::vector<std::string>{"MasterVolume", "MusicVolume", "SoundVolume", "RefreshRate", "FullScreen", "Debug",
                                                        "Shadows(int)", "AntiAliasing", "RenderScale(float)", "MonitorSync", "Display"}));
    // A save would have written all twelve members and dropped the unknown one, so identical text
    // proves that none took place.
    EXPECT_EQ(stored(), text);
    EXPECT_TRUE(world.audio().listenerPaused());
    EXPECT_EQ(display().vSyncCount(), 0);
    EXPECT_EQ(display().shadows(), ShadowQuality::Disable);
    // The three settings applied after anti-aliasing add nothing to the display's list, so its
    // entry is the last.
    EXPECT_EQ(display().calls.back(), "msaa 4");
}

TEST_F(SettingsTest, AnUnreadableStoredTextIsReportedAndKeepsTheDefaultsAndOtherValues) {
    // Broken syntax, a member of the wrong type, and valid JSON that is not an object. In the
    // second text MasterVolume is readable but must not be taken: loading is all or nothing.
    const char* const texts[] = {"{not json", R"({"MasterVolume":0.1,"MusicVolume":"loud"})", "[1, 2]"};
    for (auto* text : texts) {
        SCOPED_TRACE(text);
        world.log().Clear();
        // An unrelated key, checked below, shows that a failed load leaves the other stored values
        // alone.
        prefs().SetString("player", "{}");
        prefs().SetString("settings", text);
        Settings s;
        EXPECT_FALSE(s.Load());
        EXPECT_EQ(s.MasterVolume, 0.5f);
        EXPECT_EQ(s.MusicVolume, 0.5f);
        EXPECT_EQ(prefs().GetString("player"), "{}");
        auto errors = world.log().Lines(Engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        // rfind with position 0 can match only at the start, so this tests the prefix and leaves
        // the parser's own wording after it free.
        EXPECT_EQ(errors[0].rfind("Settings - the stored settings can't be read; keeping the defaults: ", 0), 0u) << errors[0];
    }
}

}  // namespace
