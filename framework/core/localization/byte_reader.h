#pragma once
// The reader of a localization table: UTF-8 comma-separated rows.
//
// A line ends at LF or at CR, each by itself. A row starts after every byte below 0x20; the
// two characters backslash and n become a line break. Cells split at commas. A double quote
// at the start of a cell opens a quoted cell in which commas are text, a doubled quote is one
// quote and line ends continue the cell on the next line; elsewhere quotes are text, kept as
// written. Text after a closing quote up to the next comma is dropped. A row that ends with a
// comma or an opening quote has no empty last cell.

#include <cstddef>
#include <string>
#include <string_view>

#include "framework/collections/better_list.h"

namespace Vorn {

class ByteReader {
public:
    // A leading UTF-8 byte-order mark is skipped.
    explicit ByteReader(std::string buffer);

    bool canRead() const { return _offset < mBuffer.size(); }
    // The next row's cells, or none at the end. The list is shared by every reader and refilled
    // by the next call, so callers copy what they keep.
    const BetterList<std::string>* GetRow();
    // What was wrong with the table, or empty: a quoted cell that the file never closes.
    const std::string& error() const { return _error; }

    const std::string mBuffer;

private:
    // The next line without its line end; none at the end of the buffer.
    bool ReadLine(bool skipControls, std::string& line);
    int LineNumber(std::size_t offset) const;

    std::size_t _offset = 0;
    std::string _error;
    static inline BetterList<std::string> mTemp;
};

}  // namespace Vorn
