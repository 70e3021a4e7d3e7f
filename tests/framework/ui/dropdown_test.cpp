/*
 * Builds a dropdown with its template and checks its whole cycle: choosing values, opening the
 * list, moving through it, closing it and refusing a bad template. Opening copies the template
 * into a list with a row for each option and puts a blocker over the canvas, which catches clicks
 * outside the list. Choosing a row, clicking the blocker or cancelling closes it. The list
 * outlives the closing for a moment, so tests step the time before they expect it gone. Each test
 * calls MakeDropdown first, because the fixture's pointers are null until then.
 */
#include "framework/ui/dropdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/toggle.h"
#include "tests/framework/ui/control_fixture.h"

namespace {

using Vorn::UI::Dropdown;

// A dropdown 160×30 with the usual template under it: a 150-high list below the caption,
// its content at the top and one 20-high toggle row with a label.
class DropdownTest : public Testing::ControlTest {
protected:
    Dropdown* MakeDropdown(Engine::Vector2 at = {0, 70}) {
        root = Box(canvas, "Dropdown", at, {160, 30});
        caption = Label(root, "Label");
        templateObject = Engine::GameObject::Create("Template", root);
        auto* t = templateObject->AddComponent<Engine::RectTransform>();
        t->anchorMin = {0, 0};
        t->anchorMax = {1, 0};
        // With the pivot at its top edge, the list hangs down from the caption's bottom edge,
        // which it overlaps by 2.
        t->pivot = {0.5f, 1};
        t->anchoredPosition = {0, 2};
        t->sizeDelta = {0, 150};
        templateObject->AddComponent<Engine::Image>();
        content = Engine::GameObject::Create("Content", templateObject);
        auto* c = content->AddComponent<Engine::RectTransform>();
        c->anchorMin = {0, 1};
        c->anchorMax = {1, 1};
        c->pivot = {0.5f, 1};
        // One 20-high row in 28 leaves 8 of padding, which the built list keeps.
        c->sizeDelta = {0, 28};
        item = Engine::GameObject::Create("Item", content);
        auto* i = item->AddComponent<Engine::RectTransform>();
        i->anchorMin = {0, 0.5f};
        i->anchorMax = {1, 0.5f};
        i->sizeDelta = {0, 20};
        item->AddComponent<Engine::Image>();
        item->AddComponent<Vorn::UI::Toggle>();
        itemLabel = Label(item, "Item Label");

        // Authored fields are in place before the dropdown wakes.
        root->SetActive(false);
        auto* d = root->AddComponent<Dropdown>();
        d->SetTemplate(t);
        d->SetCaptionText(caption);
        d->SetItemText(itemLabel);
        root->SetActive(true);
        d->AddOptions(std::vector<std::string>{"Red", "Green", "Blue"});
        // Subscribed after the options are in, so the list of changes holds only what a test
        // causes.
        d->onValueChanged() += [this](int v) { changes.push_back(v); };
        world.Step();
        return d;
    }
    // Both lookups go by name and give null once the object is gone, which is how the tests see
    // that something was closed.
    Engine::GameObject* List() const { return root->Find("Dropdown List"); }
    Engine::GameObject* Blocker() const { return canvas->Find("Blocker"); }

