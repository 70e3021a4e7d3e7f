#pragma once
// A label's rich text, parsed into styled runs and laid out in its rectangle. The renderer
// draws this layout and the pointer's link look-up reads it, so the two always agree.
//
// Markup: <color=#RRGGBB> or <color=#RRGGBBAA> … </color>, nested; <link="id"> or <link=id>
// … </link>; the entities &lt; &gt; &amp;. Tag names are case-insensitive. Anything else that
// looks like a tag, and a closing tag with nothing open, is shown as written; a tag left open
// runs to the end of the text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/vector.h"
#include "platform/text_metrics.h"

namespace Engine {

// A stretch of text in one style; neighbouring runs differ in style.
struct TextRun {
    std::string text;
    // The innermost colour tag's; white outside any, so that it multiplies the label's colour.
    Color color;
    // The innermost link's identifier; none outside any link.
    std::optional<std::string> link;

    bool operator==(const TextRun&) const = default;
};

std::vector<TextRun> ParseRichText(std::string_view text);
// The runs a label shows: its text parsed, or as one plain run when its rich text is off.
std::vector<TextRun> LabelRuns(const Text& label);

// A run on its line. The box is in pixels from the area's top left, x right and y down, one
// line tall.
struct PlacedRun {
    std::string text;
    Color color;
    std::optional<std::string> link;
    Rect box;
};

struct TextLayoutOptions {
    // The area in pixels.
    Vector2 size;
    // The font size in pixels.
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

// Breaks lines at "\n" and, when the area has a width, at spaces before the word that would
// pass it; a word wider than the area breaks between code points. The spaces at a wrap are
// dropped. Each line is aligned in the area by `alignment`, the block of lines too; text
// that does not fit overflows the area.
std::vector<PlacedRun> LayOutText(const std::vector<TextRun>& runs, const TextLayoutOptions& options, TextMetrics& metrics);

// Where a label is drawn: its rectangle's size on the screen and the screen pixels per unit.
struct LabelFrame {
    Vector2 size;
    float scale = 1;

    static LabelFrame Of(const RectTransform& rect);
};

// The label's font size on the screen: its own at the frame's scale, at least one pixel.
int ScreenFontSize(const Text& label, float scale);
// The label laid out as it is drawn in `frame`.
std::vector<PlacedRun> LayOutLabel(const Text& label, const LabelFrame& frame, TextMetrics& metrics);

// The identifier of the link drawn under `screenPoint` (pixels, origin bottom left), measured
// by the world's metrics; none over plain text, outside the label or without a rectangle.
std::optional<std::string> FindLink(const Text& label, Vector2 screenPoint);

}  // namespace Engine
