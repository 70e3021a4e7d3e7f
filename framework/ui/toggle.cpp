/*
 * Keeps an on/off value and redraws its image, scale and text from it. SetValue is the central
 * path: it stores the value, updates the visuals, settles the group and raises the event last.
 * Clicks go through it, while hover and press handlers touch only the looks. Within a group,
 * switching one toggle on switches the others off through the same method, silently. Tweens hold
 * raw transform pointers, so OnDestroy has to stop them.
 */
#include "framework/ui/toggle.h"

#include <cmath>

#include "engine/ui/layout.h"
#include "framework/ui/toggle_group.h"

namespace Vorn::UI {

namespace {

constexpr float kImageMoveTime = 0.2f;

float SquaredLength(Engine::Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

// A rotation with the scalar part first. In a product the right-hand factor is applied first,
// which is why FromEuler writes z last.
struct Quaternion {
    double w, x, y, z;
    Quaternion operator*(const Quaternion& o) const {
        return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
                w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
    }
};

Quaternion AxisAngle(double degrees, int axis) {
    // A quaternion stores half the turn, so dividing by 360 converts to radians and halves in one
    // step: 180 degrees becomes a quarter of a full circle, π/2.
    auto half = degrees * std::acos(-1.0) / 360.0;
    double s = std::sin(half);
    return {std::cos(half), axis == 0 ? s : 0, axis == 1 ? s : 0, axis == 2 ? s : 0};
}

// Euler angles turn about z, then x, then y.
Quaternion FromEuler(Engine::Vector3 e) { return AxisAngle(e.y, 1) * AxisAngle(e.x, 0) * AxisAngle(e.z, 2); }

bool RotationsDiffer(Engine::Vector3 a, Engine::Vector3 b) {
    auto p = FromEuler(a), q = FromEuler(b);
    // For unit quaternions this dot product is the cosine of half the angle between them, so turns
    // closer than about 0.16 degrees count as equal.
    return p.w * q.w + p.x * q.x + p.y * q.y + p.z * q.z <= 0.999999;
}

}  // namespace

void Toggle::Scale::SetTo(Engine::Vector3 target) {
    if (!mainTransform) return;
    // The earlier scale tween must stop first, or it would keep writing localScale against the new
    // target. The same goes for the immediate assignment below.
    tween.Kill();
    if (animationTime <= 0) {
        mainTransform->localScale = target;
        return;
    }
    auto* t = mainTransform;
    tween = Engine::Tween::To(
        t, [t] { return t->localScale; }, [t](Engine::Vector3 s) { t->localScale = s; }, target, animationTime);
}

void Toggle::Scale::Fields(Engine::FieldVisitor& v) {
    v("mainTransform", mainTransform);
    v("animationTime", animationTime);
    v("highlighted", highlighted);
    v("normalOn", normalOn);
    v("normalOff", normalOff);
    v("pressed", pressed);
}

void Toggle::HighlightImage::Show(bool highlighted) {
    if (!image) return;
    // With no sprites authored, the image keeps its sprite and active state and only the tint may
    // change. With just one authored, the object is hidden in the other state, so a lone
    // highlightedSprite appears only while highlighted.
    if (!normalSprite.empty() || !highlightedSprite.empty()) {
        const auto& sprite = highlighted ? highlightedSprite : normalSprite;
        image->gameObject()->SetActive(!sprite.empty());
        image->sprite = sprite;
    }
    TintIf(changeColor, image, highlighted, highlightedColor, normalColor);
}

void Toggle::HighlightImage::Fields(Engine::FieldVisitor& v) {
    v("image", image);
    v("normalSprite", normalSprite);
    v("highlightedSprite", highlightedSprite);
    v("changeColor", changeColor);
    v("highlightedColor", highlightedColor);
    v("normalColor", normalColor);
}

void Toggle::ToggleImage::Show(bool value, bool animated) {
    if (!image) return;
    // As with the highlight image, a state without a sprite hides the object, and two empty
    // sprites leave it untouched.
    if (!onSprite.empty() || !offSprite.empty()) {
        const auto& sprite = value ? onSprite : offSprite;
        image->gameObject()->SetActive(!sprite.empty());
        image->sprite = sprite;
    }
    TintIf(changeColor, image, value, onColor, offColor);
    auto* t = image->GetComponent<Engine::RectTransform>();
    if (!t) return;
    if (onPosition && offPosition) {
        auto* place = value ? onPosition : offPosition;
        // The limit is on the squared distance, so it means 0.00001 units. Markers that share a
        // place leave the image's own position alone, and the same holds for rotation.
        bool move = SquaredLength(onPosition->position() - offPosition->position()) >= 1e-10f;
        bool turn = RotationsDiffer(onPosition->localEulerAngles, offPosition->localEulerAngles);
        if (animated) {
            // One kill comes before both tweens: they share the target t, so a kill between them
            // would stop the move that had just begun.
            Engine::Tween::Kill(t);
            if (move)
                Engine::Tween::To(
                    t, [t] { return t->position(); }, [t](Engine::Vector3 p) { t->SetPosition(p); }, place->position(),
                    kImageMoveTime);
            if (turn)
                Engine::Tween::To(
                    t, [t] { return t->localEulerAngles; }, [t](Engine::Vector3 e) { t->localEulerAngles = e; },
                    place->localEulerAngles, kImageMoveTime);
        } else {
            if (move) t->SetPosition(place->position());
            if (turn) t->localEulerAngles = place->localEulerAngles;
        }
    }
    // One non-zero rotation is enough to use both: with on at 90 degrees about z and off at zero,
    // switching off turns the image back to zero. If both are zero, the rotation is not touched
    // here.
    if (SquaredLength(onRotation) >= 1e-10f || SquaredLength(offRotation) >= 1e-10f) {
        auto angles = value ? onRotation : offRotation;
        if (animated) {
            Engine::Tween::Kill(t);
            Engine::Tween::To(
                t, [t] { return t->localEulerAngles; }, [t](Engine::Vector3 e) { t->localEulerAngles = e; }, angles,
                kImageMoveTime);
        } else {
            t->localEulerAngles = angles;
        }
    }
}

void Toggle::ToggleImage::Fields(Engine::FieldVisitor& v) {
    v("image", image);
    v("offSprite", offSprite);
    v("onSprite", onSprite);
    v("changeColor", changeColor);
    v("onColor", onColor);
    v("offColor", offColor);
    v("onPosition", onPosition);
    v("offPosition", offPosition);
    v("onRotation", onRotation);
    v("offRotation", offRotation);
}

// The on state shares its text look with hovering, since both pass true to Show. The two alphas
// follow the value as well, not the interactable flag.
void Toggle::ToggleText::ShowValue(bool value) {
    Show(value);
    if (mainText && canvasGroup) canvasGroup->alpha = value ? interactableAlpha : nonInteractableAlpha;
}

void Toggle::ToggleText::Fields(Engine::FieldVisitor& v) {
    TintedText::Fields(v);
    v("canvasGroup", canvasGroup);
    v("interactableAlpha", interactableAlpha);
    v("nonInteractableAlpha", nonInteractableAlpha);
}

void Toggle::SetValue(bool newValue, bool invokeEvent) {
    value = newValue;
    highlightImage.Show(false);
    // The image animates only while the object is active in the hierarchy; otherwise it jumps
    // straight to its final place.
    toggleImage.Show(value, gameObject()->activeInHierarchy());
    scale.SetTo(scale.Normal(value));
    buttonText.ShowValue(value);
    // Only switching on affects the group. If A is on and B is clicked, B becomes Current and
    // stops reacting, then A becomes clickable and is redrawn as off.
    if (value && group) {
        group->Current = this;
        for (auto* toggle : group->Toggles()) {
            if (toggle == this) {
                // Writing the field directly leaves the transparency part alone, unlike
                // SetInteractable. It also means that a click cannot switch off the group's
                // selected toggle.
                toggle->interactable = false;
            } else {
                toggle->interactable = true;
                // Passing false for the value skips the group branch, which ends the recursion,
                // and the second false means the other toggles' listeners are not told.
                toggle->SetValue(false, false);
            }
        }
    }
    // Raised last, so a handler sees the whole group already settled. It also fires when the value
    // did not change.
    if (invokeEvent) onValueChanged(value);
}

void Toggle::SetInteractable(bool newValue) {
    interactable = newValue;
    transparency.SetInteractable(newValue);
}

Toggle& Toggle::SetCallback(std::function<void(bool)> callback) {
    // Removes every handler on the event, including those added directly to onValueChanged, so the
    // toggle ends up with this callback alone.
    onValueChanged.Clear();
    onValueChanged += std::move(callback);
    return *this;
}

Toggle& Toggle::SetText(const std::string& text) {
    if (buttonText.mainText) buttonText.mainText->text = text;
    return *this;
}

Toggle& Toggle::SetIconSprite(const std::string& sprite) {
    if (iconImage) iconImage->sprite = sprite;
    return *this;
}

void Toggle::OnPointerEnter(const Engine::PointerEventData&) {
    if (!interactable) return;
    scale.SetTo(scale.highlighted);
    highlightImage.Show(true);
    buttonText.Show(true);
}

void Toggle::OnPointerExit(const Engine::PointerEventData&) {
    if (!interactable) return;
    scale.SetTo(scale.Normal(value));
    highlightImage.Show(false);
    buttonText.Show(false);
}

void Toggle::OnPointerDown(const Engine::PointerEventData&) {
    if (interactable) scale.SetTo(scale.pressed);
}

void Toggle::OnPointerUp(const Engine::PointerEventData&) {
    if (interactable) scale.SetTo(scale.Normal(value));
}

void Toggle::OnPointerClick(const Engine::PointerEventData&) {
    if (interactable) SetValue(!value, true);
}

void Toggle::Fields(Engine::FieldVisitor& v) {
    v("interactable", interactable);
    v("value", value);
    v("group", group);
    v("iconImage", iconImage);
    v("highlightImage", highlightImage);
    v("toggleImage", toggleImage);
    v("buttonText", buttonText);
    v("scale", scale);
    v("transparency", transparency);
}

void Toggle::OnDestroy() {
    // The scaled transform and the image may belong to other objects that outlive this toggle, so
    // their tweens are stopped explicitly.
    scale.tween.Kill();
    if (toggleImage.image)
        if (auto* t = toggleImage.image->GetComponent<Engine::RectTransform>()) Engine::Tween::Kill(t);
}

}  // namespace Vorn::UI
