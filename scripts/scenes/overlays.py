"""The shared overlays of a UI root: blinds, the common popup, the loading overlay, the frame-rate
counter and the log console. Every scene with a UI root places them the same way."""

from layout import button, image, input_field, label, obj, step_slider


def blinds(parent):
    node = obj("Blinds", parent, False, fill=True)
    image(node, (0, 0, 0, 0.6))
    node.add("Vorn.UI.Blinds")
    return node


def popup(parent, style):
    node = obj("Popup", parent, False, size=(720, 440))
    image(node, style["panel"])
    node.add("Engine.CanvasGroup")
    title = label("Title", node, "", 34, style["accent"], anchor=(0.5, 1), pivot=(0.5, 1), size=(620, 56), pos=(0, -24))
    picture = obj("Image", node, size=(96, 96), anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -86))
    image(picture, raycast=False)
    body = label("Text", node, "", 26, style["text"], size=(640, 130), pos=(0, -20))
    # The popup hides the row when it shows neither button.
    row = obj("Buttons", node, anchor=(0.5, 0), pivot=(0.5, 0), size=(520, 60), pos=(0, 30))
    main = button("Main Button", row, "OK", style, size=(240, 60), anchor=(0.5, 0.5), pivot=(1, 0.5), pos=(-12, 0))
    second = button("Secondary Button", row, "Cancel", style, size=(240, 60), anchor=(0.5, 0.5), pivot=(0, 0.5), pos=(12, 0))
    close = button("Close Button", node, "X", style, size=(56, 56), anchor=(1, 1), pivot=(1, 1), pos=(-12, -12))
    node.add("Vorn.UI.PopupScreen", {
        "settings": {"modal": True, "blinds": True, "anim": "ScaleInOut", "animationTime": 0.3, "TitleText": title.path,
                     "CloseButton": close.path, "MainButton": main.path, "canvasGroup": node.path},
        "MainImage": picture.path, "MainText": body.path, "SecondaryButton": second.path})
    return node


def loading(parent, style):
    node = obj("Loading", parent, False, fill=True)
    image(node, (0.05, 0.06, 0.08, 0.92))
    main = label("Text", node, "", 34, style["text"], size=(900, 60), pos=(0, 40))
    dots = label("Dots", node, "", 34, style["accent"], size=(200, 60), pos=(0, -10))
    progress = step_slider("Progress", node, style, 0, size=(500, 24), pos=(0, -70))
    close = button("Close", node, "Close", style, size=(200, 56), anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 60))
    node.add("Vorn.UI.Loading", {"_mainText": main.path, "_dotsText": dots.path, "_progressSlider": progress.path,
                                 "_closeButton": close.path})
    return node


def fps_counter(parent, style, corner=(1, 1)):
    """The frame rate in a corner of the screen: (0, 1) top left, (1, 1) top right."""
    x = corner[0]
    node = label("FPS", parent, "", 22, style["accent"], "MiddleRight" if x else "MiddleLeft", anchor=corner,
                 pivot=corner, size=(120, 30), pos=(-12 if x else 12, -8))
    node.add("Vorn.UI.FPSViewer", {"FpsText": node.path})
    return node


def log_viewer(parent, style):
    """The console: a show button at the bottom left, and a panel with a filter, a scroll view of
    lines, and clear and hide buttons."""
    node = obj("Log Viewer", parent, fill=True)
    show = button("Show", node, "Log", style, size=(90, 44), anchor=(0, 0), pivot=(0, 0), pos=(10, 10), font=22)
    window = obj("Window", node, False, anchor=(0, 0), anchor_max=(1, 0.5), pivot=(0.5, 0), size=(0, 0))
    image(window, (0.04, 0.05, 0.07, 0.94))
    bar = obj("Bar", window, anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), size=(0, 56))
    filter_input = input_field("Filter", bar, style, "Filter", anchor=(0, 0.5), pivot=(0, 0.5), size=(420, 44),
                               pos=(10, 0))
    clear = button("Clear", bar, "Clear", style, size=(120, 44), anchor=(1, 0.5), pivot=(1, 0.5), pos=(-140, 0), font=22)
    hide = button("Hide", bar, "Hide", style, size=(120, 44), anchor=(1, 0.5), pivot=(1, 0.5), pos=(-10, 0), font=22)
    scroll = obj("Scroll View", window, anchor=(0, 0), anchor_max=(1, 1), size=(-20, -66), pos=(0, -28))
    viewport = obj("Viewport", scroll, fill=True)
    viewport.add("Engine.RectMask2D")
    image(viewport, (0, 0, 0, 0))
    content = obj("Content", viewport, anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), size=(0, 0))
    line = label("Line", content, "", 18, style["text"], "UpperLeft", anchor=(0, 1), anchor_max=(1, 1), pivot=(0, 1),
                 size=(0, 24))
    scroll.add("Engine.ScrollRect", {"content": content.path, "viewport": viewport.path, "horizontal": False,
                                     "vertical": True, "scrollSensitivity": 24})
    node.add("Vorn.UI.LogViewer", {"_debugWindow": window.path, "_filterInput": filter_input.path,
                                   "_showButton": show.path, "_hideButton": hide.path, "_clearButton": clear.path,
                                   "_scrollRect": scroll.path, "_lineTemplate": line.path})
    return node
