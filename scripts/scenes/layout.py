"""Building blocks of the scene layouts: objects, rectangles and the framework's controls as
JSON hierarchies. References inside a hierarchy are paths from its root."""

import json

WHITE = (1, 1, 1, 1)


def color(c):
    r, g, b, a = c if len(c) == 4 else (*c, 1)
    return {"r": r, "g": g, "b": b, "a": a}


def hex_color(text, alpha=1):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255 for i in (0, 2, 4)) + (alpha,)


def tint_block(c):
    """The colour states of a selectable whose graphic has the colour `c`."""
    r, g, b, a = c

    def shade(k, alpha=1.0):
        return color((min(1, r * k), min(1, g * k), min(1, b * k), a * alpha))

    return {"normalColor": shade(1), "highlightedColor": shade(1.25), "pressedColor": shade(0.8),
            "selectedColor": shade(1.1), "disabledColor": shade(1, 0.5)}


def vec2(x, y):
    return {"x": x, "y": y}


def vec3(x, y, z):
    return {"x": x, "y": y, "z": z}


class Node:
    """One object of a hierarchy; `path` is where references find it."""

    def __init__(self, name, parent=None, active=True):
        self.name = name
        self.parent = parent
        self.active = active
        self.components = []
        self.children = []
        if parent:
            parent.children.append(self)

    @property
    def path(self):
        if not self.parent:
            return "."
        up = self.parent.path
        return self.name if up == "." else up + "/" + self.name

    def add(self, type_name, fields=None, enabled=True):
        component = {"type": type_name}
        if not enabled:
            component["enabled"] = False
        if fields:
            component["fields"] = fields
        self.components.append(component)
        return self

    def json(self):
        out = {"name": self.name}
        if not self.active:
            out["active"] = False
        if self.components:
            out["components"] = self.components
        if self.children:
            out["children"] = [c.json() for c in self.children]
        return out


def rect(node, anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), size=(100, 100), pos=(0, 0), scale=None):
    anchor_max = anchor_max or anchor_min
    fields = {
        "anchorMin": vec2(*anchor_min),
        "anchorMax": vec2(*anchor_max),
        "pivot": vec2(*pivot),
        "sizeDelta": vec2(*size),
        "anchoredPosition": vec2(*pos),
    }
    if scale:
        fields["localScale"] = vec3(*scale)
    return node.add("Engine.RectTransform", fields)


def stretch(node, inset=0):
    return rect(node, (0, 0), (1, 1), size=(-2 * inset, -2 * inset))


def obj(name, parent, active=True, **where):
    node = Node(name, parent, active)
    if where.get("fill"):
        stretch(node, where.get("inset", 0))
    else:
        rect(node, where.get("anchor", (0.5, 0.5)), where.get("anchor_max"), where.get("pivot", (0.5, 0.5)),
             where.get("size", (100, 100)), where.get("pos", (0, 0)), where.get("scale"))
    return node


def image(node, c=WHITE, sprite=None, raycast=True):
    fields = {"color": color(c)}
    if sprite:
        fields["sprite"] = sprite
    if not raycast:
        fields["raycastTarget"] = False
    return node.add("Engine.Image", fields)


def text(node, value="", size=28, c=WHITE, align="MiddleCenter", raycast=False, enabled=True):
    fields = {"text": value, "fontSize": size, "alignment": align, "color": color(c)}
    if not raycast:
        fields["raycastTarget"] = False
    return node.add("Engine.Text", fields, enabled)


def label(name, parent, value, font=28, c=WHITE, align="MiddleCenter", key=None, **where):
    """A text label; with a key, its text comes from the localization tables."""
    node = obj(name, parent, **where)
    text(node, value, font, c, align)
    if key:
        node.add("Vorn.Localize", {"key": key})
    return node


def canvas(name, parent, order=0, reference=(1280, 720), match=0.5):
    node = Node(name, parent)
    node.add("Engine.RectTransform")
    node.add("Engine.Canvas", {"sortingOrder": order})
    node.add("Engine.CanvasScaler", {"referenceResolution": vec2(*reference), "matchWidthOrHeight": match})
    node.add("Engine.GraphicRaycaster")
    return node


def button(name, parent, caption, style, interactable=True, icon=None, key=None, **where):
    """A framework button: a tinted plate with a caption that grows under the pointer, and an
    optional icon at its left."""
    node = obj(name, parent, **where)
    image(node, style["button"])
    node.add("Engine.CanvasGroup")
    font = where.get("font", 26)
    if icon:
        height = where.get("size", (0, 80))[1]
        picture = obj("Icon", node, anchor=(0, 0.5), pivot=(0, 0.5), size=(height * 0.66, height * 0.66), pos=(18, 0))
        image(picture, icon[1], icon[0], raycast=False)
        caption_node = label("Text", node, caption, font, style["buttonText"], "MiddleLeft", key, anchor=(0, 0),
                             anchor_max=(1, 1), pivot=(0, 0.5), size=(-(height * 0.66 + 36), 0),
                             pos=(height * 0.66 + 30, 0))
    else:
        caption_node = label("Text", node, caption, font, style["buttonText"], key=key, fill=True)
    node.add("Vorn.UI.Button", {
        "interactable": interactable,
        "buttonText": {"mainText": caption_node.path},
        "scale": {"mainTransform": node.path},
        "transparency": {"canvasGroup": node.path},
    })
    return node


