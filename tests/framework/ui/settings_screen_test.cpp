/*
 * Builds a settings screen by hand, with a control for each setting, and checks both directions:
 * settings to controls on Open, and controls to settings, display, audio and saved preferences on
 * a change. The fixture stands in for a layout by passing visitors to the screen's Fields, which
 * fill in its references and colour tables; only then does it call Setup. Tests write to the
 * shared settings object and call Open, or set a control and read the result. The configurator and
 * localization are reached through static instances, which the destructor clears.
 */
#include "framework/ui/settings_screen.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/core/configurator.h"
#include "framework/core/localization/localization.h"
#include "framework/core/localization/localization_source.h"
#include "framework/core/settings.h"
#include "framework/ui/button.h"
#include "framework/ui/dropdown.h"
#include "framework/ui/toggle.h"
#include "platform/prefs.h"
#include "platform/sim/sim_display.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_world.h"

namespace {

using Engine::Color;
using Vorn::UI::Dropdown;
using Vorn::UI::Toggle;

// Points the authored references named "field" or "record.field" at the given components,
// as a layout would.
class ReferenceSetter : public Engine::FieldVisitor {
public:
    explicit ReferenceSetter(std::map<std::string, Engine::Component*> refs) : _refs(std::move(refs)) {}

    void Visit(std::string_view, bool&) override {}
    void Visit(std::string_view, std::int32_t&) override {}
    void Visit(std::string_view, std::int64_t&) override {}
    void Visit(std::string_view, std::uint64_t&) override {}
    void Visit(std::string_view, float&) override {}
    void Visit(std::string_view, double&) override {}
    void Visit(std::string_view, std::string&) override {}
    void Visit(std::string_view, Engine::Value&) override {}
    void VisitEnum(std::string_view, const Engine::EnumSlot&) override {}
    void VisitObject(std::string_view, Engine::GameObject*&) override {}
    void VisitAsset(std::string_view, const Engine::AssetSlot&) override {}
    void VisitList(std::string_view, const Engine::ListSlot&) override {}
    // Looks the reference up by its full dotted name. A name missing from the map keeps its
    // current value, so a fixture can leave a reference out. A component the slot refuses fails
    // the test and names the entry.
    void VisitComponent(std::string_view name, const Engine::ComponentSlot& slot) override {
        auto it = _refs.find(_prefix + std::string(name));
        if (it == _refs.end()) return;
        ASSERT_TRUE(slot.set(slot.field, it->second)) << it->first;
    }
    // Extends the prefix while the record's own fields are visited, so Slider inside
    // masterVolumeSlider is looked up as "masterVolumeSlider.Slider". Restoring the old prefix
    // afterwards keeps the next sibling from being looked up under this record.
    void VisitRecord(std::string_view name, const Engine::RecordSlot& slot) override {
        auto outer = _prefix;
        _prefix += std::string(name) + ".";
        slot.fields(slot.record, *this);
        _prefix = outer;
    }

private:
    std::map<std::string, Engine::Component*> _refs;
    std::string _prefix;
};

// Counts the music volumes that reach it, to show the screen calls the most derived operation.
class GameSettings : public Vorn::Settings {
public:
    std::vector<float> musicVolumes;
    void ApplyMusicVolume(float value) override {
        musicVolumes.push_back(value);
        // The base still runs, so recording a volume doesn't replace applying it.
        Settings::ApplyMusicVolume(value);
    }
};

const Color kLow{1, 0, 0, 1};
const Color kMid{1, 1, 0, 1};
const Color kHigh{0, 1, 0, 1};

class SettingsScreenTest : public ::testing::Test {
protected:
    SettingsScreenTest() {
        auto* configurator = Engine::GameObject::Create("Configurator")->AddComponent<Vorn::Configurator>();
        // The configurator gets a pointer to the fixture's own settings, so a test can change a
        // value directly and the screen sees it.
        configurator->Settings = &settings;
        Vorn::Configurator::Instance = configurator;
        // Has to be written before Init reads the table. The "off" row supplies the label text for
        // a volume of zero, in both languages.
        folder.Write("Localization/Main.csv", "Key,English,Russian\noff,Off,Выкл\n");
        auto* localization = Engine::GameObject::Create("Localization")->AddComponent<Vorn::Localization>();
        // The module reads one language column per language it maps to, and English.
        localization->otherLanguages = {{Vorn::Language::Russian, {Vorn::Language::Ukrainian}}};
        Engine::GameObject::Create("Main", localization->gameObject())->AddComponent<Vorn::LocalizationSource>();
        // Nothing steps the world while Init runs, so it must already be complete when it returns.
        EXPECT_TRUE(localization->Init().IsCompleted());

        auto* root = Engine::GameObject::Create("Settings");
        screen = root->AddComponent<Vorn::SettingsScreen>();
        // The dropdown gets a row of its own because the screen shows or hides the dropdown's
        // parent, not the dropdown.
        auto* displayRow = Engine::GameObject::Create("DisplayRow", root);
        displays = Engine::GameObject::Create("Displays", displayRow)->AddComponent<Dropdown>();
        // A marker option: if it is still there after Open, the screen didn't rebuild the list.
        displays->AddOptions(std::vector<std::string>{"authored"});
        refreshRate = Add<Dropdown>(root, "RefreshRate");
        refreshRate->AddOptions(std::vector<std::string>{"a", "b", "c"});
        antiAliasing = Add<Dropdown>(root, "AntiAliasing");
        // Tests select by position, so the order matters here and in the render scale list: index
        // 3 is 8x, and index 1 of the scales is 70%.
        antiAliasing->AddOptions(std::vector<std::string>{"Off", "2x", "4x", "8x"});
        renderScale = Add<Dropdown>(root, "RenderScale");
        renderScale->AddOptions(std::vector<std::string>{"50%", "70%", "100%", "150%", "200%"});
        shadows = Add<Toggle>(root, "Shadows");
        fullScreen = Add<Toggle>(root, "FullScreen");
        debug = Add<Toggle>(root, "Debug");
        master = Add<Engine::Slider>(root, "Master");
        music = Add<Engine::Slider>(root, "Music");
        // The sliders count in whole percents while the settings hold fractions, so 30 on the
        // slider is 0.3 in the settings.
        for (auto* s : {master, music}) s->SetMinMax(0, 100);
        masterLabel = Add<Engine::Text>(root, "MasterLabel");
        deleteButton = Add<Vorn::UI::Button>(root, "Delete");
        language = Add<Dropdown>(root, "Language");

        // The music slider is given no label, so the screen also runs with one of its label
        // references unset.
        ReferenceSetter set({{"displaysDropdown", displays},
                             {"refreshRateDropdown", refreshRate},
                             {"antiAliasingDropdown", antiAliasing},
                             {"renderScaleDropdown", renderScale},
                             {"shadowsToggle", shadows},
                             {"fullScreenToggle", fullScreen},
                             {"debugToggle", debug},
                             {"masterVolumeSlider.Slider", master},
                             {"masterVolumeSlider.Label", masterLabel},
                             {"musicVolumeSlider.Slider", music},
                             {"deleteSavedValuesButton", deleteButton},
                             {"languageDropdown", language}});
        screen->Fields(set);
        SetColours({kLow, kMid, kHigh}, {30, 70});
        world.Step();
        // Setup comes after the references and tables are in place. Each test therefore starts
        // with a screen that is set up but not yet opened.
        screen->Setup();
    }
    // The members, and the world with them, are destroyed after this body. Clearing the static
    // pointers here keeps the next test from reaching objects of a world that is gone.
    ~SettingsScreenTest() override {
        Vorn::Configurator::Instance = nullptr;
        Vorn::Localization::Instance = nullptr;
    }

