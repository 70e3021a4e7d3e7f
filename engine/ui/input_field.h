#pragma once
// A one-line text entry. A press focuses it and makes it the selected object; while focused it
// takes typed text at the caret and the editing keys, and Enter, Escape or a press elsewhere
// end the edit (Escape keeps what was typed). Focusing puts the caret at the end. The label
// shows the text with a caret character ("|") inserted at the caret while focused, blinking on
// unscaled time; text() never contains it. The placeholder shows only while the text is empty.

#include <cstddef>
#include <string>

#include "engine/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace Engine {

class InputField : public Selectable, public ITextInputHandler, public IDeselectHandler {
public:
    using StringEvent = Event<const std::string&>;

    Text* textComponent = nullptr;
    Graphic* placeholder = nullptr;
    // The most characters (code points) the text may hold; 0 for no limit.
    int characterLimit = 0;
    // The colour of selected text; the field edits at a caret and selects no range itself.
    Color selectionColor{0.66f, 0.81f, 1, 0.75f};
    // Caret blinks per second; 0 keeps it shown.
    float caretBlinkRate = 0.85f;

    StringEvent onValueChanged;
    StringEvent onEndEdit;
    // Raised when the field is selected, with its text.
    StringEvent onSelect;

    const std::string& text() const { return _text; }
    // Cut to the character limit; raises onValueChanged when the text changes.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    bool isFocused() const { return _focused; }
    // The caret's byte offset into text().
    std::size_t caretPosition() const { return _caret; }

    // Focuses the field and selects its object, as a press does.
    void ActivateInputField();
    // Ends the edit, raising onEndEdit.
    void DeactivateInputField();

    void OnPointerDown(const PointerEventData& data) override;
    bool IsEditing() const override { return _focused; }
    void OnTextInput(const std::string& utf8) override;
    bool OnEditKey(Key key) override;
    void OnDeselect() override;

    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    // Stores the text limited and with the caret inside it; true when it changed.
    bool Assign(std::string value);
    // Shows the text, the caret and the placeholder.
    void Refresh();
    bool CaretShown() const;

    std::string _text;
    std::size_t _caret = 0;
    bool _focused = false;
    bool _caretShown = false;
    double _focusedAt = 0;
};

}  // namespace Engine