def toggle(name, parent, caption, style, value=False, group=None, key=None, **where):
    """A framework toggle: a box whose mark shows the value, and a caption beside it."""
    node = obj(name, parent, **where)
    image(node, (0, 0, 0, 0))
    box = obj("Box", node, anchor=(0, 0.5), pivot=(0, 0.5), size=(36, 36), pos=(0, 0))
    image(box, style["control"])
    mark = obj("Mark", box, fill=True, inset=7)
    image(mark, style["accent"], raycast=False)
    caption_node = label("Text", node, caption, 26, style["text"], "MiddleLeft", key, anchor=(0, 0), anchor_max=(1, 1),
                         pivot=(0, 0.5), size=(-50, 0), pos=(50, 0))
    fields = {
        "value": value,
        "toggleImage": {"image": mark.path, "changeColor": True, "onColor": color(style["accent"]),
                        "offColor": color((0, 0, 0, 0))},
        "buttonText": {"mainText": caption_node.path},
    }
    if group:
        fields["group"] = group.path
    node.add("Vorn.UI.Toggle", fields)
    return node


def step_slider(name, parent, style, value=0.4, **where):
    """The framework's click-to-step slider: a back plate, a fill and a percent text."""
    node = obj(name, parent, **where)
    back = obj("Back", node, fill=True)
    image(back, style["control"])
    full = obj("Full", node, anchor=(0, 0), anchor_max=(value, 1), pivot=(0, 0.5), size=(0, 0))
    image(full, style["accent"], raycast=False)
    percent = label("Text", node, "", 24, style["text"], fill=True)
    node.add("Vorn.UI.Slider", {"value": value, "sliderImage": {"backImage": back.path, "fullImage": full.path},
                                "sliderText": {"mainText": percent.path}})
    return node


def input_field(name, parent, style, placeholder="", value="", **where):
    node = obj(name, parent, **where)
    image(node, style["control"])
    hint = label("Placeholder", node, placeholder, 24, style["hint"], "MiddleLeft", fill=True, inset=10)
    shown = label("Text", node, value, 24, style["text"], "MiddleLeft", fill=True, inset=10)
    node.add("Vorn.UI.InputField", {"textComponent": shown.path, "placeholder": hint.path, "text": value,
                                    "targetGraphic": node.path, "colors": tint_block(style["control"])})
    return node


def value_slider(name, parent, style, low, high, value, whole=True, handle=True, **where):
    """The standard continuous slider: a fill and a handle along its area. Without a handle it
    is a progress bar that the pointer can't move."""
    node = obj(name, parent, **where)
    image(node, style["control"])
    area = obj("Fill Area", node, fill=True)
    fill = obj("Fill", area, fill=True)
    image(fill, style["accent"], raycast=False)
    fields = {"fillRect": fill.path, "minValue": low, "maxValue": high, "wholeNumbers": whole, "value": value,
              "targetGraphic": node.path, "colors": tint_block(style["control"])}
    if handle:
        handle_area = obj("Handle Slide Area", node, fill=True)
        knob = obj("Handle", handle_area, size=(16, where.get("size", (0, 30))[1] + 10))
        image(knob, WHITE, raycast=False)
        fields["handleRect"] = knob.path
    else:
        fields.update({"interactable": False, "transition": "None"})
    node.add("Engine.Slider", fields)
    return node


def dropdown(name, parent, style, options, **where):
    """A caption with an arrow, and an inactive list template of one toggle row."""
    node = obj(name, parent, **where)
    image(node, style["control"])
    caption = label("Label", node, "", 24, style["text"], "MiddleLeft", fill=True, inset=12)
    label("Arrow", node, "v", 24, style["hint"], anchor=(1, 0.5), pivot=(1, 0.5), size=(40, 40), pos=(-6, 0))
    row_height = where.get("size", (0, 50))[1]
    template = obj("Template", node, False, anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 1),
                   size=(0, row_height * min(len(options), 5) + 8), pos=(0, -2))
    image(template, style["panel"])
    viewport = obj("Viewport", template, fill=True, inset=4)
    viewport.add("Engine.RectMask2D")
    content = obj("Content", viewport, anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), size=(0, row_height))
    item = obj("Item", content, anchor=(0, 0.5), anchor_max=(1, 0.5), size=(0, row_height))
    background = obj("Item Background", item, fill=True)
    image(background, style["control"])
    mark = obj("Item Checkmark", item, anchor=(0, 0.5), pivot=(0, 0.5), size=(8, row_height * 0.6), pos=(6, 0))
    image(mark, style["accent"], raycast=False)
    item_label = label("Item Label", item, "Option", 24, style["text"], "MiddleLeft", fill=True, inset=20)
    item.add("Vorn.UI.Toggle", {"toggleImage": {"image": mark.path, "changeColor": True,
                                                "onColor": color(style["accent"]), "offColor": color((0, 0, 0, 0))}})
    template.add("Engine.ScrollRect", {"content": content.path, "viewport": viewport.path, "horizontal": False,
                                       "vertical": True})
    node.add("Vorn.UI.Dropdown", {
        "m_Template": template.path, "m_CaptionText": caption.path, "m_ItemText": item_label.path, "m_Value": 0,
        "m_Options": [{"text": o} for o in options], "targetGraphic": node.path,
        "colors": tint_block(style["control"])})
    return node


def write(path, root):
    with open(path, "w", encoding="utf-8") as out:
        json.dump(root.json(), out, indent=1, ensure_ascii=False)
        out.write("\n")