    template <class T>
    static T* Add(Engine::GameObject* parent, const char* name) {
        return Engine::GameObject::Create(name, parent)->AddComponent<T>();
    }
    // The screen's authored colour table and thresholds.
    void SetColours(std::vector<Color> colours, std::vector<std::int32_t> thresholds) {
        struct Tables : Engine::FieldVisitor {
            std::vector<Color> colours;
            std::vector<std::int32_t> thresholds;
            void Visit(std::string_view, bool&) override {}
            void Visit(std::string_view, std::int32_t&) override {}
            void Visit(std::string_view, std::int64_t&) override {}
            void Visit(std::string_view, std::uint64_t&) override {}
            void Visit(std::string_view, float&) override {}
            void Visit(std::string_view, double&) override {}
            void Visit(std::string_view, std::string&) override {}
            void Visit(std::string_view, Engine::Value&) override {}
            void VisitEnum(std::string_view, const Engine::EnumSlot&) override {}
            void VisitObject(std::string_view, Engine::GameObject*&) override {}
            void VisitAsset(std::string_view, const Engine::AssetSlot&) override {}
            void VisitComponent(std::string_view, const Engine::ComponentSlot&) override {}
            void VisitRecord(std::string_view, const Engine::RecordSlot&) override {}
            // The slot hands over an untyped pointer, so each cast must match the element type of
            // the screen's field with that name. Changing the type of either field means changing
            // the cast too, as the compiler can't catch a mismatch.
            void VisitList(std::string_view name, const Engine::ListSlot& slot) override {
                if (name == "VolumeSliderColors") *static_cast<std::vector<Color>*>(slot.list) = colours;
                if (name == "VolumeSliderValues") *static_cast<std::vector<std::int32_t>*>(slot.list) = thresholds;
            }
        } tables;
        tables.colours = std::move(colours);
        tables.thresholds = std::move(thresholds);
        screen->Fields(tables);
    }
    // The unchecked downcast relies on the test world always running on a simulated display.
    Engine::SimDisplay& display() { return static_cast<Engine::SimDisplay&>(world.world().display()); }
    static std::vector<std::string> Texts(const Dropdown* d) {
        std::vector<std::string> texts;
        for (auto& o : d->options()) texts.push_back(o.text);
        return texts;
    }

