/*
 * Checks how label text becomes coloured runs, where those runs land, and which link lies under a
 * screen point. The parsing tests compare the output of ParseRichText and LabelRuns directly. The
 * layout tests feed parsed runs to LayOutText with fixed-width metrics, so each expected position
 * can be worked out by counting characters. The link tests build a label on a canvas in a
 * simulated world and pass screen points to FindLink, first with the rectangle at rest and then
 * moved, scaled and turned.
 */
#include "engine/ui/text_layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/fixed_text_metrics.h"
#include "tests/support/test_world.h"

namespace {

using Engine::Color;
using Engine::TextAnchor;
using Engine::TextRun;

// ParseRichText is given no base colour, so text outside colour tags is expected to carry the
// default-constructed Color.
const Color kWhite{};
const Color kRed{1, 0, 0, 1};
// The last two hex digits of an eight-digit colour are alpha: 80 is 128 of 255. Six digits leave
// alpha at 1, as in kRed.
const Color kHalfGreen{0, 1, 0, 128 / 255.0f};

TEST(RichTextTest, ParsesColoursLinksAndEntities) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<TextRun> runs;
    };
    // Colours nest like a stack: once c's tag closes, d is red again and e is back to the default.
    // A complete tag that is never closed still applies to the end, while one lacking its ">"
    // stays text. Entities are decoded without being read again as tags, so
    // "&lt;color=#FF0000&gt;" is displayed rather than obeyed, and an unknown one such as "&copy;"
    // is kept. Literal tags join the text around them in a single run.
    const Case cases[] = {
        {"plain", "Hello", {{"Hello", kWhite, {}}}},
        {"nested colours",
         "a<color=#FF0000>b<color=#00FF0080>c</color>d</color>e",
         {{"a", kWhite, {}}, {"b", kRed, {}}, {"c", kHalfGreen, {}}, {"d", kRed, {}}, {"e", kWhite, {}}}},
        {"quoted link", "<link=\"home\">go</link> on", {{"go", kWhite, "home"}, {" on", kWhite, {}}}},
        {"bare link", "<link=home>go</link>", {{"go", kWhite, "home"}}},
        {"empty link", "<link=\"\">go</link>", {{"go", kWhite, ""}}},
        {"link in a colour", "<color=#ff0000><link=u>x</link></color>", {{"x", kRed, "u"}}},
        {"tags in any case", "<COLOR=#FF0000>x</Color>", {{"x", kRed, {}}}},
        {"entities", "&lt;b&gt; &amp; &copy;", {{"<b> & &copy;", kWhite, {}}}},
        {"escaped markup stays text", "&lt;color=#FF0000&gt;x", {{"<color=#FF0000>x", kWhite, {}}}},
        {"unknown tags literal", "<b>bold</b> <color=red>x</color>", {{"<b>bold</b> <color=red>x</color>", kWhite, {}}}},
        {"unclosed tag runs to the end", "a<color=#FF0000>b", {{"a", kWhite, {}}, {"b", kRed, {}}}},
        {"tag without its end literal", "a <color=#FF0000", {{"a <color=#FF0000", kWhite, {}}}},
        {"stray closing tag literal", "x</link>", {{"x</link>", kWhite, {}}}},
        {"unmatched quote literal", "<link=\"a>x", {{"<link=\"a>x", kWhite, {}}}},
        {"only markup", "<color=#FF0000></color>", {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Engine::ParseRichText(c.text), c.runs);
    }
}

TEST(RichTextTest, ALabelWithoutRichTextShowsItsMarkup) {
    Engine::Text label;
    label.text = "<color=#FF0000>x</color>";
    // This relies on richText being on by default; the same label is then read again with only
    // that flag changed.
    EXPECT_EQ(Engine::LabelRuns(label), (std::vector<TextRun>{{"x", kRed, {}}}));
    label.richText = false;
    EXPECT_EQ(Engine::LabelRuns(label), (std::vector<TextRun>{{"<color=#FF0000>x</color>", kWhite, {}}}));
}

// Size 10 on the simulated metrics: 5 pixels a code point, lines 12 pixels apart.
struct Placed {
    std::string text;
    float x, y;
    // Exact float comparison works here because the expected positions are small whole numbers,
    // which floats hold without rounding.
    bool operator==(const Placed&) const = default;
};

std::vector<Placed> Lay(const std::string& text, Engine::Vector2 size, TextAnchor alignment = TextAnchor::UpperLeft) {
    Engine::FixedTextMetrics metrics;
    std::vector<Placed> placed;
    for (auto& run : Engine::LayOutText(Engine::ParseRichText(text), {size, 10, alignment}, metrics)) {
        // The size counts bytes, so texts passed to Lay must be ASCII for the width check to hold.
        EXPECT_FLOAT_EQ(run.box.width, 5.0f * static_cast<float>(run.text.size()));
        EXPECT_FLOAT_EQ(run.box.height, 12);
        placed.push_back({run.text, run.box.x, run.box.y});
    }
    return placed;
}

