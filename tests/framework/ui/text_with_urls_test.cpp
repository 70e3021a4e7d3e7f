/*
 * Checks that web addresses in a text turn into link markup and that a click opens the link under
 * the pointer. SetTextAndActivate rewrites the addresses using HyperlinkFormat, puts the result in
 * the label and activates the object. Clicks are then matched to links by position, so those tests
 * depend on the fixture's exact label size, font size and alignment.
 */
#include "framework/ui/text_with_urls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/ui/control_fixture.h"

namespace {

using Testing::ControlTest;

// A 200x40 label centred on the 400x200 screen, top left aligned, 5 pixels a character.
class TextWithUrlsTest : public ControlTest {
protected:
    TextWithUrlsTest() {
        object = Engine::GameObject::Create("Links", canvas);
        object->AddComponent<Engine::RectTransform>()->sizeDelta = {200, 40};
        label = object->AddComponent<Engine::Text>();
        label->fontSize = 10;
        label->alignment = Engine::TextAnchor::UpperLeft;
        links = object->AddComponent<Vorn::UI::TextWithUrls>();
        // Both placeholders receive the address. The square brackets make the visible part differ
        // from the plain address, so the rewriting shows up in the result.
        links->HyperlinkFormat = "<link=\"{0}\">[{1}]</link>";
    }

    Engine::GameObject* object = nullptr;
    Engine::Text* label = nullptr;
    Vorn::UI::TextWithUrls* links = nullptr;
};

TEST_F(TextWithUrlsTest, AnEmptyTextShowsAnEmptyActiveLabel) {
    label->text = "old";
    // Starts inactive, so the activation is something the call has to do even for an empty text.
    object->SetActive(false);
    links->SetTextAndActivate("");
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(label->text, "");
}

TEST_F(TextWithUrlsTest, EachAddressBecomesTheFormattedLink) {
    struct Case {
        const char* name;
        const char* text;
        const char* shown;
    };
    // The repeated address checks that each occurrence is wrapped once, and that the second isn't
    // wrapped again inside the first link's markup. Upper case and a bare www prefix count as
    // addresses too, and keep their spelling.
    const Case cases[] = {
        {"no address", "Nothing to open", "Nothing to open"},
        {"one address",
         "Visit https://example.com/docs now",
         "Visit <link=\"https://example.com/docs\">[https://example.com/docs]</link> now"},
        {"the same address twice",
         "http://a.com or http://a.com",
         "<link=\"http://a.com\">[http://a.com]</link> or <link=\"http://a.com\">[http://a.com]</link>"},
        {"two addresses, any case",
         "WWW.Example.ORG and https://b.io?q=1",
         "<link=\"WWW.Example.ORG\">[WWW.Example.ORG]</link> and <link=\"https://b.io?q=1\">[https://b.io?q=1]</link>"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        object->SetActive(false);
        links->SetTextAndActivate(c.text);
        EXPECT_TRUE(object->activeSelf());
        EXPECT_EQ(label->text, c.shown);
    }
}

TEST_F(TextWithUrlsTest, AClickOpensTheLinkUnderThePointer) {
    // Without the brackets the visible text is just the address, so it starts right after "go ":
    // three characters of 5 pixels put it at x 115.
    links->HyperlinkFormat = "<link=\"{0}\">{1}</link>";
    links->SetTextAndActivate("go https://a.io");
    // The label's top left is (100, 120); "https://a.io" is x 115..175 on the first line.
    Engine::EventSystem::ClickAt({105, 114});
    EXPECT_TRUE(world.app().openedUrls.empty()) << "a click on plain text";
    Engine::EventSystem::ClickAt({140, 114});
    EXPECT_EQ(world.app().openedUrls, (std::vector<std::string>{"https://a.io"}));
}

TEST_F(TextWithUrlsTest, ALinkWithoutAnIdentifierOpensNothing) {
    // Set directly on the label, because SetTextAndActivate makes links from addresses and
    // wouldn't produce an empty identifier. The click at x 110 falls on "nowhere", which covers
    // 100 to 135.
    label->text = "<link=\"\">nowhere</link>";
    Engine::EventSystem::ClickAt({110, 114});
    EXPECT_TRUE(world.app().openedUrls.empty());
    // The click must pass quietly, without an error in the log either.
    EXPECT_TRUE(world.log().Lines(Engine::LogLevel::Error).empty());
}

}  // namespace
