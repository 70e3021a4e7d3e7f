"""The game scene: the video under its curtain, the menu, the choice screen, the settings screen
and the shared overlays, on a 1280x720 reference that follows the window's shape."""

from layout import (Node, button, canvas, dropdown, hex_color, image, input_field, label, obj, text, toggle,
                    value_slider)
import overlays

STYLE = {
    "background": hex_color("0E1116"),
    "panel": hex_color("1A1F29", 0.96),
    "button": hex_color("C2410C"),
    "buttonText": (1, 1, 1, 1),
    "control": hex_color("2B3240"),
    "accent": hex_color("FB923C"),
    "text": hex_color("F3F4F6"),
    "hint": hex_color("9CA3AF"),
}

# The labels of the debug speed control, in the order of the player's speed options.
SPEEDS = ["0.5x", "1x", "2x", "3x"]


def video(root):
    """The player with its sound; the picture and the curtain go on the lowest canvas."""
    node = Node("Video", root)
    node.add("Engine.VideoPlayer")
    node.add("Engine.AudioSource")
    layer = canvas("Video Canvas", root, 0)
    surface = obj("Surface", layer, fill=True)
    surface.add("Engine.VideoSurface", {"player": node.path, "aspect": "FitInside", "raycastTarget": False})
    curtain = obj("Curtain", layer, fill=True)
    cover = obj("Image", curtain, fill=True)
    image(cover, (0, 0, 0, 1), raycast=False)
    finale = obj("Text", curtain, fill=True, inset=80)
    text(finale, "", 44, STYLE["text"], enabled=False)
    curtain.add("Vorn.Kelvo.Curtain", {"_image": cover.path, "_text": finale.path, "ImageFadeDuration": 1,
                                       "TextFadeDuration": 1})
    return node, curtain


def menu(parent, refs):
    screen = obj("Menu", parent, False, fill=True)
    screen.add("Engine.CanvasGroup")
    backgrounds = obj("Backgrounds", screen, fill=True)
    landscape = obj("Landscape", backgrounds, fill=True)
    image(landscape, sprite="Sprites/background_landscape.png")
    portrait = obj("Portrait", backgrounds, False, fill=True)
    image(portrait, sprite="Sprites/background_portrait.png")
    refs["_bgLandscape"], refs["_bgPortrait"] = landscape.path, portrait.path

    label("Title", screen, "KELVO", 120, STYLE["text"], anchor=(0.5, 1), pivot=(0.5, 1), size=(1000, 150), pos=(0, -70))
    label("Tagline", screen, "Every choice plays out", 32, STYLE["hint"], key="tagline", anchor=(0.5, 1), pivot=(0.5, 1),
          size=(1000, 50), pos=(0, -215))
    play = button("Play", screen, "Begin Life", STYLE, size=(420, 96), pos=(0, -10), font=38)
    watch = button("Video", screen, "Watch an ad for a new life", STYLE, icon=("Sprites/play.png", (1, 1, 1, 0.5)), key="watchAd",
                   size=(560, 96), pos=(0, -10), font=30)
    icon = watch.children[0]
    settings = button("Settings", screen, "", STYLE, size=(72, 72), anchor=(1, 1), pivot=(1, 1), pos=(-24, -24))
    gear = obj("Icon", settings, fill=True, inset=12)
    image(gear, sprite="Sprites/gear.png", raycast=False)

    twists = value_slider("Twists Progress", screen, STYLE, 0, 1, 0, handle=False, size=(460, 14), anchor=(0.5, 0),
                          pos=(-260, 110))
    twists_text = label("Twists Text", screen, "", 26, STYLE["text"], anchor=(0.5, 0), size=(460, 40), pos=(-260, 70))
    endings = value_slider("Endings Progress", screen, STYLE, 0, 1, 0, handle=False, size=(460, 14), anchor=(0.5, 0),
                           pos=(260, 110))
    endings_text = label("Endings Text", screen, "", 26, STYLE["text"], anchor=(0.5, 0), size=(460, 40), pos=(260, 70))

    screen.add("Vorn.Kelvo.MenuScreen", {
        "settings": {"modal": True, "blinds": False, "anim": "Fade", "animationTime": 0.3, "canvasGroup": screen.path,
                     "MainButton": play.path},
        "_videoButton": watch.path, "_videoButtonIcon": icon.path, "_playButton": play.path,
        "_settingsButton": settings.path, "_choicesProgressSlider": twists.path, "_choicesProgressText": twists_text.path,
        "_endingsProgressSlider": endings.path, "_endingsProgressText": endings_text.path})
    return screen


