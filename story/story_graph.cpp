#include "story/story_graph.h"

#include <filesystem>
#include <map>

namespace Vorn::Kelvo {

namespace {

std::string ShortName(const std::string& name) { return std::filesystem::path(name).filename().string(); }

// Graph ids are made up rather than taken from asset names, so none can clash with another.
class DotWriter {
public:
    explicit DotWriter(const StoryOutline& outline) : _outline(outline) {
        for (std::size_t i = 0; i < outline.assets.size(); ++i) _ids.emplace(outline.assets[i].name, "a" + std::to_string(i));
    }

    std::string Write() {
        _dot = "digraph story {\n  node [fontname=\"Helvetica\"];\n";
        if (_outline.firstChoice && !_outline.firstChoice->empty())
            _dot += "  start [shape=point];\n  start -> " + Id(*_outline.firstChoice) + ";\n";
        for (auto& asset : _outline.assets) WriteAsset(asset);
        for (auto& [name, id] : _missing)
            _dot += "  " + id + " [shape=box, style=dashed, color=red, label=" + DotQuoted(name + "\n(missing)") + "];\n";
        return _dot + "}\n";
    }

private:
    void WriteAsset(const OutlineAsset& asset) {
        auto id = Id(asset.name);
        _dot += "  " + id + " [shape=" + (asset.ending ? "doubleoctagon" : "box");
        if (asset.readable) _dot += ", label=" + DotQuoted(ShortName(asset.name)) + "];\n";
        else _dot += ", style=dashed, color=red, label=" + DotQuoted(ShortName(asset.name) + "\n(unreadable)") + "];\n";
        // An ending's choices are never offered.
        if (asset.ending) return;
        for (auto& choice : asset.choices) {
            if (!choice.targetKnown) continue;
            std::string to;
            if (choice.target) {
                to = Id(*choice.target);
            } else {
                to = "lost" + std::to_string(++_losses);
                _dot += "  " + to + " [shape=octagon, label=\"lost\"];\n";
            }
            _dot += "  " + id + " -> " + to + " [label=" + DotQuoted(choice.text) + "];\n";
        }
    }

    // The id of a node or ending; a missing one gets an id of its own, drawn at the end.
    std::string Id(const std::string& name) {
        if (auto it = _ids.find(name); it != _ids.end()) return it->second;
        return _missing.try_emplace(name, "missing" + std::to_string(_missing.size() + 1)).first->second;
    }

    const StoryOutline& _outline;
    std::map<std::string, std::string> _ids;
    std::map<std::string, std::string> _missing;
    int _losses = 0;
    std::string _dot;
};

}  // namespace

std::string DotQuoted(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        switch (c) {
            case '"': quoted += "\\\""; break;
            case '\\': quoted += "\\\\"; break;
            case '\n': quoted += "\\n"; break;
            // "\r" would right-justify the line rather than break it.
            case '\r': break;
            default: quoted += c;
        }
    }
    return quoted + "\"";
}

std::string StoryGraph(const StoryOutline& outline) { return DotWriter(outline).Write(); }

}  // namespace Vorn::Kelvo
