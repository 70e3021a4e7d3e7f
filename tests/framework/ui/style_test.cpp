/*
 * Checks how a Style passes its colours to buttons and labels, one control at a time through
 * SetStyle and across the scene through ApplyToScene. Every part starts in a colour the style
 * doesn't contain, so a part that was skipped can be told from one that was styled. The remaining
 * tests pin the default colours of a new Style and the names under which the controls and the
 * style asset can be created.
 */
#include "framework/ui/style.h"

#include <gtest/gtest.h>

#include "framework/ui/button.h"
#include "framework/ui/slider.h"
#include "framework/ui/toggle.h"
#include "framework/ui/toggle_group.h"
#include "tests/framework/ui/control_fixture.h"

namespace {

using Engine::Color;
using Vorn::UI::Button;
using Vorn::UI::Style;

const Color kUnstyled{0.3f, 0.2f, 0.1f, 1};

class StyleTest : public Testing::ControlTest {
protected:
    StyleTest() {
        // Each state gets a different colour, so a value copied to the wrong state fails. The text
        // colour differs as well, which tells a label styled as text from one styled like an
        // image.
        style.normalColor = {0.1f, 0.2f, 0.3f, 1};
        style.highlightedColor = {0.4f, 0.5f, 0.6f, 1};
        style.pressedColor = {0.2f, 0.2f, 0.2f, 1};
        style.selectedColor = {0.7f, 0.7f, 0.7f, 1};
        style.disabledColor = {0.5f, 0.5f, 0.5f, 0.4f};
        style.Text.normalColor = {0.9f, 0.8f, 0.7f, 1};
    }
    // A button with a tinted background, an icon and a label, all changing colour unless told.
    Button* MakeButton(const char* name, bool changeColor = true) {
        auto* o = Box(canvas, name);
        auto* button = o->AddComponent<Button>();
        button->targetGraphic = o->GetComponent<Engine::Image>();
        // The multiplier of 2 and fade of 0.5 are deliberately not what the style sets, so the
        // later checks for 1 and 0.1 prove that both were replaced.
        button->colors = {kUnstyled, kUnstyled, kUnstyled, kUnstyled, kUnstyled, 2, 0.5f};
        button->iconImage = {Box(o, "Icon")->GetComponent<Engine::Image>(), "", "", changeColor};
        button->buttonText = {Label(o, "Label"), changeColor};
        // The casts give the list a single element type, as the three pointers are of different
        // graphic classes.
        for (Engine::Graphic* g : {button->targetGraphic, static_cast<Engine::Graphic*>(button->iconImage.mainImage),
                                   static_cast<Engine::Graphic*>(button->buttonText.mainText)})
            g->color = kUnstyled;
        return button;
    }

