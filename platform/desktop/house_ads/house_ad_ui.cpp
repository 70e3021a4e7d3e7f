/*
 * Builds the bare objects that the house ad's screens are put together from. A root canvas comes
 * first and outlives scene changes until it is destroyed. Children are then made under it or under
 * one another with only a RectTransform, and the caller adds the image, text or tap target.
 */
#include "platform/desktop/house_ads/house_ad_ui.h"

#include "engine/ui/layout.h"

namespace Engine {

GameObject* TopCanvas(const std::string& name, int sortingOrder) {
    auto* root = GameObject::Create(name);
    GameObject::DontDestroyOnLoad(root);
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1280, 720};
    scaler->matchWidthOrHeight = 0.5f;
    root->AddComponent<GraphicRaycaster>();
    return root;
}

GameObject* FillChild(GameObject* parent, const std::string& name, float inset) {
    auto* child = GameObject::Create(name, parent);
    auto* rect = child->AddComponent<RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    // With the anchors at opposite corners, sizeDelta is added to the parent's size: an inset of
    // 60 gives -120, which takes 60 off each side.
    rect->sizeDelta = {-2 * inset, -2 * inset};
    return child;
}

GameObject* AnchoredChild(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 position) {
    auto* child = GameObject::Create(name, parent);
    auto* rect = child->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
    rect->sizeDelta = size;
    rect->anchoredPosition = position;
    return child;
}

}  // namespace Engine
