/*
 * Checks how a style reaches input fields, both one by one and across the scene. The fixture gives
 * fields a colour no style entry uses, applies the style and then reads back what changed. The
 * tint colours depend on the field's transition, while the placeholder and selection colours do
 * not.
 */
#include "framework/ui/input_field.h"

#include <gtest/gtest.h>

#include "framework/ui/style.h"
#include "tests/framework/ui/control_fixture.h"

namespace {

using Engine::Color;
using Vorn::UI::InputField;
using Vorn::UI::Style;

// Differs from each colour of the style, so a field still holding it was left alone.
const Color kUnstyled{0.3f, 0.2f, 0.1f, 1};

class StyledInputFieldTest : public Testing::ControlTest {
protected:
    StyledInputFieldTest() {
        style.normalColor = {0.1f, 0.2f, 0.3f, 1};
        style.highlightedColor = {0.4f, 0.5f, 0.6f, 1};
        style.selectedColor = {0.7f, 0.7f, 0.7f, 1};
        style.Text.disabledColor = {0.5f, 0.4f, 0.3f, 0.5f};
    }
    InputField* MakeField(const char* name) {
        auto* o = Box(canvas, name);
        auto* field = o->AddComponent<InputField>();
        field->targetGraphic = o->GetComponent<Engine::Image>();
        field->placeholder = Label(o, "Placeholder");
        field->textComponent = Label(o, "Text");
        // The multiplier starts at 2, so the 1 expected after tinting shows that it was rewritten.
        field->colors = {kUnstyled, kUnstyled, kUnstyled, kUnstyled, kUnstyled, 2, 0.5f};
        field->selectionColor = field->targetGraphic->color = field->placeholder->color = kUnstyled;
        return field;
    }

    Style style;
};

TEST_F(StyledInputFieldTest, SetStyleTintsTheFieldAndGreysItsPlaceholderAndSelection) {
    struct Case {
        const char* name;
        Engine::Transition transition;
        bool tinted;
    };
    const Case cases[] = {
        {"tinted", Engine::Transition::ColorTint, true},
        {"without tint", Engine::Transition::None, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* field = MakeField(c.name);
        field->transition = c.transition;
        field->SetStyle(style);
        EXPECT_EQ(field->colors.normalColor, c.tinted ? style.normalColor : kUnstyled);
        EXPECT_EQ(field->colors.selectedColor, c.tinted ? style.selectedColor : kUnstyled);
        EXPECT_FLOAT_EQ(field->colors.colorMultiplier, c.tinted ? 1 : 2);
        EXPECT_EQ(field->targetGraphic->color, c.tinted ? style.normalColor : kUnstyled);
        EXPECT_EQ(field->placeholder->color, style.Text.disabledColor);
        EXPECT_EQ(field->selectionColor, style.Text.disabledColor);
    }
    // A field without a placeholder must still get its selection colour, so the null may not end
    // the styling early.
    auto* bare = MakeField("Bare");
    bare->placeholder = nullptr;
    bare->SetStyle(style);
    EXPECT_EQ(bare->selectionColor, style.Text.disabledColor);
}

TEST_F(StyledInputFieldTest, ApplyToSceneStylesEveryActiveField) {
    auto* shown = MakeField("Shown");
    auto* hidden = MakeField("Hidden");
    // Must happen before the style is applied: the scene-wide pass takes in active fields only,
    // and this one keeps its starting colours.
    hidden->gameObject()->SetActive(false);
    style.ApplyToScene();
    EXPECT_EQ(shown->colors.normalColor, style.normalColor);
    EXPECT_EQ(shown->selectionColor, style.Text.disabledColor);
    EXPECT_EQ(hidden->colors.normalColor, kUnstyled);
    EXPECT_EQ(hidden->selectionColor, kUnstyled);
}

TEST_F(StyledInputFieldTest, IsRegisteredByItsDottedName) {
    // A null result fails here too, since a dynamic_cast of null gives null.
    auto made = world.world().types().CreateComponent("Vorn.UI.InputField");
    EXPECT_NE(dynamic_cast<InputField*>(made.get()), nullptr);
}

}  // namespace