TEST(TextLayoutTest, WrapsAtWordsAndBreaksAtNewlines) {
    struct Case {
        const char* name;
        const char* text;
        float width;
        std::vector<Placed> placed;
    };
    // A width of 40 holds eight characters: "aaa bbb" takes 35, adding " ccc" would take 55, and
    // "aaaa bbb" at exactly 40 still fits. A word longer than a line starts on a fresh one and is
    // cut there, so "cdefgh" at width 20 gives "cdef" and "gh" below "ab". An empty line yields no
    // run but takes its 12 pixels, which puts "cd" at y 24.
    const Case cases[] = {
        {"fits", "aaa bbb", 40, {{"aaa bbb", 0, 0}}},
        {"wraps before the word that passes the width", "aaa bbb ccc", 40, {{"aaa bbb", 0, 0}, {"ccc", 0, 12}}},
        {"exactly the width", "aaaa bbb", 40, {{"aaaa bbb", 0, 0}}},
        {"spaces at the wrap dropped", "aaa    bbbbbbb", 40, {{"aaa", 0, 0}, {"bbbbbbb", 0, 12}}},
        {"a long word breaks", "abcdefghij", 20, {{"abcd", 0, 0}, {"efgh", 0, 12}, {"ij", 0, 24}}},
        {"a long word after a short one", "ab cdefgh", 20, {{"ab", 0, 0}, {"cdef", 0, 12}, {"gh", 0, 24}}},
        {"newlines", "ab\n\ncd", 100, {{"ab", 0, 0}, {"cd", 0, 24}}},
        {"no width, no wrapping", "aaa bbb ccc", 0, {{"aaa bbb ccc", 0, 0}}},
        {"styles split a word but not its place",
         "ab<color=#FF0000>cd</color> <color=#FF0000>ef</color>",
         25,
         {{"ab", 0, 0}, {"cd", 10, 0}, {"ef", 0, 12}}},
        {"empty", "", 100, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Lay(c.text, {c.width, 100}), c.placed);
    }
}

TEST(TextLayoutTest, AlignsEachLineAndTheBlockInTheArea) {
    // Two lines, 20 and 10 pixels wide and 24 tall in all, in a 100x60 area.
    struct Case {
        TextAnchor alignment;
        std::vector<Placed> placed;
    };
    // Each line is aligned horizontally by its own width, (100 - 20) / 2 = 40 and (100 - 10) / 2 =
    // 45, while the block moves vertically as one: (60 - 24) / 2 = 18 for the middle, 60 - 24 = 36
    // for the bottom.
    const Case cases[] = {
        {TextAnchor::UpperLeft, {{"aaaa", 0, 0}, {"bb", 0, 12}}},
        {TextAnchor::UpperCenter, {{"aaaa", 40, 0}, {"bb", 45, 12}}},
        {TextAnchor::MiddleLeft, {{"aaaa", 0, 18}, {"bb", 0, 30}}},
        {TextAnchor::MiddleCenter, {{"aaaa", 40, 18}, {"bb", 45, 30}}},
        {TextAnchor::LowerRight, {{"aaaa", 80, 36}, {"bb", 90, 48}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        EXPECT_EQ(Lay("aaaa\nbb", {100, 60}, c.alignment), c.placed);
    }
}

// A 200x40 label centred on a 400x200 screen; "home" is its link.
class FindLinkTest : public ::testing::Test {
protected:
    FindLinkTest() {
        world.world().SetScreenSize({400, 200});
        auto* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
        auto* object = Engine::GameObject::Create("Label", canvas);
        rect = object->AddComponent<Engine::RectTransform>();
        rect->sizeDelta = {200, 40};
        label = object->AddComponent<Engine::Text>();
        // "go " takes 15 pixels and "home" 20, which gives the link its place 15 to 35 pixels from
        // the label's left edge.
        label->text = "go <link=\"home\">home</link> now";
        label->fontSize = 10;
        label->alignment = TextAnchor::UpperLeft;
    }

    Testing::TestWorld world;
    Engine::RectTransform* rect = nullptr;
    Engine::Text* label = nullptr;
};

TEST_F(FindLinkTest, FindsTheLinkWhereItIsLaidOut) {
    // The label spans x 100..300 and y 80..120; "home" is x 115..135 on its first line, y 108..120.
    struct Case {
        const char* name;
        Engine::Vector2 point;
        std::optional<std::string> link;
    };
    // Screen y grows upward, unlike layout y, so the first line lies at the label's high end. The
    // point (125, 100) is inside the label but under that line.
    const Case cases[] = {
        {"on the link", {125, 114}, "home"},
        {"on plain text before it", {105, 114}, std::nullopt},
        {"on plain text after it", {145, 114}, std::nullopt},
        {"below the line", {125, 100}, std::nullopt},
        {"outside the label", {350, 150}, std::nullopt},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Engine::FindLink(*label, c.point), c.link);
    }
    label->richText = false;
    EXPECT_EQ(Engine::FindLink(*label, {125, 114}), std::nullopt) << "no markup, no link";
}

TEST_F(FindLinkTest, FollowsAMovedScaledOrTurnedRectangle) {
    // Moved 50 right and doubled: the font is 20 pixels, the label spans x 50..450 and its top
    // is at y 140, so "home" is x 80..120, y 116..140.
    rect->anchoredPosition = {50, 0};
    rect->localScale = {2, 2, 1};
    EXPECT_EQ(Engine::FindLink(*label, {100, 130}), "home");
    EXPECT_EQ(Engine::FindLink(*label, {125, 114}), std::nullopt) << "where the unmoved link was";
    EXPECT_EQ(Engine::FindLink(*label, {60, 130}), std::nullopt) << "over \"go\"";

    // Turned a quarter anticlockwise at the original place: "home" centred at (-75, 14) in the
    // rectangle is at (186, 25) on the screen.
    rect->anchoredPosition = {0, 0};
    rect->localScale = {1, 1, 1};
    rect->localEulerAngles = {0, 0, 90};
    // The link's centre (125, 114) is (-75, 14) from the label's centre (200, 100). A quarter turn
    // maps (x, y) to (-y, x), giving (-14, -75) and so (186, 25).
    EXPECT_EQ(Engine::FindLink(*label, {186, 25}), "home");
    EXPECT_EQ(Engine::FindLink(*label, {125, 114}), std::nullopt);
}

}  // namespace
