/*
 * Drives toggles and toggle groups through simulated pointer events and checks what a player would
 * see: value, scale, colours, images and reported indices. The fixture builds toggles on a shared
 * canvas, alone or three to a group, and collects the indices the group reports. Events act at
 * once, while animated parts need world time, so a test steps the world before it compares final
 * states. Tests that loop over cases hide the previous case's objects first, because the new ones
 * take the same place on the canvas.
 */
#include "framework/ui/toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/toggle_group.h"
#include "tests/framework/ui/control_fixture.h"

namespace {

using Engine::Color;
using Engine::EventSystem;
using Engine::Vector3;
using Vorn::UI::Toggle;
using Vorn::UI::ToggleGroup;

// The pointer moves here to leave a toggle, which ends its highlighted state.
constexpr Engine::Vector2 kAway{395, 195};
const Color kOff{0.1f, 0.1f, 0.1f, 1};
const Color kOn{0.9f, 0.9f, 0.9f, 1};

class ToggleTest : public Testing::ControlTest {
protected:
    // A toggle box with a scale part and a coloured label.
    Toggle* MakeToggle(Engine::GameObject* parent, const char* name, Engine::Vector2 at) {
        auto* o = Box(parent, name, at);
        auto* toggle = o->AddComponent<Toggle>();
        toggle->scale.mainTransform = o->GetComponent<Engine::RectTransform>();
        toggle->buttonText.mainText = Label(o, "Label");
        toggle->buttonText.changeColor = true;
        toggle->buttonText.highlightedColor = kOn;
        toggle->buttonText.normalColor = kOff;
        toggle->buttonText.mainText->color = kOff;
        return toggle;
    }
    // Three options side by side under an inactive parent, so the group wakes when shown.
    ToggleGroup* MakeGroup() {
        auto* parent = Engine::GameObject::Create("Options", canvas);
        parent->AddComponent<Engine::RectTransform>();
        parent->SetActive(false);
        for (int i = 0; i < 3; ++i) {
            auto name = "Option" + std::to_string(i);
            // The options sit at x = -120, 0 and 120, so a click at one's centre is meant for that
            // one alone.
            options.push_back(MakeToggle(parent, name.c_str(), {-120.0f + 120 * i, 0}));
        }
        // The group is added after its options and gets its handler while the parent is still
        // inactive. When it wakes, all three toggles exist, and a report made during start-up
        // would land in reported.
        auto* group = parent->AddComponent<ToggleGroup>();
        group->OnValueChanged = [this](int index) { reported.push_back(index); };
        parent->SetActive(true);
        return group;
    }
    std::vector<bool> Values() const {
        std::vector<bool> values;
        for (auto* t : options) values.push_back(t->value);
        return values;
    }

