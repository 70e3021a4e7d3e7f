/*
 * Checks that Localize keeps labels and dropdowns in step with the current language and shows or
 * hides an object by language. The fixture writes one small table, starts the Localization module
 * with a source named after that table, and leaves English as the starting language. Tests then
 * add UI components, step the world once so that they are set up, and switch language through the
 * static Localization interface.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/graphic.h"
#include "framework/core/localization/localization.h"
#include "framework/core/localization/localization_source.h"
#include "framework/core/localization/localize.h"
#include "framework/ui/dropdown.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_world.h"

namespace {

using Vorn::Language;
using Vorn::Localization;

class LocalizationLocalizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pointer is static and could still refer to the module of an earlier test's world.
        Localization::Instance = nullptr;
        folder.Write("Localization/Main.csv",
                     "Key,English,Russian\nplay,Play,Играть\nlives,{0} [lives|life|lives],{0} [жизней|жизнь|жизни]\n"
                     "off,Off,Выкл\nhigh,High,Высокое\n");
        world = std::make_unique<Testing::TestWorld>(Testing::TestWorldOptions{.resources = folder.str()});
        auto* object = Engine::GameObject::Create("Localization");
        auto* module = object->AddComponent<Localization>();
        module->otherLanguages = {{Language::Russian, {}}};
        // The object's name selects the table: Main reads Localization/Main.csv. It has to be a
        // child of the module and exist before Init, which loads the tables.
        Engine::GameObject::Create("Main", object)->AddComponent<Vorn::LocalizationSource>();
        static_cast<void>(module->Init());
    }

    Testing::TempFolder folder;
    // Declared after the folder, so the world is destroyed first, while its resources still exist.
    std::unique_ptr<Testing::TestWorld> world;
};

// The first label sets no key, so its object name, play, is the key. For 21 the English group
// gives lives and the Russian one жизнь, so the form is chosen again on each switch. After the
// first step, SetLanguage updates the text without another one.
TEST_F(LocalizationLocalizeTest, LabelFollowsTheLanguageWithPrefixAndValue) {
    auto* play = Engine::GameObject::Create("play");
    auto* playText = play->AddComponent<Engine::Text>();
    play->AddComponent<Vorn::Localize>()->prefix = "> ";
    auto* lives = Engine::GameObject::Create("Lives");
    auto* livesText = lives->AddComponent<Engine::Text>();
    auto* livesLocalize = lives->AddComponent<Vorn::Localize>();
    livesLocalize->key = "lives";
    livesLocalize->value = 21;
    world->Step();
    EXPECT_EQ(playText->text, "> Play");
    EXPECT_EQ(livesText->text, "21 lives");
    Localization::SetLanguage(Language::Russian);
    EXPECT_EQ(playText->text, "> Играть");
    EXPECT_EQ(livesText->text, "21 жизнь");
}

TEST_F(LocalizationLocalizeTest, DropdownOptionsAndCaptionUseTheirLowerCasedTexts) {
    auto* object = Engine::GameObject::Create("Shadows");
    auto* caption = Engine::GameObject::Create("Caption", object)->AddComponent<Engine::Text>();
    auto* dropdown = object->AddComponent<Vorn::UI::Dropdown>();
    dropdown->SetCaptionText(caption);
    // The options Off and High are found under the keys off and high. The caption must follow
    // option 1, the selected one, after the switch.
    dropdown->AddOptions(std::vector<std::string>{"Off", "High"});
    dropdown->SetValueWithoutNotify(1);
    object->AddComponent<Vorn::Localize>();
    world->Step();
    Localization::SetLanguage(Language::Russian);
    EXPECT_EQ(dropdown->options()[0].text, "Выкл");
    EXPECT_EQ(dropdown->options()[1].text, "Высокое");
    EXPECT_EQ(caption->text, "Высокое");
}

TEST_F(LocalizationLocalizeTest, ShowOnlyForSomeLanguagesIsCheckedWhenEnabled) {
    auto* object = Engine::GameObject::Create("play");
    auto* text = object->AddComponent<Engine::Text>();
    auto* child = Engine::GameObject::Create("Icon", object);
    auto* grandchild = Engine::GameObject::Create("Glow", child);
    grandchild->SetActive(false);
    auto* localize = object->AddComponent<Vorn::Localize>();
    localize->showOnlyForThisLanguages = {Language::Russian};
    world->Step();
    // The language list is checked when the component is enabled, so the object is switched off
    // and on to trigger it. Hiding disables the text and the child but leaves the object itself
    // active; otherwise the object could not be re-enabled in this way.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_FALSE(text->enabled());
    EXPECT_FALSE(child->activeSelf());
    EXPECT_TRUE(object->activeSelf());

    Localization::SetLanguage(Language::Russian);
    // Switching to a listed language is not enough by itself: the child stays hidden until the
    // next enable.
    EXPECT_FALSE(child->activeSelf());
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(text->enabled());
    EXPECT_TRUE(child->activeSelf());
    // The grandchild was inactive before Localize ran, yet showing turns it on too; its earlier
    // state is not restored.
    EXPECT_TRUE(grandchild->activeSelf());
}

}  // namespace
