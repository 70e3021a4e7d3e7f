/*
 * Opens a list of options cloned from a hidden template and turns the picked row back into a
 * value. Show validates the template if it has changed, clones it, adds a row per option, fits the
 * list to the root canvas and lays a transparent blocker beneath it. A row's toggle leads to
 * OnSelectItem, which sets the value and calls Hide. Hide removes the blocker and key handling at
 * once but the list after a short delay. m_Dropdown stays set until then and keeps Show from
 * opening a second list.
 */
#include "framework/ui/dropdown.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "framework/collections/list_pool.h"
#include "framework/core/log.h"
#include "framework/ui/button.h"
#include "framework/ui/toggle.h"

namespace Vorn::UI {

namespace {

// The blocker takes the order one below, 29999, so the rows get their taps before it does.
constexpr int kListSortingOrder = 30000;
constexpr double kDestroyDelay = 0.15;

// Reuses a component already there, so setting up the same template again adds no duplicates.
template <class T>
T* GetOrAdd(Engine::GameObject* object) {
    if (auto* found = object->GetComponent<T>()) return found;
    return object->AddComponent<T>();
}

bool OnOrUnder(const Engine::GameObject& object, const Engine::GameObject& root) {
    return &object == &root || object.IsDescendantOf(root);
}

// The tolerance grows with the values: 0.00001 up to 1, but 0.01 at 1000.
bool Approximately(float a, float b) { return std::fabs(a - b) <= 1e-5f * std::max({1.0f, std::fabs(a), std::fabs(b)}); }

float& Axis(Engine::Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Mirrors the rectangle's pivot, anchors and position on one axis.
void FlipLayoutOnAxis(Engine::RectTransform& rect, int axis) {
    // With anchors at 0, pivot 1 and y -2 a list hangs below its parent; flipped it has anchors at
    // 1, pivot 0 and y 2, and stands above it.
    Axis(rect.pivot, axis) = 1 - Axis(rect.pivot, axis);
    Axis(rect.anchoredPosition, axis) = -Axis(rect.anchoredPosition, axis);
    // Kept because the next line overwrites it: anchors 0.2 and 0.5 become 0.5 and 0.8.
    auto min = Axis(rect.anchorMin, axis);
    Axis(rect.anchorMin, axis) = 1 - Axis(rect.anchorMax, axis);
    Axis(rect.anchorMax, axis) = 1 - min;
}

// Whether a corner of `rect` lies outside `root` on the axis, both seen in the root's space.
bool OutsideOnAxis(const Engine::RectTransform& rect, const Engine::RectTransform& root, int axis) {
    auto toRoot = root.localToWorld().Inverse();
    auto bounds = root.rect();
    auto min = bounds.min(), max = bounds.max();
    for (auto corner : rect.WorldCorners()) {
        auto p = toRoot(corner);
        auto c = Axis(p, axis);
        // A corner on the edge within rounding counts as inside, or a list flush with the canvas
        // would flip.
        if ((c < Axis(min, axis) && !Approximately(c, Axis(min, axis))) ||
            (c > Axis(max, axis) && !Approximately(c, Axis(max, axis))))
            return true;
    }
    return false;
}

std::string Context(const Engine::Component* component) { return component ? " - " + component->gameObject()->Path() : ""; }

}  // namespace

void Dropdown::OptionData::Fields(Engine::FieldVisitor& v) {
    v("text", text);
    v("sprite", sprite);
    v("color", color);
}

void Dropdown::DropdownItem::OnPointerEnter(const Engine::PointerEventData&) { Engine::EventSystem::SetSelected(gameObject()); }

void Dropdown::DropdownItem::OnCancel() {
    // The nearest dropdown above the row closes; without one, nothing happens.
    for (auto* o = gameObject()->parent(); o; o = o->parent())
        if (auto* dropdown = o->GetComponent<Dropdown>()) {
            dropdown->Hide();
            return;
        }
}

void Dropdown::DropdownItem::Fields(Engine::FieldVisitor& v) {
    v("text", text);
    v("image", image);
    v("rectTransform", rectTransform);
    v("toggle", toggle);
}

void Dropdown::SetValue(int v, bool sendCallback) {
    // The same value, or an empty option list, means no refresh and no callback. This compares the
    // value as given, before clamping: with three options, 7 is stored as 2 and -1 as 0.
    if (v == m_Value || m_Options.empty()) return;
    m_Value = std::clamp(v, 0, static_cast<int>(m_Options.size()) - 1);
    RefreshShownValue();
    if (sendCallback) m_OnValueChanged(m_Value);
}

void Dropdown::SetRandomValue() {
    if (m_Options.empty()) return;
    std::random_device device;
    // Both bounds are inclusive, hence the - 1. A pick equal to the current value raises no
    // callback.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(m_Options.size()) - 1);
    SetValue(pick(device), true);
}

Dropdown& Dropdown::SetCallback(std::function<void(int)> callback) {
    m_OnValueChanged.Clear();
    m_OnValueChanged += std::move(callback);
    return *this;
}

void Dropdown::SetOptions(OptionDataList options) {
    m_Options = std::move(options);
    RefreshShownValue();
}

void Dropdown::AddOptions(const OptionDataList& options) {
    m_Options.insert(m_Options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& text : texts) m_Options.push_back({text, {}, {}});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<Sprite>& sprites) {
    for (auto& sprite : sprites) m_Options.push_back({{}, sprite.path, {}});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    m_Options.clear();
    // Reset without a callback, so listeners don't hear of it.
    m_Value = 0;
    RefreshShownValue();
}

void Dropdown::SetTemplate(Engine::RectTransform* value) {
    m_Template = value;
    // Makes the next Show run SetupTemplate on the new template.
    validTemplate = false;
    RefreshShownValue();
}

void Dropdown::SetCaptionText(Engine::Text* value) {
    m_CaptionText = value;
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Engine::Image* value) {
    m_CaptionImage = value;
    RefreshShownValue();
}

void Dropdown::SetItemText(Engine::Text* value) {
    m_ItemText = value;
    validTemplate = false;
    RefreshShownValue();
}

void Dropdown::SetItemImage(Engine::Image* value) {
    m_ItemImage = value;
    validTemplate = false;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // The clamp is for display only: with m_Value 5 and three options the last one shows, while
    // m_Value stays 5. No options show s_NoOptionData.
    const auto& data = m_Options.empty()
                           ? s_NoOptionData
                           : m_Options[static_cast<std::size_t>(std::clamp(m_Value, 0, static_cast<int>(m_Options.size()) - 1))];
    if (m_CaptionText) m_CaptionText->text = data.text;
    if (m_CaptionImage) {
        m_CaptionImage->sprite = data.sprite;
        m_CaptionImage->color = data.color;
        m_CaptionImage->SetEnabled(true);
    }
}

void Dropdown::Awake() {
    if (m_CaptionImage) m_CaptionImage->SetEnabled(!m_CaptionImage->sprite.empty());
    if (m_Template) m_Template->gameObject()->SetActive(false);
}

void Dropdown::Start() { RefreshShownValue(); }

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // At once rather than through Hide, which starts its delayed routine only while the component
    // is active.
    ImmediateDestroyDropdownList();
    if (m_Blocker && !m_Blocker->destroyPendingInHierarchy()) DestroyBlocker(m_Blocker);
    m_Blocker = nullptr;
}

void Dropdown::SetupTemplate() {
    // Stays false on each early return below, so the next Show tries again.
    validTemplate = false;
    if (!m_Template) {
        Log::Error("Dropdown - The template is missing. It must be assigned and have a child object with a toggle serving as the item" +
                   Context(this));
        return;
    }
    auto* templateObject = m_Template->gameObject();
    auto fail = [&](const std::string& problem) {
        Log::Error("Dropdown - The template is not valid. " + problem + Context(m_Template));
        templateObject->SetActive(false);
    };
    auto* toggle = templateObject->GetComponentInChildren<Toggle>(true);
    // The search can return the template's own toggle, but the item must be a child: the rows are
    // copies of it placed inside the list.
    if (!toggle || toggle->gameObject() == templateObject) return fail("It must have a child object with a toggle serving as the item");
    auto* itemObject = toggle->gameObject();
    auto* itemRect = itemObject->GetComponent<Engine::RectTransform>();
    if (!itemRect || !itemObject->parent()->GetComponent<Engine::RectTransform>()) return fail("The item's parent must be a rectangle");
    // Each row clones only the item's object and what is under it, so a text elsewhere would not
    // be part of the row.
    if (m_ItemText && !OnOrUnder(*m_ItemText->gameObject(), *itemObject)) return fail("The item text must be on the item or its children");
    if (m_ItemImage && !OnOrUnder(*m_ItemImage->gameObject(), *itemObject)) return fail("The item image must be on the item or its children");

    // Gathers the item's parts in one component, through which AddItem reaches the text, image and
    // toggle of a cloned row.
    auto* item = GetOrAdd<DropdownItem>(itemObject);
    item->text = m_ItemText;
    item->image = m_ItemImage;
    item->toggle = toggle;
    item->rectTransform = itemRect;

    auto* canvas = GetOrAdd<Engine::Canvas>(templateObject);
    canvas->overrideSorting = true;
    canvas->sortingOrder = kListSortingOrder;
    GetOrAdd<Engine::GraphicRaycaster>(templateObject);
    GetOrAdd<Engine::CanvasGroup>(templateObject);
    templateObject->SetActive(false);
    validTemplate = true;
}

Engine::Canvas* Dropdown::FindRootCanvas() const {
    // Canvases are gathered from the inside out. The first that is a root canvas wins; failing
    // that, the outermost. The pooled list must go back before returning.
    auto* canvases = ListPool<Engine::Canvas*>::Get();
    for (auto* o = gameObject(); o; o = o->parent())
        if (auto* c = o->GetComponent<Engine::Canvas>()) canvases->push_back(c);
    Engine::Canvas* root = nullptr;
    for (auto* c : *canvases)
        if (c->isRootCanvas()) {
            root = c;
            break;
        }
    if (!root && !canvases->empty()) root = canvases->back();
    ListPool<Engine::Canvas*>::Release(canvases);
    return root;
}

void Dropdown::Show() {
    // m_Dropdown is still set during the closing delay, so a tap in that time opens nothing.
    if (!isActiveAndEnabled() || !IsInteractable() || m_Dropdown) return;
    auto* rootCanvas = FindRootCanvas();
    if (!rootCanvas) return;
    if (!validTemplate) {
        SetupTemplate();
        if (!validTemplate) return;
    }

    auto* templateObject = m_Template->gameObject();
    templateObject->SetActive(true);
    // Set before cloning so that the list starts with this layer; CreateBlocker then reads it from
    // the list.
    m_Template->GetComponent<Engine::Canvas>()->sortingLayerID = rootCanvas->sortingLayerID;
    m_Dropdown = CreateDropdownList(templateObject);
    m_Dropdown->SetName("Dropdown List");
    m_Dropdown->SetActive(true);
    auto* listRect = m_Dropdown->GetComponent<Engine::RectTransform>();

    // Looked up in the clone, not in the template, so that the rows land in the list being opened.
    auto* itemTemplate = m_Dropdown->GetComponentInChildren<DropdownItem>(true);
    auto* content = itemTemplate->rectTransform->parentRect();
    itemTemplate->gameObject()->SetActive(true);
    auto contentRect = content->rect();
    auto itemRect = itemTemplate->rectTransform->rect();
    auto itemLocal = itemTemplate->rectTransform->localPosition();
    // The gaps between the item and the content's edges, kept as padding. For content from y -28
    // to 0 and an item 20 high, pivot 0.5, at local y -14, offsetMin.y is -10 + 28 - 14 = 4 and
    // offsetMax.y is 10 - 0 - 14 = -4.
    auto offsetMin = itemRect.min() - contentRect.min() + itemLocal;
    auto offsetMax = itemRect.max() - contentRect.max() + itemLocal;
    auto itemHeight = itemRect.height;

    m_Items.clear();
    for (auto& option : m_Options)
        if (auto* item = AddItem(option, itemTemplate)) m_Items.push_back(item);
    for (std::size_t i = 0; i < m_Items.size(); ++i) {
        auto* item = m_Items[i];
        if (item->toggle) {
            if (static_cast<int>(i) == m_Value) {
                // Marked silently and before the listener is added, or showing the current value
                // would count as a pick.
                item->toggle->SetValue(true, false);
                Engine::EventSystem::SetSelected(item->gameObject());
            }
            item->toggle->onValueChanged += [this, item](bool) { OnSelectItem(item); };
        }
        // The ends stay null, so the arrow keys stop there instead of wrapping round.
        item->selectOnUp = i > 0 ? m_Items[i - 1] : nullptr;
        item->selectOnDown = i + 1 < m_Items.size() ? m_Items[i + 1] : nullptr;
    }

    auto count = static_cast<float>(m_Items.size());
    // Three rows of 20 with gaps 4 and -4 give 60 + 4 + 4 = 68.
    content->sizeDelta.y = itemHeight * count + offsetMin.y - offsetMax.y;
    auto extraSpace = listRect->rect().height - content->rect().height;
    // The list only shrinks: 150 high with content of 68 it loses 82, while longer content leaves
    // its height alone.
    if (extraSpace > 0) listRect->sizeDelta.y -= extraSpace;

    auto* rootRect = rootCanvas->GetComponent<Engine::RectTransform>();
    // Each axis is tested and flipped by itself, after the final height is known.
    for (int axis = 0; axis < 2; ++axis)
        if (rootRect && OutsideOnAxis(*listRect, *rootRect, axis)) FlipLayoutOnAxis(*listRect, axis);

    for (std::size_t i = 0; i < m_Items.size(); ++i) {
        auto* rect = m_Items[i]->rectTransform;
        rect->anchorMin.y = 0;
        rect->anchorMax.y = 0;
        // Rows are anchored at the bottom, so the first option gets the largest y. With three rows
        // of 20, gap 4 and pivot 0.5, they sit at 54, 34 and 14.
        rect->anchoredPosition.y = offsetMin.y + itemHeight * (count - 1 - static_cast<float>(i)) + itemHeight * rect->pivot.y;
        rect->sizeDelta.y = itemHeight;
    }

    templateObject->SetActive(false);
    // Hidden but left in the list, where it still counts as a child; OnSelectItem relies on that.
    itemTemplate->gameObject()->SetActive(false);
    // Needs m_Dropdown, whose canvas gives the blocker its layer and order.
    m_Blocker = CreateBlocker(rootCanvas);
    _keys = Engine::EventSystem::onKey().Subscribe([this](Engine::Key key) { OnKey(key); });
    if (onShow) onShow(m_Items);
}

Dropdown::DropdownItem* Dropdown::AddItem(const OptionData& data, DropdownItem* itemTemplate) {
    auto* item = CreateItem(itemTemplate);
    if (!item) return nullptr;
    auto* object = item->gameObject();
    object->SetParent(itemTemplate->gameObject()->parent());
    object->SetActive(true);
    auto name = "Item " + std::to_string(m_Items.size());
    if (!data.text.empty()) name += ": " + data.text;
    object->SetName(std::move(name));
    // No callback here, since a fresh row is not a pick.
    if (item->toggle) item->toggle->SetValue(false, false);
    if (item->text) item->text->text = data.text;
    if (item->image) {
        item->image->sprite = data.sprite;
        item->image->color = data.color;
        item->image->SetEnabled(!data.sprite.empty());
    }
    return item;
}

void Dropdown::OnSelectItem(DropdownItem* item) {
    // Tapping the row that is already on turns it off, which also leads here. It is put back on
    // silently, so this method isn't entered again.
    if (item->toggle && !item->toggle->value) item->toggle->SetValue(true, false);
    auto* row = item->gameObject();
    auto* parent = row->parent();
    int index = -1;
    for (std::size_t i = 0; parent && i < parent->childCount(); ++i)
        if (parent->child(i) == row) index = static_cast<int>(i) - 1;
    if (index < 0) return;
    SetValue(index, true);
    Hide();
}

void Dropdown::OnKey(Engine::Key key) {
    if (key != Engine::Key::Up && key != Engine::Key::Down) return;
    auto* selected = Engine::EventSystem::selected();
    auto* item = selected ? selected->GetComponent<DropdownItem>() : nullptr;
    // Ignores a selection outside this list, such as a row of another dropdown.
    if (!item || std::find(m_Items.begin(), m_Items.end(), item) == m_Items.end()) return;
    if (auto* next = key == Engine::Key::Down ? item->selectOnDown : item->selectOnUp) Engine::EventSystem::SetSelected(next->gameObject());
}

Engine::GameObject* Dropdown::CreateBlocker(Engine::Canvas* rootCanvas) {
    auto* blocker = Engine::GameObject::Create("Blocker", rootCanvas->gameObject());
    auto* rect = blocker->AddComponent<Engine::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    auto* canvas = blocker->AddComponent<Engine::Canvas>();
    canvas->overrideSorting = true;
    auto* listCanvas = m_Dropdown->GetComponent<Engine::Canvas>();
    canvas->sortingLayerID = listCanvas->sortingLayerID;
    canvas->sortingOrder = listCanvas->sortingOrder - 1;
    blocker->AddComponent<Engine::GraphicRaycaster>();
    // Invisible, yet it gives the raycaster a graphic to hit, so taps outside the list reach the
    // button below and close it.
    blocker->AddComponent<Engine::Image>()->color = {0, 0, 0, 0};
    blocker->AddComponent<Button>()->SetCallback([this] { Hide(); });
    return blocker;
}

void Dropdown::DestroyBlocker(Engine::GameObject* blocker) { Engine::GameObject::Destroy(blocker); }

Engine::GameObject* Dropdown::CreateDropdownList(Engine::GameObject* listTemplate) {
    return Engine::GameObject::Instantiate(*listTemplate);
}

void Dropdown::DestroyDropdownList(Engine::GameObject* list) { Engine::GameObject::Destroy(list); }

Dropdown::DropdownItem* Dropdown::CreateItem(DropdownItem* itemTemplate) {
    return Engine::GameObject::Instantiate(*itemTemplate->gameObject())->GetComponent<DropdownItem>();
}

// Nothing to do for a row: it sits inside the list object, which is destroyed right after.
void Dropdown::DestroyItem(DropdownItem*) {}

void Dropdown::Hide() {
    // The running check keeps a second Hide during the delay from starting another routine.
    if (m_Dropdown && isActiveAndEnabled() && !_closing.IsRunning()) _closing = StartRoutine(DelayedDestroyDropdownList(kDestroyDelay));
    // Gone at once, so that the screen takes taps again while the list waits out its delay.
    if (m_Blocker) DestroyBlocker(m_Blocker);
    m_Blocker = nullptr;
    _keys.Unsubscribe();
    // Moves the selection off the row, which is about to be destroyed.
    Engine::EventSystem::SetSelected(gameObject());
}

Engine::Routine Dropdown::DelayedDestroyDropdownList(double delay) {
    // Real time, so the list also goes away while game time is stopped.
    co_await Engine::WaitForSecondsRealtime{delay};
    ImmediateDestroyDropdownList();
}

void Dropdown::ImmediateDestroyDropdownList() {
    _keys.Unsubscribe();
    for (auto* item : m_Items) DestroyItem(item);
    // Dropped with the list, or OnKey could compare against rows that no longer exist.
    m_Items.clear();
    if (m_Dropdown && !m_Dropdown->destroyPendingInHierarchy()) DestroyDropdownList(m_Dropdown);
    m_Dropdown = nullptr;
}

void Dropdown::OnPointerClick(const Engine::PointerEventData&) {
    // Runs before Show and its checks, so a listener can still change the options, and hears taps
    // that open nothing.
    if (onPointerClick) onPointerClick();
    Show();
}

void Dropdown::OnSubmit() { Show(); }

void Dropdown::OnCancel() { Hide(); }

void Dropdown::Fields(Engine::FieldVisitor& v) {
    Selectable::Fields(v);
    v("m_Template", m_Template);
    v("m_CaptionText", m_CaptionText);
    v("m_CaptionImage", m_CaptionImage);
    v("m_ItemText", m_ItemText);
    v("m_ItemImage", m_ItemImage);
    v("m_Value", m_Value);
    v("m_Options", m_Options);
}

}  // namespace Vorn::UI
