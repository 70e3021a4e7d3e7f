/*
 * Collects log messages through a listener and shows them as text rows copied from a template.
 * Init installs the listener and the button callbacks. The listener just queues, and Update takes
 * the whole queue, builds and filters the rows, drops the oldest beyond the limit and lays the
 * rest out. The queue is shared with the logging threads, so it is touched under _pendingMutex.
 */
#include "framework/ui/log_viewer.h"

#include "engine/ui/layout.h"
#include "framework/core/configurator.h"
#include "framework/core/text_replace.h"
#include "framework/ui/button.h"

namespace Vorn::UI {

std::string LogViewer::Format(const std::string& message, Engine::LogLevel level) {
    auto text = message;
    // The message is escaped before the colour tags are added, so its own brackets become plain
    // text while the added tags still work.
    ReplaceAll(text, "<", "&lt;");
    ReplaceAll(text, ">", "&gt;");
    switch (level) {
        case Engine::LogLevel::Error: return std::string("<color=") + ErrorColor + ">" + text + "</color>";
        case Engine::LogLevel::Warning: return std::string("<color=") + WarningColor + ">" + text + "</color>";
        case Engine::LogLevel::Info: break;
    }
    return text;
}

void LogViewer::Init() {
    if (Configurator::production()) {
        Engine::GameObject::Destroy(gameObject());
        return;
    }
    _listener = std::make_unique<Engine::ScopedLogListener>([this](const std::string& message, Engine::LogLevel level) {
        std::lock_guard lock(_pendingMutex);
        _pending.emplace_back(message, level);
    });
    if (_lineTemplate) _lineTemplate->gameObject()->SetActive(false);
    if (_clearButton) _clearButton->SetCallback([this] { Clear(); });
    if (_filterInput) _filterChanged = _filterInput->onValueChanged.Subscribe([this](const std::string&) { Refilter(); });
    Hide();
    if (_showButton) _showButton->SetCallback([this] { Show(); });
    if (_hideButton) _hideButton->SetCallback([this] { Hide(); });
}

void LogViewer::Clear() {
    for (auto* line : _lines) Engine::GameObject::Destroy(line->gameObject());
    _lines.clear();
    Layout();
}

void LogViewer::Update() {
    std::vector<std::pair<std::string, Engine::LogLevel>> pending;
    {
        // The lock covers just the swap. Rows are built after its release, so a message logged
        // meanwhile, even from this thread, is queued without a deadlock.
        std::lock_guard lock(_pendingMutex);
        pending.swap(_pending);
    }
    if (pending.empty() || !_lineTemplate) return;
    auto* parent = _lineTemplate->gameObject()->parent();
    for (auto& [message, level] : pending) {
        auto* object = Engine::GameObject::Instantiate(*_lineTemplate->gameObject(), parent);
        object->SetActive(true);
        auto* line = object->GetComponent<Engine::Text>();
        line->text = Format(message, level);
        _lines.push_back(line);
        Filter(*line);
        // Rows hidden by the filter count too. One removal is enough because each pass adds one
        // row.
        if (static_cast<int>(_lines.size()) > maxLines) {
            Engine::GameObject::Destroy(_lines.front()->gameObject());
            _lines.pop_front();
        }
    }
    Layout();
    // Runs after Layout, so that the position applies to the content's new height.
    if (_scrollRect) _scrollRect->SetVerticalNormalizedPosition(0);
}

// The listener's callback captures this, so it must not outlive the viewer.
void LogViewer::OnDestroy() { _listener.reset(); }

void LogViewer::SetShown(bool shown) {
    if (_debugWindow) _debugWindow->SetActive(shown);
    if (_showButton) _showButton->gameObject()->SetActive(!shown);
}

void LogViewer::Filter(Engine::Text& line) const {
    const std::string& filter = _filterInput ? _filterInput->text() : std::string();
    // An empty filter shows the line; otherwise the match is case-sensitive.
    line.gameObject()->SetActive(filter.empty() || line.text.find(filter) != std::string::npos);
}

void LogViewer::Refilter() {
    for (auto* line : _lines) Filter(*line);
    Layout();
}

// Hidden lines take no space: with a template height of 20, three shown lines sit at 0, -20 and
// -40, and the parent becomes 60 high.
void LogViewer::Layout() {
    if (!_lineTemplate) return;
    auto* templateRect = _lineTemplate->GetComponent<Engine::RectTransform>();
    if (!templateRect) return;
    float height = templateRect->sizeDelta.y;
    float top = 0;
    for (auto* line : _lines) {
        if (!line->gameObject()->activeSelf()) continue;
        auto* rect = line->GetComponent<Engine::RectTransform>();
        rect->anchorMin.y = 1;
        rect->anchorMax.y = 1;
        rect->pivot.y = 1;
        rect->anchoredPosition.y = -top;
        top += height;
    }
    if (auto* content = templateRect->parentRect()) content->sizeDelta.y = top;
}

void LogViewer::Fields(Engine::FieldVisitor& v) {
    v("_debugWindow", _debugWindow);
    v("_filterInput", _filterInput);
    v("_showButton", _showButton);
    v("_hideButton", _hideButton);
    v("_clearButton", _clearButton);
    v("_scrollRect", _scrollRect);
    v("_lineTemplate", _lineTemplate);
    v("maxLines", maxLines);
}

}  // namespace Vorn::UI
