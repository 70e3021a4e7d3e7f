#pragma once
// The story as a Graphviz DOT digraph, drawn from whatever its files say: nodes are boxes,
// endings double octagons, and each losing branch leads to an octagon of its own labelled
// "lost". Edges carry the choice captions; a point leads to FirstChoice. A node whose file can't
// be read, and a reference to a missing node or ending, are drawn dashed and red. Graph ids are
// made up ("a0", "lost1", "missing1"); labels carry the names.

#include <string>
#include <string_view>

#include "story/story_outline.h"

namespace Vorn::Kelvo {

std::string StoryGraph(const StoryOutline& outline);

// `text` as a DOT quoted string, quotes included.
std::string DotQuoted(std::string_view text);

}  // namespace Vorn::Kelvo
