"""The gallery scene: every control, overlay and widget of the UI framework in one place."""

from layout import (Node, button, canvas, dropdown, hex_color, image, input_field, label, obj, step_slider, toggle,
                    value_slider)
import overlays

STYLE = {
    "background": hex_color("1B1F2A"),
    "panel": hex_color("262C3A"),
    "button": hex_color("3B82F6"),
    "buttonText": (1, 1, 1, 1),
    "control": hex_color("39404F"),
    "accent": hex_color("F59E0B"),
    "text": hex_color("E5E7EB"),
    "hint": hex_color("9CA3AF"),
}

ANIMATIONS = ["MoveUpDown", "MoveDownUp", "MoveLeftRight", "MoveRightLeft", "ScaleInOut", "Fade"]


def section(name, parent, title, x_anchor):
    # From 130 px under the top to 70 px over the bottom, where the console's button sits.
    panel = obj(name, parent, anchor=(x_anchor, 0), anchor_max=(x_anchor + 0.5, 1), size=(-40, -200), pos=(0, -30))
    image(panel, STYLE["panel"])
    label("Title", panel, title, 30, STYLE["accent"], "UpperLeft", anchor=(0, 1), anchor_max=(1, 1), pivot=(0, 1),
          size=(-40, 40), pos=(20, -14))
    return panel


def row(y):
    """Where a row of a section sits: from its top edge, left aligned."""
    return {"anchor": (0, 1), "pivot": (0, 1), "pos": (20, y)}


def controls(parent, refs):
    panel = section("Controls", parent, "Controls", 0)
    refs["_plainButton"] = button("Button", panel, "Button", STYLE, size=(200, 56), **row(-60)).path
    button("Disabled", panel, "Disabled", STYLE, interactable=False, size=(200, 56), **{**row(-60), "pos": (240, -60)})

    toggles = [toggle("Sound", panel, "Sound", STYLE, True, size=(180, 40), **row(-126)),
               toggle("Music", panel, "Music", STYLE, False, size=(180, 40), **{**row(-136), "pos": (220, -126)})]
    group = obj("Difficulty", panel, size=(560, 40), **row(-176))
    group.add("Vorn.UI.ToggleGroup")
    for i, name in enumerate(["Easy", "Normal", "Hard"]):
        toggles.append(toggle(name, group, name, STYLE, i == 1, group, anchor=(0, 0.5), pivot=(0, 0.5), size=(170, 40),
                              pos=(i * 180, 0)))
    refs["_toggles"] = [t.path for t in toggles]

    refs["_stepSlider"] = step_slider("Step Slider", panel, STYLE, 0.4, size=(400, 40), **row(-228)).path
    refs["_valueSlider"] = value_slider("Frame Slider", panel, STYLE, 0, 299, 120, size=(400, 30), **row(-284)).path

    field = input_field("Input", panel, STYLE, "Type here, Enter to finish", size=(400, 50), **row(-330))
    refs["_input"] = field.path
    copy = button("Copy", field, "Copy", STYLE, size=(110, 50), anchor=(1, 0.5), pivot=(0, 0.5), pos=(16, 0))
    copy.add("Vorn.UI.CopyButton")

    refs["_dropdown"] = dropdown("Dropdown", panel, STYLE, ["Red", "Green", "Blue", "Amber"], size=(300, 50),
                                 **row(-392)).path

    links = label("Links", panel, "", 22, STYLE["text"], "UpperLeft", anchor=(0, 1), anchor_max=(1, 1), pivot=(0, 1),
                  size=(-40, 60), pos=(20, -452))
    links.components[-1]["fields"]["raycastTarget"] = True
    links.add("Vorn.UI.TextWithUrls", {"HyperlinkFormat": '<link="{0}"><color=#60A5FA>{1}</color></link>'})
    refs["_links"] = links.path
    return panel


