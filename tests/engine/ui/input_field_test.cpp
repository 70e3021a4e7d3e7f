/*
 * Drives a text input field with simulated clicks, keys and typed text, and checks its text, its
 * label and the events it raises. The fixture writes the field's events and the keys that reach
 * the UI into one list, so an exact comparison also shows what was not raised. A click gives the
 * field focus, and typed text then goes to it until the edit ends. The caret is a bar drawn into
 * the label, so label and text differ while editing.
 */
#include "engine/ui/input_field.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/time.h"
#include "tests/framework/ui/control_fixture.h"

namespace {

using Engine::EventSystem;
using Engine::Key;

class InputFieldTest : public Testing::ControlTest {
protected:
    InputFieldTest() {
        fieldObject = Box(canvas, "Field", {-100, 0});
        field = fieldObject->AddComponent<Engine::InputField>();
        field->targetGraphic = fieldObject->GetComponent<Engine::Image>();
        field->textComponent = Label(fieldObject, "Text");
        field->placeholder = Label(fieldObject, "Placeholder");
        // A rate of 0 keeps the caret showing, so label comparisons such as "ab|" don't depend on
        // how many frames have passed.
        field->caretBlinkRate = 0;
        other = Box(canvas, "Other", {100, 0});
        field->onValueChanged += [this](const std::string& t) { events.push_back("changed " + t); };
        field->onEndEdit += [this](const std::string& t) { events.push_back("end " + t); };
        field->onSelect += [this](const std::string& t) { events.push_back("select " + t); };
        // The handler captures this, so its subscription is held by the fixture. It is declared
        // after the events list and is therefore destroyed first, while that list still exists.
        keys = EventSystem::onKey().Subscribe([this](Key k) { events.push_back("key " + std::to_string(static_cast<int>(k))); });
        world.Step();
    }
    void Focus() { EventSystem::ClickAt(CentreOf(fieldObject)); }

    Engine::GameObject* fieldObject = nullptr;
    Engine::InputField* field = nullptr;
    Engine::GameObject* other = nullptr;
    std::vector<std::string> events;
    Engine::Subscription keys;
};

TEST_F(InputFieldTest, AClickFocusesAndSelectsTheFieldAndShowsTheCaret) {
    field->SetTextWithoutNotify("ab");
    Focus();
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(EventSystem::selected(), fieldObject);
    EXPECT_TRUE(EventSystem::editing());
    EXPECT_EQ(events, (std::vector<std::string>{"select ab"}));
    EXPECT_EQ(field->textComponent->text, "ab|");
    EXPECT_EQ(field->text(), "ab");
}

TEST_F(InputFieldTest, TypingAndEditingKeysWorkOnWholeCharacters) {
    Focus();
    struct Step {
        std::function<void()> act;
        const char* text;
        const char* label;
    };
    // The steps build on each other. "ñ" and "€" take several bytes in UTF-8, yet one Backspace or
    // Delete removes them whole and one arrow key passes them. The newline typed after "€" is
    // dropped. Delete at the end of the text changes nothing, so it adds no event, and neither do
    // caret moves: eleven steps give five "changed" entries.
    const Step steps[] = {
        {[] { EventSystem::TextInput("añb"); }, "añb", "añb|"},
        {[] { EventSystem::KeyDown(Key::Backspace); }, "añ", "añ|"},
        {[] { EventSystem::KeyDown(Key::Backspace); }, "a", "a|"},
        {[] { EventSystem::KeyDown(Key::Home); }, "a", "|a"},
        {[] { EventSystem::TextInput("€\n"); }, "€a", "€|a"},
        {[] { EventSystem::KeyDown(Key::Left); }, "€a", "|€a"},
        {[] { EventSystem::KeyDown(Key::Delete); }, "a", "|a"},
        {[] { EventSystem::KeyDown(Key::Right); }, "a", "a|"},
        {[] { EventSystem::KeyDown(Key::Delete); }, "a", "a|"},
        {[] { EventSystem::KeyDown(Key::Left); }, "a", "|a"},
        {[] { EventSystem::KeyDown(Key::End); }, "a", "a|"},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        steps[i].act();
        EXPECT_EQ(field->text(), steps[i].text);
        EXPECT_EQ(field->textComponent->text, steps[i].label);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"select ", "changed añb", "changed añ", "changed a", "changed €a", "changed a"}));
}

