#pragma once
// The in-app log console for test builds. The platform log may write from any thread: its
// lines only wait in a locked queue, and the per-frame step turns them into label rows, at
// most maxLines of them, filtered by the filter field's text and scrolled to the newest.

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/event.h"
#include "engine/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"

namespace Vorn::UI {

class Button;

class LogViewer : public Engine::Component {
public:
    static constexpr const char* ErrorColor = "#FF5555";
    static constexpr const char* WarningColor = "#FFCC00";

    Engine::GameObject* _debugWindow = nullptr;
    Engine::InputField* _filterInput = nullptr;
    Button* _showButton = nullptr;
    Button* _hideButton = nullptr;
    Button* _clearButton = nullptr;
    Engine::ScrollRect* _scrollRect = nullptr;
    Engine::Text* _lineTemplate = nullptr;
    int maxLines = 500;

    // Removes the viewer in production; elsewhere starts listening to the log, hidden.
    void Init();
    void Show() { SetShown(true); }
    void Hide() { SetShown(false); }
    // Destroys every shown line.
    void Clear();
    const std::deque<Engine::Text*>& lines() const { return _lines; }

    // The message with its markup shown literally, errors and warnings in their colours.
    static std::string Format(const std::string& message, Engine::LogLevel level);

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void SetShown(bool shown);
    void Filter(Engine::Text& line) const;
    void Refilter();
    // Stacks the shown lines from the top of their parent and fits it to them.
    void Layout();

    std::mutex _pendingMutex;
    std::vector<std::pair<std::string, Engine::LogLevel>> _pending;
    std::unique_ptr<Engine::ScopedLogListener> _listener;
    std::deque<Engine::Text*> _lines;
    Engine::Subscription _filterChanged;
};

}  // namespace Vorn::UI