def video_debug(parent):
    """The player's debug strip, outside production only."""
    strip = obj("Video Debug", parent, anchor=(0.5, 1), pivot=(0.5, 1), size=(1100, 48), pos=(0, -10))
    play = button("Play Pause", strip, "Play", STYLE, size=(120, 44), anchor=(0, 0.5), pivot=(0, 0.5), pos=(0, 0), font=20)
    frames = value_slider("Frame Slider", strip, STYLE, 0, 1, 0, size=(520, 24), anchor=(0, 0.5), pivot=(0, 0.5),
                          pos=(135, 0))
    frame_text = label("Frame", strip, "", 20, STYLE["text"], "MiddleLeft", anchor=(0, 0.5), pivot=(0, 0.5),
                       size=(90, 44), pos=(665, 0))
    speed = dropdown("Speed", strip, STYLE, SPEEDS, size=(120, 44), anchor=(0, 0.5), pivot=(0, 0.5), pos=(760, 0))
    duration = input_field("Finale Duration", strip, STYLE, "s", size=(90, 44), anchor=(0, 0.5), pivot=(0, 0.5),
                           pos=(895, 0))
    label("Finale Label", strip, "finale s", 18, STYLE["hint"], "MiddleLeft", anchor=(0, 0.5), pivot=(0, 0.5),
          size=(100, 44), pos=(990, 0))
    return {"_playPauseButton": play.path, "_frameSlider": frames.path, "_frameText": frame_text.path,
            "_speedDropdown": speed.path, "_finaleShowDurationInput": duration.path}


def ads_test_window(parent):
    """The mediation SDK's test window at the bottom right, outside production only."""
    window = obj("Max Test Window", parent, anchor=(1, 0), pivot=(1, 0), size=(470, 52), pos=(-10, 10))
    rewarded = button("Rewarded", window, "Rewarded: Load", STYLE, size=(250, 48), anchor=(0, 0.5), pivot=(0, 0.5), font=20)
    debugger = button("Debugger", window, "Debugger", STYLE, size=(200, 48), anchor=(1, 0.5), pivot=(1, 0.5), font=20)
    window.add("Vorn.Advertisement.Max.MaxTestWindow", {"_rewardedButton": rewarded.path, "_debuggerButton": debugger.path})
    return window


def choice_screen(parent):
    screen = obj("Main Screen", parent, False, fill=True)
    screen.add("Engine.CanvasGroup")
    choices = obj("Choices", screen, anchor=(0.5, 0), pivot=(0.5, 0), size=(1160, 110), pos=(0, 64))
    first = button("Choice 1", choices, "", STYLE, size=(560, 104), anchor=(0, 0.5), pivot=(0, 0.5), font=30)
    second = button("Choice 2", choices, "", STYLE, size=(560, 104), anchor=(1, 0.5), pivot=(1, 0.5), font=30)
    result = obj("Result", screen, False, size=(860, 400))
    image(result, STYLE["panel"])
    result_text = label("Text", result, "", 36, STYLE["text"], anchor=(0.5, 1), pivot=(0.5, 1), size=(780, 240),
                        pos=(0, -30))
    cont = button("Continue", result, "Continue", STYLE, key="continue", size=(300, 80), anchor=(0.5, 0), pivot=(1, 0), pos=(-15, 40))
    back = button("Menu", result, "Menu", STYLE, key="menu", size=(300, 80), anchor=(0.5, 0), pivot=(0, 0), pos=(15, 40))
    previous = button("Previous", screen, "Previous node", STYLE, size=(220, 56), anchor=(0, 1), pivot=(0, 1),
                      pos=(24, -70), font=22)
    debug = video_debug(screen)
    screen.add("Vorn.Kelvo.MainScreen", {
        "settings": {"modal": True, "blinds": False, "anim": "Fade", "animationTime": 0.3, "canvasGroup": screen.path},
        "_choiceButtons": [first.path, second.path], "_menuButton": back.path, "_continueButton": cont.path,
        "_resultText": result_text.path, "_prevButton": previous.path})
    return screen, debug


def volume(name, parent, caption, key, y):
    label(name + " Caption", parent, caption, 26, STYLE["text"], "MiddleLeft", key, anchor=(0, 1), pivot=(0, 1),
          size=(200, 44), pos=(40, y))
    slider = value_slider(name, parent, STYLE, 0, 100, 50, size=(240, 22), anchor=(0, 1), pivot=(0, 1), pos=(370, y - 11))
    value = label(name + " Value", parent, "", 24, STYLE["text"], "MiddleLeft", anchor=(0, 1), pivot=(0, 1),
                  size=(80, 44), pos=(625, y))
    return {"Slider": slider.path, "Label": value.path}


