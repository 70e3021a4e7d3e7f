/*
 * Runs in-place text replacement over a table; the scan goes on after the inserted text, so
 * replacing "." by ".." in "a.b." gives "a..b.." and stops there.
 */
#include "framework/core/text_replace.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ReplaceCase {
    std::string text, from, to, expected;
};

TEST(TextReplaceTest, ReplacesEveryOccurrenceLeftToRightAndNeverWhatItBroughtIn) {
    const ReplaceCase cases[] = {
        {"a<b>c<", "<", "&lt;", "a&lt;b>c&lt;"},
        {"say \"\"hi\"\"", "\"\"", "\"", "say \"hi\""},
        {"line\\nnext\\n", "\\n", "\n", "line\nnext\n"},
        {"a.b.", ".", "..", "a..b.."},
        {"...", "..", ".", ".."},
        {"no match", "x", "y", "no match"},
        {"", "x", "y", ""},
        {"abc", "", "y", "abc"},
    };
    for (const auto& c : cases) {
        // ReplaceAll edits its argument, so a copy keeps c.text for the failure message.
        auto text = c.text;
        Vorn::ReplaceAll(text, c.from, c.to);
        EXPECT_EQ(text, c.expected) << c.text << " / " << c.from;
    }
}

}  // namespace
