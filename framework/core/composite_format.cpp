/*
 * Expands numbered placeholders in one left-to-right pass, copying other characters as they come.
 * The first malformed brace or item ends the pass with a message and no text, so partial output
 * never reaches the caller. Argument text is appended without being scanned, so braces inside it
 * stay as they are.
 */
#include "framework/core/composite_format.h"

#include <cctype>
#include <charconv>

namespace Vorn {

namespace {

// Succeeds only when the whole text is a number; "1x", " 1" and "+1" all fail.
bool ReadInt(std::string_view text, int& value) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<std::string> CompositeFormat(std::string_view format, const std::vector<std::string>& arguments, std::string& error) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char ch = format[i];
        if (ch == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            error = "a '}' at " + std::to_string(i) + " closes nothing";
            return std::nullopt;
        }
        if (ch != '{') {
            out += ch;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // The nearest closing brace ends the item, so "{0}}}" is argument 0 followed by a literal
        // brace.
        const auto close = format.find('}', i);
        if (close == std::string_view::npos) {
            error = "the '{' at " + std::to_string(i) + " is never closed";
            return std::nullopt;
        }
        const auto item = format.substr(i + 1, close - i - 1);
        const auto comma = item.find(',');
        int index = 0;
        int alignment = 0;
        // With no comma, substr up to npos takes the whole item as the index.
        if (!ReadInt(item.substr(0, comma), index) || index < 0 ||
            (comma != std::string_view::npos && !ReadInt(item.substr(comma + 1), alignment))) {
            error = "'{" + std::string(item) + "}' is not a format item";
            return std::nullopt;
        }
        if (static_cast<std::size_t>(index) >= arguments.size()) {
            error = "'{" + std::string(item) + "}' asks for argument " + std::to_string(index) + " of " + std::to_string(arguments.size());
            return std::nullopt;
        }
        const auto& argument = arguments[static_cast<std::size_t>(index)];
        // The sign only picks the side: "ab" with -5 gets three spaces after it. Width counts
        // bytes, so multi-byte characters get less padding.
        const auto width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        const auto padding = argument.size() < width ? std::string(width - argument.size(), ' ') : std::string();
        out += alignment < 0 ? argument + padding : padding + argument;
        // The loop's own increment then steps past the closing brace.
        i = close;
    }
    return out;
}

}  // namespace Vorn
