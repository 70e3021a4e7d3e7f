/*
 * Turns a buffer of comma-separated text into rows, one GetRow call at a time. GetRow pulls lines
 * through ReadLine, which advances _offset, and joins several of them when a quoted cell spans
 * lines.
 */
#include "framework/core/localization/byte_reader.h"

#include <algorithm>
#include <utility>

#include "framework/core/text_replace.h"

namespace Vorn {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string Unquote(std::string_view cell) {
    std::string text(cell);
    ReplaceAll(text, "\"\"", "\"");
    return text;
}

}  // namespace

ByteReader::ByteReader(std::string buffer) : mBuffer(std::move(buffer)) {
    if (std::string_view(mBuffer).starts_with(kByteOrderMark)) _offset = kByteOrderMark.size();
}

bool ByteReader::ReadLine(bool skipControls, std::string& line) {
    const auto size = mBuffer.size();
    // This passes over blank lines and the LF left behind by a CR. It is off inside a quoted cell,
    // where CRLF therefore yields two line breaks. The cast keeps UTF-8 bytes from 0x80 up from
    // counting as negative where char is signed.
    if (skipControls)
        while (_offset < size && static_cast<unsigned char>(mBuffer[_offset]) < 0x20) ++_offset;
    if (_offset >= size) {
        _offset = size;
        return false;
    }
    auto end = mBuffer.find_first_of("\r\n", _offset);
    if (end == std::string::npos) end = size;
    line.assign(mBuffer, _offset, end - _offset);
    // The last line may lack a line end, so the step past it is clamped to the buffer size.
    _offset = std::min(end + 1, size);
    return true;
}

int ByteReader::LineNumber(std::size_t offset) const {
    return 1 + static_cast<int>(std::count(mBuffer.begin(), mBuffer.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

const BetterList<std::string>* ByteReader::GetRow() {
    mTemp.Clear();
    std::string line;
    std::string next;
    bool insideQuotes = false;
    bool afterQuotedCell = false;
    std::size_t cellStart = 0;
    std::size_t rowStart = _offset;
    while (canRead()) {
        if (insideQuotes) {
            if (!ReadLine(false, next)) break;
            ReplaceAll(next, "\\n", "\n");
            // The scan below restarts at cellStart with insideQuotes still set, so the open cell
            // is walked again from its beginning.
            line += "\n" + next;
        } else {
            if (!ReadLine(true, line)) return nullptr;
            ReplaceAll(line, "\\n", "\n");
            // Taken after reading, so rowStart - 1 falls on the row's first line and the error
            // names the line where the row began.
            rowStart = _offset;
            cellStart = 0;
            afterQuotedCell = false;
        }
        const auto length = line.size();
        for (auto i = cellStart; i < length; ++i) {
            const char ch = line[i];
            if (ch == ',' && !insideQuotes) {
                if (!afterQuotedCell) mTemp.Add(line.substr(cellStart, i - cellStart));
                afterQuotedCell = false;
                cellStart = i + 1;
            } else if (ch == '"' && !afterQuotedCell) {
                if (!insideQuotes) {
                    // Inside an unquoted cell a quote is text.
                    if (i != cellStart) continue;
                    cellStart = i + 1;
                    insideQuotes = true;
                    afterQuotedCell = false;
                } else if (i + 1 >= length) {
                    mTemp.Add(Unquote(std::string_view(line).substr(cellStart, i - cellStart)));
                    return &mTemp;
                } else if (line[i + 1] != '"') {
                    mTemp.Add(Unquote(std::string_view(line).substr(cellStart, i - cellStart)));
                    insideQuotes = false;
                    if (line[i + 1] == ',') {
                        ++i;
                        cellStart = i + 1;
                    } else {
                        // For "a"x,b the cell a is already stored, x is passed over, and the comma
                        // clears the flag without adding a cell; b then follows as the second
                        // cell.
                        afterQuotedCell = true;
                    }
                } else {
                    ++i;
                }
            }
        }
        if (cellStart < length) {
            // The row is not finished: the next pass appends another line to it.
            if (insideQuotes) continue;
            if (!afterQuotedCell) mTemp.Add(line.substr(cellStart));
        }
        return &mTemp;
    }
    if (insideQuotes)
        _error = "the row on line " + std::to_string(LineNumber(rowStart - 1)) + " has a quoted cell that is never closed";
    return nullptr;
}

}  // namespace Vorn
