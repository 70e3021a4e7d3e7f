#pragma once
// The framework's selection list: a caption showing the chosen option and, on click, a list
// copied from a template with one toggle row per option. Choosing a row, cancelling or a click
// anywhere else closes it; the closed list goes 0.15 s of real time later.

#include <functional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"

namespace Vorn::UI {

class Toggle;

class Dropdown : public Engine::Selectable,
                 public Engine::IPointerClickHandler,
                 public Engine::ISubmitHandler,
                 public Engine::ICancelHandler {
public:
    // An option; an empty text stands for an image-only option.
    struct OptionData {
        std::string text;
        std::string sprite;
        Engine::Color color;

        void Fields(Engine::FieldVisitor& v);
    };
    using OptionDataList = std::vector<OptionData>;
    // A sprite's path, telling image-only options from text-only ones.
    struct Sprite {
        std::string path;
    };
    using DropdownEvent = Engine::Event<int>;

    // One row of the open list. The rows' up and down neighbours are linked for key navigation.
    class DropdownItem : public Engine::Component, public Engine::IPointerEnterHandler, public Engine::ICancelHandler {
    public:
        Engine::Text* text = nullptr;
        Engine::Image* image = nullptr;
        Engine::RectTransform* rectTransform = nullptr;
        Toggle* toggle = nullptr;
        DropdownItem* selectOnUp = nullptr;
        DropdownItem* selectOnDown = nullptr;

        void OnPointerEnter(const Engine::PointerEventData& data) override;
        void OnCancel() override;
        void Fields(Engine::FieldVisitor& v) override;
    };

    static inline const OptionData s_NoOptionData{};

    // Run on every click, before the list opens.
    std::function<void()> onPointerClick;
    // Run each time the list has been built, with its rows.
    std::function<void(const std::vector<DropdownItem*>&)> onShow;

    int value() const { return m_Value; }
    // Clamped to the options; nothing when unchanged or without options.
    void SetValue(int v, bool sendCallback = true);
    void SetValueWithoutNotify(int v) { SetValue(v, false); }
    // A uniformly random option; nothing without options.
    void SetRandomValue();
    // Leaves `callback` as the only listener of onValueChanged.
    Dropdown& SetCallback(std::function<void(int)> callback);

    const OptionDataList& options() const { return m_Options; }
    void SetOptions(OptionDataList options);
    void AddOptions(const OptionDataList& options);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<Sprite>& sprites);
    void ClearOptions();

    Engine::RectTransform* templateRect() const { return m_Template; }
    void SetTemplate(Engine::RectTransform* value);
    Engine::Text* captionText() const { return m_CaptionText; }
    void SetCaptionText(Engine::Text* value);
    Engine::Image* captionImage() const { return m_CaptionImage; }
    void SetCaptionImage(Engine::Image* value);
    Engine::Text* itemText() const { return m_ItemText; }
    void SetItemText(Engine::Text* value);
    Engine::Image* itemImage() const { return m_ItemImage; }
    void SetItemImage(Engine::Image* value);
    DropdownEvent& onValueChanged() { return m_OnValueChanged; }

    bool IsExpanded() const { return m_Dropdown != nullptr; }
    const std::vector<DropdownItem*>& items() const { return m_Items; }

    void RefreshShownValue();
    void Show();
    void Hide();

    void OnPointerClick(const Engine::PointerEventData& data) override;
    void OnSubmit() override;
    void OnCancel() override;

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

    virtual Engine::GameObject* CreateBlocker(Engine::Canvas* rootCanvas);
    virtual void DestroyBlocker(Engine::GameObject* blocker);
    virtual Engine::GameObject* CreateDropdownList(Engine::GameObject* listTemplate);
    virtual void DestroyDropdownList(Engine::GameObject* list);
    virtual DropdownItem* CreateItem(DropdownItem* itemTemplate);
    virtual void DestroyItem(DropdownItem* item);

private:
    void SetupTemplate();
    Engine::Canvas* FindRootCanvas() const;
    DropdownItem* AddItem(const OptionData& data, DropdownItem* itemTemplate);
    void OnSelectItem(DropdownItem* item);
    // Up and Down move the selection along the open list's rows.
    void OnKey(Engine::Key key);
    void ImmediateDestroyDropdownList();
    Engine::Routine DelayedDestroyDropdownList(double delay);

    Engine::RectTransform* m_Template = nullptr;
    Engine::Text* m_CaptionText = nullptr;
    Engine::Image* m_CaptionImage = nullptr;
    Engine::Text* m_ItemText = nullptr;
    Engine::Image* m_ItemImage = nullptr;
    int m_Value = 0;
    OptionDataList m_Options;
    DropdownEvent m_OnValueChanged;

    Engine::GameObject* m_Dropdown = nullptr;
    Engine::GameObject* m_Blocker = nullptr;
    std::vector<DropdownItem*> m_Items;
    bool validTemplate = false;
    Engine::RoutineHandle _closing;
    Engine::Subscription _keys;
};

}  // namespace Vorn::UI