TEST_F(InputFieldTest, TheCharacterLimitCountsCharacters) {
    struct Case {
        int limit;
        std::vector<std::string> typed;
        std::string expected;
    };
    // Typing past the limit keeps what fits: with limit 3, "ab" leaves room for one character, so
    // "cde" adds just "c". "ññ" is four bytes but counts as two, and a limit of 0 means no limit.
    const Case cases[] = {
        {3, {"ab", "cde"}, "abc"},
        {2, {"ñññ"}, "ññ"},
        {2, {"ab", "c"}, "ab"},
        {0, {"abcdef"}, "abcdef"},
    };
    Focus();
    for (auto& c : cases) {
        SCOPED_TRACE(c.expected);
        field->characterLimit = 0;
        field->SetTextWithoutNotify("");
        field->characterLimit = c.limit;
        for (auto& t : c.typed) EventSystem::TextInput(t);
        EXPECT_EQ(field->text(), c.expected);
    }
    field->characterLimit = 2;
    field->SetText("ñ€x");
    EXPECT_EQ(field->text(), "ñ€");
}

TEST_F(InputFieldTest, ThePlaceholderShowsOnlyWhileTheTextIsEmpty) {
    EXPECT_TRUE(field->placeholder->enabled());
    field->SetText("x");
    EXPECT_FALSE(field->placeholder->enabled());
    Focus();
    // The placeholder follows the text, not the label, which still holds the caret once the text
    // is empty.
    EventSystem::KeyDown(Key::Backspace);
    EXPECT_TRUE(field->placeholder->enabled());
    EventSystem::TextInput("y");
    EXPECT_FALSE(field->placeholder->enabled());
}

TEST_F(InputFieldTest, EnterEscapeOrAPressElsewhereEndTheEdit) {
    struct Case {
        const char* name;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"Enter", [] { EventSystem::KeyDown(Key::Enter); }},
        {"Escape", [] { EventSystem::KeyDown(Key::Escape); }},
        {"a press on another object", [&] { EventSystem::ClickAt(CentreOf(other)); }},
        {"a press on nothing", [] { EventSystem::ClickAt({200, 190}); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        field->SetTextWithoutNotify("");
        Focus();
        EventSystem::TextInput("hi");
        // Dropping the select and change events leaves what ending the edit raises. The exact list
        // also shows that Enter and Escape are used up by the field and don't reach the key
        // handler.
        events.clear();
        c.end();
        EXPECT_FALSE(field->isFocused());
        EXPECT_FALSE(EventSystem::editing());
        EXPECT_EQ(events, (std::vector<std::string>{"end hi"}));
        EXPECT_EQ(field->textComponent->text, "hi");
        EventSystem::TextInput("!");
        EXPECT_EQ(field->text(), "hi");
    }
}

TEST_F(InputFieldTest, KeysGoToTheUiWhenNoFieldIsEditing) {
    EventSystem::KeyDown(Key::Enter);
    Focus();
    // Tab reaches the key handler even though the field is being edited, and it raises no "end"
    // event.
    EventSystem::KeyDown(Key::Tab);
    EXPECT_EQ(events, (std::vector<std::string>{"key " + std::to_string(static_cast<int>(Key::Enter)), "select ",
                                                "key " + std::to_string(static_cast<int>(Key::Tab))}));
}

TEST_F(InputFieldTest, AFieldThatCantBeUsedTakesNoFocus) {
    field->SetInteractable(false);
    Focus();
    EXPECT_FALSE(field->isFocused());
    EventSystem::TextInput("x");
    EXPECT_EQ(field->text(), "");
}

TEST_F(InputFieldTest, TheCaretBlinksOnUnscaledTime) {
    field->caretBlinkRate = 2;  // shown for a quarter second, hidden for the next
    // With scaled time stopped, just an unscaled clock can move the caret. A rate of 2 gives a
    // cycle of 0.5 s: 0.3 s falls in the hidden half, and 0.55 s is 0.05 s into the next shown
    // half.
    Engine::Time::SetTimeScale(0);
    Focus();
    EXPECT_EQ(field->textComponent->text, "|");
    world.Step(18);  // 0.3 s
    EXPECT_EQ(field->textComponent->text, "");
    world.Step(15);  // 0.55 s
    EXPECT_EQ(field->textComponent->text, "|");
}

TEST_F(InputFieldTest, IsRegisteredByItsDottedName) {
    auto made = world.world().types().CreateComponent("Engine.InputField");
    // The cast gives null both for no component and for one of another type, so one check covers
    // both.
    EXPECT_NE(dynamic_cast<Engine::InputField*>(made.get()), nullptr);
}

}  // namespace