    std::vector<Toggle*> options;
    std::vector<int> reported;
};

TEST_F(ToggleTest, TheGroupStartsOnItsFirstToggleWithoutReporting) {
    auto* group = MakeGroup();
    EXPECT_EQ(group->Toggles(), options);
    EXPECT_EQ(Values(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(group->CurrentIndex(), 0);
    // The selected toggle isn't interactable, which is what keeps a second click from switching it
    // off.
    EXPECT_FALSE(options[0]->interactable);
    EXPECT_TRUE(reported.empty());
}

TEST_F(ToggleTest, ClicksInAGroupActLikeRadioButtons) {
    struct Case {
        const char* name;
        std::vector<int> clicks;
        std::vector<bool> values;
        std::vector<int> reported;
    };
    const Case cases[] = {
        {"the selected one does nothing", {0}, {true, false, false}, {}},
        {"another one takes over", {2}, {false, false, true}, {2}},
        {"each switch reports once", {1, 1, 2, 0}, {true, false, false}, {1, 2, 0}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case's options lie exactly where the new ones will, so they are hidden before
        // they can take the clicks.
        if (!options.empty()) options[0]->gameObject()->parent()->SetActive(false);
        options.clear();
        reported.clear();
        auto* group = MakeGroup();
        std::vector<bool> ownEvents;
        for (auto* t : options) t->onValueChanged += [&](bool v) { ownEvents.push_back(v); };
        for (int i : c.clicks) EventSystem::ClickAt(CentreOf(options[i]->gameObject()));
        EXPECT_EQ(Values(), c.values);
        EXPECT_EQ(reported, c.reported);
        // Own events match the group's reports in number and are all true: the toggle that loses
        // the selection changes its value without raising its event. Clicks 1, 1, 2, 0 give three
        // events, because the second click on 1 meets a toggle that isn't interactable.
        EXPECT_EQ(ownEvents, std::vector<bool>(c.reported.size(), true));
        // Without a report the group is still on its first toggle; back() on an empty vector would
        // be undefined.
        EXPECT_EQ(group->CurrentIndex(), c.reported.empty() ? 0 : c.reported.back());
        for (std::size_t i = 0; i < options.size(); ++i) EXPECT_EQ(options[i]->interactable, !c.values[i]);
    }
}

TEST_F(ToggleTest, AddOptionReusesClearedTogglesInOrderBeforeCopying) {
    auto* group = MakeGroup();
    // Clearing hides the toggles but keeps the objects, so the first three AddOption calls return
    // the same pointers and just the fourth has to make a new one.
    group->ClearOptions();
    for (auto* t : options) EXPECT_FALSE(t->gameObject()->activeSelf());
    std::vector<Toggle*> added;
    for (const char* text : {"Red", "Green", "Blue", "White"}) added.push_back(group->AddOption(text));
    EXPECT_EQ(std::vector<Toggle*>(added.begin(), added.begin() + 3), options);
    ASSERT_EQ(group->Toggles().size(), 4u);
    auto* copy = added[3];
    EXPECT_EQ(group->Toggles()[3], copy);
    EXPECT_EQ(copy->gameObject()->parent(), options[0]->gameObject()->parent());
    EXPECT_EQ(copy->gameObject()->name(), "White");
    EXPECT_EQ(copy->buttonText.mainText->text, "White");
    EXPECT_EQ(options[1]->gameObject()->name(), "Green");
    EXPECT_TRUE(copy->value);  // copied from the first toggle, which is on

    // The copy also took over the first toggle's position. It is moved down by 70 so that a click
    // on its centre can't be meant for the original.
    copy->gameObject()->GetComponent<Engine::RectTransform>()->anchoredPosition = {0, -70};
    EventSystem::ClickAt(CentreOf(options[1]->gameObject()));
    // Two toggles were on after the copy was made; choosing option 1 has to switch off the copied
    // one as well.
    EXPECT_FALSE(copy->value);
    EventSystem::ClickAt(CentreOf(copy->gameObject()));
    EXPECT_EQ(reported, (std::vector<int>{1, 3}));
    EXPECT_EQ(group->CurrentIndex(), 3);
    EXPECT_FALSE(options[0]->value);
}

TEST_F(ToggleTest, PointerEventsChangeNothingOnANonInteractableToggle) {
    struct Case {
        bool interactable;
        Vector3 overScale;
        Color overColor;
    };
    const Case cases[] = {{true, {1.05f, 1.05f, 1}, kOn}, {false, {1, 1, 1}, kOff}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.interactable);
        auto* toggle = MakeToggle(canvas, "Toggle", {});
        toggle->highlightImage = {Box(toggle->gameObject(), "Glow")->GetComponent<Engine::Image>(), "", "glow", false, {}, {}};
        // The glow lies over its toggle and would otherwise take the pointer events meant for it.
        toggle->highlightImage.image->raycastTarget = false;
        toggle->SetInteractable(c.interactable);
        EventSystem::PointerMove(CentreOf(toggle->gameObject()));
        // The over state gets 0.3 s to settle, as the comparisons below are exact.
        world.StepSeconds(0.3);
        EXPECT_EQ(toggle->scale.mainTransform->localScale, c.overScale);
        EXPECT_EQ(toggle->buttonText.mainText->color, c.overColor);
        EXPECT_EQ(toggle->highlightImage.image->sprite, c.interactable ? "glow" : "");
        EventSystem::PointerMove(kAway);
        world.StepSeconds(0.3);
        EXPECT_EQ(toggle->buttonText.mainText->color, kOff);
        // Leaving hides the glow of an interactable toggle. On the other one the pointer touched
        // nothing, so its glow object is still active as created.
        EXPECT_EQ(toggle->highlightImage.image->gameObject()->activeSelf(), !c.interactable);
        // The next case puts its toggle in the same place.
        toggle->gameObject()->SetActive(false);
    }
}

TEST_F(ToggleTest, TheScaleSnapsWhenItsAnimationTimeIsZero) {
    struct Case {
        float animationTime;
        bool snaps;
    };
    for (auto c : {Case{0, true}, Case{0.2f, false}}) {
        SCOPED_TRACE(c.animationTime);
        auto* toggle = MakeToggle(canvas, "Toggle", {});
        toggle->scale.animationTime = c.animationTime;
        // This is the resting scale for a toggle that is on; it differs from 1 so that the last
        // check can tell the two resting states apart.
        toggle->scale.normalOn = {1.2f, 1.2f, 1};
        auto* rect = toggle->scale.mainTransform;
        EventSystem::PointerDown(CentreOf(toggle->gameObject()));
        // The world hasn't stepped since the press. With a time of 0 the pressed scale 0.9 must
        // already be there, with 0.2 s it must not.
        EXPECT_EQ(rect->localScale == (Vector3{0.9f, 0.9f, 1}), c.snaps);
        world.StepSeconds(0.3);
        EXPECT_EQ(rect->localScale, (Vector3{0.9f, 0.9f, 1}));
        // The release completes the click and turns the value on, so the scale goes from 0.9 to
        // normalOn instead of back to 1.
        EventSystem::PointerUp(CentreOf(toggle->gameObject()));
        world.StepSeconds(0.3);
        EXPECT_TRUE(toggle->value);
        EXPECT_EQ(rect->localScale, (Vector3{1.2f, 1.2f, 1}));
        toggle->gameObject()->SetActive(false);
    }
}

TEST_F(ToggleTest, TheToggleImageShowsTheValue) {
    auto* toggle = MakeToggle(canvas, "Toggle", {});
    auto* mark = Box(toggle->gameObject(), "Mark")->GetComponent<Engine::Image>();
    auto* onPlace = Box(canvas, "OnPlace", {50, 0})->GetComponent<Engine::RectTransform>();
    auto* offPlace = Box(canvas, "OffPlace", {-50, 0})->GetComponent<Engine::RectTransform>();
    toggle->toggleImage = {mark, "", "tick", true, kOn, kOff, onPlace, offPlace, {}, {}};
    std::vector<bool> events;
    toggle->onValueChanged += [&](bool v) { events.push_back(v); };

    toggle->SetValue(true);
    EXPECT_TRUE(mark->gameObject()->activeSelf());
    EXPECT_EQ(mark->sprite, "tick");
    EXPECT_EQ(mark->color, kOn);
    // The mark travels to its place, so its position is compared after the move has had time to
    // end.
    world.StepSeconds(0.3);
    EXPECT_EQ(mark->GetComponent<Engine::RectTransform>()->position(), onPlace->position());

    toggle->gameObject()->SetActive(false);
    // No world step follows on this inactive toggle: the mark must be hidden, recoloured and in
    // place straight away. The second argument suppresses the event, which leaves the single true
    // from the first call.
    toggle->SetValue(false, false);
    EXPECT_FALSE(mark->gameObject()->activeSelf());
    EXPECT_EQ(mark->color, kOff);
    EXPECT_EQ(mark->GetComponent<Engine::RectTransform>()->position(), offPlace->position());
    EXPECT_EQ(events, std::vector<bool>{true});
}

}  // namespace