def overlays_section(parent, refs):
    panel = section("Overlays", parent, "Popups, loading, screens and log", 0.5)
    names = [("_popupText", "Popup: text"), ("_popupImage", "Popup: image"), ("_popupOneButton", "Popup: one button"),
             ("_popupTwoButtons", "Popup: two buttons")]
    for i, (field, caption) in enumerate(names):
        refs[field] = button(caption, panel, caption, STYLE, size=(270, 50), font=22,
                             **{**row(-64 - (i // 2) * 64), "pos": (20 + (i % 2) * 290, -64 - (i // 2) * 64)}).path
    refs["_showLoading"] = button("Loading", panel, "Loading overlay", STYLE, size=(270, 50), font=22, **row(-192)).path
    screens = []
    for i, anim in enumerate(ANIMATIONS):
        screens.append(button(anim, panel, anim, STYLE, size=(180, 50), font=20,
                              **{**row(0), "pos": (20 + (i % 3) * 190, -270 - (i // 3) * 60)}).path)
    label("Screens", panel, "Screen transitions", 22, STYLE["hint"], "MiddleLeft", size=(400, 30), **row(-236))
    refs["_screenButtons"] = screens
    label("Log", panel, "Log lines (open the console at the bottom left)", 22, STYLE["hint"], "MiddleLeft",
          size=(560, 30), **row(-400))
    for i, (field, caption) in enumerate([("_logInfo", "Info"), ("_logWarning", "Warning"), ("_logError", "Error")]):
        refs[field] = button(caption, panel, caption, STYLE, size=(180, 50), font=22,
                             **{**row(0), "pos": (20 + i * 190, -436)}).path
    return panel


def demo_screen(parent, refs):
    screen = obj("Demo Screen", parent, False, size=(640, 360))
    image(screen, STYLE["panel"])
    screen.add("Engine.CanvasGroup")
    title = label("Title", screen, "Screen", 36, STYLE["accent"], anchor=(0.5, 1), pivot=(0.5, 1), size=(600, 60),
                  pos=(0, -30))
    label("Text", screen, "A modal screen over the blinds. Close it with the button, a tap outside or Escape.", 24,
          STYLE["text"], size=(560, 120))
    close = button("Close", screen, "Close", STYLE, size=(200, 56), anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 30))
    screen.add("Vorn.UI.Screen", {"settings": {"modal": True, "blinds": True, "CloseButton": close.path,
                                               "MainButton": close.path, "canvasGroup": screen.path,
                                               "animationTime": 0.4}})
    refs["_screen"] = screen.path
    refs["_screenTitle"] = title.path


def build():
    root = Node("Gallery")
    ui = canvas("Canvas", root)
    background = obj("Background", ui, fill=True)
    image(background, STYLE["background"])
    label("Title", ui, "Vorn UI gallery", 40, STYLE["text"], anchor=(0.5, 1), pivot=(0.5, 1), size=(1000, 50),
          pos=(0, -12))
    refs = {}
    status = label("Status", ui, "", 24, STYLE["hint"], anchor=(0.5, 1), pivot=(0.5, 1), size=(1000, 30), pos=(0, -62))
    refs["_status"] = status.path
    controls(ui, refs)
    overlays_section(ui, refs)

    blinds = overlays.blinds(ui)
    screens = obj("Screens", ui, fill=True)
    popup = overlays.popup(screens, STYLE)
    demo_screen(screens, refs)
    loading = overlays.loading(ui, STYLE)
    overlays.fps_counter(ui, STYLE)
    viewer = overlays.log_viewer(ui, STYLE)

    refs.update({"_ui": ".", "_logViewer": viewer.path, "_popup": popup.path, "_loading": loading.path})
    root.add("Vorn.UI.UI", {"canvases": [ui.path], "graphicRaycasters": [ui.path], "ScreensParent": screens.path,
                            "ScreensNonModalParent": screens.path, "CommonPopup": popup.path, "Loading": loading.path,
                            "Blinds": blinds.path})
    root.add("Kelvo.Gallery", refs)
    return root


if __name__ == "__main__":
    import sys
    from layout import write
    write(sys.argv[1], build())
