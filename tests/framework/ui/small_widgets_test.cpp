/*
 * Covers widgets too small for a test file each: one reveals an object while the pointer is over
 * an area, and one keeps its object only on listed platforms. A last test creates components from
 * their registered names. The hover tests use the shared control fixture, while the others build a
 * world of their own.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/type_registry.h"
#include "framework/ui/platform_visible.h"
#include "framework/ui/ui_hover_reveal.h"
#include "tests/framework/ui/control_fixture.h"

namespace {

using Testing::ControlTest;

class HoverRevealTest : public ControlTest {
protected:
    // A hover area on the left with a tip; the pointer starts on the right.
    Vorn::UI::UIHoverReveal* MakeReveal(bool withTip) {
        area = Box(canvas, "Area", {-100, 0});
        tip = Box(canvas, "Tip", {100, 50});
        // The area stays inactive until RelatedObject is set, so the component already has its
        // tip, or the lack of one, when it first becomes active.
        area->SetActive(false);
        auto* reveal = area->AddComponent<Vorn::UI::UIHoverReveal>();
        if (withTip) reveal->RelatedObject = tip;
        area->SetActive(true);
        return reveal;
    }
    Engine::GameObject* area = nullptr;
    Engine::GameObject* tip = nullptr;
};

TEST_F(HoverRevealTest, ShowsTheRelatedObjectOnlyWhileThePointerIsOver) {
    MakeReveal(true);
    // The tip was created active, so becoming active is what made the component hide it.
    EXPECT_FALSE(tip->activeSelf());
    Engine::EventSystem::PointerMove(CentreOf(area));
    EXPECT_TRUE(tip->activeSelf());
    Engine::EventSystem::PointerMove({390, 10});
    EXPECT_FALSE(tip->activeSelf());
}

TEST_F(HoverRevealTest, SwitchesItselfOffWithoutARelatedObject) {
    auto* reveal = MakeReveal(false);
    EXPECT_FALSE(reveal->enabled());
    // With nothing to control, only the component switches off; the unrelated tip stays as it was.
    EXPECT_TRUE(tip->activeSelf());
}

TEST(PlatformVisibleTest, KeepsItsObjectOnlyOnTheListedPlatforms) {
    using P = Engine::RuntimePlatform;
    struct Case {
        P running;
        std::vector<P> platforms;
        bool kept;
    };
    // An empty list matches no platform, so it hides the object everywhere instead of allowing it
    // everywhere.
    const Case cases[] = {
        {P::Android, {P::Android, P::IPhonePlayer}, true},
        {P::LinuxPlayer, {P::Android, P::IPhonePlayer}, false},
        {P::LinuxPlayer, {}, false},
    };
    for (auto& c : cases) {
        // The platform is fixed when a world is created, so each case needs a new one.
        Testing::TestWorld world({.platform = c.running});
        auto* object = Engine::GameObject::Create("Store Button");
        object->AddComponent<Vorn::UI::PlatformVisible>()->platforms = c.platforms;
        // Still active here: the decision falls in the first step, which leaves time to fill in
        // the platforms after adding the component.
        EXPECT_TRUE(object->activeSelf());
        world.Step();
        EXPECT_EQ(object->activeSelf(), c.kept) << static_cast<int>(c.running);
    }
}

TEST(SmallWidgetTypesTest, AreRegisteredUnderTheirDottedNames) {
    Testing::TestWorld world;
    for (const char* name : {"Vorn.UI.Dropdown", "Vorn.UI.Dropdown.DropdownItem", "Vorn.UI.LogViewer", "Vorn.UI.UIHoverReveal",
                             "Vorn.UI.PlatformVisible", "Vorn.UI.InspectorNotes"}) {
        auto created = world.world().types().CreateComponent(name);
        ASSERT_NE(created, nullptr) << name;
        auto* component = Engine::GameObject::Create("Holder")->AddComponent(std::move(created));
        // Closes the circle: the name used to create the component must also be the one it
        // reports.
        EXPECT_EQ(component->TypeName(), name);
    }
}

}  // namespace
