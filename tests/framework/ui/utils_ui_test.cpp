/*
 * Checks the text and rectangle helpers on one label: what they write, what they return, and that
 * a null pointer passed as the value throws.
 */
#include <gtest/gtest.h>

#include "framework/ui/utils_ui.h"
#include "tests/support/test_world.h"

namespace {

TEST(UtilsUiTest, TextsAndRectangles) {
    Testing::TestWorld world;
    auto* object = Engine::GameObject::Create("Label");
    auto* label = object->AddComponent<Engine::Text>();
    Vorn::Utils::SetText(label, 42);
    EXPECT_EQ(label->text, "42");
    Vorn::Utils::SetText(label, "Begin Life");
    EXPECT_EQ(label->text, "Begin Life");
    const int* none = nullptr;
    EXPECT_THROW(Vorn::Utils::SetText(label, none), std::invalid_argument);

    // Hidden first, so that the active state checked below comes from the call.
    object->SetActive(false);
    EXPECT_EQ(Vorn::Utils::SetTextAndActivate(label, "Continue"), label);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(label->text, "Continue");

    // The lookup answers null for a missing component and doesn't add one.
    EXPECT_EQ(Vorn::Utils::RectTransform(label), nullptr);
    auto* rect = object->AddComponent<Engine::RectTransform>();
    EXPECT_EQ(Vorn::Utils::RectTransform(label), rect);
}

}  // namespace