    Style style;
};

TEST_F(StyleTest, SetStyleRecolorsATintedButtonAndItsColourChangingParts) {
    struct Case {
        const char* name;
        Engine::Transition transition;
        bool changeColor;
        bool blockStyled;
        bool partsStyled;
    };
    // Two switches work independently. The transition decides whether the colour block and the
    // background change, and each part's own flag decides whether the icon and label do. The
    // second and third cases turn off one switch each.
    const Case cases[] = {
        {"tinted", Engine::Transition::ColorTint, true, true, true},
        {"without tint", Engine::Transition::None, true, false, true},
        {"parts that keep their colour", Engine::Transition::ColorTint, false, true, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* button = MakeButton(c.name, c.changeColor);
        // Set before SetStyle, which looks at the transition to decide whether the block is
        // touched.
        button->transition = c.transition;
        button->SetStyle(style);
        const auto& b = button->colors;
        EXPECT_EQ(b.normalColor, c.blockStyled ? style.normalColor : kUnstyled);
        if (c.blockStyled) {
            EXPECT_EQ(b.highlightedColor, style.highlightedColor);
            EXPECT_EQ(b.pressedColor, style.pressedColor);
            EXPECT_EQ(b.selectedColor, style.selectedColor);
            EXPECT_EQ(b.disabledColor, style.disabledColor);
            EXPECT_FLOAT_EQ(b.colorMultiplier, 1);
            EXPECT_FLOAT_EQ(b.fadeDuration, 0.1f);
        }
        // The background takes the normal colour at once, without waiting for a change of state or
        // a fade.
        EXPECT_EQ(button->targetGraphic->color, c.blockStyled ? style.normalColor : kUnstyled);
        EXPECT_EQ(button->iconImage.mainImage->color, c.partsStyled ? style.normalColor : kUnstyled);
        // The label follows the style's text colour, while the icon shares the normal colour with
        // the background.
        EXPECT_EQ(button->buttonText.mainText->color, c.partsStyled ? style.Text.normalColor : kUnstyled);
    }
}

TEST_F(StyleTest, ApplyToSceneStylesOnlyWhatIsActive) {
    auto* shown = MakeButton("Shown");
    auto* hidden = MakeButton("Hidden");
    // Hidden only after it is fully built, so being inactive is the one thing that sets it apart
    // from the shown button.
    hidden->gameObject()->SetActive(false);
    auto* label = Label(canvas, "Title");
    auto* hiddenLabel = Label(canvas, "Hint");
    label->color = hiddenLabel->color = kUnstyled;
    hiddenLabel->gameObject()->SetActive(false);

    style.ApplyToScene();

    EXPECT_EQ(label->color, style.Text.normalColor);
    // An inactive label or button keeps its old colours, so something hidden during the call isn't
    // styled by it.
    EXPECT_EQ(hiddenLabel->color, kUnstyled);
    EXPECT_EQ(shown->colors.normalColor, style.normalColor);
    EXPECT_EQ(shown->iconImage.mainImage->color, style.normalColor);
    EXPECT_EQ(hidden->colors.normalColor, kUnstyled);
    EXPECT_EQ(hidden->buttonText.mainText->color, kUnstyled);
    // One entry for the whole pass, however many controls it touched.
    EXPECT_EQ(world.log().Matching("Style Updated").size(), 1u);
}

TEST_F(StyleTest, ANewStyleHasTheHouseColours) {
    // Left untouched, unlike the fixture's style, whose constructor overwrites these defaults.
    const Style fresh;
    EXPECT_EQ(fresh.normalColor, (Color{0.8f, 0.8f, 0.8f, 1}));
    EXPECT_EQ(fresh.pressedColor, (Color{0.6f, 0.6f, 0.6f, 1}));
    EXPECT_EQ(fresh.disabledColor, (Color{0.8f, 0.8f, 0.8f, 0.5f}));
    EXPECT_EQ(fresh.Text.successColor, (Color{0, 0.8f, 0, 1}));
    EXPECT_EQ(fresh.Text.failedColor, (Color{0.8f, 0, 0, 1}));
}

TEST_F(StyleTest, TheControlsAndTheStyleAreRegisteredUnderTheirDottedNames) {
    // Pairs a registered name with a check of the class it must produce. The lambdas capture
    // nothing, which lets them convert to plain function pointers.
    struct Case {
        const char* name;
        bool (*isRightType)(const Engine::Component*);
    };
    const Case cases[] = {
        {"Vorn.UI.Button", [](const Engine::Component* c) { return dynamic_cast<const Button*>(c) != nullptr; }},
        {"Vorn.UI.Toggle", [](const Engine::Component* c) { return dynamic_cast<const Vorn::UI::Toggle*>(c) != nullptr; }},
        {"Vorn.UI.ToggleGroup",
         [](const Engine::Component* c) { return dynamic_cast<const Vorn::UI::ToggleGroup*>(c) != nullptr; }},
        {"Vorn.UI.Slider", [](const Engine::Component* c) { return dynamic_cast<const Vorn::UI::Slider*>(c) != nullptr; }},
    };
    auto& types = world.world().types();
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto component = types.CreateComponent(c.name);
        // The null test comes first, so an unknown name fails the expectation with its trace
        // instead of reaching the cast.
        EXPECT_TRUE(component && c.isRightType(component.get()));
    }
    // A style is an asset, not a component, so it is created through a different call. A missing
    // registration would leave a null pointer, which the cast passes on as null.
    auto asset = types.CreateAsset("Vorn.UI.Style");
    EXPECT_NE(dynamic_cast<Style*>(asset.get()), nullptr);
}

}  // namespace
