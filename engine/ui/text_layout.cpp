/*
 * Turns marked-up text into styled runs, then breaks and aligns those runs as boxes inside an
 * area. Parsing keeps one stack of open colours and one of open links, and stamps their tops on
 * each stretch it emits. Layout flattens the runs into code point cells, so a line can break
 * anywhere while each piece still knows its run; it first collects lines as cell ranges, then
 * places them once their number is known. The link look-up lays the label out again and tests a
 * point against the boxes, so it depends on using the same frame and metrics as the drawing.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <utility>

#include "engine/world.h"

namespace Engine {
namespace {

// Only the text is lowered, so the prefix must already be in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

bool EqualsNoCase(std::string_view text, std::string_view lower) { return text.size() == lower.size() && StartsWithNoCase(text, lower); }

// A value with its optional double quotes taken off; none when a quote is not matched.
std::optional<std::string_view> Unquoted(std::string_view value) {
    const bool opens = !value.empty() && value.front() == '"';
    const bool closes = value.size() >= 2 && value.back() == '"';
    // A lone quote counts as opening but not closing, because closing needs two characters, so it
    // is refused here instead of being cut to a negative length.
    if (opens != closes) return std::nullopt;
    if (opens) value = value.substr(1, value.size() - 2);
    if (value.find('"') != std::string_view::npos) return std::nullopt;
    return value;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseColor(std::string_view value) {
    if (value.empty() || value.front() != '#' || (value.size() != 7 && value.size() != 9)) return std::nullopt;
    std::array<float, 4> channels{1, 1, 1, 1};
    // Seven characters give three passes and leave alpha at 1; nine give four. "#FF8000" becomes
    // 1, 128/255 and 0.
    for (std::size_t i = 0; i * 2 + 1 < value.size(); ++i) {
        const int high = HexDigit(value[1 + i * 2]), low = HexDigit(value[2 + i * 2]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

class RichTextParser {
public:
    // Plain stretches are copied whole up to the next "<" or "&". When the character there starts
    // no valid tag or entity, it alone is emitted and scanning resumes right after it, so in
    // "<<color=#FF0000>" the first "<" is shown and the tag behind it still applies.
    std::vector<TextRun> Parse(std::string_view text) {
        std::size_t i = 0;
        while (i < text.size()) {
            const std::size_t special = text.find_first_of("<&", i);
            if (special != i) {
                const std::size_t end = special == std::string_view::npos ? text.size() : special;
                Append(text.substr(i, end - i));
                i = end;
                continue;
            }
            if (text[i] == '<') {
                const std::size_t close = text.find('>', i);
                if (close != std::string_view::npos && Apply(text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            } else if (auto entity = Entity(text.substr(i))) {
                Append(std::string_view(&entity->first, 1));
                i += entity->second;
                continue;
            }
            Append(text.substr(i, 1));
            ++i;
        }
        return std::move(_runs);
    }

private:
    // Gives the character and the number of bytes to skip. The character goes straight to the
    // output and is not scanned again, so "&amp;lt;" shows as "&lt;".
    static std::optional<std::pair<char, std::size_t>> Entity(std::string_view text) {
        static constexpr std::array<std::pair<std::string_view, char>, 3> entities{{{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}}};
        for (auto& [name, character] : entities)
            if (text.starts_with(name)) return std::pair{character, name.size()};
        return std::nullopt;
    }

    // Opens or closes a style; false when the tag is none of the known ones.
    bool Apply(std::string_view tag) {
        // Colours and links are popped from separate stacks, so the two kinds of tag may overlap
        // without being properly nested.
        if (EqualsNoCase(tag, "/color")) return Pop(_colors);
        if (EqualsNoCase(tag, "/link")) return Pop(_links);
        if (StartsWithNoCase(tag, "color=")) {
            auto value = Unquoted(tag.substr(6));
            auto color = value ? ParseColor(*value) : std::nullopt;
            if (!color) return false;
            _colors.push_back(*color);
            return true;
        }
        if (StartsWithNoCase(tag, "link=")) {
            auto id = Unquoted(tag.substr(5));
            if (!id) return false;
            _links.emplace_back(*id);
            return true;
        }
        return false;
    }

    template <class T>
    static bool Pop(std::vector<T>& open) {
        if (open.empty()) return false;
        open.pop_back();
        return true;
    }

    // Extends the last run when the style is unchanged, which keeps neighbouring runs different
    // even where a refused tag or an entity split the text into several calls.
    void Append(std::string_view text) {
        const Color color = _colors.empty() ? Color{} : _colors.back();
        std::optional<std::string> link;
        if (!_links.empty()) link = _links.back();
        if (!_runs.empty() && _runs.back().color == color && _runs.back().link == link) _runs.back().text += text;
        else _runs.push_back({std::string(text), color, std::move(link)});
    }

    std::vector<Color> _colors;
    std::vector<std::string> _links;
    std::vector<TextRun> _runs;
};

// One code point of the text: where its bytes are.
struct Cell {
    std::size_t run, offset, length;
    char first;
};

// Judges by the UTF-8 lead byte alone; a stray continuation byte counts as a one-byte cell.
std::size_t CodePointLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

class Layouter {
public:
    // Runs, options and metrics are held by reference and must outlive this object. The length is
    // capped at the bytes left in the run, so a sequence cut short at its end cannot reach past
    // the text.
    Layouter(const std::vector<TextRun>& runs, const TextLayoutOptions& options, TextMetrics& metrics)
        : _runs(runs), _options(options), _metrics(metrics) {
        for (std::size_t r = 0; r < runs.size(); ++r)
            for (std::size_t o = 0; o < runs[r].text.size();) {
                const std::size_t length = std::min(CodePointLength(static_cast<unsigned char>(runs[r].text[o])), runs[r].text.size() - o);
                _cells.push_back({r, o, length, runs[r].text[o]});
                o += length;
            }
    }

    // Each newline ends a paragraph and belongs to no line. "a\n" therefore gives two lines, the
    // second empty; it produces no box but still counts in the height of the block.
    std::vector<PlacedRun> Run() {
        if (_cells.empty()) return {};
        for (std::size_t begin = 0;;) {
            std::size_t end = begin;
            while (end < _cells.size() && _cells[end].first != '\n') ++end;
            Paragraph(begin, end);
            if (end == _cells.size()) break;
            begin = end + 1;
        }
        return Place();
    }

private:
    using Line = std::pair<std::size_t, std::size_t>;

    bool IsSpace(std::size_t i) const { return _cells[i].first == ' ' || _cells[i].first == '\t'; }
    // The small allowance keeps a line that exactly fills the area from wrapping through float
    // rounding.
    bool Fits(float width) const { return width <= _options.size.x + 0.001f; }

    // Calls `f(run, offset, length)` for each stretch of one run within cells [begin, end).
    template <class F>
    void ForEachPiece(std::size_t begin, std::size_t end, F&& f) const {
        for (std::size_t i = begin; i < end;) {
            std::size_t j = i + 1;
            while (j < end && _cells[j].run == _cells[i].run) ++j;
            // Cells of one run lie back to back, so the distance from the first offset to the end
            // of the last cell is the byte length of the piece.
            const auto& last = _cells[j - 1];
            f(_cells[i].run, _cells[i].offset, last.offset + last.length - _cells[i].offset);
            i = j;
        }
    }

    // Measures piece by piece, just as Place does, so the width used for breaking and aligning
    // equals the sum of the box widths.
    float Width(std::size_t begin, std::size_t end) const {
        float width = 0;
        ForEachPiece(begin, end, [&](std::size_t run, std::size_t offset, std::size_t length) {
            width += _metrics.Advance(std::string_view(_runs[run].text).substr(offset, length), _options.fontSize);
        });
        return width;
    }

    // Fills lines greedily; [start, stop) is the open line and ends after its last accepted word.
    // With one unit per character and a width of 5, "aa bb cc" closes [0, 5) when "cc" would reach
    // 8, and the next line starts at cell 6, leaving the space in neither. Without a positive
    // width the paragraph stays on one line.
    void Paragraph(std::size_t begin, std::size_t end) {
        if (_options.size.x <= 0) {
            _lines.push_back({begin, end});
            return;
        }
        std::size_t start = begin, stop = begin;  // the open line
        for (std::size_t i = begin; i < end;) {
            std::size_t wordStart = i;
            while (wordStart < end && IsSpace(wordStart)) ++wordStart;
            std::size_t wordEnd = wordStart;
            while (wordEnd < end && !IsSpace(wordEnd)) ++wordEnd;
            if (wordStart == wordEnd) {
                // Spaces closing the paragraph never wrap; they are dropped when they don't fit.
                if (Fits(Width(start, end))) stop = end;
                break;
            }
            // An empty open line is not closed here, so spaces that lead a paragraph stay with its
            // first word.
            if (stop > start && !Fits(Width(start, wordEnd))) {
                _lines.push_back({start, stop});
                start = wordStart;
            }
            stop = wordEnd;
            // Splits what is still too wide, keeping at least one cell per line so that the loop
            // advances even in an area narrower than a character. Seven one-unit characters in a
            // width of 3 become 3, 3 and 1.
            while (stop - start > 1 && !Fits(Width(start, stop))) {
                std::size_t fit = start + 1;
                while (fit + 1 <= stop && Fits(Width(start, fit + 1))) ++fit;
                _lines.push_back({start, fit});
                start = fit;
            }
            i = wordEnd;
        }
        // Also pushed when empty, which is how a blank line takes up its height.
        _lines.push_back({start, stop});
    }

    std::vector<PlacedRun> Place() const {
        const int anchor = static_cast<int>(_options.alignment);
        // Reads the alignment as a cell of a three by three grid, row by row, and turns it into
        // shares of the free space: 5 gives column 1 and row 0.5.
        const float column = static_cast<float>(anchor % 3) / 2, row = static_cast<float>(anchor / 3) / 2;
        const float lineHeight = _metrics.LineHeight(_options.fontSize);
        // Three lines of 20 in a height of 100 start at 20 for row 0.5. When the block is taller
        // than the area the free space is negative, so centred text overflows at both ends.
        const float top = (_options.size.y - lineHeight * static_cast<float>(_lines.size())) * row;
        std::vector<PlacedRun> placed;
        for (std::size_t l = 0; l < _lines.size(); ++l) {
            auto [begin, end] = _lines[l];
            float x = (_options.size.x - Width(begin, end)) * column;
            const float y = top + lineHeight * static_cast<float>(l);
            ForEachPiece(begin, end, [&](std::size_t run, std::size_t offset, std::size_t length) {
                std::string text = _runs[run].text.substr(offset, length);
                const float width = _metrics.Advance(text, _options.fontSize);
                placed.push_back({std::move(text), _runs[run].color, _runs[run].link, {x, y, width, lineHeight}});
                // Pieces follow each other on the line, each starting where the previous box
                // ended.
                x += width;
            });
        }
        return placed;
    }

    const std::vector<TextRun>& _runs;
    const TextLayoutOptions& _options;
    TextMetrics& _metrics;
    std::vector<Cell> _cells;
    std::vector<Line> _lines;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) { return RichTextParser().Parse(text); }

std::vector<TextRun> LabelRuns(const Text& label) {
    if (label.richText) return ParseRichText(label.text);
    if (label.text.empty()) return {};
    return {TextRun{label.text, Color{}, std::nullopt}};
}

std::vector<PlacedRun> LayOutText(const std::vector<TextRun>& runs, const TextLayoutOptions& options, TextMetrics& metrics) {
    return Layouter(runs, options, metrics).Run();
}

// Takes the lengths of two edges from one corner, so a rotated rectangle reports its own width and
// height and not those of its bounding box.
LabelFrame LabelFrame::Of(const RectTransform& rect) {
    const auto c = rect.WorldCorners();
    const Vector2 right = c[3] - c[0], up = c[1] - c[0];
    const auto m = rect.localToWorld();
    return {{std::hypot(right.x, right.y), std::hypot(up.x, up.y)}, std::hypot(m.a, m.b)};
}

int ScreenFontSize(const Text& label, float scale) {
    // A size of 32 at scale 0.5 gives 16; at 0.01 it would round to 0 and is raised to 1.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(label.fontSize) * scale)));
}

std::vector<PlacedRun> LayOutLabel(const Text& label, const LabelFrame& frame, TextMetrics& metrics) {
    return LayOutText(LabelRuns(label), {frame.size, ScreenFontSize(label, frame.scale), label.alignment}, metrics);
}

std::optional<std::string> FindLink(const Text& label, Vector2 screenPoint) {
    auto* rect = label.GetComponent<RectTransform>();
    if (!rect) return std::nullopt;
    const Rect area = rect->rect();
    const LabelFrame frame = LabelFrame::Of(*rect);
    // An empty area has no point to hit, and its sides are divisors below.
    if (area.width <= 0 || area.height <= 0) return std::nullopt;
    // Into the rectangle's own space, then into the layout's pixels from its top left.
    const Vector2 local = rect->localToWorld().Inverse()(screenPoint);
    // The y axis is flipped because the layout counts down from the top. In an area of 200 by 50
    // units from (-100, -25), drawn at 400 by 100 pixels, local (0, 0) becomes (200, 50).
    const Vector2 point{(local.x - area.x) * frame.size.x / area.width, (area.y + area.height - local.y) * frame.size.y / area.height};
    for (auto& run : LayOutLabel(label, frame, label.gameObject()->world().textMetrics()))
        if (run.link && run.box.Contains(point)) return run.link;
    return std::nullopt;
}

}  // namespace Engine
