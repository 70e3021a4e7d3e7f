/*
 * Checks how ByteReader splits table text into rows and cells, including quoting, line breaks and
 * malformed endings. ReadAll pulls rows until the reader returns null and copies each one, since
 * the reader hands out the same list every time. The error text is read after the last row,
 * because a null row alone does not tell a normal end from a broken table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/localization/byte_reader.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows ReadAll(const std::string& text, std::string* error = nullptr) {
    Vorn::ByteReader reader(text);
    Rows rows;
    while (const auto* row = reader.GetRow()) {
        rows.emplace_back();
        // Only the first size entries of the buffer belong to the current row.
        for (int i = 0; i < row->size; ++i) rows.back().push_back(row->buffer[i]);
    }
    if (error) *error = reader.error();
    return rows;
}

struct Case {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::string text;
    Rows rows;
};

class LocalizationReaderTest : public ::testing::TestWithParam<Case> {};

TEST_P(LocalizationReaderTest, SplitsRowsIntoCells) {
    std::string error;
    EXPECT_EQ(ReadAll(GetParam().text, &error), GetParam().rows);
    EXPECT_EQ(error, "");
}

// Doubled quotes collapse only inside a quoted cell. A quoted cell may run over several lines,
// where LF gives one line break and CRLF gives two. An empty cell survives in the middle of a row
// but not after a trailing comma, so a row can be shorter than its header. The byte order mark
// before the first row is skipped like other control bytes.
INSTANTIATE_TEST_SUITE_P(
    Tables, LocalizationReaderTest,
    ::testing::Values(
        Case{"QuotedCellCollapsesDoubledQuotes", "k,\"\"\"Hello, World\"\"\"\n", {{"k", "\"Hello, World\""}}},
        Case{"UnquotedCellKeepsDoubledQuotes", "k,say \"\"hi\"\"\n", {{"k", "say \"\"hi\"\""}}},
        Case{"QuotedCellSpansTwoLfLines", "k,\"first\nsecond\",x\n", {{"k", "first\nsecond", "x"}}},
        Case{"QuotedCellSpansCrLfLinesWithAnEmptyLine", "k,\"first\r\nsecond\"\r\nnext,row\r\n",
             {{"k", "first\n\nsecond"}, {"next", "row"}}},
        Case{"BackslashNBecomesALineBreak", "k,a\\nb\n", {{"k", "a\nb"}}},
        Case{"TrailingCommaAddsNoCell", "a,b,\n", {{"a", "b"}}},
        Case{"EmptyMiddleCellIsKept", "a,,b\n", {{"a", "", "b"}}},
        Case{"RowEndingInAnOpeningQuoteEndsThere", "a,\"\nb,c\n", {{"a"}, {"b", "c"}}},
        Case{"ControlBytesAndBlankLinesBeforeARowAreSkipped", "\xEF\xBB\xBF" "a,b\r\n\r\n\t\nc,d", {{"a", "b"}, {"c", "d"}}},
        Case{"TextAfterAClosingQuoteIsDropped", "\"a\"junk,b\n", {{"a", "b"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows before the open cell are kept and the unfinished row is dropped whole, including its key.
// The number is the line where that row starts, counted from 1.
TEST(LocalizationReaderErrorTest, AQuotedCellNeverClosedNamesItsRow) {
    std::string error;
    EXPECT_EQ(ReadAll("Key,English\nok,Fine\nbad,\"open\nstill open\n", &error), (Rows{{"Key", "English"}, {"ok", "Fine"}}));
    EXPECT_EQ(error, "the row on line 3 has a quoted cell that is never closed");
}

// A row is valid only until the next GetRow call, which refills the same object. Cells that are
// needed longer have to be copied first.
TEST(LocalizationReaderErrorTest, EveryRowReusesOneList) {
    Vorn::ByteReader reader("a,b\nc\n");
    const auto* first = reader.GetRow();
    const auto* second = reader.GetRow();
    EXPECT_EQ(first, second);
    ASSERT_EQ(second->size, 1);
    EXPECT_EQ(second->buffer[0], "c");
    EXPECT_EQ(reader.GetRow(), nullptr);
    EXPECT_FALSE(reader.canRead());
}

}  // namespace
