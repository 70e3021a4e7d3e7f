/*
 * Checks a button that copies the text of the input field on its parent to the clipboard. It looks
 * for the field as soon as it is added, so the parent must already have one by then.
 */
#include "framework/ui/copy_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/ui/control_fixture.h"

namespace {

using Vorn::UI::CopyButton;

class CopyButtonTest : public Testing::ControlTest {};

TEST_F(CopyButtonTest, WithoutAFieldOnItsParentItLogsAndDeactivates) {
    auto* parent = Box(canvas, "Plain");
    auto* object = Box(parent, "Copy");
    auto* button = object->AddComponent<CopyButton>();
    EXPECT_FALSE(object->activeSelf());
    EXPECT_TRUE(world.log().Contains("CopyButton - Can't find InputField component in parent object"));
    // Copying without a field must be harmless and leave the clipboard as it was.
    button->Copy();
    EXPECT_EQ(world.app().GetClipboardText(), "");
}

TEST_F(CopyButtonTest, CopyRaisesTheFieldsSelectEventThenPutsItsTextOnTheClipboard) {
    auto* fieldObject = Box(canvas, "Field");
    auto* field = fieldObject->AddComponent<Engine::InputField>();
    field->SetTextWithoutNotify("promo-7");
    std::vector<std::string> seen;
    // Records the clipboard as it is while the event runs. Nothing follows the slash in the
    // expected entry, which proves that the event comes before the copy.
    field->onSelect += [&](const std::string& text) { seen.push_back(text + " / " + world.app().GetClipboardText()); };
    auto* object = Box(fieldObject, "Copy");
    auto* button = object->AddComponent<CopyButton>();
    EXPECT_TRUE(object->activeSelf());
    button->Copy();
    EXPECT_EQ(seen, (std::vector<std::string>{"promo-7 / "}));
    EXPECT_EQ(world.app().GetClipboardText(), "promo-7");
    EXPECT_TRUE(world.log().Matching("CopyButton").empty());
}

// Creation by name must give the real type, hence the cast.
TEST_F(CopyButtonTest, IsRegisteredByItsDottedName) {
    auto made = world.world().types().CreateComponent("Vorn.UI.CopyButton");
    EXPECT_NE(dynamic_cast<CopyButton*>(made.get()), nullptr);
}

}  // namespace