    Engine::GameObject* root = nullptr;
    Engine::GameObject* templateObject = nullptr;
    Engine::GameObject* content = nullptr;
    Engine::GameObject* item = nullptr;
    Engine::Text* caption = nullptr;
    Engine::Text* itemLabel = nullptr;
    std::vector<int> changes;
};

TEST_F(DropdownTest, StartsClosedWithTheTemplateHiddenAndShowsTheChosenOption) {
    auto* d = MakeDropdown();
    EXPECT_FALSE(templateObject->activeSelf());
    EXPECT_EQ(caption->text, "Red");
    // Past the end of three options, so it is clamped to 2, and the event reports the clamped
    // value.
    d->SetValue(5);
    EXPECT_EQ(d->value(), 2);
    EXPECT_EQ(caption->text, "Blue");
    EXPECT_EQ(changes, std::vector<int>{2});
    d->SetValueWithoutNotify(0);
    EXPECT_EQ(caption->text, "Red");
    EXPECT_EQ(changes.size(), 1u);
    d->ClearOptions();
    EXPECT_EQ(d->value(), 0);
    EXPECT_EQ(caption->text, "");
    // With no options left there is nothing to pick. The count still being 1 also shows that
    // clearing the options reset the value without an event.
    d->SetRandomValue();
    EXPECT_EQ(changes.size(), 1u);
}

// A row's name is made of its index and its text. The chosen option's row alone is on, and it gets
// the selection, so the keys start from it.
TEST_F(DropdownTest, ShowBuildsOneNamedRowPerOptionWithTheChosenOneOnAndSelected) {
    auto* d = MakeDropdown();
    d->SetValueWithoutNotify(1);
    std::vector<Dropdown::DropdownItem*> shown;
    d->onShow = [&](const std::vector<Dropdown::DropdownItem*>& rows) { shown = rows; };
    d->Show();
    ASSERT_TRUE(d->IsExpanded());
    ASSERT_NE(List(), nullptr);
    ASSERT_NE(Blocker(), nullptr);
    EXPECT_FALSE(templateObject->activeSelf());
    ASSERT_EQ(shown.size(), 3u);
    const char* names[] = {"Item 0: Red", "Item 1: Green", "Item 2: Blue"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(shown[i]->gameObject()->name(), names[i]);
        EXPECT_EQ(shown[i]->toggle->value, i == 1) << i;
        EXPECT_TRUE(shown[i]->gameObject()->activeSelf());
    }
    EXPECT_EQ(shown[0]->text->text, "Red");
    EXPECT_EQ(Engine::EventSystem::selected(), shown[1]->gameObject());
    // The copied row template stays, inactive, as the content's first child.
    EXPECT_FALSE(shown[0]->gameObject()->parent()->child(0)->activeSelf());
    // Rows run top to bottom, 20 apart, and the list shrinks to its content.
    auto y = [&](int i) { return CentreOf(shown[static_cast<std::size_t>(i)]->gameObject()).y; };
    EXPECT_FLOAT_EQ(y(0) - y(1), 20);
    EXPECT_FLOAT_EQ(y(1) - y(2), 20);
    // Three rows of 20 and the padding of 8 make 68, less than the template's 150.
    EXPECT_FLOAT_EQ(List()->GetComponent<Engine::RectTransform>()->rect().height, 68);

    Engine::EventSystem::KeyDown(Engine::Key::Down);
    EXPECT_EQ(Engine::EventSystem::selected(), shown[2]->gameObject());
    // The last row is selected already, and the selection neither wraps round nor leaves the list.
    Engine::EventSystem::KeyDown(Engine::Key::Down);
    EXPECT_EQ(Engine::EventSystem::selected(), shown[2]->gameObject());
    Engine::EventSystem::KeyDown(Engine::Key::Up);
    Engine::EventSystem::KeyDown(Engine::Key::Up);
    EXPECT_EQ(Engine::EventSystem::selected(), shown[0]->gameObject());
}

// Without a text the name ends after the index, with no colon.
TEST_F(DropdownTest, AnImageOnlyOptionsRowIsNamedByItsIndexAlone) {
    auto* d = MakeDropdown();
    d->ClearOptions();
    d->AddOptions(std::vector<Dropdown::Sprite>{{"icons/star.png"}});
    d->Show();
    ASSERT_EQ(d->items().size(), 1u);
    EXPECT_EQ(d->items()[0]->gameObject()->name(), "Item 0");
}

TEST_F(DropdownTest, ChoosingARowSetsTheValueAndChoosingTheCurrentOneOnlyCloses) {
    auto* d = MakeDropdown();
    d->Show();
    // Calls the toggle directly, without a raycast, so this test doesn't depend on what lies on
    // top.
    d->items()[2]->toggle->OnPointerClick({});
    EXPECT_EQ(d->value(), 2);
    EXPECT_EQ(changes, std::vector<int>{2});
    // Longer than the closed list waits, which is under 0.2 seconds.
    world.StepSeconds(0.3);
    EXPECT_FALSE(d->IsExpanded());

    d->Show();
    auto* current = d->items()[2]->toggle;
    // A click on a toggle that is on would normally turn it off. Here the row must stay on, no
    // change is reported, and the selection goes back to the dropdown.
    current->OnPointerClick({});
    EXPECT_TRUE(current->value);
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(Engine::EventSystem::selected(), root);
    world.StepSeconds(0.3);
    EXPECT_FALSE(d->IsExpanded());
}

// This click goes through the raycast. If the blocker were hit first, the list would close and the
// value would stay 0.
TEST_F(DropdownTest, APointerClickOnARowChoosesItThroughTheListsOwnLayer) {
    auto* d = MakeDropdown();
    d->Show();
    // The blocker covers the whole canvas; the list's layer is drawn, and hit, above it.
    Engine::EventSystem::ClickAt(CentreOf(d->items()[1]->gameObject()));
    EXPECT_EQ(d->value(), 1);
    EXPECT_EQ(changes, std::vector<int>{1});
}

TEST_F(DropdownTest, AClickOnTheBlockerClosesAndTheListGoesAfterAFractionOfASecond) {
    auto* d = MakeDropdown();
    d->Show();
    // A corner of the canvas, away from the list.
    ASSERT_EQ(Engine::EventSystem::Raycast({2, 2}), Blocker());
    Engine::EventSystem::ClickAt({2, 2});
    // One frame is enough to remove the blocker, so the rest of the canvas can be clicked again
    // while the list is still waiting.
    world.Step();
    EXPECT_EQ(Blocker(), nullptr);
    // Counts as expanded for as long as the list exists, not just until it is closed.
    EXPECT_TRUE(d->IsExpanded());
    EXPECT_NE(List(), nullptr);
    // Showing while the closed list waits does nothing.
    d->Show();
    EXPECT_EQ(Blocker(), nullptr);
    world.StepSeconds(0.1);
    EXPECT_TRUE(d->IsExpanded());
    // 0.1 seconds after closing the list is still there, and by 0.2 it is gone; only then can the
    // dropdown open again.
    world.StepSeconds(0.1);
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(List(), nullptr);
    d->Show();
    EXPECT_TRUE(d->IsExpanded());
}

// The hook sees each click, so it counts 1 while the dropdown refuses to open and 2 when it opens.
// Cancel closes the list as well.
TEST_F(DropdownTest, AClickRunsTheHookEvenWhenNotInteractableButOnlyAnInteractableOneOpens) {
    auto* d = MakeDropdown();
    int clicks = 0;
    d->onPointerClick = [&] { ++clicks; };
    d->SetInteractable(false);
    Engine::EventSystem::ClickAt(CentreOf(root));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(d->IsExpanded());
    d->SetInteractable(true);
    Engine::EventSystem::ClickAt(CentreOf(root));
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(d->IsExpanded());
    Engine::EventSystem::Cancel();
    world.StepSeconds(0.3);
    EXPECT_FALSE(d->IsExpanded());
}

// The screen is 200 high with its middle at 100. At y = 70 the list starts at 100 + 70 - 15 + 2 =
// 157 and ends 68 lower at 89, which fits. At y = -50 it would start at 37 and end at -31, below
// the screen, so it opens upwards instead.
TEST_F(DropdownTest, AListPastTheBottomOpensMirroredUpwards) {
    struct Case {
        float y;
        bool mirrored;
    };
    for (auto c : {Case{70, false}, Case{-50, true}}) {
        auto* d = MakeDropdown({0, c.y});
        d->Show();
        auto* list = List()->GetComponent<Engine::RectTransform>();
        auto corners = list->WorldCorners();
        auto centre = CentreOf(root);
        EXPECT_EQ(corners[0].y > centre.y, c.mirrored) << c.y;
        EXPECT_GE(corners[0].y, 0) << c.y;
        // Mirroring swaps the pivot from the top edge to the bottom one, so the list grows away
        // from the caption.
        EXPECT_FLOAT_EQ(list->pivot.y, c.mirrored ? 0 : 1) << c.y;
        // The next case builds another dropdown on the same canvas, so this one is removed first.
        Engine::GameObject::Destroy(root);
        world.Step();
    }
}

// Each case starts from a working dropdown and breaks one thing. A toggle on the template itself
// gives the same message as no toggle at all, because the item has to be a child of the template.
TEST_F(DropdownTest, AnInvalidTemplateIsReportedAndNothingOpens) {
    enum class Fault { NoTemplate, NoToggle, ToggleOnTemplate, ParentNotARect, TextOutside, ImageOutside };
    struct Case {
        Fault fault;
        const char* message;
    };
    const Case cases[] = {
        {Fault::NoTemplate, "Dropdown - The template is missing. It must be assigned and have a child object with a toggle serving as the item"},
        {Fault::NoToggle, "Dropdown - The template is not valid. It must have a child object with a toggle serving as the item"},
        {Fault::ToggleOnTemplate, "Dropdown - The template is not valid. It must have a child object with a toggle serving as the item"},
        {Fault::ParentNotARect, "Dropdown - The template is not valid. The item's parent must be a rectangle"},
        {Fault::TextOutside, "Dropdown - The template is not valid. The item text must be on the item or its children"},
        {Fault::ImageOutside, "Dropdown - The template is not valid. The item image must be on the item or its children"},
    };
    for (auto& c : cases) {
        auto* d = MakeDropdown();
        switch (c.fault) {
            case Fault::NoTemplate: d->SetTemplate(nullptr); break;
            case Fault::NoToggle: Engine::GameObject::Destroy(item->GetComponent<Vorn::UI::Toggle>()); break;
            case Fault::ToggleOnTemplate:
                Engine::GameObject::Destroy(item->GetComponent<Vorn::UI::Toggle>());
                templateObject->AddComponent<Vorn::UI::Toggle>();
                break;
            case Fault::ParentNotARect: {
                // Created without a RectTransform and put between the content and the item, so the
                // item's parent is no rectangle.
                auto* plain = Engine::GameObject::Create("Plain", content);
                item->SetParent(plain);
                break;
            }
            // The caption belongs to the dropdown itself, outside the item that gets copied for
            // each row.
            case Fault::TextOutside: d->SetItemText(caption); break;
            // This image is on an ancestor of the item, which isn't good enough either.
            case Fault::ImageOutside: d->SetItemImage(templateObject->GetComponent<Engine::Image>()); break;
        }
        // Lets the destroyed toggles really go before the template is looked at; the log is
        // cleared after it, so only what Show reports is counted.
        world.Step();
        world.log().Clear();
        d->Show();
        auto errors = world.log().Lines(Engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << c.message;
        // Finding the message at position 0 means that the line starts with it; more text may
        // follow.
        EXPECT_EQ(errors[0].rfind(c.message, 0), 0u) << errors[0];
        EXPECT_FALSE(d->IsExpanded()) << c.message;
        EXPECT_FALSE(templateObject->activeSelf()) << c.message;
        // Checked again at the next attempt.
        d->Show();
        // The log wasn't cleared in between, so a second error shows that the failed check isn't
        // remembered.
        EXPECT_EQ(world.log().Lines(Engine::LogLevel::Error).size(), 2u) << c.message;
        Engine::GameObject::Destroy(root);
        world.Step();
    }
}

}  // namespace