def settings_screen(parent):
    screen = obj("Settings", parent, False, size=(1040, 660))
    image(screen, STYLE["panel"])
    screen.add("Engine.CanvasGroup")
    title = label("Title", screen, "Settings", 40, STYLE["accent"], key="settings", anchor=(0.5, 1), pivot=(0.5, 1), size=(600, 60),
                  pos=(0, -20))
    close = button("Close", screen, "X", STYLE, size=(56, 56), anchor=(1, 1), pivot=(1, 1), pos=(-16, -16))

    fields = {"masterVolumeSlider": volume("Master Volume", screen, "Volume", "masterVolume", -100),
              "musicVolumeSlider": volume("Music Volume", screen, "Music", "musicVolume", -160),
              "soundVolumeSlider": volume("Sound Volume", screen, "Sound", "soundVolume", -220),
              "VolumeSliderColors": [{"r": c[0], "g": c[1], "b": c[2], "a": c[3]} for c in
                                     (STYLE["hint"], STYLE["text"], STYLE["accent"])],
              "VolumeSliderValues": [1, 80]}

    def choice(name, caption, key, options, y, x=40):
        label(name + " Caption", screen, caption, 26, STYLE["text"], "MiddleLeft", key, anchor=(0, 1), pivot=(0, 1),
              size=(220, 44), pos=(x, y))
        return dropdown(name, screen, STYLE, options, size=(260, 44), anchor=(0, 1), pivot=(0, 1), pos=(x + 200, y)).path

    fields["refreshRateDropdown"] = choice("Refresh Rate", "Refresh rate", "refreshRate", ["Low", "Medium", "High"], -290)
    fields["renderScaleDropdown"] = choice("Render Scale", "Render scale", "renderScale", ["50%", "70%", "100%", "150%", "200%"], -350)
    fields["antiAliasingDropdown"] = choice("Anti Aliasing", "Anti-aliasing", "antiAliasing", ["Off", "2x", "4x", "8x"], -410)
    fields["languageDropdown"] = choice("Language", "Language", "language", ["English", "Русский"], -470)

    def switch(name, caption, key, y):
        return toggle(name, screen, caption, STYLE, key=key, size=(300, 44), anchor=(0, 1), pivot=(0, 1),
                      pos=(720, y)).path

    fields["shadowsToggle"] = switch("Shadows", "Shadows", "shadows", -100)
    fields["fullScreenToggle"] = switch("Full Screen", "Full screen", "fullScreen", -160)
    fields["monitorSyncToggle"] = switch("Monitor Sync", "Monitor sync", "monitorSync", -220)
    fields["analyticsCollectionToggle"] = switch("Analytics", "Share analytics", "analyticsCollection", -280)
    delete = button("Delete Saved Values", screen, "Delete saved values", STYLE, key="deleteSavedValues", size=(300, 60),
                    anchor=(0, 1), pivot=(0, 1), pos=(720, -380), font=22)
    achievements = button("Achievements", screen, "Achievements", STYLE, key="achievements", size=(300, 60),
                          anchor=(0, 1), pivot=(0, 1), pos=(720, -460), font=22)
    fields["deleteSavedValuesButton"] = delete.path
    fields.update({"settings": {"modal": False, "blinds": True, "anim": "ScaleInOut", "animationTime": 0.3,
                                "TitleText": title.path, "CloseButton": close.path, "canvasGroup": screen.path},
                   "_achievementsButton": achievements.path})
    screen.add("Vorn.Kelvo.SettingsScreen", fields)
    return screen


def build():
    root = Node("Game")
    player, curtain = video(root)
    music = Node("Music", root)
    music.add("Engine.AudioSource", {"clip": "Music/theme.ogg", "loop": True})
    music.add("Vorn.Music", {"_source": music.path})
    watcher = Node("Screen Watcher", root)
    watcher.add("Vorn.UI.ScreenWatcher")

    ui = canvas("Canvas", root, 1)
    refs = {}
    blinds = overlays.blinds(ui)
    screens = obj("Screens", ui, fill=True)
    menu_screen = menu(screens, refs)
    main_screen, debug = choice_screen(screens)
    settings = settings_screen(screens)
    popup = overlays.popup(screens, STYLE)
    loading = overlays.loading(ui, STYLE)
    overlays.fps_counter(ui, STYLE, corner=(0, 1))
    ads_test_window(ui)
    viewer = overlays.log_viewer(ui, STYLE)

    player.add("Vorn.Kelvo.VideoPlayerManager", {"_player": player.path, "_audio": player.path,
                                                 "_curtain": curtain.path, **debug})
    root.add("Vorn.Kelvo.Main", {"_logViewer": viewer.path, "_ui": root.path, "_music": music.path,
                                 "_debugSettings": "DebugSettings"})
    root.add("Vorn.Kelvo.UI", {
        "canvases": [ui.path], "graphicRaycasters": [ui.path], "ScreensParent": screens.path,
        "ScreensNonModalParent": screens.path, "CommonPopup": popup.path, "Loading": loading.path,
        "Blinds": blinds.path, "VideoPlayer": player.path,
        "Screens": {"Menu": menu_screen.path, "Main": main_screen.path, "Settings": settings.path},
        "_canvasScaler": ui.path, **refs})
    return root


if __name__ == "__main__":
    import sys
    from layout import write
    write(sys.argv[1], build())