    // Must stay ahead of world, whose initializer reads the folder's path. Members are destroyed
    // in reverse, so the folder also outlives the world that uses it.
    Testing::TempFolder folder;
    Testing::TestWorld world{{.resources = folder.str()}};
    GameSettings settings;
    Vorn::SettingsScreen* screen = nullptr;
    Dropdown* displays = nullptr;
    Dropdown* refreshRate = nullptr;
    Dropdown* antiAliasing = nullptr;
    Dropdown* renderScale = nullptr;
    Toggle* shadows = nullptr;
    Toggle* fullScreen = nullptr;
    Toggle* debug = nullptr;
    Engine::Slider* master = nullptr;
    Engine::Slider* music = nullptr;
    Engine::Text* masterLabel = nullptr;
    Vorn::UI::Button* deleteButton = nullptr;
    Dropdown* language = nullptr;
};

TEST_F(SettingsScreenTest, OpenShowsTheCurrentValuesWithoutApplyingAnything) {
    // Two displays are needed for the display row to appear. The stored index counts from zero and
    // the shown names from one, so Display = 1 selects "2: 2560x1440".
    display().SetDisplays({{1920, 1080}, {2560, 1440}});
    display().SetRefreshRate({120, 1});
    settings.Display = 1;
    settings.RefreshRate = 0;
    settings.AntiAliasing = 8;
    settings.RenderScale = 0.7f;
    // Shown as an off toggle below, so a non-zero number alone doesn't count as on.
    settings.Shadows = 300;
    settings.Debug = true;
    settings.FullScreen = false;
    settings.MasterVolume = 0.375f;
    settings.MusicVolume = 0.125f;
    screen->Open();

    EXPECT_TRUE(displays->gameObject()->parent()->activeSelf());
    EXPECT_EQ(Texts(displays), (std::vector<std::string>{"1: 1920x1080", "2: 2560x1440"}));
    EXPECT_EQ(displays->value(), 1);
    // The three placeholder options are replaced by rates that fit the 120 Hz display: a quarter,
    // a half and all of it.
    EXPECT_EQ(Texts(refreshRate), (std::vector<std::string>{"30 FPS", "60 FPS", "120 FPS"}));
    EXPECT_EQ(refreshRate->value(), 0);
    EXPECT_EQ(antiAliasing->value(), 3);
    EXPECT_EQ(renderScale->value(), 1);
    EXPECT_FALSE(shadows->value);
    EXPECT_TRUE(debug->value);
    EXPECT_FALSE(fullScreen->value);
    // 0.375 is 37.5 percent and shows as 38, while 0.125 is 12.5 percent and shows as 12: halves
    // round to the even number.
    EXPECT_EQ(master->value(), 38);
    EXPECT_EQ(masterLabel->text, "38");
    EXPECT_EQ(music->value(), 12);
    // Filling in the controls must not look like a user's change. If it did, there would be a
    // saved key, a recorded music volume or a display call.
    EXPECT_FALSE(world.world().prefs().HasKey("settings"));
    EXPECT_TRUE(settings.musicVolumes.empty());
    EXPECT_TRUE(display().calls.empty());
}

TEST_F(SettingsScreenTest, WithOneDisplayTheDisplayChoiceStaysHiddenAndUntouched) {
    screen->Open();
    EXPECT_FALSE(displays->gameObject()->parent()->activeSelf());
    // The marker option survives, so the list isn't even rebuilt when there is nothing to choose.
    EXPECT_EQ(Texts(displays), (std::vector<std::string>{"authored"}));
}

TEST_F(SettingsScreenTest, TheControlsApplyThroughTheSettingsAndSave) {
    antiAliasing->SetValue(3);
    EXPECT_EQ(settings.AntiAliasing, 8);
    renderScale->SetValue(4);
    EXPECT_EQ(settings.RenderScale, 2.0f);
    shadows->SetValue(false);
    EXPECT_EQ(settings.Shadows, 0);
    refreshRate->SetValue(1);
    // The chosen rate is checked where it takes effect, as a vertical sync count on the display.
    EXPECT_EQ(display().vSyncCount(), 2);
    fullScreen->SetValue(false);
    EXPECT_EQ(display().calls.back(), "resolution 640x360 window");
    debug->SetValue(true);
    EXPECT_TRUE(settings.Debug);
    master->SetValue(30);
    EXPECT_FLOAT_EQ(settings.MasterVolume, 0.3f);
    // One slider move has to reach three places: the stored fraction, the audio listener and the
    // label.
    EXPECT_FLOAT_EQ(world.audio().listenerVolume(), 0.3f);
    EXPECT_EQ(masterLabel->text, "30");
    music->SetValue(10);
    // Exactly one entry shows that the screen called the override, and called it once for one
    // change.
    EXPECT_EQ(settings.musicVolumes, (std::vector<float>{0.1f}));

    auto stored = world.world().prefs().GetString("settings");
    // Matches a run of neighbouring fields, so it pins their order in the saved JSON as well as
    // their values.
    EXPECT_NE(stored.find(R"("RenderScale":2.0,"Shadows":0,"AntiAliasing":8)"), std::string::npos) << stored;
    screen->Open();
    EXPECT_EQ(antiAliasing->value(), 3);

    // A key that has nothing to do with the settings. Its removal shows that the button clears
    // other saved values too.
    world.world().prefs().SetString("player", "{}");
    deleteButton->onClick.Raise();
    EXPECT_FALSE(world.world().prefs().HasKey("settings"));
    EXPECT_FALSE(world.world().prefs().HasKey("player"));
}

TEST_F(SettingsScreenTest, TheVolumeLabelShowsOffAtZeroPercentAndColoursByThreshold) {
    struct Case {
        float volume;
        const char* text;
        Color colour;
    };
    // The colour follows the rounded percent, and a threshold belongs to the band above it: 30 is
    // already the middle colour, and 0.695 is 69.5 percent, rounds to 70 and gets the high one.
    // 0.004 rounds to 0, so it reads "Off" although the volume isn't quite zero.
    const Case cases[] = {{0, "Off", kLow}, {0.004f, "Off", kLow}, {0.01f, "1", kLow}, {0.3f, "30", kMid},
                          {0.695f, "70", kHigh}, {1, "100", kHigh}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.volume);
        settings.MasterVolume = c.volume;
        screen->Open();
        EXPECT_EQ(masterLabel->text, c.text);
        EXPECT_EQ(masterLabel->color, c.colour);
    }
}

TEST_F(SettingsScreenTest, TheLanguageChoiceListsTheTableLanguagesAndSwitchesToThePickedOne) {
    // The options follow the table's language columns. Ukrainian, which is only mapped to the
    // Russian column, gets no entry of its own.
    EXPECT_EQ(Texts(language), (std::vector<std::string>{"English", "Russian"}));
    language->SetValue(1);
    EXPECT_EQ(Vorn::Localization::language(), Vorn::Language::Russian);
    // The choice is saved by language name under a key of its own, apart from the settings.
    EXPECT_EQ(world.world().prefs().GetString("language"), "Russian");
    settings.MasterVolume = 0;
    screen->Open();
    EXPECT_EQ(masterLabel->text, "Выкл");
    // The language changes behind the screen's back here, so the next Open has to move the
    // dropdown back to index 0.
    Vorn::Localization::SetLanguage(Vorn::Language::English);
    screen->Open();
    EXPECT_EQ(language->value(), 0);
}

}  // namespace
